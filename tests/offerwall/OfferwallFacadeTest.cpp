// The offerwall's facade against the local offerwall service: set-up, the handshake and its
// identifiers, the preload, opening, the page handlers, the device data, and how it behaves
// when the service fails or cannot be reached.
#include <regex>

#include "game/core/GameSettings.h"
#include "game/content/Boot.h"
#include "game/content/art/ArtPaths.h"
#include "game/offerwall/QV_Android.h"
#include "game/offerwall/QV_PrefsSave.h"
#include "offerwall/OfferwallWorld.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/sandbox/LoopbackServer.h"

namespace OfferwallTest {
namespace {

using Engine::Sdk::Fakes;
using QV::QV_Android;
using QV::QV_PrefsSave;

// Accepts lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12. regex_match needs the
// whole text to fit, so capitals, braces or anything extra make it fail.
bool IsGuidText(const std::string& s) {
    // Static, so the expression is compiled once and not at each call.
    static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(s, guid);
}

// The answer of a device that has an advertising identifier. A device without one answers with an
// error and no id, as in ADeviceWithoutAdvertisingIdentifierKeepsTheRandomOne.
Engine::Sdk::AdvertisingId Gaid(std::string id) {
    Engine::Sdk::AdvertisingId a;
    a.available = true;
    a.id = std::move(id);
    a.trackingEnabled = true;
    return a;
}

// This has the form of a GUID too, so IsGuidText cannot tell it from a random identifier. The
// tests compare it directly or look at identifierType.
constexpr const char* kGaid = "38400000-8cf0-11bd-b23e-10b96e40000d";

// Fixture for the whole facade. A test builds or connects it, raises the events of the page
// controller as the pages would, and reads the outcome from the service's record, the log and the
// fake device. h.AdvanceRealTime moves the clock that the retry waits follow, so a test can jump
// over them.
class OfferwallFacadeTest : public OfferwallWorld {
protected:
    // The endpoints of the service in the order they were asked, without the address echo.
    std::vector<OfferwallEndpoint> Asked() const {
        // The address echo is left out because it goes out beside the handshake, so its place in
        // the order is not fixed.
        std::vector<OfferwallEndpoint> out;
        for (const auto& r : service->Requests())
            if (r.endpoint != OfferwallEndpoint::AddressEcho) out.push_back(r.endpoint);
        return out;
    }
    QV::UI::QV_UI& Ui(QV::QV_SDK& sdk) { return *sdk._ui; }
    // The handshakes the game started (counted by their begin lines since the log was cleared).
    size_t Attempts() const { return static_cast<size_t>(LinesWith("<color=yellow>Initialize</color> requested")); }

    // An offers page and a header for the page controller to write to.
    Engine::UI::Text* AddOffersPage(QV::QV_SDK& sdk) {
        Engine::Object* page = Engine::Object::Create("OffersPage", sdk._ui->gameObject());
        auto* offers = page->AddComponent<QV::UI::Pages::QV_Offers>();
        offers->activeOffersAmount = page->AddComponent<Engine::UI::Text>();
        // The facade reaches the page through this member of the page controller. It has to be set
        // before the preload answers, or the count of active offers has no text to go to.
        sdk._ui->offers = offers;
        return offers->activeOffersAmount.get();
    }
    Engine::UI::Image* AddHeader(QV::QV_SDK& sdk) {
        Engine::Object* page = Engine::Object::Create("Header", sdk._ui->gameObject());
        auto* header = page->AddComponent<QV::UI::Pages::QV_Header>();
        header->background = page->AddComponent<Engine::UI::Image>();
        sdk._ui->header = header;
        return header->background.get();
    }
    // Id and link are enough here: activation and tickets go by the id, playing an offer by the
    // link.
    Data::QV_DetailCampaign Detail(int id, std::string clickUrl = "https://www.example.org/track") {
        Data::QV_DetailCampaign d;
        d.campaignId = id;
        d.tracking.clickUrl = std::move(clickUrl);
        return d;
    }
};

// The random identifier is made once and stored, so the service sees the same player after a
// restart. The test compares the identifier in the first handshake, in the stored settings and in
// the second handshake.
TEST_F(OfferwallFacadeTest, TheFirstHandshakeSendsANewRandomIdentifierAndTheNextLaunchTheSameOne) {
    QV::QV_SDK& sdk = Build();
    ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }));
    nlohmann::json body = HandshakeBody();
    EXPECT_EQ(body.value("identifierType", ""), "OTHER");
    EXPECT_EQ(body.value("platform", ""), "Android");
    // The fallback "?" differs from the expected empty text, so a body without this key fails as
    // well.
    EXPECT_EQ(body.value("publisherUserId", "?"), "");
    const std::string identifier = body.value("identifier", "");
    EXPECT_TRUE(IsGuidText(identifier)) << identifier;
    EXPECT_EQ(Engine::Prefs::GetString(QV_PrefsSave::kOtherIdentifier), identifier);
    // The device has given no answer in this test, so no advertising identifier may be stored.
    EXPECT_FALSE(Engine::Prefs::HasKey(QV_PrefsSave::kAdId));
    // The handshake's answer identifies the player from now on.
    EXPECT_EQ(sdk._api->server.publisherUserID, service->userId());
    // The id has to reach the services too, since they send it in the X-User-ID header.
    EXPECT_EQ(sdk.TargetedCampaigns()->UserID(), service->userId());
    EXPECT_TRUE(sdk.IsNewUser());
    EXPECT_TRUE(
        h.Logged("Offerwall: handshake with the offerwall service at " + service->host() + " done (a new user)"));

    // Restart stands for a new launch: the stored settings stay. The service's record goes on as
    // well, so the second handshake has index 1.
    h.Restart();
    Build();
    ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }));
    EXPECT_EQ(HandshakeBody(1).value("identifier", ""), identifier);
    EXPECT_EQ(HandshakeBody(1).value("identifierType", ""), "OTHER");
}

