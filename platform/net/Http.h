#pragma once
// The HTTP client of the game: GET, POST with a UTF-8 JSON body, empty POST and empty PUT, with
// custom headers. Requests never block: the answer (status code and name, reason phrase, body,
// headers, or a transport error with its kind and text) reaches the callback on the main thread,
// during the routines phase of a later frame, never from another thread. Every request has a
// time-out (10 s unless the request sets one); https certificates are verified.
//
// A callback bound to an owner is not called once the owner is destroyed; the requests of a world
// are cancelled when the world goes away. When the settings force the game offline, every
// request fails with HttpErrorKind::Offline without touching the network.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/HttpTypes.h"

namespace Engine::Net {

using HttpCallback = std::function<void(const HttpResponse&)>;

struct RequestHandle {
    uint64_t id = 0;
    bool pending() const;  // started and not yet answered or cancelled
    void Cancel() const;
};

class Http {
public:
    static RequestHandle Send(HttpRequest request, HttpCallback done, const EngineObject* owner = nullptr);

    static RequestHandle Get(std::string url, std::vector<HttpHeader> headers, HttpCallback done,
                             const EngineObject* owner = nullptr);
    // POST with a JSON body (sent as UTF-8, "application/json; charset=utf-8").
    static RequestHandle PostJson(std::string url, std::string json, std::vector<HttpHeader> headers,
                                  HttpCallback done, const EngineObject* owner = nullptr);
    static RequestHandle PostEmpty(std::string url, std::vector<HttpHeader> headers, HttpCallback done,
                                   const EngineObject* owner = nullptr);
    static RequestHandle PutEmpty(std::string url, std::vector<HttpHeader> headers, HttpCallback done,
                                  const EngineObject* owner = nullptr);

    static void Cancel(uint64_t id);
    static size_t PendingCount();

    // Installs the transport (null: libcurl with the system's certificates, made on first use).
    static void Use(std::unique_ptr<HttpTransport> transport);
    static HttpTransport& Transport();
};

}  // namespace Engine::Net
