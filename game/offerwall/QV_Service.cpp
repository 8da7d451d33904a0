/*
 * Runs the offerwall's web requests, from building the address and headers to parsing the answer
 * and setting the flags that waiting flows watch. Request() opens a new generation and calls the
 * endpoint's OnRequest(), which picks a GET, POST or PUT transport and hands it a completion; the
 * transport logs the outcome, and the completion parses the text and ends in Complete(). SetData()
 * has to come first, because it fills in the credentials and the address, and a campaign or ticket
 * id is added to that address afterwards.
 */
#include "game/core/GameSettings.h"
#include "game/offerwall/QV_Service.h"

#include <algorithm>

#include "game/offerwall/QV_Debug.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/net/Http.h"

namespace Plugins::QuorvelSDK::Scripts::API::Services {
namespace {

using Engine::Net::HttpHeader;
using Engine::Net::HttpMethod;
using Engine::Net::HttpRequest;
using Engine::Net::HttpResponse;
using Extra::QV_Debug;

// The version the client reports when asked to name itself in the headers.
constexpr const char* kSdkVersion = "v0.1.0";

// The message of a request that failed: the transport's text, or the status as the client
// reports an unsuccessful one.
std::string FailureMessage(const HttpResponse& r) {
    // Without an answer there is no status to quote, so the transport's text is used, or the error
    // kind's name when that is empty. An answered 404 reads "Response status code does not
    // indicate success: 404 (Not Found)."
    if (!r.answered()) return r.errorText.empty() ? std::string(Engine::Net::ErrorKindName(r.error)) : r.errorText;
    return "Response status code does not indicate success: " + std::to_string(r.status) +
           (r.reason.empty() ? "" : " (" + r.reason + ")") + ".";
}

// The log lines of an unsuccessful status: the body of a 400, the status line otherwise.
void LogStatus(QV_Service& service, const HttpResponse& r) {
    if (r.status == 400)
        Engine::Log::Info("Error Message: " + QV_Debug::MaskPersonal(r.body));
    else
        QV_Debug::LogError(service, service.URL() + "\n<color=white>HTTP Error Status: " + r.statusName + "</color>");
}

// Gives getters that return a reference something to refer to before an answer exists; the static
// object outlives every call.
template <class T>
const T& EmptyOf() {
    static const T empty{};
    return empty;
}

}  // namespace

const char* ClientPlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return "iOS";
#else
    return "Unknown";
#endif
}

// The whole record is replaced, including an address that already had a campaign id, so
// SetCampaignID() belongs after this call. The user id is a copy too: one assigned later reaches
// the headers only through another SetData().
void QV_Service::SetData(const QV_Server& server) {
    Data = server;
    Data.url = QV_URL::GetURL(type);
}

// The generation and flags are set before OnRequest() because the completions capture the
// generation there, and the base version completes before it even returns. Success keeps its
// previous value until the request ends.
void QV_Service::Request() {
    ++generation_;
    WaitingResponse = true;
    DataHasBeenRead = false;
    OnRequest();
}

std::string QV_Service::GetURL() const { return QV_URL::GetURL(type); }
std::string QV_Service::AddCampaignToURL(int id) const { return QV_URL::AddCampaignToURL(type, id); }

void QV_Service::OnRequest() {
    Engine::Log::Error("NICE");
    Complete(generation_, false, "the service has no request to send");  // nothing was sent, so nothing will answer
}

void QV_Service::Sending(const std::string& url) { QV_Debug::LogBegin(name(), url); }

// Success here reflects only the HTTP status; the completion that follows in the same callback
// replaces it with the result of parsing.
void QV_Service::Received(const HttpResponse& answer, const std::string& text) {
    Success = answer.IsSuccessStatusCode();
    WaitingResponse = false;
    QV_Debug::LogResult(Success, answer.reason, *this, text);
}

