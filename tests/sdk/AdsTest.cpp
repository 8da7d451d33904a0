// Ads: the order of callbacks the game relies on (a watched rewarded video rewards before it
// hides; one closed early only hides), with the double and with the local stand-in; load
// failures per unit; the local fill rate and load delay.
#include <gtest/gtest.h>

#include "game/core/GameSettings.h"
#include "platform/data/Settings.h"
#include "platform/sdk/Fakes.h"
#include "platform/sdk/LocalAds.h"
#include "platform/sdk/ScriptedDialogs.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// The unit strings carry no format: kRewarded is also loaded as an interstitial in the load
// failure test, so the format of an ad comes from the call made, never from its unit.
const std::string kRewarded = "05a4b88360b03af3";
const std::string kOther = "daf25bccc78e841b";

// Everything the game hears from the ad service, one line per callback.
struct AdLog {
    // Kept in order of arrival, so comparing the whole vector checks which callbacks came, in what
    // order, and that no further one slipped in.
    std::vector<std::string> lines;
    // The lambdas capture this log's address, so it must stay in place while callbacks can still
    // arrive. Subscribe before starting or loading, as earlier callbacks are not caught up on.
    // Clicked is not among the subscriptions, so a click adds no line.
    void Listen(Ads& ads) {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Rewarded}) {
            AdCallbacks& c = ads.CallbacksOf(f);
            // An own string, captured by value, because the lambdas outlive this pass of the loop.
            std::string kind(EnumName(f));
            c.Loaded.Subscribe([this, kind](std::string unit, AdInfo) { lines.push_back(kind + " loaded " + unit); });
            // The code is part of the line, as in "Interstitial load failed daf25bccc78e841b 204".
            c.LoadFailed.Subscribe([this, kind](std::string unit, AdError e) {
                lines.push_back(kind + " load failed " + unit + " " + std::to_string(e.code));
            });
            c.Displayed.Subscribe([this, kind](std::string unit, AdInfo) { lines.push_back(kind + " displayed " + unit); });
            // The error's code stays out of this line, so the double and the local service are
            // compared on format and unit alone.
            c.DisplayFailed.Subscribe([this, kind](std::string unit, AdError, AdInfo) {
                lines.push_back(kind + " display failed " + unit);
            });
            c.Hidden.Subscribe([this, kind](std::string unit, AdInfo) { lines.push_back(kind + " hidden " + unit); });
            c.RewardReceived.Subscribe([this, kind](std::string unit, AdReward, AdInfo) {
                lines.push_back(kind + " reward " + unit);
            });
        }
    }
};

// Drives either implementation through the same steps: the double by its scripting calls, the
// local stand-in by frames and its dialog.
class AdDriver {
public:
    // Virtual because the fixture deletes the driver through a pointer to this base.
    virtual ~AdDriver() = default;
    virtual Ads& ads() = 0;
    virtual void Start() = 0;
    // Returns only after the load has had its result, so a test may show the ad in its next
    // statement.
    virtual void LoadRewarded(const std::string& unit) = 0;
    // Needs an ad already put up by ShowRewarded; it ends that ad and does not show one itself.
    virtual void WatchToEnd(const std::string& unit) = 0;
    virtual void CloseEarly(const std::string& unit) = 0;
};

// Each step here completes inside the call, since the double reports a result when it is told to
// and not after some frames.
class FakeDriver : public AdDriver {
public:
    // The harness is accepted to match the other driver's constructor and is not kept.
    explicit FakeDriver(TestSupport::Harness&) {}
    Ads& ads() override { return Fakes::Ads(); }
    void Start() override {
        Fakes::Ads().Initialize({kRewarded});
        Fakes::Ads().CompleteInitialize();
    }
    // The request alone leaves the load pending; FinishLoad is what makes the unit ready and sends
    // Loaded.
    void LoadRewarded(const std::string& unit) override {
        Fakes::Ads().LoadRewarded(unit);
        Fakes::Ads().FinishLoad(AdFormat::Rewarded, unit);
    }
    void WatchToEnd(const std::string& unit) override { Fakes::Ads().WatchToEnd(unit); }
    void CloseEarly(const std::string& unit) override { Fakes::Ads().CloseEarly(unit); }
};