// The handshake goes 0.1 s after the facade starts; the advertising identifier counts only when
// the device answers before that (it may take up to 1000 ms).
TEST_F(OfferwallFacadeTest, TheAdvertisingIdentifierCountsOnlyWhenItArrivesBeforeTheHandshake) {
    struct Case {
        double answeredAfter;
        const char* identifierType;
    };
    // The two answers lie on either side of the 0.1 s mark, one at 0.05 s and one at 0.2 s.
    for (const Case c : {Case{0.05, "GAID"}, Case{0.2, "OTHER"}}) {
        SCOPED_TRACE(c.answeredAfter);
        Build();
        h.Step();  // the facade and the relay start
        // One request, with a limit of 1000 ms. The limit is longer than the handshake's delay, so
        // a late answer is possible and has to be handled.
        ASSERT_EQ(Fakes::Device().advertisingIdLimits, std::vector<int>{1000});
        // Steps of 0.01 s: 5 of them for 0.05 s and 20 for 0.2 s. Rounding keeps a product that
        // falls just below a whole number from losing a step.
        h.Step(static_cast<int>(std::lround(c.answeredAfter * 100)), 0.01f);
        ASSERT_TRUE(Fakes::Device().AnswerAdvertisingId(Gaid(kGaid)));
        ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }));
        // The service's record covers both rounds, so the handshake of this round is the last one.
        const size_t last = CountTo(OfferwallEndpoint::Initialize) - 1;
        nlohmann::json body = HandshakeBody(last);
        EXPECT_EQ(body.value("identifierType", ""), c.identifierType);
        // Turned into a string first, because comparing two char pointers would compare addresses
        // and not text.
        if (std::string(c.identifierType) == "GAID") {
            EXPECT_EQ(body.value("identifier", ""), kGaid);
            EXPECT_EQ(body.value("platform", ""), "Unknown");  // neither Android nor iOS
            EXPECT_EQ(body.value("publisherUserId", "?"), "");
        } else {
            EXPECT_TRUE(IsGuidText(body.value("identifier", "")));
            EXPECT_EQ(body.value("platform", ""), "Android");
        }
        // Stored either way.
        EXPECT_EQ(Engine::Prefs::GetString(QV_PrefsSave::kAdId), kGaid);
        // The stored identifiers must go before the restart; otherwise the second round would
        // start with those of the first.
        Engine::Prefs::DeleteAll();
        h.Restart();
        // Emptied so that the next round can again expect exactly one request.
        Fakes::Device().advertisingIdLimits.clear();
    }
}

TEST_F(OfferwallFacadeTest, ADeviceWithoutAdvertisingIdentifierKeepsTheRandomOne) {
    Build();
    h.Step();
    // This answer is given in the first step, well before the handshake. It is its content and not
    // its timing that leaves the random identifier in use.
    Engine::Sdk::AdvertisingId none;
    none.error = "not available";
    ASSERT_TRUE(Fakes::Device().AnswerAdvertisingId(none));
    ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }));
    EXPECT_EQ(HandshakeBody().value("identifierType", ""), "OTHER");
    EXPECT_FALSE(Engine::Prefs::HasKey(QV_PrefsSave::kAdId));
}

TEST_F(OfferwallFacadeTest, ThePreloadAsksForBothListsThenTheCurrencyIconOfTheFirstOffer) {
    QV::QV_SDK& sdk = Build();
    // Page and header are added before the wait, so they are in place when the preload's answers
    // arrive.
    Engine::UI::Text* activeCount = AddOffersPage(sdk);
    Engine::UI::Image* header = AddHeader(sdk);
    WaitForPreload();
    const std::string icon = service->baseUrl() + "/images/qpoints.png";
    // The icon carries its address as its name, which tells the fetched picture from the packaged
    // one. It arrives after the lists, hence a wait of its own.
    ASSERT_TRUE(
        RunUntil([&] { return QV::Caching::QV_Currency::Icon() && QV::Caching::QV_Currency::Icon()->name() == icon; }));
    // The comparison fixes the order: the handshake first, then the two lists, and the picture
    // last, because its address comes out of a list.
    EXPECT_EQ(Asked(),
              (std::vector<OfferwallEndpoint>{OfferwallEndpoint::Initialize, OfferwallEndpoint::Campaigns,
                                              OfferwallEndpoint::ActivatedCampaigns, OfferwallEndpoint::Picture}));
    EXPECT_EQ(service->RequestsTo(OfferwallEndpoint::Picture)[0].path, "/images/qpoints.png");
    EXPECT_EQ(QV::Caching::QV_Currency::Name(), "Coins");
    EXPECT_EQ(sdk.TargetedCampaignsList().size(), 7u);
    EXPECT_EQ(sdk.ActiveCampaignsList().size(), 2u);
    // The number is the size of the active list checked above.
    EXPECT_EQ(activeCount->text(), "+2 Active offers!");
    EXPECT_TRUE(h.Logged("Offerwall: preloaded 7 offers and 2 active offers"));
    // The publisher's header colour, "#2C7BE5".
    EXPECT_NEAR(sdk.headerColor.r, 0x2C / 255.0f, 1e-3);
    // A channel is two hexadecimal digits divided by 255: 2C is 44 or about 0.173, 7B is 123 or
    // about 0.482, E5 is 229 or about 0.898. One step of a channel is about 0.004, so the
    // tolerance of 0.001 does not let a neighbouring value pass.
    EXPECT_NEAR(sdk.headerColor.b, 0xE5 / 255.0f, 1e-3);
    EXPECT_NEAR(header->color().g, 0x7B / 255.0f, 1e-3);
}

