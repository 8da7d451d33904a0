// The HTTP client against a web server on the loopback interface: verbs, headers and bodies,
// error statuses, time-outs, refused connections, certificate checks, and where answers arrive.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "net/LoopbackServer.h"
#include "platform/data/Settings.h"
#include "platform/engine/World.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/Http.h"

using namespace Engine;
using namespace Engine::Net;

namespace {

// Drives the HTTP client at three levels: through the facade with real curl requests to loopback
// servers, through a bare curl transport, and through the facade over a scripted transport that
// only records calls. The callback of a facade request runs while the world is stepped, so those
// tests send, step the harness until an optional is filled, and then check it. Fixtures that use a
// server register routes first, start it, and on the way out drop the transport before stopping
// the server. The TLS fixtures share one private CA, made once per test program.
HttpRequest GetOf(std::string url, std::vector<HttpHeader> headers = {}) {
    HttpRequest r;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return r;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Http::Use(std::make_unique<CurlTransport>());
        // The server echoes what it received so the tests can check what went over the wire.
        server.server().set_logger([](const httplib::Request&, const httplib::Response&) {});
        // Echoes the method, the X-API-Key header, the content type and the body, split by line
        // breaks. A header that was not sent reads as an empty string and leaves an empty line, so
        // a GET with key-1 gives "GET\nkey-1\n\n".
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            std::string text = req.method + "\n" + req.get_header_value("X-API-Key") + "\n" +
                               req.get_header_value("Content-Type") + "\n" + req.body;
            res.set_header("X-Echo", "yes");
            res.set_content(text, "text/plain");
        };
        server.server().Get("/echo", echo);
        server.server().Post("/echo", echo);
        server.server().Put("/echo", echo);
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{\"message\":\"no such campaign\"}", "application/json");
        });
        server.server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server fault", "text/plain");
        });
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The hold has to outlast the 0.3 second limit of the time-out test, and it keeps the
            // request open while the cancellation test destroys a world.
            server.HoldFor(5);
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    // The transport goes first: it closes its kept-alive connections, so the server stops at once.
    void TearDown() override {
        Http::Use(nullptr);
        server.Stop();
    }

    // Sends and waits for the answer.
    HttpResponse Await(HttpRequest request, double seconds = 10) {
        std::optional<HttpResponse> answer;
        Http::Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one. When time runs out the caller gets a default
        // response, and its own checks fail as well.
        EXPECT_TRUE(NetTest::RunUntil(h, [&] { return answer.has_value(); }, seconds)) << "no answer in time";
        return answer.value_or(HttpResponse{});
    }

    TestSupport::Harness h;
    NetTest::LoopbackServer server;
};

TEST_F(HttpClientTest, EachVerbSendsItsHeadersAndBody) {
    struct Case {
        const char* name;
        HttpMethod method;
        std::string body, contentType, expected;
    };
    // The empty POST row also proves that no content type is made up: curl adds a form type to a
    // POST by default, which would fill the third line of the echo.
    const Case cases[] = {
        {"GET", HttpMethod::Get, "", "", "GET\nkey-1\n\n"},
        {"POST with a JSON body", HttpMethod::Post, "{\"name\":\"Zoë\"}", "application/json; charset=utf-8",
         "POST\nkey-1\napplication/json; charset=utf-8\n{\"name\":\"Zoë\"}"},
        {"empty POST", HttpMethod::Post, "", "", "POST\nkey-1\n\n"},
        {"empty PUT", HttpMethod::Put, "", "", "PUT\nkey-1\n\n"},
    };
    for (const Case& c : cases) {
        HttpRequest r;
        r.method = c.method;
        r.url = server.Url("/echo");
        r.headers = {{"X-API-Key", "key-1"}};
        r.body = c.body;
        r.contentType = c.contentType;
        HttpResponse answer = Await(r);
        EXPECT_TRUE(answer.IsSuccessStatusCode()) << c.name << ": " << answer.errorText;
        EXPECT_EQ(answer.status, 200) << c.name;
        EXPECT_EQ(answer.statusName, "OK") << c.name;
        EXPECT_EQ(answer.reason, "OK") << c.name;
        EXPECT_EQ(answer.body, c.expected) << c.name;
        // Looked up in lower case here and in mixed case below, so header names have to match in
        // any case. The assertion is fatal because the next line dereferences the pointer.
        ASSERT_NE(answer.Header("x-echo"), nullptr) << c.name << ": response headers are kept";
        EXPECT_EQ(*answer.Header("X-Echo"), "yes") << c.name;
    }
}

