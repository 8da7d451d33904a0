// The offerwall's web-service client against the local offerwall service over HTTPS on loopback:
// the address table, what each endpoint sends, how answers are read, and how every kind of
// failure ends a request.
#include <set>

#include "game/core/GameSettings.h"
#include "game/offerwall/QV_API.h"
#include "game/offerwall/QV_Web.h"
#include "offerwall/OfferwallWorld.h"
#include "platform/engine/Template.h"

namespace OfferwallTest {
namespace {

using QV::API::QV_Address;
using QV::API::QV_URL;
using QV::API::Extra::QV_Debug;
using QV::API::Extra::QV_Web;

// Fixture for running one service component at a time, without the facade. SetUp points the shared
// URL table at the local service, Make builds a component that carries the credentials, and Track
// runs its request to the end. The tests then read the component's flags and records and compare
// them with what the service recorded.
class OfferwallClientTest : public OfferwallWorld {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below already need service->host().
        OfferwallWorld::SetUp();
        // The switch is static and DebugLinesFollowTheirSwitches flips it. It is set here because
        // many checks in these tests count log lines.
        QV_Debug::disableAllDebug = false;
        QV_URL::SetServer(service->host());
        QV_URL::SetVersion("v1");
        root = Engine::Object::Create("Client");
    }

    // A service component on its own object, with the server record of a player the handshake
    // has identified (or not).
    template <class S>
    S& Make(const char* name, bool withUser = true) {
        // Each service gets an object of its own under root, so a test can hold several services
        // and start them in turn.
        S* s = Engine::Object::Create(name, root)->AddComponent<S>();
        QV::API::QV_Server server;
        server.address = service->host();
        server.apiKey = Engine::Settings::Text(Game::SettingKeys::OfferwallApiKey);
        server.apiSecret = Engine::Settings::Text(Game::SettingKeys::OfferwallApiSecret);
        // Without a user id the record is in the state it has before a handshake, and the endpoint
        // test then expects no X-User-ID header.
        if (withUser) server.publisherUserID = service->userId();
        s->SetData(server);
        return *s;
    }

    // Runs the tracked request to its end; false when it never ends.
    bool Track(Services::QV_Service& s, double seconds = 10) {
        // The service runs the coroutine itself, and the handle tells when it has ended. A true
        // result says nothing about success: a failed request ends too, so callers check Success
        // for themselves.
        Engine::RoutineHandle r = s.StartCoroutine(QV_Web::Request(&s));
        return RunUntil([&] { return !r.IsRunning(); }, seconds);
    }

