/*
 * Imitates an offerwall's web API over HTTPS on the loopback address, with answers read from
 * fixture files. Start makes the certificates, learns the user id from the handshake fixture,
 * registers the routes and only then serves. Each route's handler is wrapped by Endpoint, which
 * records the request and may answer in the handler's place. The request log, the injected answers
 * and the stop flag are shared between the caller and the server's threads under one mutex.
 */
#include "tools/sandbox/OfferwallService.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace Sandbox {
namespace {

struct Named {
    OfferwallEndpoint endpoint;
    std::string_view name;
};
// Searched in both directions, by endpoint and by name. A new endpoint needs a row here, or
// EndpointName calls it "unknown" and EndpointByName cannot find it.
constexpr Named kEndpoints[] = {
    {OfferwallEndpoint::Initialize, "initialize"},
    {OfferwallEndpoint::PublisherUser, "publisher-user"},
    {OfferwallEndpoint::UpdateUser, "update-user"},
    {OfferwallEndpoint::Campaigns, "campaigns"},
    {OfferwallEndpoint::CampaignDetail, "campaign-detail"},
    {OfferwallEndpoint::ActivateCampaign, "activate"},
    {OfferwallEndpoint::ActivatedCampaigns, "activated-campaigns"},
    {OfferwallEndpoint::Tickets, "tickets"},
    {OfferwallEndpoint::SubmitTicket, "submit-ticket"},
    {OfferwallEndpoint::Picture, "picture"},
    {OfferwallEndpoint::AddressEcho, "ip"},
    {OfferwallEndpoint::Unknown, "unknown"},
};

struct NamedFailure {
    OfferwallFailure failure;
    std::string_view name;
};
// The same kind of two-way table; a failure without a row would be named "none".
constexpr NamedFailure kFailures[] = {
    {OfferwallFailure::None, "none"},       {OfferwallFailure::BadRequest, "400"},
    {OfferwallFailure::NotFound, "404"},    {OfferwallFailure::ServerError, "500"},
    {OfferwallFailure::Timeout, "timeout"}, {OfferwallFailure::InvalidJson, "invalid-json"},
    {OfferwallFailure::EmptyBody, "empty"}, {OfferwallFailure::DropConnection, "drop"},
};

// Endpoints asked with the user id the handshake handed out.
bool NeedsUser(OfferwallEndpoint e) {
    switch (e) {
        case OfferwallEndpoint::UpdateUser:
        case OfferwallEndpoint::Campaigns:
        case OfferwallEndpoint::CampaignDetail:
        case OfferwallEndpoint::ActivateCampaign:
        case OfferwallEndpoint::ActivatedCampaigns:
        case OfferwallEndpoint::Tickets:
        case OfferwallEndpoint::SubmitTicket:
            return true;
        // Initialize has to be left out, since a client has no user id before its answer arrives.
        // PublisherUser is checked for the key and secret alone.
        default:
            return false;
    }
}

std::string Lower(std::string s) {
    // The unsigned char matters: tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The search goes on after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty text is found at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Goes by the ending alone and is case-sensitive: "a.png" is image/png, while "a.PNG" gets the
// general binary type.
std::string ContentTypeOf(const std::string& name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

}  // namespace

std::string_view EndpointName(OfferwallEndpoint endpoint) {
    for (const Named& n : kEndpoints)
        if (n.endpoint == endpoint) return n.name;
    return "unknown";
}

std::optional<OfferwallEndpoint> EndpointByName(std::string_view name) {
    for (const Named& n : kEndpoints)
        if (n.name == name) return n.endpoint;
    return std::nullopt;
}

std::string_view FailureName(OfferwallFailure failure) {
    for (const NamedFailure& n : kFailures)
        if (n.failure == failure) return n.name;
    return "none";
}

// An empty result means the name is not known, which differs from OfferwallFailure::None, the
// result for "none".
std::optional<OfferwallFailure> FailureByName(std::string_view name) {
    for (const NamedFailure& n : kFailures)
        if (n.name == name) return n.failure;
    return std::nullopt;
}

// Record stores header names in lower case, so lowering the asked name makes the search ignore
// case.
bool RecordedRequest::HasHeader(std::string_view name) const { return headers.count(Lower(std::string(name))) > 0; }

// A missing header and one with an empty value both give an empty string; HasHeader tells them
// apart.
std::string RecordedRequest::Header(std::string_view name) const {
    auto it = headers.find(Lower(std::string(name)));
    return it == headers.end() ? std::string() : it->second;
}

OfferwallService::OfferwallService(OfferwallServiceOptions options) : options_(std::move(options)) {}

OfferwallService::~OfferwallService() { Stop(); }

// The steps build on each other: the server needs the credentials, and the user id must be known
// before a request can be checked against it. Each failure leaves its reason in error_.
bool OfferwallService::Start() {
    credentials_ = LoopbackCredentials::Make(options_.folder);
    if (!credentials_->ok()) {
        error_ = "the certificates cannot be made: " + credentials_->error();
        return false;
    }
    std::optional<std::string> handshake = Fixture("initialize.json");
    if (!handshake) {
        error_ = "no initialize.json in " + options_.fixtures;
        return false;
    }
    try {
        // Taking the id from the fixture keeps the check in Endpoint in step with what the
        // handshake sends. A missing key, a wrong type and broken JSON all throw types derived
        // from the one caught below.
        userId_ = nlohmann::json::parse(*handshake).at("data").at("user").at("publisherUserId").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        error_ = "initialize.json names no data.user.publisherUserId";
        return false;
    }
    server_ = std::make_unique<LoopbackServer>(credentials_);
    // The routes are registered before the server's thread starts, so no request can come in while
    // the table is still being filled.
    Routes();
    if (!server_->Start(options_.port)) {
        error_ = "the port cannot be bound";
        return false;
    }
    return true;
}

// The flag is set under the mutex so that a handler about to wait in HoldUntilStopped cannot miss
// it. The mutex is let go before the server stops, because that waits for running handlers and
// these may need the mutex to finish.
void OfferwallService::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (server_) server_->Stop();
}

// Before the server exists the port is given as 0.
std::string OfferwallService::host() const { return "127.0.0.1:" + std::to_string(server_ ? server_->port() : 0); }
std::string OfferwallService::baseUrl() const { return "https://" + host(); }
// Returns a reference, so the empty string used before Start has to outlive the call.
const std::string& OfferwallService::caFile() const {
    static const std::string none;
    return credentials_ ? credentials_->caFile() : none;
}

// Replaces whatever was set for the endpoint, a scripted answer included. A positive `times`
// counts down per request: with 2, the third request is answered normally. A negative one never
// runs out, and 0 injects nothing.
void OfferwallService::Fail(OfferwallEndpoint endpoint, OfferwallFailure failure, int times) {
    std::lock_guard lock(mutex_);
    Injected& i = injected_[endpoint];
    i = Injected{};
    i.failure = failure;
    i.times = times;
}

void OfferwallService::Script(OfferwallEndpoint endpoint, int status, std::string body) {
    std::lock_guard lock(mutex_);
    Injected& i = injected_[endpoint];
    i = Injected{};
    i.scripted = true;
    // Minus one keeps the answer in force until it is replaced or ClearFailures is called.
    i.times = -1;
    i.status = status;
    i.body = std::move(body);
}

void OfferwallService::ClearFailures() {
    std::lock_guard lock(mutex_);
    injected_.clear();
}

// Returns a copy made under the lock, so the caller can go through it while the server adds
// further requests.
std::vector<RecordedRequest> OfferwallService::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> OfferwallService::RequestsTo(OfferwallEndpoint endpoint) const {
    std::vector<RecordedRequest> out;
    // Requests() gives a copy of its own, so moving out of it leaves the service's log untouched.
    for (RecordedRequest& r : Requests())
        if (r.endpoint == endpoint) out.push_back(std::move(r));
    return out;
}

// The file is read anew on each call, so a changed fixture shows in the next answer. Binary mode
// keeps picture bytes as they are. An empty result means that the file cannot be opened, not that
// it has no content.
std::optional<std::string> OfferwallService::Fixture(const std::string& name) const {
    std::ifstream in(options_.fixtures + "/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void OfferwallService::Json(httplib::Response& res, int status, const std::string& body) const {
    res.status = status;
    res.set_content(ReplaceAll(body, "{{base}}", baseUrl()), "application/json; charset=utf-8");
}

void OfferwallService::Message(httplib::Response& res, int status, const std::string& message) const {
    Json(res, status, nlohmann::json{{"message", message}}.dump());
}

// When the fixture is missing the response is left untouched, so the caller can still write its
// own 404.
bool OfferwallService::ServeFixture(httplib::Response& res, const std::string& name) const {
    std::optional<std::string> text = Fixture(name);
    if (!text) return false;
    Json(res, 200, *text);
    return true;
}

// Blocks the thread that handles the request, for five minutes at most. Waiting gives up the
// mutex, so other requests can still be recorded and answered meanwhile.
void OfferwallService::HoldUntilStopped() {
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, std::chrono::minutes(5), [this] { return stopping_; });
}

// A failure or a scripted answer set for the endpoint; true when it answered the request.
bool OfferwallService::Inject(OfferwallEndpoint endpoint, httplib::Response& res) {
    // The entry is copied and counted down under the lock, and the answer is made after the lock
    // is gone. Timeout needs this: HoldUntilStopped locks the same mutex, which must not be locked
    // twice by one thread.
    Injected now;
    {
        std::lock_guard lock(mutex_);
        auto it = injected_.find(endpoint);
        // A used-up entry stays in the map with 0 and counts as if it were not there.
        if (it == injected_.end() || it->second.times == 0) return false;
        now = it->second;
        if (it->second.times > 0) --it->second.times;
    }
    if (now.scripted) {
        Json(res, now.status, now.body);
        return true;
    }
    switch (now.failure) {
        case OfferwallFailure::None:
            // The request goes on to the normal checks and handler, though it has still used up
            // one of the entry's times.
            return false;
        case OfferwallFailure::BadRequest:
            Message(res, 400, "The request could not be processed: the device data is incomplete");
            return true;
        case OfferwallFailure::NotFound:
            Message(res, 404, "Not found");
            return true;
        case OfferwallFailure::ServerError:
            Message(res, 500, "Internal server error");
            return true;
        case OfferwallFailure::Timeout:
            HoldUntilStopped();
            // Reached when the service stops or the five minutes are over, whichever is first.
            Message(res, 503, "Too late");
            return true;
        case OfferwallFailure::InvalidJson:
            // The text breaks off inside the first array element, so a parser fails although the
            // status is 200.
            Json(res, 200, "{\"message\": \"Success\", \"data\": [{\"campaignId\": 1,");
            return true;
        case OfferwallFailure::EmptyBody:
            res.status = 200;
            res.set_content("", "application/json");
            return true;
        case OfferwallFailure::DropConnection:
            // Announces a body and closes the connection before sending any of it.
            res.set_content_provider(512, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
            return true;
    }
    return false;
}

// Every answer starts here: the request is recorded, then an injected failure or scripted answer,
// the key and secret, and the user id are applied before the endpoint's own handler runs.
httplib::Server::Handler OfferwallService::Endpoint(OfferwallEndpoint endpoint, httplib::Server::Handler handler) {
    // The lambda owns the wrapped handler, because it lives on in the server long after Routes has
    // returned. It also keeps `this`, so the service has to outlive the serving.
    return [this, endpoint, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        Record(endpoint, req);
        if (Inject(endpoint, res)) return;
        if (endpoint != OfferwallEndpoint::Picture && endpoint != OfferwallEndpoint::AddressEcho) {
            if (req.get_header_value("X-API-Key") != options_.apiKey ||
                req.get_header_value("X-API-Secret") != options_.apiSecret) {
                Message(res, 401, "Invalid API key or secret");
                return;
            }
            // The key and secret come first, so a request wrong in both respects is told about the
            // key and not the user.
            if (NeedsUser(endpoint) && req.get_header_value("X-User-ID") != userId_) {
                Message(res, 401, "Unknown user");
                return;
            }
        }
        handler(req, res);
    };
}

void OfferwallService::Record(OfferwallEndpoint endpoint, const httplib::Request& req) {
    RecordedRequest record;
    record.endpoint = endpoint;
    record.method = req.method;
    record.path = req.path;
    record.body = req.body;
    // Names are stored in lower case because HasHeader and Header look them up that way.
    for (const auto& [name, value] : req.headers) record.headers.emplace(Lower(name), value);
    // The record is built before the lock is taken, so the mutex is held just for the append.
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(record));
}

// A pattern has to match the whole path, so "/v1/campaigns/12" reaches the detail route and not
// the list. The bracketed parts arrive in req.matches, counted from 1.
void OfferwallService::Routes() {
    httplib::Server& s = server_->server();
    // Unknown addresses (a request to the bare version path, say) are recorded and get a JSON 404.
    s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The server calls this for error answers from the handlers as well. Those have a body
        // already and were recorded by Endpoint, so without this test a "Campaign not found" would
        // be logged twice and its message replaced.
        if (!res.body.empty() || res.status != 404) return;
        Record(OfferwallEndpoint::Unknown, req);
        Message(res, 404, "No such endpoint");
    });

    s.Post("/v1/initialize",
           Endpoint(OfferwallEndpoint::Initialize, [this](const httplib::Request& req, httplib::Response& res) {
               // With exceptions off, broken JSON gives a discarded value instead of throwing. The
               // object test has to come before value(), which throws on arrays, numbers and other
               // types.
               nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
               if (body.is_discarded() || !body.is_object() || body.value("identifier", std::string()).empty()) {
                   Message(res, 400, "The identifier is missing");
                   return;
               }
               ServeFixture(res, "initialize.json");
           }));
    s.Post("/v1/publisher-user",
           Endpoint(OfferwallEndpoint::PublisherUser, [this](const httplib::Request&, httplib::Response& res) {
               ServeFixture(res, "publisher-user.json");
           }));
    s.Put("/v1/update-user",
          Endpoint(OfferwallEndpoint::UpdateUser,
                   [this](const httplib::Request&, httplib::Response& res) { ServeFixture(res, "update-user.json"); }));
    s.Get("/v1/campaigns",
          Endpoint(OfferwallEndpoint::Campaigns,
                   [this](const httplib::Request&, httplib::Response& res) { ServeFixture(res, "campaigns.json"); }));
    s.Get("/v1/activated-campaigns",
          Endpoint(OfferwallEndpoint::ActivatedCampaigns, [this](const httplib::Request&, httplib::Response& res) {
              ServeFixture(res, "activated-campaigns.json");
          }));
    s.Get(R"(/v1/campaigns/(\d+))",
          Endpoint(OfferwallEndpoint::CampaignDetail, [this](const httplib::Request& req, httplib::Response& res) {
              // A campaign exists when it has a file here: number 12 is served from
              // details/12.json, and without that file the answer is 404.
              if (!ServeFixture(res, "details/" + std::string(req.matches[1]) + ".json"))
                  Message(res, 404, "Campaign not found");
          }));
    s.Post(R"(/v1/campaigns/active/(\d+))",
           Endpoint(OfferwallEndpoint::ActivateCampaign, [this](const httplib::Request& req, httplib::Response& res) {
               // activate.json is the same for all campaigns, so the campaign's detail file is
               // looked for first; otherwise any number could be activated.
               if (!Fixture("details/" + std::string(req.matches[1]) + ".json") || !ServeFixture(res, "activate.json"))
                   Message(res, 404, "Campaign not found");
           }));
    s.Get(R"(/v1/campaigns/(\d+)/tickets)",
          Endpoint(OfferwallEndpoint::Tickets, [this](const httplib::Request& req, httplib::Response& res) {
              if (!ServeFixture(res, "tickets/" + std::string(req.matches[1]) + ".json"))
                  Message(res, 404, "Campaign not found");
          }));
    s.Post(R"(/v1/campaigns/(\d+)/tickets/(\d+))",
           Endpoint(OfferwallEndpoint::SubmitTicket, [this](const httplib::Request& req, httplib::Response& res) {
               // The ticket must be one of the campaign's ticket choices.
               std::optional<std::string> list = Fixture("tickets/" + std::string(req.matches[1]) + ".json");
               bool listed = false;
               if (list) {
                   // Ticket choices are the `id` values of the `events` inside each entry of
                   // `data`. A missing `events` counts as an empty list.
                   nlohmann::json j = nlohmann::json::parse(*list, nullptr, false);
                   // The ids are compared as text, so "7" matches the id 7 but "007" does not. An
                   // event without an id becomes "-1", which the digits in the path can never
                   // equal.
                   const std::string ticket = req.matches[2];
                   if (!j.is_discarded() && j.contains("data") && j["data"].is_array())
                       for (const auto& category : j["data"])
                           for (const auto& event : category.value("events", nlohmann::json::array()))
                               if (std::to_string(event.value("id", -1L)) == ticket) listed = true;
               }
               // The fixture is served only for a listed ticket, since the || stops at the first
               // true part.
               if (!listed || !ServeFixture(res, "submit-ticket.json")) Message(res, 404, "Ticket not found");
           }));
    // The name holds no slash and does not begin with a dot, so only files directly in the images
    // folder can be named.
    s.Get(R"(/images/([A-Za-z0-9_-][A-Za-z0-9._-]*))",
          Endpoint(OfferwallEndpoint::Picture, [this](const httplib::Request& req, httplib::Response& res) {
              const int now = ++picturesNow_;
              // Raises the highest count of pictures served at once without a lock. A failed
              // exchange reloads `most`, so the loop ends when the value is stored or another
              // thread has stored one at least as high. With 3 now and a most of 2 it becomes 3;
              // with 2 now nothing changes.
              for (int most = mostPictures_; now > most && !mostPictures_.compare_exchange_weak(most, now);) {
              }
              // The delay comes while the picture is counted, so requests made together overlap
              // long enough to show in the highest count.
              if (int delay = pictureDelayMs_) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
              const std::string name = req.matches[1];
              if (std::optional<std::string> bytes = Fixture("images/" + name))
                  res.set_content(*bytes, ContentTypeOf(name));
              else
                  Message(res, 404, "No such picture");
              // Must be reached on each way through the handler; a return added above it would
              // leave the count one too high for good.
              --picturesNow_;
          }));
    s.Get("/ip", Endpoint(OfferwallEndpoint::AddressEcho, [](const httplib::Request&, httplib::Response& res) {
              // A documentation address, with the line ending an echo service sends.
              res.set_content("203.0.113.7\r\n", "text/plain");
          }));
}

}  // namespace Sandbox