TEST_F(HttpClientTest, ErrorStatusesCarryTheirNameReasonAndBody) {
    struct Case {
        const char* path;
        int status;
        const char* name;
        const char* reason;
        const char* body;
    };
    // The status name is one word and the reason is the phrase with spaces, as in NotFound and Not
    // Found, so the two fields are compared separately.
    const Case cases[] = {
        {"/missing", 404, "NotFound", "Not Found", "{\"message\":\"no such campaign\"}"},
        {"/broken", 500, "InternalServerError", "Internal Server Error", "server fault"},
    };
    for (const Case& c : cases) {
        HttpResponse answer = Await(GetOf(server.Url(c.path)));
        EXPECT_TRUE(answer.answered()) << c.path << ": an error status is an answer, not a transport failure";
        EXPECT_FALSE(answer.IsSuccessStatusCode()) << c.path;
        EXPECT_EQ(answer.status, c.status) << c.path;
        EXPECT_EQ(answer.statusName, c.name) << c.path;
        EXPECT_EQ(answer.reason, c.reason) << c.path;
        EXPECT_EQ(answer.body, c.body) << c.path;
    }
}

TEST_F(HttpClientTest, AServerSlowerThanTheTimeLimitIsATimeout) {
    HttpRequest r = GetOf(server.Url("/slow"));
    // The request's own limit is far below the 5 seconds that Await allows, so an answer in time
    // can only come from the transport giving up, not from the test's wait.
    r.timeoutSeconds = 0.3;
    HttpResponse answer = Await(r, 5);
    EXPECT_EQ(answer.error, HttpErrorKind::Timeout) << answer.errorText;
    EXPECT_FALSE(answer.errorText.empty());
    // Status 0 goes with a request that never got a status line, which tells it apart from an
    // error status such as 404.
    EXPECT_EQ(answer.status, 0);
}

TEST_F(HttpClientTest, AClosedPortIsARefusedConnection) {
    // Nothing listens on this port, so the connection attempt itself fails at once and must be
    // reported as refused rather than as a time-out.
    HttpResponse answer = Await(GetOf("http://127.0.0.1:" + std::to_string(NetTest::ClosedPort()) + "/"));
    EXPECT_EQ(answer.error, HttpErrorKind::Refused) << answer.errorText;
    EXPECT_FALSE(answer.errorText.empty());
}

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadDuringTheRoutinesPhase) {
    const std::thread::id mainThread = std::this_thread::get_id();
    int answers = 0;
    // Both flags start true and are combined with each answer, so a single callback on another
    // thread or in another phase leaves them false for good.
    bool allOnMain = true, allInRoutines = true;
    for (int i = 0; i < 5; ++i)
        Http::Get(server.Url("/echo"), {}, [&](const HttpResponse&) {
            ++answers;
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            // The world pointer is tested before its phase is read, so a callback outside a world
            // fails the check instead of crashing.
            allInRoutines = allInRoutines && World::current() && World::current()->phase() == Phase::Routines;
        });
    EXPECT_EQ(answers, 0) << "an answer never comes inside the call that sent the request";
    // Without frames nothing is delivered, however long the transport has had.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(answers, 0);
    // The same five requests now complete, which shows that the earlier zero came from the lack of
    // frames and not from lost requests.
    ASSERT_TRUE(NetTest::RunUntil(h, [&] { return answers == 5; }));
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(allInRoutines);
}