    // Filled in by SetUp, so Make can be used only after it.
    Engine::Object* root = nullptr;
};

// An address is made of two parts: GetURL gives the base and the endpoint's path, AddCampaignToURL
// the tail for a campaign. For campaign 42 the ticket address is "campaigns" plus "/42/tickets".
// The end of the test checks that the services join the parts the same way.
TEST_F(OfferwallClientTest, TheAddressTableNamesEveryEndpoint) {
    // The base ends in a slash because the paths of the table start without one. The campaign
    // tails bring their own.
    const std::string base = "https://" + service->host() + "/v1/";
    struct Case {
        QV_Address kind;
        std::string path, forCampaign42;
    };
    // Four kinds share the path "campaigns" and are told apart by their tails, except that the two
    // ticket kinds agree in both columns. The ticket number of a submission is added by the
    // service, not by the table.
    const Case cases[] = {
        {QV_Address::Initialize, "initialize", ""},
        {QV_Address::CreatePublisherUser, "publisher-user", ""},
        {QV_Address::UpdateUser, "update-user", ""},
        {QV_Address::TargetedCampaigns, "campaigns", ""},
        {QV_Address::TargetedCampaignDetail, "campaigns", "/42"},
        {QV_Address::ActiveACampaign, "campaigns/active", "/42"},
        {QV_Address::ActivatedCampaigns, "activated-campaigns", ""},
        {QV_Address::CampaignSupportTickets, "campaigns", "/42/tickets"},
        {QV_Address::SubmitSupportTickets, "campaigns", "/42/tickets"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QV_URL::GetURL(c.kind), base + c.path) << static_cast<int>(c.kind);
        EXPECT_EQ(QV_URL::AddCampaignToURL(c.kind, 42), c.forCampaign42) << static_cast<int>(c.kind);
    }
    // Checked once after the loop, so it covers all nine kinds: none of them fell through to the
    // message for an unknown address.
    EXPECT_FALSE(h.Logged("Loftrix: Missing address!"));

    // The table has nine kinds, and these two values lie outside it on either side. Such a value
    // gives the bare base address and one log line, and the call still returns.
    for (int outside : {-1, 9}) {
        // Cleared in each round so that the count of one belongs to this value alone.
        Engine::Log::ClearCaptured();
        EXPECT_EQ(QV_URL::GetURL(static_cast<QV_Address>(outside)), base) << outside;
        EXPECT_EQ(LinesWith("Loftrix: Missing address!"), 1) << outside;
    }

    // From here on the addresses are only put together by the services; no request is started.
    auto& detail = Make<Services::QV_TargetedCampaignDetail>("Detail");
    detail.SetCampaignID(42);
    EXPECT_EQ(detail.URL(), base + "campaigns/42");
    // The id is passed as a number but kept as text.
    EXPECT_EQ(detail.campaignID, "42");
    auto& activate = Make<Services::QV_ActiveACampaign>("Activate");
    activate.SetCampaignID(42);
    EXPECT_EQ(activate.URL(), base + "campaigns/active/42");
    auto& tickets = Make<Services::QV_CampaignSupportTickets>("Tickets");
    tickets.SetCampaignID(42);
    EXPECT_EQ(tickets.URL(), base + "campaigns/42/tickets");
    auto& submit = Make<Services::QV_SubmitSupportTicket>("Submit");
    submit.SetCampaignID(42);
    // The ticket number goes behind the campaign's tail: "/42/tickets" and then "/7".
    submit.SetTicketID(7);
    EXPECT_EQ(submit.URL(), base + "campaigns/42/tickets/7");
}

// Each row builds a service, runs it once and compares the request the service recorded with the
// row. An endpoint that changes its method, path, headers or body has to change its row as well.
TEST_F(OfferwallClientTest, EachEndpointSendsItsMethodPathHeadersAndBody) {
    // The order counts, because the keys are compared as a list in the order they were sent.
    // Adding, dropping or moving a field of the handshake breaks the comparison.
    const std::vector<std::string> handshakeKeys = {"platform",  "identifierType", "identifier", "publisherUserId",
                                                    "email",     "phoneNumber",    "age",        "gender",
                                                    "deviceData"};
    struct Case {
        const char* name;
        // Returning the base type lets services of different types share one table. The lambdas
        // spell out the reference return type, since a deduced one would be a value and return a
        // copy in place of the component.
        std::function<Services::QV_Service&()> make;
        OfferwallEndpoint endpoint;
        std::string method, path;
        // False for the two requests that go out before a player is known; their services are
        // built without a user id.
        bool userHeader;
        std::vector<std::string> bodyKeys;  // empty: no body
    };
    const Case cases[] = {
        {"initialize",
         [&]() -> Services::QV_Service& {
             auto& s = Make<Services::QV_Initialize>("Initialize", false);
             // Set by hand, because no facade runs here to choose an identifier.
             s.post.identifier = "e2b8d4f0-1c57-4e64-9a4c-2b1f6f0d9a10";
             return s;
         },
         OfferwallEndpoint::Initialize, "POST", "/v1/initialize", false, handshakeKeys},
        {"publisher user",
         [&]() -> Services::QV_Service& { return Make<Services::QV_CreatePublisherUser>("PublisherUser", false); },
         OfferwallEndpoint::PublisherUser,
         "POST",
         "/v1/publisher-user",
         false,
         {"platform", "identifierType", "identifier"}},
        {"update user",
         [&]() -> Services::QV_Service& { return Make<Services::QV_UpdateUser>("UpdateUser"); },
         OfferwallEndpoint::UpdateUser,
         "PUT",
         "/v1/update-user",
         true,
         {}},
        {"offer list",
         [&]() -> Services::QV_Service& { return Make<Services::QV_TargetedCampaigns>("Targeted"); },
         OfferwallEndpoint::Campaigns,
         "GET",
         "/v1/campaigns",
         true,
         {}},
        {"offer detail",
         [&]() -> Services::QV_Service& {
             auto& s = Make<Services::QV_TargetedCampaignDetail>("Detail");
             // 101 is the id of the first campaign in the service's list.
             s.SetCampaignID(101);
             return s;
         },
         OfferwallEndpoint::CampaignDetail,
         "GET",
         "/v1/campaigns/101",
         true,
         {}},
        {"activation",
         [&]() -> Services::QV_Service& {
             auto& s = Make<Services::QV_ActiveACampaign>("Activate");
             s.SetCampaignID(101);
             return s;
         },
         OfferwallEndpoint::ActivateCampaign,
         "POST",
         "/v1/campaigns/active/101",
         true,
         {}},
        {"active offers",
         [&]() -> Services::QV_Service& { return Make<Services::QV_ActivatedCampaigns>("Active"); },
         OfferwallEndpoint::ActivatedCampaigns,
         "GET",
         "/v1/activated-campaigns",
         true,
         {}},
        {"ticket choices",
         [&]() -> Services::QV_Service& {
             auto& s = Make<Services::QV_CampaignSupportTickets>("Tickets");
             s.SetCampaignID(101);
             return s;
         },
         OfferwallEndpoint::Tickets,
         "GET",
         "/v1/campaigns/101/tickets",
         true,
         {}},
        {"ticket submission",
         [&]() -> Services::QV_Service& {
             auto& s = Make<Services::QV_SubmitSupportTicket>("Submit");
             s.SetCampaignID(101);
             s.SetTicketID(7);
             return s;
         },
         OfferwallEndpoint::SubmitTicket,
         "POST",
         "/v1/campaigns/101/tickets/7",
         true,
         {}},
    };
    // Read from the same settings that Make uses, so the test holds no copy of the credentials.
    const std::string key = Engine::Settings::Text(Game::SettingKeys::OfferwallApiKey);
    const std::string secret = Engine::Settings::Text(Game::SettingKeys::OfferwallApiSecret);
    for (const Case& c : cases) {
        Services::QV_Service& s = c.make();
        // Asserted, because the checks below would otherwise read the state of a request that is
        // still running.
        ASSERT_TRUE(Track(s)) << c.name << ": the request never ended";
        EXPECT_TRUE(s.Success) << c.name << ": " << s.failure;
        EXPECT_TRUE(s.DataHasBeenRead) << c.name;
        // The waiting flag has to be down once the request has ended, since other code waits on
        // it.
        EXPECT_FALSE(s.WaitingResponse) << c.name;
        // No two rows share an endpoint, so asking for this endpoint's requests leaves out those
        // of the rows before. Exactly one also rules out a silent repeat.
        auto sent = service->RequestsTo(c.endpoint);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        const Sandbox::RecordedRequest& r = sent[0];
        EXPECT_EQ(r.method, c.method) << c.name;
        EXPECT_EQ(r.path, c.path) << c.name;
        EXPECT_EQ(r.Header("X-API-Key"), key) << c.name;
        EXPECT_EQ(r.Header("X-API-Secret"), secret) << c.name;
        EXPECT_EQ(r.HasHeader("X-User-ID"), c.userHeader) << c.name;
        if (c.userHeader) {
            EXPECT_EQ(r.Header("X-User-ID"), service->userId()) << c.name;
        }
        EXPECT_FALSE(r.HasHeader("X-SDK-Platform")) << c.name;
        // The rows without a body stop here. Besides the GET requests these are the PUT and the
        // POSTs for activation and ticket submission, which send nothing in the body.
        if (c.bodyKeys.empty()) {
            EXPECT_EQ(r.body, "") << c.name;
            continue;
        }
        // rfind with position 0 matches only at the start of the text, so a value with something
        // behind the type, such as a character set, passes as well.
        EXPECT_EQ(r.Header("Content-Type").rfind("application/json", 0), 0u) << c.name;
        // The ordered type keeps the keys as they were sent; the plain json type would sort them
        // and hide a change of order. The last argument turns exceptions off, so unreadable text
        // gives a value that is no object, and the next line reports it with the body.
        nlohmann::ordered_json body = nlohmann::ordered_json::parse(r.body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << c.name << ": " << r.body;
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, c.bodyKeys) << c.name;
    }
}

// The endpoint test looks only at the outer keys, so the nested device data is checked here: 32
// keys, in this order.
TEST_F(OfferwallClientTest, TheHandshakeBodyCarriesEveryDeviceField) {
    auto& s = Make<Services::QV_Initialize>("Initialize", false);
    s.post.identifier = "id";
    ASSERT_TRUE(Track(s));
    nlohmann::ordered_json body =
        nlohmann::ordered_json::parse(service->RequestsTo(OfferwallEndpoint::Initialize)[0].body);
    std::vector<std::string> keys;
    for (auto it = body["deviceData"].begin(); it != body["deviceData"].end(); ++it) keys.push_back(it.key());
    // The last key is sent as "virtual", although the field in C++ is virtual_, since the plain
    // word is reserved.
    const std::vector<std::string> expected = {"device",       "brand",
                                               "model",        "manufacturer",
                                               "product",      "host",
                                               "hardware",     "serial_number",
                                               "android_id",   "device_age",
                                               "display",      "height_inches",
                                               "width_inches", "height_px",
                                               "width_px",     "xdpi",
                                               "ydpi",         "baseOs",
                                               "codename",     "type",
                                               "tags",         "build",
                                               "build_sign",   "version",
                                               "sdk_version",  "release_version",
                                               "package",      "installer_store",
                                               "lang",         "os_lang",
                                               "rooted",       "virtual"};
    EXPECT_EQ(keys, expected);
}

// Three different answers are read: the offer list, the handshake and the ticket choices. Unknown
// keys do no harm, and missing ones leave the fields at their defaults.
TEST_F(OfferwallClientTest, AnswersAreReadWithMissingAndExtraKeys) {
    auto& list = Make<Services::QV_TargetedCampaigns>("Targeted");
    ASSERT_TRUE(Track(list));
    ASSERT_EQ(list.Campaigns().size(), 7u);
    // castle and bare refer into the service's own list, so the list must not be requested again
    // while they are in use.
    const Data::QV_Campaign& castle = list.Campaigns()[0];
    EXPECT_EQ(castle.campaignId, 101);
    EXPECT_EQ(castle.app.packageName, "com.ostrevan.sample.castle");
    EXPECT_FLOAT_EQ(castle.campaignPayout.totalPayoutConverted, 1500);
    // The icon's address lies on the local service, so the expected value is built from baseUrl()
    // and not written out.
    EXPECT_EQ(castle.currency.adUnitCurrencyIcon, service->baseUrl() + "/images/qpoints.png");
    ASSERT_EQ(castle.creative.creativePacks.size(), 1u);
    // Sizes are kept as text, hence the comparison with a string.
    EXPECT_EQ(castle.creative.creativePacks[0].creatives[0].creativeType.width, "1024");
    // A campaign with extra keys ("featured", "sponsor") reads like any other.
    EXPECT_EQ(list.Campaigns()[5].app.title, "Jewel Quest");
    // One with most keys missing keeps the defaults.
    const Data::QV_Campaign& bare = list.Campaigns()[6];
    EXPECT_EQ(bare.campaignId, 107);
    EXPECT_EQ(bare.currency.adUnitCurrencyName, "");
    EXPECT_FLOAT_EQ(bare.campaignPayout.totalEvents, 0);
    EXPECT_TRUE(bare.creative.creativePacks.empty());
    EXPECT_EQ(bare.targeting.os, "Android");

    auto& handshake = Make<Services::QV_Initialize>("Initialize", false);
    handshake.post.identifier = "id";
    ASSERT_TRUE(Track(handshake));
    // Checked before use because the response getters can return null; UserResponse() does so when
    // no answer was read.
    ASSERT_NE(handshake.PublisherResponse(), nullptr);
    ASSERT_EQ(handshake.PublisherResponse()->adUnits.size(), 1u);
    EXPECT_EQ(handshake.PublisherResponse()->adUnits[0].indentifier, "brambix-main");
    EXPECT_EQ(handshake.PublisherResponse()->appStoreCategory.name, "Puzzle");
    EXPECT_EQ(handshake.UserResponse()->publisherUserId, service->userId());
    EXPECT_TRUE(handshake.Response()->newRegisteredUser);

    auto& tickets = Make<Services::QV_CampaignSupportTickets>("Tickets");
    tickets.SetCampaignID(101);
    ASSERT_TRUE(Track(tickets));
    ASSERT_EQ(tickets.Categories().size(), 3u);
    EXPECT_EQ(tickets.Categories()[0].category, "Task");
    EXPECT_TRUE(tickets.Categories()[0].events[1].isTicketSubmitted);
    EXPECT_EQ(tickets.Categories()[1].category, "Microcharge");
}

// Goals with the same order must stay as they were received, so the sort has to be stable. The
// test checks this through a real request first and then by calling SortByOrder directly.
TEST_F(OfferwallClientTest, DetailGoalsAreSortedByTheirOrder) {
    auto& detail = Make<Services::QV_TargetedCampaignDetail>("Detail");
    detail.SetCampaignID(101);
    ASSERT_TRUE(Track(detail));
    ASSERT_NE(detail.Details(), nullptr);
    std::vector<int> ids;
    // Matched with the orders below, the ids were received as 1003, 1001, 1002, 1005, 1006, 1004,
    // 1007, 1008. The sort moves 1003 behind the two goals of order 2, and 1004 in front of 1006.
    for (const auto& e : detail.Details()->payoutEvents) ids.push_back(e.id);
    // Orders 3, 1, 2, 2, 5, 4, 6, 7 as received: the two of order 2 keep their order.
    EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1005, 1003, 1004, 1006, 1007, 1008}));
    EXPECT_TRUE(detail.Details()->isInstalled);

    // An answer without payout events is kept as it came.
    detail.SetCampaignID(106);
    // The same component asks a second time. The empty goal list below shows that nothing of
    // campaign 101 is left in the details.
    ASSERT_TRUE(Track(detail));
    EXPECT_EQ(detail.Details()->campaignId, 106);
    EXPECT_TRUE(detail.Details()->payoutEvents.empty());

    // Sorting looks at the order and the test at the id, so the other fields stay at their
    // defaults.
    auto event = [](int id, int order) {
        Data::QV_PayoutEvent e;
        e.id = id;
        e.eventOrder = order;
        return e;
    };
    auto order = [](const std::vector<Data::QV_PayoutEvent>& events) {
        std::vector<int> out;
        for (const auto& e : events) out.push_back(e.id);
        return out;
    };
    // Ids 1, 2, 3 have orders 3, 1, 2, which gives 2, 3, 1.
    EXPECT_EQ(order(Services::QV_TargetedCampaignDetail::SortByOrder({event(1, 3), event(2, 1), event(3, 2)})),
              (std::vector<int>{2, 3, 1}));
    // Ids 1 and 2 share order 2. Id 3 comes first, then 1 before 2 as given; an unstable sort
    // could swap them.
    EXPECT_EQ(order(Services::QV_TargetedCampaignDetail::SortByOrder({event(1, 2), event(2, 2), event(3, 1)})),
              (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(Services::QV_TargetedCampaignDetail::SortByOrder({}).empty());
}

// Every failure ends its request: no flow waits for ever, nothing is read, and the log says what
// the kind of request says.
TEST_F(OfferwallClientTest, EveryFailureEndsTheRequest) {
    // GET, POST and PUT are tried with the same seven failures because they differ in what they
    // log and in what they keep. One component of each kind serves all rounds, so a state left
    // behind by one failure would show up in the next.
    struct Case {
        OfferwallFailure failure;
        const char* name;
        const char* statusLine;  // the status line of GET and POST, or null
        bool errorMessage;       // "Error Message: " and the body
    };
    // Only the 400 logs the answer's body; the 404 and the 500 log the name of their status. The
    // other rows expect neither line.
    const Case cases[] = {
        {OfferwallFailure::BadRequest, "400", nullptr, true},
        {OfferwallFailure::NotFound, "404", "HTTP Error Status: NotFound", false},
        {OfferwallFailure::ServerError, "500", "HTTP Error Status: InternalServerError", false},
        {OfferwallFailure::Timeout, "time-out", nullptr, false},
        {OfferwallFailure::InvalidJson, "invalid JSON", nullptr, false},
        {OfferwallFailure::EmptyBody, "empty body", nullptr, false},
        {OfferwallFailure::DropConnection, "dropped connection", nullptr, false},
    };
    auto& list = Make<Services::QV_TargetedCampaigns>("Targeted");
    auto& activate = Make<Services::QV_ActiveACampaign>("Activate");
    auto& update = Make<Services::QV_UpdateUser>("UpdateUser");
    activate.SetCampaignID(101);
    // One good round comes first. It gives the list its seven campaigns and the activation its
    // answer, so the loop can tell what a failure keeps from what it clears.
    ASSERT_TRUE(Track(list) && Track(activate) && Track(update));
    ASSERT_EQ(list.Campaigns().size(), 7u);
    ASSERT_TRUE(activate.response.has_value());

    // Runs in step with cases, index by index: true for the three rows that fail by their status.
    // A new row needs its entry here at the same position.
    const bool statusFailure[] = {true, true, true, false, false, false, false};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Without a count the failure stays in force until it is replaced or cleared.
        service->Fail(OfferwallEndpoint::Campaigns, c.failure);
        service->Fail(OfferwallEndpoint::ActivateCampaign, c.failure);
        service->Fail(OfferwallEndpoint::UpdateUser, c.failure);
        // Only the time-out waits for its time; the others get time enough however loaded the machine is.
        Services::QV_Service::requestTimeoutSeconds = c.failure == OfferwallFailure::Timeout ? 1 : 10;
        // The log is cleared before each of the three requests, because the line counts that
        // follow are meant for a single request.
        Engine::Log::ClearCaptured();

        // Five seconds lie between the two time-outs. The 1 s case ends well within them, while
        // any other failure that ended only through its 10 s time-out would be caught here.
        ASSERT_TRUE(Track(list, 5)) << c.name << ": GET never ended";
        EXPECT_FALSE(list.WaitingResponse || list.Success || list.DataHasBeenRead) << c.name;
        // A failed refresh leaves the old offers in place. The activation behaves the other way
        // round and drops its last answer.
        EXPECT_EQ(list.Campaigns().size(), 7u) << c.name << ": a failed GET keeps the last list";
        EXPECT_EQ(LinesWith("Error Message: "), c.errorMessage ? 1 : 0) << c.name;
        EXPECT_EQ(LinesWith("HTTP Error Status:"), c.statusLine ? 1 : 0) << c.name;
        if (c.statusLine) {
            EXPECT_TRUE(h.Logged(c.statusLine)) << c.name;
        }
        // The transport and status failures of a GET add the "Exception: " line; answers that
        // arrive but cannot be read end quietly.
        EXPECT_EQ(LinesWith("Exception: "), statusFailure[i] || c.failure == OfferwallFailure::Timeout ||
                                                    c.failure == OfferwallFailure::DropConnection
                                                ? 1
                                                : 0)
            << c.name;

        Engine::Log::ClearCaptured();
        ASSERT_TRUE(Track(activate, 5)) << c.name << ": POST never ended";
        EXPECT_FALSE(activate.WaitingResponse || activate.Success || activate.DataHasBeenRead) << c.name;
        EXPECT_FALSE(activate.response.has_value()) << c.name << ": a failed POST leaves no answer";
        EXPECT_EQ(LinesWith("Error Message: "), c.errorMessage ? 1 : 0) << c.name;
        EXPECT_EQ(LinesWith("HTTP Error Status:"), c.statusLine ? 1 : 0) << c.name;
        // A POST writes no "Exception: " line for any of the failures, unlike a GET.
        EXPECT_EQ(LinesWith("Exception: "), 0) << c.name;

        Engine::Log::ClearCaptured();
        ASSERT_TRUE(Track(update, 5)) << c.name << ": PUT never ended";
        EXPECT_FALSE(update.WaitingResponse || update.Success || update.DataHasBeenRead) << c.name;
        EXPECT_FALSE(update.response.has_value()) << c.name;
        // The same five failures that give a GET its "Exception: " line: three by status, the
        // time-out and the dropped connection. A PUT reports them under a line of its own.
        const bool requestError =
            statusFailure[i] || c.failure == OfferwallFailure::Timeout || c.failure == OfferwallFailure::DropConnection;
        EXPECT_EQ(LinesWith("HTTP request error: "), requestError ? 1 : 0) << c.name;
        // The reason is kept on the service for all seven failures, also for the two unreadable
        // answers that log no request error.
        EXPECT_FALSE(update.failure.empty()) << c.name;
    }
    service->ClearFailures();
    // The time-out is static and shared by all services, so it is put back to 10 s before the last
    // round.
    Services::QV_Service::requestTimeoutSeconds = 10;
    ASSERT_TRUE(Track(list) && Track(activate));
    // The components that went through all the failures work again without being rebuilt.
    EXPECT_TRUE(list.Success && activate.Success);
}

