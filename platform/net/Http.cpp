/*
 * Gives each request an id, checks it, passes it to the transport and brings the answer back to
 * the main thread. The state behind S() has no lock and belongs to the main thread, so a
 * transport's completion touches only the delivery queue. The pending map decides whether an
 * answer still counts: deliver goes on only if it can remove the id, so cancelling, closing the
 * world or changing the transport silences a request by erasing its entry.
 */
#include "platform/net/Http.h"

#include <unistd.h>

#include <map>
#include <optional>

#include "platform/data/Settings.h"
#include "platform/data/WebAddress.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/net/CurlTransport.h"

namespace Engine::Net {
namespace {

struct Pending {
    // Weak, so that a request in flight does not keep the queue of an ended world alive.
    std::weak_ptr<DeliveryQueue> queue;
};

struct State {
    std::unique_ptr<HttpTransport> transport;
    std::map<uint64_t, Pending> pending;
    uint64_t nextId = 1;
    // Queues whose close handler (cancel on world end) is registered.
    std::vector<std::weak_ptr<DeliveryQueue>> watched;
};
State& S() {
    static State s;
    return s;
}

// The zero byte needs its own search, since the character list is a C string and would end at it.
bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos; }

std::optional<std::string> Problem(const HttpRequest& r) {
    if (!WebAddress::IsWeb(r.url)) return "only http and https addresses are allowed";
    // The cast matters where char is signed: byte 0xC3 would be -61 and count as a control
    // character.
    for (char c : r.url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "the address holds blanks or control characters";
    for (const auto& h : r.headers) {
        if (h.name.empty() || HasLineBreak(h.name) || h.name.find(':') != std::string::npos || HasLineBreak(h.value))
            return "a header name or value is not a single line";
    }
    if (HasLineBreak(r.contentType)) return "the content type is not a single line";
    return std::nullopt;
}

// Registers the close handler once per queue, however many requests use it.
void WatchQueue(const std::shared_ptr<DeliveryQueue>& queue) {
    auto& watched = S().watched;
    std::erase_if(watched, [](const auto& w) { return w.expired(); });
    for (const auto& w : watched)
        if (w.lock() == queue) return;
    watched.push_back(queue);
    std::weak_ptr<DeliveryQueue> weak = queue;
    queue->OnClose([weak] {
        // The world is gone: its requests stop and their callbacks are never called.
        std::vector<uint64_t> ids;
        // The ids are gathered first because Cancel erases from the map being walked.
        for (const auto& [id, p] : S().pending) {
            auto q = p.queue.lock();
            if (!q || !q->open()) ids.push_back(id);
        }
        for (uint64_t id : ids) Http::Cancel(id);
    });
}

}  // namespace

bool RequestHandle::pending() const { return id && S().pending.count(id) > 0; }
void RequestHandle::Cancel() const { Http::Cancel(id); }

RequestHandle Http::Send(HttpRequest request, HttpCallback done, const EngineObject* owner) {
    auto queue = MainThread::Queue();
    if (!queue) {
        Log::Error("http: a request was made with no running world; it is dropped");
        return {};
    }
    WatchQueue(queue);
    const uint64_t id = S().nextId++;
    std::weak_ptr<Lifeline> life;
    if (owner) life = owner->lifeline();
    // An expired life looks the same as one never set, so this flag tells a destroyed owner from
    // no owner.
    const bool bound = owner != nullptr;
    // deliver is copied on its way to the queue, and its copies share this one callback.
    auto shared = std::make_shared<HttpCallback>(std::move(done));

    // Runs on the main thread, in the routines phase.
    auto deliver = [id, life, bound, shared](HttpResponse response) {
        if (!S().pending.erase(id)) return;  // cancelled meanwhile
        if (bound) {
            auto l = life.lock();
            if (!l || !l->alive) return;
        }
        if (*shared) (*shared)(response);
    };
    // Entered before an outcome can be posted; without the entry deliver would drop it.
    S().pending[id] = Pending{queue};

    // Failures are posted too, so the callback does not run inside Send and the caller gets its
    // handle first.
    auto fail = [&](HttpErrorKind kind, std::string text) {
        HttpResponse r;
        r.error = kind;
        r.errorText = std::move(text);
        queue->Post([deliver, r] { deliver(r); });
    };
    // "HTTPS://" is https: the scheme is sent, and decided on, in lower case.
    request.url = WebAddress::WithLowerCaseScheme(std::move(request.url));
    if (auto problem = Problem(request)) {
        fail(HttpErrorKind::InvalidRequest, *problem);
        return {id};
    }
    // Checked after the request itself, so a malformed one is reported as InvalidRequest even when
    // offline.
    if (Settings::Bool(SettingKeys::ForceOffline)) {
        fail(HttpErrorKind::Offline, "the game is set to offline");
        return {id};
    }
    if (request.timeoutSeconds <= 0) request.timeoutSeconds = 10;
    // The transport can outlive the world, and an answer that comes after the queue is gone is
    // dropped.
    std::weak_ptr<DeliveryQueue> weakQueue = queue;
    Transport().Start(id, std::move(request), [weakQueue, deliver](HttpResponse response) {
        if (auto q = weakQueue.lock()) q->Post([deliver, r = std::move(response)]() mutable { deliver(std::move(r)); });
    });
    return {id};
}

RequestHandle Http::Get(std::string url, std::vector<HttpHeader> headers, HttpCallback done, const EngineObject* owner) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(done), owner);
}