TEST_F(HttpClientTest, RequestsOfAWorldThatGoesAwayAreCancelled) {
    bool called = false;
    {
        // The inner block ends this world while the slow route still holds its request. The
        // pending count can therefore fall from 1 to 0 only through the destruction, not through
        // an answer.
        World other;
        Http::Get(server.Url("/slow"), {}, [&](const HttpResponse&) { called = true; });
        EXPECT_EQ(Http::PendingCount(), 1u);
    }
    EXPECT_EQ(Http::PendingCount(), 0u) << "the request ends with its world";
    // Lets the held handler finish only after the count was checked. A late answer now has its
    // chance to arrive, and the frames and the sleep below would bring it to the callback if the
    // request were still alive.
    server.Release();
    // The harness world runs on; the cancelled request's callback never runs.
    h.RunFor(0.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    h.Step(3);
    EXPECT_FALSE(called);
}

// Serves a single page over TLS with a certificate from the private test CA. SetUp installs no
// transport, because each test picks the CAs its client knows before it calls Await.
class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // credentials.
        ASSERT_TRUE(NetTest::TestCertificate().ok) << "the test certificate could not be made";
        server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        server.Start();
    }
    void TearDown() override {
        Http::Use(nullptr);
        server.Stop();
    }
    HttpResponse Await() {
        std::optional<HttpResponse> answer;
        // The second argument asks for the https form of the address.
        Http::Get(server.Url("/hello", true), {}, [&](const HttpResponse& r) { answer = r; });
        EXPECT_TRUE(NetTest::RunUntil(h, [&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }
    TestSupport::Harness h;
    NetTest::LoopbackServer server{true};
};

TEST_F(HttpsTest, AnUntrustedCertificateIsRefused) {
    // No CA file is given, so the private CA is unknown to curl and the handshake fails. The empty
    // body below shows that no content was handed over.
    Http::Use(std::make_unique<CurlTransport>());
    HttpResponse answer = Await();
    EXPECT_EQ(answer.error, HttpErrorKind::Tls) << answer.errorText;
    EXPECT_EQ(answer.body, "");
}

TEST_F(HttpsTest, ACertificateFromAnAddedCaIsAccepted) {
    Http::Use(std::make_unique<CurlTransport>(CurlOptions{NetTest::TestCertificate().caFile}));
    HttpResponse answer = Await();
    EXPECT_TRUE(answer.IsSuccessStatusCode()) << answer.errorText;
    EXPECT_EQ(answer.body, "hi");
}

TEST_F(HttpsTest, TheDefaultClientTrustsTheCaFileOfTheSettingsWhenItCanBeRead) {
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::NetworkCaFile, NetTest::TestCertificate().caFile).ok());
    // Passing null leaves the facade to its default client, which takes the CA file from the
    // settings. It is called again after the path changes below, so that the next request is made
    // with the new value.
    Http::Use(nullptr);
    HttpResponse answer = Await();
    EXPECT_TRUE(answer.IsSuccessStatusCode()) << answer.errorText;

    // A CA file that is gone is left out (with one line), so the system's certificates still work.
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::NetworkCaFile, "/nonexistent/brambix/ca.pem").ok());
    Http::Use(nullptr);
    // Empties the captured log, so the line looked for below can only come from the client that
    // met the unreadable path.
    Engine::Log::ClearCaptured();
    answer = Await();
    // Without the private CA the test server is refused again, which proves that the earlier CA
    // file is no longer in use.
    EXPECT_EQ(answer.error, HttpErrorKind::Tls) << answer.errorText;
    EXPECT_TRUE(h.Logged("the CA file of \"network.caFile\" cannot be read"));
    // A relative path is turned down when the setting is made, unlike an absolute path to a file
    // that does not exist, which is accepted there and only logged on use.
    EXPECT_FALSE(Settings::SetOverride(SettingKeys::NetworkCaFile, "relative/ca.pem").ok());
}

