#pragma once
// The local offerwall service: a small HTTPS server on 127.0.0.1 that speaks the offerwall web
// API (version "v1") from fixture files, for development (tools/offerwall-sandbox) and the
// offerwall tests.
//
//   POST /v1/initialize                          initialize.json (the handshake)
//   POST /v1/publisher-user                      publisher-user.json
//   PUT  /v1/update-user                         update-user.json
//   GET  /v1/campaigns                           campaigns.json (the targeted offers)
//   GET  /v1/campaigns/{id}                      details/{id}.json, else 404
//   POST /v1/campaigns/active/{id}               activate.json for a known campaign, else 404
//   GET  /v1/activated-campaigns                 activated-campaigns.json
//   GET  /v1/campaigns/{id}/tickets              tickets/{id}.json, else 404
//   POST /v1/campaigns/{id}/tickets/{ticket}     submit-ticket.json for a listed ticket, else 404
//   GET  /images/{name}                          images/{name} (PNG and JPEG)
//   GET  /ip                                     the address echo: a documentation address
//
// Every /v1 request must carry the app's "X-API-Key" and "X-API-Secret" (401 otherwise); all but
// initialize and publisher-user must also carry the user id that initialize.json hands out in
// "X-User-ID" (401 otherwise). "{{base}}" in a fixture stands for the server's own address, so
// picture addresses point back at it. Every request is recorded before it is answered.
//
// On request an endpoint fails: 400 with a body, 404, 500, a time-out (no answer until the server
// stops), invalid JSON, an empty body or a dropped connection; or it gives a scripted answer.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sandbox/LoopbackServer.h"

namespace Sandbox {

enum class OfferwallEndpoint {
    Initialize,
    PublisherUser,
    UpdateUser,
    Campaigns,
    CampaignDetail,
    ActivateCampaign,
    ActivatedCampaigns,
    Tickets,
    SubmitTicket,
    Picture,
    AddressEcho,
    Unknown
};
// "initialize", "publisher-user", "update-user", "campaigns", "campaign-detail", "activate",
// "activated-campaigns", "tickets", "submit-ticket", "picture", "ip", "unknown".
std::string_view EndpointName(OfferwallEndpoint endpoint);
std::optional<OfferwallEndpoint> EndpointByName(std::string_view name);

enum class OfferwallFailure {
    None,
    BadRequest,
    NotFound,
    ServerError,
    Timeout,
    InvalidJson,
    EmptyBody,
    DropConnection
};
// "none", "400", "404", "500", "timeout", "invalid-json", "empty", "drop".
std::string_view FailureName(OfferwallFailure failure);
std::optional<OfferwallFailure> FailureByName(std::string_view name);

struct RecordedRequest {
    OfferwallEndpoint endpoint = OfferwallEndpoint::Unknown;
    std::string method, path, body;
    std::multimap<std::string, std::string> headers;  // names in lower case
    bool HasHeader(std::string_view name) const;
    std::string Header(std::string_view name) const;  // "" when absent
};

struct OfferwallServiceOptions {
    std::string fixtures;  // the folder of fixture files
    std::string apiKey, apiSecret;
    std::string folder;  // where the CA certificate is written (must exist)
    int port = 0;        // 0: a free port
};

class OfferwallService {
public:
    explicit OfferwallService(OfferwallServiceOptions options);
    ~OfferwallService();
    OfferwallService(const OfferwallService&) = delete;
    OfferwallService& operator=(const OfferwallService&) = delete;

    // Makes the credentials, reads the user id of initialize.json and starts serving; false with
    // error() when it cannot.
    bool Start();
    void Stop();
    const std::string& error() const { return error_; }

    // "127.0.0.1:<port>": the value of the game's "offerwall.host".
    std::string host() const;
    // "https://127.0.0.1:<port>".
    std::string baseUrl() const;
    const std::string& caFile() const;
    // The user id the handshake hands out.
    const std::string& userId() const { return userId_; }

    // Makes an endpoint fail the next `times` requests (-1: until cleared).
    void Fail(OfferwallEndpoint endpoint, OfferwallFailure failure, int times = -1);
    // Answers an endpoint with this status and body (after "{{base}}" is replaced) until cleared.
    void Script(OfferwallEndpoint endpoint, int status, std::string body);
    void ClearFailures();
    // Pictures are answered after this many milliseconds.
    void SetPictureDelay(int milliseconds) { pictureDelayMs_ = milliseconds; }

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(OfferwallEndpoint endpoint) const;
    // The most picture requests that were being answered at one time.
    int MostPicturesAtOnce() const { return mostPictures_; }

private:
    struct Injected {
        OfferwallFailure failure = OfferwallFailure::None;
        int times = 0;
        bool scripted = false;
        int status = 200;
        std::string body;
    };
    void Routes();
    httplib::Server::Handler Endpoint(OfferwallEndpoint endpoint, httplib::Server::Handler handler);
    void Record(OfferwallEndpoint endpoint, const httplib::Request& req);
    bool Inject(OfferwallEndpoint endpoint, httplib::Response& res);
    void HoldUntilStopped();
    std::optional<std::string> Fixture(const std::string& name) const;
    void Json(httplib::Response& res, int status, const std::string& body) const;
    void Message(httplib::Response& res, int status, const std::string& message) const;
    bool ServeFixture(httplib::Response& res, const std::string& name) const;

    OfferwallServiceOptions options_;
    std::shared_ptr<LoopbackCredentials> credentials_;
    std::unique_ptr<LoopbackServer> server_;
    std::string error_, userId_;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<RecordedRequest> requests_;
    std::map<OfferwallEndpoint, Injected> injected_;
    std::atomic<int> pictureDelayMs_{0};
    std::atomic<int> picturesNow_{0};
    std::atomic<int> mostPictures_{0};
};

}  // namespace Sandbox