bool QV_Service::ReadText(const std::string& text, const std::function<bool(std::string&)>& parse) {
    if (text.empty()) {
        Engine::Log::Info(name() + ": the answer is empty");
        return false;
    }
    std::string error;
    if (parse(error)) return true;
    // Errors read "<name>: <pointer>: <what>" or "<name>: malformed JSON: ..."; only where the
    // answer went wrong is logged, since the rest can quote its values.
    std::string where = "the answer is not valid JSON";
    // For "Offers: /data/2/id: wrong type" the first separator is at 6, the pointer starts at 8
    // and the next separator is at 18, so the 10 characters "/data/2/id" are logged. Text without
    // a leading "/" there keeps the general message.
    const size_t afterName = error.find(": ");
    if (afterName != std::string::npos && error.compare(afterName + 2, 1, "/") == 0) {
        const size_t end = error.find(": ", afterName + 2);
        where = "the answer does not fit at " + error.substr(afterName + 2, end - afterName - 2);
    }
    Engine::Log::Info(name() + ": " + where + "; it is ignored");
    return false;
}

// An end carrying generation 1 after a second Request() does not match 2, so this function changes
// nothing for it. After a failure ReadingData() stays true, so a waiting flow should watch
// WaitingResponse, which clears either way.
void QV_Service::Complete(uint64_t generation, bool parsed, std::string why) {
    if (generation != generation_) return;
    WaitingResponse = false;
    Success = parsed;
    DataHasBeenRead = parsed;
    failure = parsed ? std::string() : std::move(why);
}

std::vector<HttpHeader> QV_Service::KeyHeaders() const {
    return {{"X-API-Key", Data.apiKey}, {"X-API-Secret", Data.apiSecret}};
}

std::vector<HttpHeader> QV_Service::AllHeaders() const {
    std::vector<HttpHeader> headers = KeyHeaders();
    headers.push_back({"X-User-ID", Data.publisherUserID});
    return headers;
}

HttpRequest QV_Service::Bodiless(HttpMethod method) const {
    HttpRequest request;
    request.method = method;
    request.url = Data.url;
    request.headers = AllHeaders();
    return request;
}

// The shared timeout is applied here, replacing any value the caller put in the request.
void QV_Service::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    request.timeoutSeconds = requestTimeoutSeconds;
    Engine::Net::Http::Send(std::move(request), std::move(done), this);
}

// An error status produces two log entries, the status and the exception; a transport failure
// produces only the second, having no status to show.
void QV_GetService::Get(QV_Completion done) {
    QV_Debug::LogBegin(name(), Data.url);
    Send(Bodiless(HttpMethod::Get), [this, done = std::move(done)](const HttpResponse& r) {
        if (r.answered() && !r.IsSuccessStatusCode()) LogStatus(*this, r);
        if (!r.IsSuccessStatusCode()) {
            QV_Debug::LogError(*this, "Exception: " + FailureMessage(r));
            done({false, {}, FailureMessage(r)});
            return;
        }
        Received(r, r.body);
        done({true, r.body, {}});
    });
}

// The reference points into `response`, so the next parsed answer changes what it shows; copy the
// list to keep it longer.
const std::vector<Data::QV_Campaign>& QV_GetCampaignListService::Campaigns() const {
    return response ? response->data : EmptyOf<std::vector<Data::QV_Campaign>>();
}

void QV_GetCampaignListService::OnRequest() { Get(Ending(response, true)); }

// Starts from the endpoint's plain address rather than Data.url, so choosing 42 and then 43 ends
// in "/43" and not "/42/43".
void QV_GetServiceWithCampaignID::SetCampaignID(int id) {
    campaignID = std::to_string(id);
    Data.url = GetURL() + AddCampaignToURL(id);
}

// Works on a copy. Orders 3, 1, 3 become 1, 3, 3, with the two threes in their original sequence.
std::vector<Data::QV_PayoutEvent> QV_TargetedCampaignDetail::SortByOrder(
    const std::vector<Data::QV_PayoutEvent>& events) {
    std::vector<Data::QV_PayoutEvent> sorted = events;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Data::QV_PayoutEvent& a, const Data::QV_PayoutEvent& b) {
        return a.eventOrder < b.eventOrder;
    });
    return sorted;
}

// Does not use Ending() because the events must be sorted between parsing and Complete(), so that
// a flow released by the flags finds them in order. A failure leaves the previous detail in place.
void QV_TargetedCampaignDetail::OnRequest() {
    Get([this, g = generation()](const QV_Answer& a) {
        const bool parsed = a.ok && ReadData(a.text, response);
        if (parsed) response->data.payoutEvents = SortByOrder(response->data.payoutEvents);
        Complete(g, parsed);
    });
}

