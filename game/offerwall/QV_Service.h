#pragma once
// The offerwall web service's endpoints, one component per endpoint, under a common base with GET,
// POST and PUT transports. A request runs detached: Request() returns at once, the answer comes
// later on the main thread, and a flow that needs it waits on the service's flags (QV_Web).
//
// Every request ends: a parsed answer, an error status, a transport failure, or an answer that
// cannot be read all clear `WaitingResponse` and set `Success` (true only for a parsed answer)
// and `DataHasBeenRead` (likewise), so a waiting flow always goes on. A failed GET keeps the last
// parsed answer in `response` (the lists shown so far stay); a failed POST or PUT leaves none, so
// its caller never reads a stale answer.
//
// Requests carry "X-API-Key" and "X-API-Secret" from the settings and, after the handshake,
// "X-User-ID"; neither the headers nor the request bodies are ever logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/offerwall/QV_Records.h"
#include "game/offerwall/QV_Server.h"
#include "platform/engine/Object.h"
#include "platform/net/HttpTypes.h"

namespace Plugins::QuorvelSDK::Scripts::API::Services {

// What a transport hands back: the answer's text, or nothing when the request failed.
struct QV_Answer {
    bool ok = false;
    std::string text;
    std::string error;  // why it failed
};
using QV_Completion = std::function<void(const QV_Answer&)>;

// The platform's name in the handshake's advertising-identifier body: "Android", "iOS" or, on
// any other system (this desktop), "Unknown".
const char* ClientPlatformName();

class QV_Service : public Engine::Component {
public:
    // Seconds a request may take before it fails as timed out.
    static inline double requestTimeoutSeconds = 10;

    QV_Server Data;
    // The endpoint this component serves; each endpoint service sets its own kind.
    QV_Address type = static_cast<QV_Address>(-1);
    std::string debug;  // the last log line written for this service
    bool WaitingResponse = false;
    bool Success = false;
    bool DataHasBeenRead = false;
    // Why the last request failed ("" after a parsed answer), for the facade's one line.
    std::string failure;

    bool Error() const { return !Success; }
    bool ReadingData() const { return !DataHasBeenRead; }
    const std::string& URL() const { return Data.url; }
    const std::string& APIKey() const { return Data.apiKey; }
    const std::string& APISecret() const { return Data.apiSecret; }
    const std::string& UserID() const { return Data.publisherUserID; }

    // Copies the server record and builds this service's address.
    void SetData(const QV_Server& server);
    // Starts a request: sets WaitingResponse, clears DataHasBeenRead, then OnRequest().
    void Request();
    std::string GetURL() const;
    std::string AddCampaignToURL(int id) const;
    void SetLog(std::string text) { debug = std::move(text); }

protected:
    // Sends the endpoint's request. The base has none to send and only logs the error "NICE".
    virtual void OnRequest();

    // The begin line of a request.
    void Sending(const std::string& url);
    // A successful answer arrived: Success, WaitingResponse and the result line.
    void Received(const Engine::Net::HttpResponse& answer, const std::string& text);
    // Parses the text into `into` and marks it read; an empty text or one that is not the
    // record leaves `into` alone and returns false (with one line saying where it did not fit).
    template <class T>
    bool ReadData(const std::string& text, std::optional<T>& into);
    // Ends the request of this generation (a later request's end counts instead).
    void Complete(uint64_t generation, bool parsed, std::string failure = {});
    // The end of this request: the answer parsed into `response`, or a failure, which keeps the
    // last answer (GET) or leaves none (POST and PUT).
    template <class T>
    QV_Completion Ending(std::optional<T>& response, bool keepOnFailure) {
        return [this, g = generation_, &response, keepOnFailure](const QV_Answer& a) {
            const bool parsed = a.ok && ReadData(a.text, response);
            if (!parsed && !keepOnFailure) response.reset();
            Complete(g, parsed, a.ok ? "the answer cannot be read" : a.error);
        };
    }
    uint64_t generation() const { return generation_; }