// An https address is never followed to plain http, whatever the case its scheme is written in;
// https to https, and http to http, are followed.
class RedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(NetTest::TestCertificate().ok) << "the openssl command could not make a test certificate";
        plain.server().Get("/target", [this](const httplib::Request&, httplib::Response& res) {
            // Counts only arrivals at the target; a request to /hop leaves it alone. The handler
            // runs on a server thread while the test reads the count, hence the atomic.
            ++plainHits;
            res.set_content("plain", "text/plain");
        });
        plain.server().Get("/hop", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain.Url("/target"));
        });
        plain.Start();
        tls.server().Get("/down", [this](const httplib::Request&, httplib::Response& res) {
            // The address is built when the request comes in, by which time both servers have been
            // started, so the order of registration does not matter.
            res.set_redirect(plain.Url("/target"));
        });
        tls.server().Get("/across", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(tls.Url("/secure", true));
        });
        tls.server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure", "text/plain");
        });
        tls.Start();
    }
    void TearDown() override {
        Http::Use(nullptr);
        tls.Stop();
        plain.Stop();
    }
    // Sends straight to a transport of its own, as the facade would, and waits for the answer.
    static HttpResponse ThroughTransport(const std::string& url) {
        CurlTransport transport(CurlOptions{NetTest::TestCertificate().caFile});
        std::mutex m;
        std::condition_variable done;
        std::optional<HttpResponse> answer;
        // The callback may run on another thread, so the answer is written under the mutex and
        // announced through the condition variable.
        transport.Start(1, GetOf(url), [&](HttpResponse r) {
            std::lock_guard lock(m);
            answer = std::move(r);
            done.notify_all();
        });
        std::unique_lock lock(m);
        // The predicate is checked before the first wait, so an answer that came early is not
        // slept through. After 10 seconds without one, a default response is returned.
        done.wait_for(lock, std::chrono::seconds(10), [&] { return answer.has_value(); });
        return answer.value_or(HttpResponse{});
    }
    static std::string Upper(std::string url) {
        for (size_t i = 0; i < url.find(':'); ++i) url[i] = static_cast<char>(std::toupper(url[i]));
        return url;
    }
    TestSupport::Harness h;
    NetTest::LoopbackServer tls{true};
    NetTest::LoopbackServer plain;
    std::atomic<int> plainHits{0};
};

TEST_F(RedirectTest, HttpsIsNeverFollowedToPlainHttpWhateverTheCaseOfItsScheme) {
    struct Case {
        const char* name;
        std::string url;
        const char* body;  // null: refused, and plain http never reached
    };
    const Case cases[] = {
        {"https to http", tls.Url("/down", true), nullptr},
        {"HTTPS to http", Upper(tls.Url("/down", true)), nullptr},
        {"Https to http", "Https" + tls.Url("/down", true).substr(5), nullptr},
        {"https to https", tls.Url("/across", true), "secure"},
        {"HTTPS to https", Upper(tls.Url("/across", true)), "secure"},
        {"http to http", plain.Url("/hop"), "plain"},
    };
    for (const Case& c : cases) {
        plainHits = 0;
        // Only the plain to plain row may reach the counted target. The count is checked as well
        // as the answer, because a followed redirect would touch the plain server even if its body
        // were thrown away.
        const bool expectPlain = c.body && std::string(c.body) == "plain";
        HttpResponse direct = ThroughTransport(c.url);
        if (c.body) {
            EXPECT_TRUE(direct.IsSuccessStatusCode()) << c.name << ": " << direct.errorText;
            EXPECT_EQ(direct.body, c.body) << c.name;
        } else {
            // Either outcome will do for a refused redirect: a transport error, or the redirect
            // response itself. What must not come back is a 200 or the target's body.
            EXPECT_FALSE(direct.answered() && direct.status == 200) << c.name << ": the transport followed it";
            EXPECT_NE(direct.body, "plain") << c.name;
        }
        EXPECT_EQ(plainHits.load(), expectPlain ? 1 : 0) << c.name << " (the transport)";

        // The same through the facade, which also writes the scheme in lower case.
        plainHits = 0;
        // Each row gets a new transport, and it is dropped at the end of the row, so no connection
        // carries over to the next one.
        Http::Use(std::make_unique<CurlTransport>(CurlOptions{NetTest::TestCertificate().caFile}));
        std::optional<HttpResponse> answer;
        Http::Get(c.url, {}, [&](const HttpResponse& r) { answer = r; });
        ASSERT_TRUE(NetTest::RunUntil(h, [&] { return answer.has_value(); })) << c.name;
        // A refused row must not count as a success here, whether it ends in an error or in an
        // unfollowed redirect status.
        EXPECT_EQ(answer->IsSuccessStatusCode(), c.body != nullptr) << c.name << ": " << answer->errorText;
        if (c.body) EXPECT_EQ(answer->body, c.body) << c.name;
        EXPECT_EQ(plainHits.load(), expectPlain ? 1 : 0) << c.name << " (the facade)";
        Http::Use(nullptr);
    }
}