const std::vector<Data::QV_SupportTicketCategory>& QV_CampaignSupportTickets::Categories() const {
    return response ? response->data : EmptyOf<std::vector<Data::QV_SupportTicketCategory>>();
}

void QV_CampaignSupportTickets::OnRequest() { Get(Ending(response, true)); }

// Shared end of both kinds of POST. A transport failure is not logged here; its text travels
// through `done` to become the service's `failure`.
void QV_PostService::Finish(const HttpResponse& r, const QV_Completion& done) {
    if (r.answered() && !r.IsSuccessStatusCode()) LogStatus(*this, r);
    if (!r.IsSuccessStatusCode()) {
        done({false, {}, FailureMessage(r)});
        return;
    }
    Received(r, r.body);
    done({true, r.body, {}});
}

void QV_PostService::Post(QV_Completion done) {
    QV_Debug::LogBegin(name(), Data.url);
    Send(Bodiless(HttpMethod::Post), [this, done = std::move(done)](const HttpResponse& r) { Finish(r, done); });
}

// Builds its own request instead of using Bodiless(), which would add the user id header. Only the
// address is logged, never the JSON.
void QV_PostService::PostJson(std::string json, bool platfromAndVersionHeader, QV_Completion done) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = URL();
    request.headers = KeyHeaders();
    if (platfromAndVersionHeader) {
        request.headers.push_back(
            {"X-SDK-Platform", Engine::Settings::Text(Game::SettingKeys::OfferwallSdkPlatform)});
        request.headers.push_back({"X-SDK-Version", kSdkVersion});
    }
    request.body = std::move(json);
    request.contentType = "application/json; charset=utf-8";
    Sending(URL());
    Send(std::move(request), [this, done = std::move(done)](const HttpResponse& r) { Finish(r, done); });
}

// Empties the user id so that the body names the player by the advertising identifier alone; a
// user id meant to be sent must be set after this call.
void QV_Initialize::SetGAID(const std::string& gaid) {
    post.publisherUserId.clear();
    post.identifier = gaid;
    post.identifierType = "GAID";
    post.platform = ClientPlatformName();
}

// Leaves the identifier fields alone, so it can be called before or after SetGAID().
void QV_Initialize::SetUser(const Data::QV_User& user) {
    post.email = user.email;
    post.phoneNumber = user.phoneNumber;
    post.age = user.age;
    post.gender = user.gender;
}

// Passing false drops the earlier answer on failure, so Response() is null after a failed
// handshake even if one succeeded before.
void QV_Initialize::OnRequest() { PostContent(post, false, Ending(response, false)); }

void QV_CreatePublisherUser::OnRequest() { PostContent(post, false, Ending(response, false)); }

// The kind must be set on the component before SetData(), since the address is built from it
// there.
void QV_StoreUserDevice::OnRequest() { PostContent(post, false, Ending(response, false)); }

void QV_PostServiceWithCampaignID::SetCampaignID(int id) {
    campaignID = std::to_string(id);
    Data.url = GetURL() + AddCampaignToURL(id);
}

// The campaign id travels only in the address, as in "campaigns/active/42"; the request has no
// body.
void QV_ActiveACampaign::OnRequest() { Post(Ending(response, false)); }

// Extends the current address, so "campaigns/42/tickets" becomes "campaigns/42/tickets/7". Call it
// once after each SetCampaignID(), which resets the address; a second call would append another
// id.
void QV_SubmitSupportTicket::SetTicketID(int id) { Data.url += "/" + std::to_string(id); }

void QV_SubmitSupportTicket::OnRequest() { Post(Ending(response, false)); }

// Unlike GET and POST it writes no begin line, and one error line covers both bad statuses and
// transport failures.
void QV_PutService::Put(QV_Completion done) {
    Send(Bodiless(HttpMethod::Put), [this, done = std::move(done)](const HttpResponse& r) {
        if (!r.IsSuccessStatusCode()) {
            Engine::Log::Error("HTTP request error: " + FailureMessage(r));
            done({false, {}, FailureMessage(r)});
            return;
        }
        Received(r, r.body);
        done({true, r.body, {}});
    });
}

void QV_UpdateUser::OnRequest() { Put(Ending(response, false)); }

}  // namespace Plugins::QuorvelSDK::Scripts::API::Services
