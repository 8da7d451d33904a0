/*
 * Keeps a lasting list of calls beside a map of the completions still owed, joined by request id.
 * Start fills both; Respond and Cancel take the completion out and mark the call, so a request is
 * answered at most once and indexes into the list stay valid.
 */
#include "platform/net/FakeHttp.h"

namespace Engine::Net {

void FakeHttp::Start(uint64_t id, HttpRequest request, Completion complete) {
    calls_.push_back({id, request});
    completions_[id] = std::move(complete);
    // The call and its completion are stored first, because Respond looks both up.
    if (handler_)
        if (std::optional<HttpResponse> answer = handler_(request)) Respond(calls_.size() - 1, std::move(*answer));
}

void FakeHttp::Cancel(uint64_t id) {
    completions_.erase(id);
    for (auto& c : calls_)
        if (c.id == id && !c.answered) c.cancelled = true;
}

size_t FakeHttp::waiting() const {
    size_t n = 0;
    for (const auto& c : calls_) n += !c.answered && !c.cancelled ? 1 : 0;
    return n;
}

bool FakeHttp::Respond(size_t index, HttpResponse response) {
    if (index >= calls_.size()) return false;
    Call& c = calls_[index];
    auto it = completions_.find(c.id);
    if (c.answered || c.cancelled || it == completions_.end()) return false;
    c.answered = true;
    // The completion leaves the map before it runs. It may start another request, which can grow
    // calls_ and leave c dangling, so c is not used after the call.
    Completion complete = std::move(it->second);
    completions_.erase(it);
    complete(std::move(response));
    return true;
}

bool FakeHttp::RespondTo(const std::string& urlFragment, HttpResponse response) {
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].answered && !calls_[i].cancelled && calls_[i].request.url.find(urlFragment) != std::string::npos)
            return Respond(i, std::move(response));
    return false;
}

HttpResponse FakeHttp::Answer(int status, std::string body, std::vector<HttpHeader> headers) {
    HttpResponse r;
    r.status = status;
    r.statusName = StatusName(status);
    r.reason = ReasonPhrase(status);
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

HttpResponse FakeHttp::Failure(HttpErrorKind kind, std::string text) {
    HttpResponse r;
    r.error = kind;
    r.errorText = std::move(text);
    return r;
}

}  // namespace Engine::Net