TEST_F(OfferwallFacadeTest, TheCurrencyComesFromTheFirstTargetedOfferElseTheFirstActiveOne) {
    // The service puts its own address in place of {{base}}, which is why the icon's expected name
    // starts with baseUrl().
    const std::string activeOnly = R"({"message":"Activated campaigns found","data":[{"campaignId":105,
        "currency":{"adUnitCurrencyName":"Gems","adUnitCurrencyIcon":"{{base}}/images/farm-icon.png"}}]})";
    // A good answer with an empty list, not a failure: the fallback is chosen by the content of
    // the list.
    const std::string none = R"({"message":"No campaigns","data":[]})";
    struct Case {
        const char* name;
        std::string targeted, active;  // scripted lists; empty: the fixture's
        const char* picture;           // the currency icon asked for, or null
        const char* currency;
    };
    const Case cases[] = {
        {"both lists", "", "", "/images/qpoints.png", "Coins"},
        {"no targeted offers", none, activeOnly, "/images/farm-icon.png", "Gems"},
        {"no offers at all", none, none, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes scripted answers as well as failures, so a case starts from the service's
        // usual lists.
        service->ClearFailures();
        if (!c.targeted.empty()) service->Script(OfferwallEndpoint::Campaigns, 200, c.targeted);
        if (!c.active.empty()) service->Script(OfferwallEndpoint::ActivatedCampaigns, 200, c.active);
        // Name and icon are static and outlive the facade. Left alone, the values of the case
        // before could satisfy the waits and checks of this one.
        QV::Caching::QV_Currency::SetName("");
        QV::Caching::QV_Currency::SetIcon(nullptr);
        // Pictures of earlier cases remain in the record, so only the growth from here on counts.
        const size_t pictures = CountTo(OfferwallEndpoint::Picture);
        Connect();
        if (c.picture) {
            // The case ends once its icon has arrived, so no fetch of it reaches the next case.
            const std::string url = service->baseUrl() + c.picture;
            ASSERT_TRUE(RunUntil(
                [&] { return QV::Caching::QV_Currency::Icon() && QV::Caching::QV_Currency::Icon()->name() == url; }));
            auto asked = service->RequestsTo(OfferwallEndpoint::Picture);
            ASSERT_EQ(asked.size(), pictures + 1);
            EXPECT_EQ(asked.back().path, c.picture);
        } else {
            // There is no event to wait for when nothing should happen, so some time passes in
            // which an unwanted picture request would show up.
            RunWall(0.3);
            EXPECT_EQ(CountTo(OfferwallEndpoint::Picture), pictures);
            // The icon was reset to null above, so this shows that the packaged picture was put
            // in, and not that an old one was left.
            ASSERT_TRUE(QV::Caching::QV_Currency::Icon());
            EXPECT_EQ(QV::Caching::QV_Currency::Icon()->name(), Game::Art::kOfferwallPoints);  // the packaged one
        }
        EXPECT_EQ(QV::Caching::QV_Currency::Name(), c.currency);
        h.Restart();
    }
}

TEST_F(OfferwallFacadeTest, NoPreloadWhileTheDeviceIsOffline) {
    // Set before the facade is built, so it is offline from the first step. The handshake is sent
    // all the same; only the lists are held back.
    Fakes::Device().reachability = Engine::Sdk::NetworkReachability::NotReachable;
    Build();
    ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }));
    // Long enough for a preload to show up in the record if one were started.
    RunWall(0.3);
    EXPECT_EQ(Asked(), std::vector<OfferwallEndpoint>{OfferwallEndpoint::Initialize});
}

