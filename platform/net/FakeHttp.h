#pragma once
// A scripted HTTP transport for tests: it records every request and answers only when the test
// says so (or through a handler that answers as requests arrive). Answers reach the callbacks on
// the main thread during the next frame's routines phase, as real ones do.
//
//     auto fake = std::make_unique<Net::FakeHttp>();
//     Net::FakeHttp* http = fake.get();
//     Net::Http::Use(std::move(fake));
//     ... game code sends a request ...
//     http->Respond(0, Net::FakeHttp::Answer(200, "{}"));
//     harness.Step();
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace Engine::Net {

class FakeHttp : public HttpTransport {
public:
    struct Call {
        uint64_t id;
        HttpRequest request;
        bool answered = false;
        bool cancelled = false;
    };
    // Answers a request at once when it returns a response; nullopt leaves it waiting.
    using Handler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    void Start(uint64_t id, HttpRequest request, Completion complete) override;
    void Cancel(uint64_t id) override;

    // Every request so far, in order (answered or not).
    const std::vector<Call>& calls() const { return calls_; }
    size_t waiting() const;  // requests not yet answered nor cancelled
    // Answers the index-th request of calls(); false when it is answered, cancelled or missing.
    bool Respond(size_t index, HttpResponse response);
    // Answers the oldest waiting request whose address contains the fragment.
    bool RespondTo(const std::string& urlFragment, HttpResponse response);
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    static HttpResponse Answer(int status, std::string body = "", std::vector<HttpHeader> headers = {});
    static HttpResponse Failure(HttpErrorKind kind, std::string text);

private:
    std::vector<Call> calls_;
    std::map<uint64_t, Completion> completions_;
    Handler handler_;
};

}  // namespace Engine::Net
