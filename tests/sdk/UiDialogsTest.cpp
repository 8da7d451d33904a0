// The drawn local dialogs, answered by taps: the purchase question, the placeholder ads with their
// countdown, the banner panel's place and the consent question.
#include <gtest/gtest.h>

#include "game/core/GameSettings.h"
#include "platform/data/Settings.h"
#include "platform/render/Screen.h"
#include "platform/sdk/LocalAds.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/UiDialogs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// These tests put the real local services on top of drawn dialogs and answer them as a player
// would. A service call opens a dialog, a step of the harness lets it appear, TapOn presses the
// middle of a button, and another step lets the answer reach the service and the dialog disappear.
// Leaving out a step means looking for objects or results too early.
class UiDialogsTest : public ::testing::Test {
protected:
    // The body runs after the harness and the dialogs are built, so the phone profile is the one
    // in force when a test opens its first dialog.
    UiDialogsTest() { Screen::SetProfile(DeviceProfile::Phone()); }
    Object* Find(const std::string& path) { return h.Find("LocalDialogs/" + path); }
    // Taps the middle of an object of the dialogs.
    void TapOn(const std::string& path) {
        Object* o = Find(path);
        // A failed assertion returns from this helper only; the calling test goes on and fails at
        // its own checks.
        ASSERT_NE(o, nullptr) << path;
        h.Tap(UI::RectTransform::Of(o)->WorldRect().center());
    }
    // A missing object or one without text gives an empty string, so a comparison fails with a
    // message instead of a crash.
    std::string TextOf(const std::string& path) {
        Object* o = Find(path);
        return o && o->GetComponent<UI::Text>() ? o->GetComponent<UI::Text>()->text() : "";
    }
    TestSupport::Harness h;
    UiDialogs dialogs;
};

TEST_F(UiDialogsTest, ThePurchaseQuestionIsAnsweredByItsButtons) {
    LocalStore store(dialogs);
    std::vector<std::string> heard;
    store.PurchaseProcessed.Subscribe([&](Purchase p) { heard.push_back("processed " + p.productId); });
    store.PurchaseFailed.Subscribe([&](std::string id, PurchaseFailureReason r, std::string) {
        heard.push_back("failed " + id + " " + std::string(EnumName(r)));
    });
    store.Initialize({{"coinspack1", ProductType::Consumable}});
    h.Step();

    store.Purchase("coinspack1");
    h.Step();
    ASSERT_NE(Find("PurchaseDialog"), nullptr);
    EXPECT_EQ(TextOf("PurchaseDialog/Panel/Question"), "Buy coinspack1 for $0.99?");
    EXPECT_GE(dialogs.root()->GetComponent<UI::Canvas>()->sortingOrder(), 30000) << "above every popup";
    // The button must be large enough for a finger: at least 300 by 120 in the units of its world
    // rectangle.
    const Rect buy = UI::RectTransform::Of(Find("PurchaseDialog/Panel/Buy"))->WorldRect();
    EXPECT_GE(buy.width, 300);
    EXPECT_GE(buy.height, 120);
    TapOn("PurchaseDialog/Panel/Buy");
    h.Step();
    EXPECT_EQ(Find("PurchaseDialog"), nullptr) << "the dialog goes once answered";

    // The id comes from the store's own pending list, since heard keeps only texts. Confirming
    // clears the first purchase before the second begins, and adds no line to heard.
    store.ConfirmPendingPurchase("coinspack1", store.pendingPurchases().at(0).transactionId);
    store.Purchase("coinspack1");
    h.Step();
    TapOn("PurchaseDialog/Panel/Cancel");
    h.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"processed coinspack1", "failed coinspack1 UserCancelled"}));
}

TEST_F(UiDialogsTest, ARewardedPlaceholderRewardsOnlyWhenItsCountdownRanOut) {
    // A fill rate of 1 makes every load find an ad, so the readiness check does not depend on
    // chance.
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 1.0));
    LocalAds ads(dialogs);
    const std::string unit = Settings::Text(Game::SettingKeys::AdsRewardedUnitId);
    std::vector<std::string> heard;
    ads.rewarded.RewardReceived.Subscribe([&](std::string, AdReward, AdInfo) { heard.push_back("reward"); });
    ads.rewarded.Hidden.Subscribe([&](std::string, AdInfo) { heard.push_back("hidden"); });
    ads.Initialize({unit});
    h.Step();
    auto showOne = [&] {
        ads.LoadRewarded(unit);
        // The load finishes only after its configured delay; the extra 0.1 s carries the clock
        // safely past it.
        h.RunFor(Settings::Number(SettingKeys::AdsLocalLoadDelay) + 0.1);
        ASSERT_TRUE(ads.IsRewardedReady(unit));
        ads.ShowRewarded(unit, "");
        h.Step();
        ASSERT_NE(Find("FullScreenAd"), nullptr);
    };

    showOne();
    // Closing before the countdown ends must still report the ad as hidden, but give no reward.
    TapOn("FullScreenAd/Close");  // at once: closed early
    h.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"hidden"});
    EXPECT_EQ(Find("FullScreenAd"), nullptr);

    // Cleared so that the second list holds the events of the second ad alone.
    heard.clear();
    showOne();
    // Running 0.2 s past the full length completes the countdown. The reward must then be heard
    // before the ad is reported hidden.
    h.RunFor(LocalAds::kFullScreenSeconds + 0.2);
    TapOn("FullScreenAd/Close");
    h.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(UiDialogsTest, TheBannerPanelSitsAtTheBottomCentre) {
    // The ad unit's id becomes part of the panel's name, which is how the panel is found here and
    // how HideAdPanel is told which one to remove.
    dialogs.ShowAdPanel("d0be97e27ebbf324", AdFormat::Banner, AdViewPosition::BottomCenter);
    h.Step();
    ASSERT_NE(Find("AdPanel_d0be97e27ebbf324"), nullptr);
    const Rect r = UI::RectTransform::Of(Find("AdPanel_d0be97e27ebbf324"))->WorldRect();
    // World y grows upwards from the bottom edge, so a panel at the bottom starts at 0. Its middle
    // must match half the screen width, within half a unit for rounding.
    EXPECT_NEAR(r.y, 0, 0.5);
    EXPECT_NEAR(r.center().x, Screen::width() / 2.0f, 0.5);
    dialogs.HideAdPanel("d0be97e27ebbf324");
    h.Step();
    EXPECT_EQ(Find("AdPanel_d0be97e27ebbf324"), nullptr);
}

TEST_F(UiDialogsTest, TheConsentQuestionIsAnsweredByItsButtons) {
    LocalConsent consent(dialogs);
    consent.Start(Settings::Text(Game::SettingKeys::ConsentPublisherCode), false, 1);
    h.Step();
    ASSERT_NE(Find("ConsentDialog"), nullptr);
    TapOn("ConsentDialog/Panel/Agree");
    h.Step();
    // The tap on Agree has the same effect as a scripted answer of true: the state becomes Granted
    // and the question closes.
    EXPECT_EQ(consent.State(), ConsentState::Granted);
    EXPECT_EQ(Find("ConsentDialog"), nullptr);
}

}  // namespace