// Every way the handshake can fail leaves the offerwall uninitialised with one line in the log;
// the game goes on, and the handshake is tried again 5 s later.
TEST_F(OfferwallFacadeTest, AFailedHandshakeIsLoggedOnceAndTriedAgainLater) {
    // All eight cases go through the same course: first failure, one log line, a silent second
    // failure, and then success once the service answers again.
    struct Case {
        const char* name;
        OfferwallFailure failure;
        const char* scripted;  // a scripted answer instead of a failure
    };
    // The last case is a readable answer with status 200 whose user id is empty. Without an id the
    // player cannot be identified, so it counts as a failed handshake too.
    const Case cases[] = {
        {"400", OfferwallFailure::BadRequest, nullptr},
        {"404", OfferwallFailure::NotFound, nullptr},
        {"500", OfferwallFailure::ServerError, nullptr},
        {"time-out", OfferwallFailure::Timeout, nullptr},
        {"invalid JSON", OfferwallFailure::InvalidJson, nullptr},
        {"empty body", OfferwallFailure::EmptyBody, nullptr},
        {"dropped connection", OfferwallFailure::DropConnection, nullptr},
        {"no user id", OfferwallFailure::None, R"({"message":"ok","data":{"user":{"publisherUserId":""}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->ClearFailures();
        if (c.scripted)
            service->Script(OfferwallEndpoint::Initialize, 200, c.scripted);
        else
            service->Fail(OfferwallEndpoint::Initialize, c.failure);
        // Only the time-out waits for its time; the others get time enough however loaded the machine is.
        Services::QV_Service::requestTimeoutSeconds = c.failure == OfferwallFailure::Timeout ? 1 : 10;
        // Attempts() and the line counts below work on the log since this point, so it is cleared
        // before the facade is built.
        Engine::Log::ClearCaptured();
        // Each round ends with a successful preload, so from the second case on this count is
        // above zero and only a change matters.
        const size_t listsBefore = CountTo(OfferwallEndpoint::Campaigns);
        QV::QV_SDK& sdk = Build();
        ASSERT_TRUE(RunUntil([&] { return h.Logged("Offerwall: no handshake with the offerwall service"); }, 5));
        EXPECT_FALSE(QV::Quorvel::Initialized());
        EXPECT_TRUE(sdk._api->server.publisherUserID.empty());
        // The handshake's routine has not ended: it stays alive between two tries, which is what
        // lets it go on by itself.
        EXPECT_TRUE(sdk.HandshakeRunning()) << "waits to try again";

        // Still failing: tried again after 5 s, with no second line.
        h.AdvanceRealTime(5);
        // The first try counts as one, so two means that the retry has been sent.
        ASSERT_TRUE(RunUntil([&] { return Attempts() == 2; }, 5));
        // The begin line is written when the request goes out, so its failure has to be waited for
        // separately before the log is judged.
        ASSERT_TRUE(RunUntil([&] { return !sdk.InitializeService()->WaitingResponse; }, 5));
        h.Step(5, 0.001f);  // the handshake takes in the failure and waits again
        EXPECT_EQ(LinesWith("Offerwall: no handshake"), 1);
        EXPECT_EQ(CountTo(OfferwallEndpoint::Campaigns), listsBefore);

        // Answering again: the next try (after 10 s) succeeds and the lists are preloaded.
        service->ClearFailures();
        // The waits grow: 5 s before the second try, 10 s before the third.
        h.AdvanceRealTime(10);
        ASSERT_TRUE(RunUntil([&] { return h.Logged("Offerwall: preloaded"); }, 5));
        EXPECT_TRUE(QV::Quorvel::Initialized());
        h.Restart();
    }
}

TEST_F(OfferwallFacadeTest, OpeningTheOfferwallTriesAFailedHandshakeAgainAtOnce) {
    // The count of 1 makes only the first handshake fail; the next one is answered as usual.
    service->Fail(OfferwallEndpoint::Initialize, OfferwallFailure::ServerError, 1);
    QV::QV_SDK& sdk = Build();
    ASSERT_TRUE(RunUntil([&] { return h.Logged("Offerwall: no handshake"); }));
    sdk.Show();
    // Two seconds are less than the first retry wait of 5 s, and the clock is not moved here, so
    // the success has to come from opening the offerwall.
    ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }, 2)) << "not within 2 s of opening";
    // Opening brings the waiting try forward and does not add another one beside it.
    EXPECT_EQ(CountTo(OfferwallEndpoint::Initialize), 2u);
}

TEST_F(OfferwallFacadeTest, FailedHandshakesAreTriedAgainAfterLongerAndLongerWaits) {
    // No count, so the service refuses for the whole test.
    service->Fail(OfferwallEndpoint::Initialize, OfferwallFailure::ServerError);
    QV::QV_SDK& sdk = Build();
    ASSERT_TRUE(RunUntil([&] { return h.Logged("Offerwall: no handshake"); }));
    // Waits for the tries expected, then a little longer to see that no other comes.
    auto settle = [&](size_t expected) {
        // The result is left unused on purpose: if the try does not come, the number returned is
        // too small and the caller's check fails.
        RunUntil([&] { return Attempts() >= expected; }, 5);
        // The extra time catches a try that comes too early or twice.
        RunWall(0.2);
        return Attempts();
    };
    EXPECT_EQ(settle(1), 1u);
    // advance is the time since the step before, tries the total so far. After 5 s comes the
    // second try; 9 s bring nothing and 1 s more makes the 10 s for the third; 19 s bring nothing
    // and 1 s more makes the 20 s for the fourth. The steps just short of a limit show that no
    // wait is cut short.
    struct Step {
        double advance;
        size_t tries;
    };
    // Waits of 5, 10, 20 s.
    for (const Step s : {Step{5, 2}, Step{9, 2}, Step{1, 3}, Step{19, 3}, Step{1, 4}}) {
        h.AdvanceRealTime(s.advance);
        EXPECT_EQ(settle(s.tries), s.tries) << "after " << s.advance << " more seconds";
    }
    // Four failed tries leave one line in the log.
    EXPECT_EQ(LinesWith("Offerwall: no handshake"), 1);
    EXPECT_FALSE(sdk._api->server.initialized);
}

