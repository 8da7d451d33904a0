// The HTTP client against a web server on the loopback interface: verbs, headers and bodies,
// error statuses, time-outs, refused connections, certificate checks, and where answers arrive.
#include <gtest/gtest.h>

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
    r.timeoutSeconds = 0.3;
    HttpResponse answer = Await(r, 5);
    EXPECT_EQ(answer.error, HttpErrorKind::Timeout) << answer.errorText;
    EXPECT_FALSE(answer.errorText.empty());
    EXPECT_EQ(answer.status, 0);
}

TEST_F(HttpClientTest, AClosedPortIsARefusedConnection) {
    HttpResponse answer = Await(GetOf("http://127.0.0.1:" + std::to_string(NetTest::ClosedPort()) + "/"));
    EXPECT_EQ(answer.error, HttpErrorKind::Refused) << answer.errorText;
    EXPECT_FALSE(answer.errorText.empty());
}

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadDuringTheRoutinesPhase) {
    const std::thread::id mainThread = std::this_thread::get_id();
    int answers = 0;
    bool allOnMain = true, allInRoutines = true;
    for (int i = 0; i < 5; ++i)
        Http::Get(server.Url("/echo"), {}, [&](const HttpResponse&) {
            ++answers;
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            allInRoutines = allInRoutines && World::current() && World::current()->phase() == Phase::Routines;
        });
    EXPECT_EQ(answers, 0) << "an answer never comes inside the call that sent the request";
    // Without frames nothing is delivered, however long the transport has had.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(NetTest::RunUntil(h, [&] { return answers == 5; }));
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(allInRoutines);
}

TEST_F(HttpClientTest, RequestsOfAWorldThatGoesAwayAreCancelled) {
    bool called = false;
    {
        World other;
        Http::Get(server.Url("/slow"), {}, [&](const HttpResponse&) { called = true; });
        EXPECT_EQ(Http::PendingCount(), 1u);
    }
    EXPECT_EQ(Http::PendingCount(), 0u) << "the request ends with its world";
    server.Release();
    // The harness world runs on; the cancelled request's callback never runs.
    h.RunFor(0.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    h.Step(3);
    EXPECT_FALSE(called);
}

class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        Http::Get(server.Url("/hello", true), {}, [&](const HttpResponse& r) { answer = r; });
        EXPECT_TRUE(NetTest::RunUntil(h, [&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }
    TestSupport::Harness h;
    NetTest::LoopbackServer server{true};
};

TEST_F(HttpsTest, AnUntrustedCertificateIsRefused) {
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
    Http::Use(nullptr);
    HttpResponse answer = Await();
    EXPECT_TRUE(answer.IsSuccessStatusCode()) << answer.errorText;

    // A CA file that is gone is left out (with one line), so the system's certificates still work.
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::NetworkCaFile, "/nonexistent/brambix/ca.pem").ok());
    Http::Use(nullptr);
    Engine::Log::ClearCaptured();
    answer = Await();
    EXPECT_EQ(answer.error, HttpErrorKind::Tls) << answer.errorText;
    EXPECT_TRUE(h.Logged("the CA file of \"network.caFile\" cannot be read"));
    EXPECT_FALSE(Settings::SetOverride(SettingKeys::NetworkCaFile, "relative/ca.pem").ok());
}

// Rules of the facade that hold whatever carries the requests (the scripted transport here).
class HttpFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<FakeHttp>();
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
    const Case cases[] = {
        {"a file address", GetOf("file:///etc/passwd")},
        {"an address with a line break", GetOf("https://offers.example.org/v1/x\r\nHost: evil")},
        {"a header value with a line break", GetOf("https://offers.example.org/v1/x", {{"X-User-ID", "1\r\nX-Admin: 1"}})},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> answer;
        Http::Send(c.request, [&](const HttpResponse& r) { answer = r; });
        h.Step();
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->error, HttpErrorKind::InvalidRequest) << c.name;
    }
    EXPECT_TRUE(fake->calls().empty());
}

TEST_F(HttpFacadeTest, ForcedOfflineFailsEveryRequestWithoutTheNetwork) {
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::ForceOffline, true));
    std::optional<HttpResponse> answer;
    Http::Get("https://www.example.org/", {}, [&](const HttpResponse& r) { answer = r; });
    h.Step();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpErrorKind::Offline);
    EXPECT_TRUE(fake->calls().empty());
}

TEST_F(HttpFacadeTest, AnOwnerDestroyedBeforeTheAnswerHearsNothing) {
    Object* owner = Object::Create("Requester");
    bool called = false;
    Http::Get("https://www.example.org/", {}, [&](const HttpResponse&) { called = true; }, owner);
    Destroy(owner);
    h.Step();
    ASSERT_TRUE(fake->Respond(0, FakeHttp::Answer(200, "ok")));
    h.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(Http::PendingCount(), 0u);
}

}  // namespace
