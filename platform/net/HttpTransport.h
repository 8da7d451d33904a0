#pragma once
// What carries HTTP requests: libcurl in the game (CurlTransport), a scripted double in tests
// (FakeHttp). The Http facade hands each request to the installed transport and delivers its
// answer on the main thread; a transport never calls game code itself.
#include <cstdint>
#include <functional>

#include "platform/net/HttpTypes.h"

namespace Engine::Net {

class HttpTransport {
public:
    using Completion = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    // Starts a request. `complete` is called exactly once, from any thread, unless the request
    // is cancelled first; it only queues the answer for the main thread.
    virtual void Start(uint64_t id, HttpRequest request, Completion complete) = 0;
    // Stops a request; its completion is not called afterwards.
    virtual void Cancel(uint64_t id) = 0;
};

}  // namespace Engine::Net