TEST_F(OfferwallFacadeTest, WithNoServiceToReachTheGameGoesOnAndSaysSoOnce) {
    // The override has to be in place before the facade is built and takes its host from the
    // settings. Nothing listens on the closed port, so connecting fails.
    ASSERT_TRUE(Engine::Settings::SetOverride(Game::SettingKeys::OfferwallHost,
                                              "127.0.0.1:" + std::to_string(Sandbox::ClosedPort()))
                    .ok());
    QV::QV_SDK& sdk = Build();
    ASSERT_TRUE(RunUntil([&] { return h.Logged("Offerwall: no handshake"); }));
    h.AdvanceRealTime(5);
    RunWall(0.3);
    EXPECT_EQ(LinesWith("Offerwall: no handshake"), 1);
    // A service that cannot be reached must not show up as an error of the game.
    EXPECT_EQ(h.ErrorCount(), 0);
    EXPECT_FALSE(QV::Quorvel::Initialized());
    // Opening it shows the main page (the device is online), and the offer list waits for the
    // handshake without asking.
    sdk.Show();
    Ui(sdk).OnRequestOffers.Invoke();
    RunWall(0.2);
    // The handler is in place, so the page is open even though there has been no handshake.
    EXPECT_TRUE(Ui(sdk).OnRequestOffers.HasOwner(&sdk));
    // The fixture's service is still running, but the offerwall's calls go to the closed port.
    // Whatever this service did receive must therefore be address echoes.
    EXPECT_EQ(service->Requests().size(), CountTo(OfferwallEndpoint::AddressEcho));
}

TEST_F(OfferwallFacadeTest, OfferListsAskedForBeforeTheHandshakeWaitForIt) {
    service->Fail(OfferwallEndpoint::Initialize, OfferwallFailure::ServerError, 1);
    QV::QV_SDK& sdk = Build();
    ASSERT_TRUE(RunUntil([&] { return h.Logged("Offerwall: no handshake"); }));
    // Opens the page directly, since Show would try the handshake again at once and end the wait
    // that this test is about.
    sdk.ShowMainPage();
    Ui(sdk).OnRequestOffers.Invoke();
    RunWall(0.2);
    // The request for offers is neither sent early nor refused; it waits, as the two requests at
    // the end show.
    EXPECT_EQ(CountTo(OfferwallEndpoint::Campaigns), 0u);
    // The single failure is used up, so the try after this wait succeeds.
    h.AdvanceRealTime(5);
    // The preload and the waiting request both ask once the handshake is done.
    ASSERT_TRUE(RunUntil([&] { return CountTo(OfferwallEndpoint::Campaigns) == 2; }));
}

TEST_F(OfferwallFacadeTest, SetUpRaisesNoExitAndHidingDoes) {
    int exits = 0;
    QV::QV_SDK* sdk = nullptr;
    {
        // The facade's set-up runs when the scope ends, so the subscription is made before it. An
        // exit raised during set-up would be counted.
        Engine::BuildScope scope;  // the facade wakes when this ends
        sdk = Game::Content::BuildOfferwall()->GetComponent<QV::QV_SDK>();
        sdk->onExit.Subscribe([&] { ++exits; });
    }
    ASSERT_TRUE(sdk->_ui);
    h.Step();
    EXPECT_EQ(exits, 0);
    // Hiding the facade raises the exit once, although the page controller closes with it.
    sdk->Hide();
    EXPECT_EQ(exits, 1);
    // The other way out, through the page controller, raises the same event, and again just once.
    Ui(*sdk).Hide();  // the player leaves the offerwall
    EXPECT_EQ(exits, 2);
}

TEST_F(OfferwallFacadeTest, OpeningWithoutAFacadeOnlyLogs) {
    // Nothing has been built in this test, so the static entry point finds no facade. It has to
    // cope with that, because the game may call it at any time.
    QV::Quorvel::Show();
    EXPECT_TRUE(h.Logged("Quorvel SDK has not been initialized."));
    EXPECT_TRUE(service->Requests().empty());
}

TEST_F(OfferwallFacadeTest, OpeningOfflineKeepsOneWaiterAndOpensOnceTheNetworkIsBack) {
    QV::QV_SDK& sdk = Connect();
    Fakes::Device().reachability = Engine::Sdk::NetworkReachability::NotReachable;
    // Counted before the offerwall is opened, so the check below measures what the three calls
    // add.
    const size_t routines = h.world().routineCountOf(&sdk);
    for (int i = 0; i < 3; ++i) sdk.Show();
    h.Step();
    EXPECT_TRUE(sdk.WaitingForInternet());
    // Three calls leave one waiting routine, not three.
    EXPECT_EQ(h.world().routineCountOf(&sdk), routines + 1);
    // Opening the main page connects the facade to the page events, so a missing owner here means
    // that the page is still closed.
    EXPECT_FALSE(Ui(sdk).OnRequestDetails.HasOwner(&sdk)) << "the main page is not open";
    // Staying offline for a while must neither end the wait nor open the page.
    h.RunFor(2);
    EXPECT_TRUE(sdk.WaitingForInternet());

    Fakes::Device().reachability = Engine::Sdk::NetworkReachability::ViaLocalAreaNetwork;
    // Half a second is enough for the waiter to notice the network and open the page without
    // another call to Show.
    h.RunFor(0.5);
    EXPECT_FALSE(sdk.WaitingForInternet());
    EXPECT_TRUE(Ui(sdk).OnRequestDetails.HasOwner(&sdk));
}