// Rules of the facade that hold whatever carries the requests (the scripted transport here).
class HttpFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<FakeHttp>();
        // The facade takes ownership of the transport, so this plain pointer is kept for looking
        // at the calls. It is valid only while that transport stays installed.
        fake = made.get();
        Http::Use(std::move(made));
    }
    TestSupport::Harness h;
    FakeHttp* fake = nullptr;
};

TEST_F(HttpFacadeTest, RequestsThatMustNotBeSentFailWithoutReachingTheTransport) {
    struct Case {
        const char* name;
        HttpRequest request;
    };
    // A line break inside an address or a header value would end that line on the wire and start a
    // new header: "1\r\nX-Admin: 1" would go out as two headers. Such requests are refused whole.
    const Case cases[] = {
        {"a file address", GetOf("file:///etc/passwd")},
        {"an address with a line break", GetOf("https://offers.example.org/v1/x\r\nHost: evil")},
        {"a header value with a line break", GetOf("https://offers.example.org/v1/x", {{"X-User-ID", "1\r\nX-Admin: 1"}})},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> answer;
        Http::Send(c.request, [&](const HttpResponse& r) { answer = r; });
        // The refusal is delivered through a frame like any other answer, and one step is enough
        // because nothing waits for the network.
        h.Step();
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->error, HttpErrorKind::InvalidRequest) << c.name;
    }
    EXPECT_TRUE(fake->calls().empty());
}

TEST_F(HttpFacadeTest, SchemesAreReadInAnyCaseAndSentInLowerCase) {
    struct Case {
        const char* given;
        const char* sent;
    };
    const Case cases[] = {
        {"HTTPS://Offers.Example.org/V1/X", "https://Offers.Example.org/V1/X"},
        {"Http://www.example.org/a?B=C", "http://www.example.org/a?B=C"},
        {"https://www.example.org/", "https://www.example.org/"},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> answer;
        Http::Get(c.given, {}, [&](const HttpResponse& r) { answer = r; });
        h.Step();
        // The scripted transport gives no answer until it is told to, so silence after a frame
        // means that the request was passed on.
        EXPECT_FALSE(answer) << c.given << ": sent, not refused";
        ASSERT_FALSE(fake->calls().empty()) << c.given;
        EXPECT_EQ(fake->calls().back().request.url, c.sent);
    }
    // Near misses: a scheme that merely begins with HTTP, a file address in capitals, and an https
    // address with one slash instead of two.
    for (const char* refused : {"HTTPX://www.example.org/", "FILE:///etc/passwd", "https:/www.example.org/"}) {
        std::optional<HttpResponse> answer;
        // The list of calls still holds the accepted requests from above, so the check is that it
        // does not grow.
        const size_t before = fake->calls().size();
        Http::Get(refused, {}, [&](const HttpResponse& r) { answer = r; });
        h.Step();
        ASSERT_TRUE(answer) << refused;
        EXPECT_EQ(answer->error, HttpErrorKind::InvalidRequest) << refused;
        EXPECT_EQ(fake->calls().size(), before) << refused;
    }
}

TEST_F(HttpFacadeTest, ForcedOfflineFailsEveryRequestWithoutTheNetwork) {
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::ForceOffline, true));
    std::optional<HttpResponse> answer;
    Http::Get("https://www.example.org/", {}, [&](const HttpResponse& r) { answer = r; });
    h.Step();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpErrorKind::Offline);
    // The empty list shows that the setting is applied before the transport is asked, not by way
    // of a failed connection.
    EXPECT_TRUE(fake->calls().empty());
}

TEST_F(HttpFacadeTest, AnOwnerDestroyedBeforeTheAnswerHearsNothing) {
    Object* owner = Object::Create("Requester");
    bool called = false;
    Http::Get("https://www.example.org/", {}, [&](const HttpResponse&) { called = true; }, owner);
    // The owner goes while the request is still unanswered, and a frame runs before the answer is
    // scripted.
    Destroy(owner);
    h.Step();
    // The transport still accepts an answer for this call, so the silence afterwards comes from
    // the facade dropping it. The request must also leave the pending count, even though nobody
    // was told.
    ASSERT_TRUE(fake->Respond(0, FakeHttp::Answer(200, "ok")));
    h.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(Http::PendingCount(), 0u);
}

}  // namespace