RequestHandle Http::PostJson(std::string url, std::string json, std::vector<HttpHeader> headers, HttpCallback done,
                             const EngineObject* owner) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.headers = std::move(headers);
    r.body = std::move(json);
    r.contentType = "application/json; charset=utf-8";
    return Send(std::move(r), std::move(done), owner);
}

// The body stays empty, and for that CurlTransport sends no Content-Type.
RequestHandle Http::PostEmpty(std::string url, std::vector<HttpHeader> headers, HttpCallback done,
                              const EngineObject* owner) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(done), owner);
}

RequestHandle Http::PutEmpty(std::string url, std::vector<HttpHeader> headers, HttpCallback done,
                             const EngineObject* owner) {
    HttpRequest r;
    r.method = HttpMethod::Put;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(done), owner);
}

void Http::Cancel(uint64_t id) {
    // Id 0 is never given out, as counting starts at 1. Erasing first silences an answer that is
    // already queued; the transport hears only of requests that were still pending.
    if (!id || !S().pending.erase(id)) return;
    if (S().transport) S().transport->Cancel(id);
}

size_t Http::PendingCount() { return S().pending.size(); }

void Http::Use(std::unique_ptr<HttpTransport> transport) {
    State& s = S();
    // Requests in flight on the old transport are dropped with it.
    s.pending.clear();
    // nextId runs on, so a late answer from the old transport cannot match a new request.
    // Replacing a CurlTransport waits here for its worker thread to end.
    s.transport = std::move(transport);
}

HttpTransport& Http::Transport() {
    State& s = S();
    // Made on first need, so a transport given to Use beforehand keeps libcurl from being started.
    if (!s.transport) {
        // libcurl with the system's certificates, and the CA file of the settings when one is set
        // and readable (a file that is gone would make every https request fail).
        CurlOptions options;
        const std::string& ca = Settings::Text(SettingKeys::NetworkCaFile);
        if (!ca.empty() && ::access(ca.c_str(), R_OK) == 0)
            options.extraCaFile = ca;
        else if (!ca.empty())
            Log::Error("http: the CA file of \"network.caFile\" cannot be read; only the system's certificates are trusted");
        s.transport = std::make_unique<CurlTransport>(options);
    }
    return *s.transport;
}

}  // namespace Engine::Net