TEST_F(OfferwallFacadeTest, OpeningThreeTimesLeavesOneHandlerForEachPageRequest) {
    QV::QV_SDK& sdk = Connect();
    // Opening the page again must replace the handlers and not add to them. With three sets of
    // handlers a single page event would send three requests.
    for (int i = 0; i < 3; ++i) sdk.Show();
    QV::UI::QV_UI& ui = Ui(sdk);

    ui.OnRequestDetails.Invoke(101);
    ASSERT_TRUE(RunUntil([&] { return sdk.Cache()->Has(101); }));
    ui.OnRequestOffers.Invoke();
    ui.OnRequestActiveOffers.Invoke();
    ui.OnActiveACampaign.Invoke(Detail(101));
    ui.OnRequestTickets.Invoke(Detail(101));
    // The lists are waited for until the second request, since the preload has already asked for
    // each of them once. The other two are recognised by their answers having been read.
    ASSERT_TRUE(RunUntil([&] {
        return CountTo(OfferwallEndpoint::Campaigns) >= 2 && CountTo(OfferwallEndpoint::ActivatedCampaigns) >= 2 &&
               sdk.ActivateCampaign()->DataHasBeenRead && sdk.Tickets()->DataHasBeenRead;
    }));
    RunWall(0.3);  // nothing more comes
    EXPECT_EQ(CountTo(OfferwallEndpoint::CampaignDetail), 1u);
    EXPECT_EQ(CountTo(OfferwallEndpoint::Campaigns), 2u);  // the preload's and this one
    EXPECT_EQ(CountTo(OfferwallEndpoint::ActivatedCampaigns), 2u);
    // Activation is where a doubled handler would matter most, because it sends a POST and not
    // just a repeated read.
    EXPECT_EQ(CountTo(OfferwallEndpoint::ActivateCampaign), 1u);
    EXPECT_EQ(CountTo(OfferwallEndpoint::Tickets), 1u);
    EXPECT_EQ(service->RequestsTo(OfferwallEndpoint::ActivateCampaign)[0].path, "/v1/campaigns/active/101");
    EXPECT_EQ(sdk.SupportTicketsList().size(), 3u);
    // The detail answer went into the cache, with its goals in order.
    ASSERT_NE(sdk.Cache()->Get(101), nullptr);
    // Goal 1001 has order 1 but was not the first one received, so finding it in front shows that
    // the sorted details were cached.
    EXPECT_EQ(sdk.Cache()->Get(101)->payoutEvents.front().id, 1001);
}

TEST_F(OfferwallFacadeTest, ADetailThatDoesNotArriveLeavesTheCacheAlone) {
    QV::QV_SDK& sdk = Connect();
    sdk.Show();
    // Set after connecting, so the handshake and the preload are not affected.
    service->Fail(OfferwallEndpoint::CampaignDetail, OfferwallFailure::ServerError);
    Ui(sdk).OnRequestDetails.Invoke(101);
    // Both conditions are needed: the waiting flag is also down before the request has started, so
    // alone it would end the wait too early.
    ASSERT_TRUE(
        RunUntil([&] { return CountTo(OfferwallEndpoint::CampaignDetail) == 1 && !sdk.Detals()->WaitingResponse; }));
    // Gives the facade time to take in the failed answer, which is the moment when a wrong entry
    // would be written to the cache.
    RunWall(0.1);
    EXPECT_FALSE(sdk.Cache()->Has(101));
    EXPECT_EQ(sdk.DetailsData(), nullptr);
}

TEST_F(OfferwallFacadeTest, OnlyTheFirstTicketRowIsSubmitted) {
    QV::QV_SDK& sdk = Connect();
    sdk.Show();
    Engine::Object* rows = Engine::Object::Create("Rows");
    // A row as the ticket page would build it. The handler reads the campaign and the ticket
    // number from it.
    auto row = [&](int campaign, int ticket) {
        auto* r = Engine::Object::Create("Row", rows)->AddComponent<QV::UI::Elements::QV_TicketItem>();
        r->campaignID = campaign;
        r->ID = ticket;
        return Engine::Ref<QV::UI::Elements::QV_TicketItem>(r);
    };
    // An empty selection must send nothing; the single request counted below belongs to the next
    // call.
    Ui(sdk).OnSubmitTickets.Invoke({});
    Ui(sdk).OnSubmitTickets.Invoke({row(101, 7), row(101, 9)});
    ASSERT_TRUE(RunUntil([&] { return sdk.SubmitTicket()->DataHasBeenRead; }));
    RunWall(0.2);
    auto sent = service->RequestsTo(OfferwallEndpoint::SubmitTicket);
    ASSERT_EQ(sent.size(), 1u);
    // The path ends in 7, the first row's ticket; the second row with 9 is passed over.
    EXPECT_EQ(sent[0].path, "/v1/campaigns/101/tickets/7");
    EXPECT_TRUE(sdk.SubmitTicket()->Ticket()->isTicketSubmitted);
}

TEST_F(OfferwallFacadeTest, PlayingAnOfferOpensOnlyWebLinksThroughTheDevice) {
    QV::QV_SDK& sdk = Connect();
    sdk.Show();
    // The query part has to reach the device unchanged.
    Ui(sdk).OnPlayNow.Invoke(Detail(101, "https://www.example.org/track/101?src=brambix"));
    Ui(sdk).OnPlayNow.Invoke(Detail(102, "http://www.example.org/track/102"));
    EXPECT_EQ(Fakes::Device().openedUrls, (std::vector<std::string>{"https://www.example.org/track/101?src=brambix",
                                                                    "http://www.example.org/track/102"}));
    // Besides other schemes the list has an empty link and one with a blank before https. The
    // check looks at the very start of the text and does not trim it.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://scan/#Intent;end", "",
                             "market://details?id=com.ostrevan.sample.castle", " https://www.example.org/"}) {
        // Cleared so that the message found belongs to this link and not to the one before.
        Engine::Log::ClearCaptured();
        Ui(sdk).OnPlayNow.Invoke(Detail(103, link));
        EXPECT_TRUE(h.Logged("an offer's link is not an http or https address")) << link;
    }
    // Still the two links from above: none of the six refused ones reached the device.
    EXPECT_EQ(Fakes::Device().openedUrls.size(), 2u);
}