TEST_F(OfferwallClientTest, AServiceThatDoesNotTrustTheCertificateRefusesIt) {
    // Replaces the transport with one that has not been told to accept the local service's
    // certificate, so the connection ends during verification.
    Engine::Net::Http::Use(std::make_unique<Engine::Net::CurlTransport>());
    auto& handshake = Make<Services::QV_Initialize>("Initialize", false);
    handshake.post.identifier = "id";
    ASSERT_TRUE(Track(handshake));
    EXPECT_FALSE(handshake.Success);
    EXPECT_FALSE(handshake.DataHasBeenRead);
    // With nothing read there is no user record, so callers have to expect null here.
    EXPECT_EQ(handshake.UserResponse(), nullptr);
    EXPECT_FALSE(handshake.failure.empty());
    // The service never saw the request: the TLS handshake failed first.
    EXPECT_EQ(CountTo(OfferwallEndpoint::Initialize), 0u);
}

// The base type has no endpoint of its own. Its request still ends, leaves the line "NICE" in the
// log, and counts as not successful.
TEST_F(OfferwallClientTest, ABaseServiceSendsNothing) {
    auto& bare = Make<Services::QV_Service>("Bare");
    ASSERT_TRUE(Track(bare, 1));
    EXPECT_TRUE(h.Logged("NICE"));
    EXPECT_FALSE(bare.Success);
    EXPECT_TRUE(service->Requests().empty());
}