// Owns its service and dialogs, but borrows the harness, whose frames carry loads and callbacks
// forward. The harness must therefore outlive the driver.
class LocalDriver : public AdDriver {
public:
    explicit LocalDriver(TestSupport::Harness& h) : h_(h), ads_(dialogs_) {}
    Ads& ads() override { return ads_; }
    // The key is set before Initialize, and a frame then runs so that initialization can go on
    // outside the call.
    void Start() override {
        ads_.SetSdkKey(Settings::Text(Game::SettingKeys::AdsSdkKey));
        ads_.Initialize({kRewarded});
        h_.Step();
    }
    // With the fill rate at 1.0 the load is certain to succeed. The run then lasts 0.1 s longer
    // than the configured delay, whatever that delay is, so the result is in before this returns.
    void LoadRewarded(const std::string& unit) override {
        EXPECT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 1.0));
        ads_.LoadRewarded(unit);
        h_.RunFor(Settings::Number(SettingKeys::AdsLocalLoadDelay) + 0.1);
    }
    // The unit is not needed: Close ends whichever ad the dialogs currently show.
    void WatchToEnd(const std::string&) override { Close(true); }
    void CloseEarly(const std::string&) override { Close(false); }

private:
    // The first frame lets the requested ad reach the screen, and the second lets the callbacks of
    // its closing come through. A failed ASSERT leaves only this helper, not the test that called
    // it, but it does prevent the access to a missing ad below.
    void Close(bool watched) {
        h_.Step();
        ASSERT_TRUE(dialogs_.currentAd()) << "the placeholder ad is on screen";
        EXPECT_TRUE(dialogs_.currentAd()->rewarded);
        dialogs_.CloseAd(watched);
        h_.Step();
    }
    TestSupport::Harness& h_;
    // Declared before ads_, which is built on it; members are constructed in this order and
    // destroyed in reverse.
    ScriptedDialogs dialogs_;
    LocalAds ads_;
};

enum class Impl { Double, Local };

// Runs each test once per implementation with the same expected lines, which keeps the double true
// to the local service.
class RewardedOrderTest : public ::testing::TestWithParam<Impl> {
protected:
    void SetUp() override {
        if (GetParam() == Impl::Double)
            driver = std::make_unique<FakeDriver>(h);
        else
            driver = std::make_unique<LocalDriver>(h);
        // Listening comes before Start so that nothing the service reports from then on is missed.
        log.Listen(driver->ads());
        driver->Start();
    }
    // First member, so it exists before the driver that refers to it and is destroyed after it.
    TestSupport::Harness h;
    std::unique_ptr<AdDriver> driver;
    AdLog log;
};

// The exact list demands loaded, displayed, reward, hidden. Swapping the last two would fail here,
// as would a second reward.
TEST_P(RewardedOrderTest, AWatchedVideoRewardsBeforeItHides) {
    driver->LoadRewarded(kRewarded);
    ASSERT_TRUE(driver->ads().IsRewardedReady(kRewarded));
    driver->ads().ShowRewarded(kRewarded, "");
    driver->WatchToEnd(kRewarded);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Rewarded loaded " + kRewarded, "Rewarded displayed " + kRewarded,
                                                   "Rewarded reward " + kRewarded, "Rewarded hidden " + kRewarded}));
    EXPECT_FALSE(driver->ads().IsRewardedReady(kRewarded)) << "a shown ad is used up";
}

TEST_P(RewardedOrderTest, AVideoClosedEarlyHidesWithoutReward) {
    driver->LoadRewarded(kRewarded);
    driver->ads().ShowRewarded(kRewarded, "");
    driver->CloseEarly(kRewarded);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Rewarded loaded " + kRewarded, "Rewarded displayed " + kRewarded,
                                                   "Rewarded hidden " + kRewarded}));
}

// Nothing is loaded first, so the show itself must report the failure. The frame gives a service
// that reports later the time to do so.
TEST_P(RewardedOrderTest, ShowingWithNothingLoadedFailsToDisplay) {
    driver->ads().ShowRewarded(kRewarded, "");
    h.Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Rewarded display failed " + kRewarded}));
}

// The name function makes test names end in Double or Local instead of an index.
INSTANTIATE_TEST_SUITE_P(BothServices, RewardedOrderTest, ::testing::Values(Impl::Double, Impl::Local),
                         [](const auto& info) { return info.param == Impl::Double ? "Double" : "Local"; });

// Both loads are pending together and are settled one by one, so a failure applied to the whole
// format would show up in the second unit.
TEST(AdDoubleTest, ALoadFailureConcernsItsUnitOnly) {
    TestSupport::Harness h;
    FakeAds& ads = Fakes::Ads();
    AdLog log;
    log.Listen(ads);
    ads.LoadInterstitial(kOther);
    ads.LoadInterstitial(kRewarded);
    ads.FailLoad(AdFormat::Interstitial, kOther, 204);
    ads.FinishLoad(AdFormat::Interstitial, kRewarded);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Interstitial load failed " + kOther + " 204",
                                                   "Interstitial loaded " + kRewarded}));
    EXPECT_FALSE(ads.IsInterstitialReady(kOther));
    EXPECT_TRUE(ads.IsInterstitialReady(kRewarded));
    // Counts requests, not results, so the failed load is included.
    EXPECT_EQ(ads.CountCalls("LoadInterstitial"), 2u);
}

class LocalAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.Listen(ads);
        ads.SetSdkKey(Settings::Text(Game::SettingKeys::AdsSdkKey));
        ads.Initialize(units);
        h.Step();
    }
    TestSupport::Harness h;
    ScriptedDialogs dialogs;
    // Takes the dialogs by reference, hence its place after them.
    LocalAds ads{dialogs};
    AdLog log;
    // The first two units serve as the banner and the MREC below. All four are handed to
    // Initialize in SetUp.
    const std::vector<std::string> units = {"d0be97e27ebbf324", "b4ed7da75548a130", kOther, kRewarded};
};

// Rates 0.0 and 1.0 leave nothing to chance, and five rounds at each catch an outcome that only
// sometimes matches.
TEST_F(LocalAdsTest, TheFillRateDecidesEveryLoadOnceTheDelayHasPassed) {
    struct Case {
        double fillRate;
        const char* outcome;
    };
    for (const Case c : {Case{0.0, "load failed"}, Case{1.0, "loaded"}}) {
        ASSERT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, c.fillRate));
        ASSERT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalLoadDelay, 1.0));
        for (int round = 0; round < 5; ++round) {
            // Also drops the display, reward and hidden lines left by using up the previous
            // round's ads, which would otherwise break the count of two.
            log.lines.clear();
            ads.LoadRewarded(kRewarded);
            ads.LoadInterstitial(kOther);
            // The delay is 1.0 s: 0.9 s is still short of it, and the 0.2 s that follow bring the
            // total to 1.1 s, past it.
            h.RunFor(0.9);
            EXPECT_TRUE(log.lines.empty()) << "fill rate " << c.fillRate << ": nothing before the delay";
            h.RunFor(0.2);
            ASSERT_EQ(log.lines.size(), 2u) << "fill rate " << c.fillRate;
            for (const auto& line : log.lines)
                EXPECT_NE(line.find(c.outcome), std::string::npos) << "fill rate " << c.fillRate << ": " << line;
            // Use up a filled ad so that the next round loads again.
            if (ads.IsRewardedReady(kRewarded)) {
                // With this set the dialogs end each ad themselves, so no CloseAd is needed. It is
                // reset afterwards so that later ads wait for an answer again.
                dialogs.autoAdWatched = true;
                ads.ShowRewarded(kRewarded, "");
                ads.ShowInterstitial(kOther, "");
                h.Step();
                dialogs.autoAdWatched.reset();
            }
        }
    }
}

// Covers both orders: the banner is shown before it has loaded and appears on loading, while the
// MREC is loaded first and appears only on its show.
TEST_F(LocalAdsTest, BannerAndMrecPanelsFollowShowAndHide) {
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 1.0));
    ads.CreateBanner("d0be97e27ebbf324", AdViewPosition::BottomCenter);
    ads.CreateMrec("b4ed7da75548a130", AdViewPosition::Centered);
    ads.ShowBanner("d0be97e27ebbf324");
    ads.LoadBanner("d0be97e27ebbf324");
    ads.LoadMrec("b4ed7da75548a130");
    EXPECT_TRUE(dialogs.panels().empty()) << "nothing to show before the ad has loaded";
    h.RunFor(Settings::Number(SettingKeys::AdsLocalLoadDelay) + 0.1);
    ASSERT_EQ(dialogs.panels().count("d0be97e27ebbf324"), 1u) << "a shown banner appears once loaded";
    EXPECT_EQ(dialogs.panels().at("d0be97e27ebbf324").position, AdViewPosition::BottomCenter);
    EXPECT_EQ(dialogs.panels().count("b4ed7da75548a130"), 0u) << "the MREC waits for its show";
    ads.ShowMrec("b4ed7da75548a130");
    EXPECT_EQ(dialogs.panels().at("b4ed7da75548a130").position, AdViewPosition::Centered);
    // Hiding one panel and destroying the other must both take it off the screen.
    ads.HideBanner("d0be97e27ebbf324");
    ads.DestroyMrec("b4ed7da75548a130");
    EXPECT_TRUE(dialogs.panels().empty());
}

TEST_F(LocalAdsTest, AClickDuringAnAdIsReported) {
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 1.0));
    int clicks = 0;
    // Subscribed directly, since the log does not record clicks.
    ads.interstitial.Clicked.Subscribe([&](std::string, AdInfo) { ++clicks; });
    ads.LoadInterstitial(kOther);
    h.RunFor(Settings::Number(SettingKeys::AdsLocalLoadDelay) + 0.1);
    ads.ShowInterstitial(kOther, "");
    ASSERT_TRUE(dialogs.ClickAd());
    // The false means not watched to the end; an interstitial still reports Hidden then, after the
    // click.
    ASSERT_TRUE(dialogs.CloseAd(false));
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.lines.back(), "Interstitial hidden " + kOther);
}

}  // namespace