TEST_F(OfferwallFacadeTest, TheDeviceDataComesFromTheDeviceBridge) {
    Engine::Sdk::FakeDevice& device = Fakes::Device();
    // The bridge has one model text, from which three fields are made: its first word gives brand
    // and manufacturer, its last word the model.
    device.info.deviceModel = "LENOVO 20XW";
    device.info.systemLanguage = Engine::Sdk::SystemLanguage::German;
    device.info.installerName = "com.example.store";
    Data::QV_DeviceData d = QV_Android::GetDeviceData();
    EXPECT_EQ(d.device, "test-host");
    EXPECT_EQ(d.brand, "LENOVO");
    EXPECT_EQ(d.manufacturer, "LENOVO");
    EXPECT_EQ(d.model, "20XW");
    EXPECT_EQ(d.hardware, "Desktop");
    EXPECT_EQ(d.serial_number, "unknown");
    EXPECT_EQ(d.build_sign, "unknown");
    EXPECT_EQ(d.android_id, device.info.deviceUniqueIdentifier);
    EXPECT_EQ(d.height_px, "1920");
    EXPECT_EQ(d.width_px, "1080");
    EXPECT_EQ(d.baseOs, "Test OS");
    EXPECT_EQ(d.codename, "Linux");
    EXPECT_EQ(d.build, "1.0.0");
    // Off Android there is no SDK or release version, and both fields carry this sentence instead.
    EXPECT_EQ(d.sdk_version, "Not running on an Android device.");
    EXPECT_EQ(d.release_version, "Not running on an Android device.");
    EXPECT_EQ(d.package, "com.ostrevan.brambix3");
    EXPECT_EQ(d.installer_store, "com.example.store");
    EXPECT_EQ(d.lang, "German");
    EXPECT_EQ(d.os_lang, "de");
    EXPECT_FALSE(d.rooted);
    EXPECT_FALSE(d.virtual_);
    EXPECT_EQ(d.product, "");

    // With a single word the first and the last word are the same, so all three fields hold the
    // whole text.
    device.info.deviceModel = "Workstation";
    d = QV_Android::GetDeviceData();
    EXPECT_EQ(d.brand, "Workstation");
    EXPECT_EQ(d.model, "Workstation");
    EXPECT_EQ(d.manufacturer, "Workstation");
    // The last word is whatever follows the last blank, so a text ending in a blank gives an empty
    // word and not "blank".
    EXPECT_EQ(QV_Android::GetLastWord("ends in a blank "), "");
    EXPECT_EQ(QV_Android::GetFirstWord(""), "");

    struct Language {
        Engine::Sdk::SystemLanguage language;
        const char* code;
    };
    // A language without a code gives an empty text, as Hungarian and Hindi do here.
    // Serbo-Croatian is sent under the code "hr".
    for (const Language l :
         {Language{Engine::Sdk::SystemLanguage::Hungarian, ""},
          Language{Engine::Sdk::SystemLanguage::SerboCroatian, "hr"},
          Language{Engine::Sdk::SystemLanguage::English, "en"},
          Language{Engine::Sdk::SystemLanguage::ChineseSimplified, ""},
          Language{Engine::Sdk::SystemLanguage::Hindi, ""}, Language{Engine::Sdk::SystemLanguage::Unknown, ""},
          Language{Engine::Sdk::SystemLanguage::Vietnamese, "vi"}})
        EXPECT_EQ(QV_Android::GetLanguageAbbreviation(l.language), l.code) << Engine::EnumName(l.language);

    for (const char* model : {"Generic Android SDK built for x86", "VBOX HARDDISK", "Android Emulator", "goldfish"})
        EXPECT_TRUE(QV_Android::IsDeviceVirtual(model)) << model;
    // An empty model counts as a real device, so a device that reports nothing is not taken for an
    // emulator.
    for (const char* model : {"LENOVO 20XW", "Dell Precision 5570", ""})
        EXPECT_FALSE(QV_Android::IsDeviceVirtual(model)) << model;
}