// Masking applies to what is written for people to read, the log and the debug text, while the
// record the game works with keeps the real values.
TEST_F(OfferwallClientTest, AnswerBodiesAreLoggedWithThePersonalFieldsMasked) {
    auto& handshake = Make<Services::QV_Initialize>("Initialize", false);
    handshake.post.identifier = "id";
    ASSERT_TRUE(Track(handshake));
    // Asserted first: the searches below prove something only if the answer did contain this
    // address.
    ASSERT_EQ(handshake.UserResponse()->email, "mira.jansen@example.org");  // the record keeps it
    // For the same reason the answer must have been logged at all.
    EXPECT_TRUE(h.Logged("Initialize</color> received"));
    for (const auto& line : Engine::Log::Captured()) {
        EXPECT_EQ(line.text.find("mira.jansen"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("1234 5678"), std::string::npos) << line.text;
    }
    // The component keeps a debug text of its own, which has to be masked like the log.
    EXPECT_EQ(handshake.debug.find("mira.jansen"), std::string::npos);

    struct Case {
        const char* text;
        const char* leaked;
    };
    // The texts cover fields in nested objects and in arrays, an address inside a longer message,
    // text that is not JSON, and JSON cut off before its end. The last two cannot be parsed, so
    // masking must not depend on a successful parse.
    const Case cases[] = {
        {R"({"data":{"user":{"email":"ana@example.org","phoneNumber":"+44 20 7946 0000"}}})", "ana@"},
        {R"({"data":[{"phoneNumber":"+44 20 7946 0000"}]})", "7946"},
        {R"({"message":"the user ana@example.org exists"})", "ana@"},
        {"Conflict: ana@example.org is taken", "ana@"},
        {R"({"data":{"email":"ana@example.org","phoneNumber":"+44 20 7946 0000")", "7946"},
    };
    for (const Case& c : cases) {
        const std::string masked = QV_Debug::MaskPersonal(c.text);
        EXPECT_EQ(masked.find(c.leaked), std::string::npos) << c.text << " -> " << masked;
        // The stars show that the value was replaced, not that the text was merely lost.
        EXPECT_NE(masked.find("***"), std::string::npos) << c.text << " -> " << masked;
    }
    // An empty value has nothing to hide and stays as it is, and so do the other keys.
    EXPECT_EQ(QV_Debug::MaskPersonal(R"({"email":"","id":3})"), R"({"email":"","id":3})");
}

// There are two switches: one silences the download lines alone, the other silences everything.
// Both are static, so the test sets them itself before relying on them.
TEST_F(OfferwallClientTest, DebugLinesFollowTheirSwitches) {
    Engine::Log::ClearCaptured();
    QV_Debug::disableAllDebug = false;
    QV_Debug::disableDownloadDebug = false;
    QV_Debug::DebugDownload("Castle", "icon", "https://cdn.example.org/a.png");
    EXPECT_TRUE(
        h.Logged("<color=white>Castle</color><color=yellow> downloading </color>icon...\n\nUrl: <a "
                 "href=\"https://cdn.example.org/a.png\">https://cdn.example.org/a.png</a>"));
    QV_Debug::disableDownloadDebug = true;
    Engine::Log::ClearCaptured();
    QV_Debug::DebugDownloadFail("Castle", "icon", "https://cdn.example.org/a.png", "HTTP/1.1 404 Not Found");
    // Called with the download switch off, to show that the switch leaves the request lines alone.
    QV_Debug::LogBegin("Targeted", "https://x/v1/campaigns");
    EXPECT_EQ(LinesWith("download fail"), 0);
    EXPECT_TRUE(h.Logged("<color=yellow>Targeted</color> requested...\nhttps://x/v1/campaigns"));
    QV_Debug::disableAllDebug = true;
    Engine::Log::ClearCaptured();
    QV_Debug::LogBegin("Targeted", "https://x/v1/campaigns");
    EXPECT_TRUE(Engine::Log::Captured().empty());
    // Switched on again because the flag is static and would silence the log for the tests that
    // follow.
    QV_Debug::disableAllDebug = false;
}

}  // namespace
}  // namespace OfferwallTest