    std::vector<Engine::Net::HttpHeader> KeyHeaders() const;  // "X-API-Key", "X-API-Secret"
    std::vector<Engine::Net::HttpHeader> AllHeaders() const;  // and "X-User-ID"
    // A request without a body to this service's address, with the three headers.
    Engine::Net::HttpRequest Bodiless(Engine::Net::HttpMethod method) const;
    // Sends the request; `done` gets the answer on the main thread (never after this component
    // is gone).
    void Send(Engine::Net::HttpRequest request, std::function<void(const Engine::Net::HttpResponse&)> done);
    // Runs the parse of a non-empty text; a failure is logged without the answer's values.
    bool ReadText(const std::string& text, const std::function<bool(std::string&)>& parse);

private:
    uint64_t generation_ = 0;
};

template <class T>
bool QV_Service::ReadData(const std::string& text, std::optional<T>& into) {
    return ReadText(text, [&](std::string& error) {
        Engine::Result<T> parsed = Engine::Json::Parse<T>(text, name());
        if (!parsed) {
            error = parsed.error();
            return false;
        }
        into = std::move(*parsed);
        DataHasBeenRead = true;
        return true;
    });
}

class QV_GetService : public QV_Service {
protected:
    // GET to Data.url with the three headers. An error status or a transport failure is logged
    // ("Error Message: " and the body for 400, the status line otherwise, then "Exception: ")
    // and completes without text.
    void Get(QV_Completion done);
};

class QV_GetCampaignListService : public QV_GetService {
public:
    std::optional<Data::QV_CampaignsListResponse> response;
    // The campaigns of the last parsed answer (none before one).
    const std::vector<Data::QV_Campaign>& Campaigns() const;

protected:
    void OnRequest() override;
};

class QV_TargetedCampaigns : public QV_GetCampaignListService {
public:
    QV_TargetedCampaigns() { type = QV_Address::TargetedCampaigns; }
};

class QV_ActivatedCampaigns : public QV_GetCampaignListService {
public:
    QV_ActivatedCampaigns() { type = QV_Address::ActivatedCampaigns; }
};

class QV_GetServiceWithCampaignID : public QV_GetService {
public:
    std::string campaignID;
    // Stores the id and points the address at that campaign.
    void SetCampaignID(int id);
};

class QV_TargetedCampaignDetail : public QV_GetServiceWithCampaignID {
public:
    QV_TargetedCampaignDetail() { type = QV_Address::TargetedCampaignDetail; }
    std::optional<Data::QV_CampaignDetailResponse> response;
    // The detail record of the last parsed answer, or null.
    const Data::QV_DetailCampaign* Details() const { return response ? &response->data : nullptr; }
    // The events in ascending eventOrder; events of equal order keep their order.
    static std::vector<Data::QV_PayoutEvent> SortByOrder(const std::vector<Data::QV_PayoutEvent>& events);

protected:
    void OnRequest() override;
};

class QV_CampaignSupportTickets : public QV_GetServiceWithCampaignID {
public:
    QV_CampaignSupportTickets() { type = QV_Address::CampaignSupportTickets; }
    std::optional<Data::QV_SupportTicketsResponse> response;
    const std::vector<Data::QV_SupportTicketCategory>& Categories() const;

protected:
    void OnRequest() override;
};

class QV_PostService : public QV_Service {
protected:
    // An empty POST to Data.url with the three headers; failures logged as for GET, without the
    // "Exception: " line.
    void Post(QV_Completion done);
    // A POST of the content's JSON to the address with the key and the secret (no user id);
    // `platfromAndVersionHeader` adds "X-SDK-Platform" and "X-SDK-Version".
    template <class T>
    void PostContent(const T& content, bool platfromAndVersionHeader, QV_Completion done) {
        PostJson(Engine::Json::Write(content), platfromAndVersionHeader, std::move(done));
    }

private:
    void PostJson(std::string json, bool platfromAndVersionHeader, QV_Completion done);
    void Finish(const Engine::Net::HttpResponse& answer, const QV_Completion& done);
};

class QV_Initialize : public QV_PostService {
public:
    QV_Initialize() { type = QV_Address::Initialize; }
    Data::QV_InitializePost post;
    std::optional<Data::QV_InitializeResponse> response;

    Data::QV_InitializePost& PostContent() { return post; }
    using QV_PostService::PostContent;
    const Data::QV_InitializeData* Response() const { return response ? &response->data : nullptr; }
    const Data::QV_PublisherApp* PublisherResponse() const { return response ? &response->data.publisherApp : nullptr; }
    const Data::QV_User* UserResponse() const { return response ? &response->data.user : nullptr; }

    // The platform advertising identifier becomes the handshake's identifier ("GAID").
    void SetGAID(const std::string& gaid);
    // The profile's e-mail, phone number, age and gender go into the handshake's body.
    void SetUser(const Data::QV_User& user);

protected:
    void OnRequest() override;
};

class QV_CreatePublisherUser : public QV_PostService {
public:
    QV_CreatePublisherUser() { type = QV_Address::CreatePublisherUser; }
    Data::QV_PublisherUserPost post;
    std::optional<Data::QV_PublisherUserResponse> response;
    const Data::QV_PublisherUserID* UserResponse() const { return response ? &response->data : nullptr; }

protected:
    void OnRequest() override;
};

// Sends the device data to the kind set on the component (no kind is set by default).
class QV_StoreUserDevice : public QV_PostService {
public:
    Data::QV_DeviceData post;
    std::optional<Data::QV_StoreUserDeviceResponse> response;
    const Data::QV_StoreUserDeviceData* ResponseData() const { return response ? &response->data : nullptr; }

protected:
    void OnRequest() override;
};

class QV_PostServiceWithCampaignID : public QV_PostService {
public:
    std::string campaignID;
    void SetCampaignID(int id);
};

class QV_ActiveACampaign : public QV_PostServiceWithCampaignID {
public:
    QV_ActiveACampaign() { type = QV_Address::ActiveACampaign; }
    std::optional<Data::QV_ActiveACampaignResponse> response;

protected:
    void OnRequest() override;
};

class QV_SubmitSupportTicket : public QV_PostServiceWithCampaignID {
public:
    QV_SubmitSupportTicket() { type = QV_Address::SubmitSupportTickets; }
    std::optional<Data::QV_SubmitTicketResponse> response;
    const Data::QV_SubmitTicketData* Ticket() const { return response ? &response->data : nullptr; }
    // Appends "/" and the ticket id to the address (after SetCampaignID).
    void SetTicketID(int id);

protected:
    void OnRequest() override;
};

class QV_PutService : public QV_Service {
protected:
    // An empty PUT to Data.url with the three headers; a failure is logged at error level as
    // "HTTP request error: " and the message, and completes without text.
    void Put(QV_Completion done);
};

class QV_UpdateUser : public QV_PutService {
public:
    QV_UpdateUser() { type = QV_Address::UpdateUser; }
    std::optional<Data::QV_UpdateUserResponse> response;
    const Data::QV_User* UserResponse() const { return response ? &response->data : nullptr; }

protected:
    void OnRequest() override;
};

}  // namespace Plugins::QuorvelSDK::Scripts::API::Services