TEST_F(OfferwallFacadeTest, ThePublicAddressIsTakenOnlyWhenItIsAnIPv4Address) {
    struct Case {
        const char* echo;
        const char* address;
    };
    const Case cases[] = {
        {"203.0.113.7\r\n", "203.0.113.7"},
        {"  198.51.100.4\n", "198.51.100.4"},
        {"192.0.2.1", "192.0.2.1"},
        {"<html>blocked</html>", ""},
        {"999.1.1.1", ""},
        {"1.2.3", ""},
        {"2001:db8::1", ""},
        {"", ""},
        {"203.0.113.7; rm -rf /", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QV_Android::ReadIPv4(c.echo), c.address) << c.echo;

    // The facade's set-up asks the echo (the service's /ip) without holding the handshake back.
    QV::QV_SDK& sdk = Build();
    // The echo is answered independently of the handshake, so both the request and the address in
    // the stored handshake data are waited for.
    ASSERT_TRUE(RunUntil([&] {
        return CountTo(OfferwallEndpoint::AddressEcho) == 1 &&
               sdk.InitializeService()->post.deviceData.host == "203.0.113.7";
    }));
    // The address is kept statically, so it can be read without the facade and is still there for
    // later ones.
    EXPECT_EQ(QV_Android::GetPublicIPv4(), "203.0.113.7");
    EXPECT_EQ(QV::Quorvel::DeviceData().host, "203.0.113.7");
}

TEST_F(OfferwallFacadeTest, AnEchoThatFailsChangesNoAddressAndTheHandshakeGoes) {
    service->Fail(OfferwallEndpoint::AddressEcho, OfferwallFailure::ServerError);
    // A test before this one may have stored an address, so the present value is remembered and
    // not assumed to be empty.
    const std::string known = QV_Android::GetPublicIPv4();
    QV::QV_SDK& sdk = Build();
    ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }));
    EXPECT_EQ(CountTo(OfferwallEndpoint::AddressEcho), 1u);
    EXPECT_EQ(QV_Android::GetPublicIPv4(), known);
    EXPECT_EQ(sdk.InitializeService()->post.deviceData.host, known);
    // The failed echo must not put an error text or an empty value into the handshake; the address
    // known before is sent.
    EXPECT_EQ(HandshakeBody()["deviceData"].value("host", "?"), known);
}

// Takes the facade through most of its requests and then searches the whole log and the analytics
// events for values that must not be there.
TEST_F(OfferwallFacadeTest, NoSecretAndNoPersonalFieldReachesTheLogOrAnEvent) {
    QV::QV_SDK& sdk = Connect();
    sdk.Show();
    Ui(sdk).OnRequestDetails.Invoke(101);
    Ui(sdk).OnRequestTickets.Invoke(Detail(101));
    Ui(sdk).OnActiveACampaign.Invoke(Detail(101));
    // This failure is chosen because the client logs the body of a 400, which makes it one more
    // way for a value to reach the log.
    service->Fail(OfferwallEndpoint::Campaigns, OfferwallFailure::BadRequest);
    Ui(sdk).OnRequestOffers.Invoke();
    // Waits for all four answers, so that their log lines exist before the search. The second list
    // request is the failing one; the first belongs to the preload.
    ASSERT_TRUE(RunUntil([&] {
        return CountTo(OfferwallEndpoint::Campaigns) == 2 && !sdk.TargetedCampaigns()->WaitingResponse &&
               sdk.Cache()->Has(101) && sdk.Tickets()->DataHasBeenRead && sdk.ActivateCampaign()->DataHasBeenRead;
    }));
    ASSERT_TRUE(sdk.InitializeService()->UserResponse() != nullptr);
    // The search for this address proves something only if the player's record did contain it.
    ASSERT_EQ(sdk.InitializeService()->UserResponse()->email, "mira.jansen@example.org");

    // Taken from the settings, so a secret added there is searched for without a change here.
    std::vector<std::string> forbidden = Engine::Settings::SecretValues();
    forbidden.push_back("mira.jansen");
    forbidden.push_back("1234 5678");
    // Two texts are added by hand, so at least two have to come from the settings. This guards
    // against an empty list of secrets, which would pass unnoticed.
    ASSERT_GE(forbidden.size(), 4u);
    size_t lines = 0;
    for (const auto& line : Engine::Log::Captured()) {
        ++lines;
        for (const std::string& f : forbidden) EXPECT_EQ(line.text.find(f), std::string::npos) << line.text;
    }
    // Guards against a search through an empty or nearly empty log.
    EXPECT_GT(lines, 10u);
    // Checks the values of the event fields, whatever the fields are called.
    for (const auto& event : Fakes::Analytics().events)
        for (const auto& [name, value] : event.fields)
            for (const std::string& f : forbidden) EXPECT_EQ(value.find(f), std::string::npos) << event.name;
}

TEST_F(OfferwallFacadeTest, TheLoadingSceneMakesOneOfferwallKeptAcrossScenes) {
    // The scenes are loaded by name below, so the game has to register them first.
    ASSERT_TRUE(Game::RegisterGame().ok());
    h.world().LoadSceneNow("LoadingScene");
    h.Step();
    // Looks at the root objects only, which is where an offerwall kept across scenes has to be.
    auto offerwalls = [&] {
        int n = 0;
        for (Engine::Object* root : h.world().roots()) n += root->name() == "Offerwall" ? 1 : 0;
        return n;
    };
    ASSERT_EQ(offerwalls(), 1);
    // The object itself is remembered, because a count of one would also hold if the old offerwall
    // had been replaced by a new one.
    QV::QV_SDK* first = QV::Quorvel::SDK.get();
    ASSERT_NE(first, nullptr);
    h.world().LoadSceneNow("HomeScene");
    h.Step();
    EXPECT_EQ(offerwalls(), 1);
    // Going back to the scene that makes the offerwall is the critical step, since a second one
    // could come into being there.
    h.world().LoadSceneNow("LoadingScene");
    h.Step();
    EXPECT_EQ(offerwalls(), 1);
    EXPECT_EQ(QV::Quorvel::SDK.get(), first);
    ASSERT_TRUE(RunUntil([] { return QV::Quorvel::Initialized(); }));
    // One handshake for all three scene loads: a second facade, even a short-lived one, could have
    // sent another.
    EXPECT_EQ(CountTo(OfferwallEndpoint::Initialize), 1u);
}

}  // namespace
}  // namespace OfferwallTest
