// The VPN gate in front of the analytics and attribution events: while the check answers true no
// custom, progression or attribution event reaches the services; while it answers false each one
// does, as sent. A failing bridge counts as no VPN, and every event asks afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/GameSettings.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AttributionEvents.h"
#include "game/services/VPNChecker.h"
#include "platform/data/Settings.h"
#include "platform/sdk/Fakes.h"
#include "platform/sdk/Services.h"
#include "support/Harness.h"

using Engine::Sdk::Fakes;

namespace {

// Sends events through the game's helpers with the faked VPN state on, off or failing, and reads
// back what the fake services and the log recorded. A table pairs each way of sending with the
// check of its result, so the same senders run through several VPN states. The recorded events and
// log lines pile up between sends and the checks expect exact counts, so they must be cleared
// before each table send. CountLines counts only lines whose whole text matches.
int CountLines(const std::string& text) {
    int n = 0;
    for (const auto& line : Engine::Log::Captured()) n += line.text == text ? 1 : 0;
    return n;
}

// The three callbacks let the tests treat every kind of event alike. expectReached returns nothing
// because gtest's ASSERT macros need a void function; a failed one leaves only that callback, and
// the calling loop goes on.
struct Sender {
    const char* name;
    std::function<void()> send;
    // Whether the one event sent reached its service exactly as sent (the test fails otherwise).
    std::function<void(const std::string& label)> expectReached;
    // Whether anything at all reached the services.
    std::function<bool()> anythingReached;
};

// Each of these two looks at one service only, so a sender must name the one that its event goes
// to.
bool AnalyticsReached() { return !Fakes::Analytics().events.empty(); }
bool AttributionReached() { return !Fakes::Attribution().events.empty(); }

const Sender kSenders[] = {
    {"custom event without data", [] { AnalyticsEvents::NewCustomEvent("LifeCount_0"); },
     [](const std::string& label) {
         const auto& events = Fakes::Analytics().events;
         // Guards the index below: with an empty list, events[0] would be undefined behaviour.
         ASSERT_EQ(events.size(), 1u) << label;
         EXPECT_EQ(events[0].kind, "custom") << label;
         EXPECT_EQ(events[0].name, "LifeCount_0") << label;
         EXPECT_TRUE(events[0].fields.empty()) << label;
     },
     AnalyticsReached},
    {"custom event with a value", [] { AnalyticsEvents::NewCustomEvent("level_completed", "level_12"); },
     [](const std::string& label) {
         const auto& events = Fakes::Analytics().events;
         ASSERT_EQ(events.size(), 1u) << label;
         EXPECT_EQ(events[0].name, "level_completed") << label;
         // A single value without a key of its own arrives under the key "value".
         EXPECT_EQ(events[0].fields, (std::map<std::string, std::string>{{"value", "level_12"}})) << label;
     },
     AnalyticsReached},
    {"custom event with a parameter map",
     [] { AnalyticsEvents::NewCustomEvent("PopUp_OutOfMoves_Displayed", {{"level", "12"}}); },
     [](const std::string& label) {
         const auto& events = Fakes::Analytics().events;
         ASSERT_EQ(events.size(), 1u) << label;
         EXPECT_EQ(events[0].name, "PopUp_OutOfMoves_Displayed") << label;
         EXPECT_EQ(events[0].fields, (std::map<std::string, std::string>{{"level", "12"}})) << label;
     },
     AnalyticsReached},
    {"progression event",
     [] { AnalyticsEvents::NewProgressivEvent(AnalyticsEvents::ProgressionStatus::Failed, "Levels", "level_12"); },
     [](const std::string& label) {
         const auto& events = Fakes::Analytics().events;
         ASSERT_EQ(events.size(), 1u) << label;
         EXPECT_EQ(events[0].kind, "progression") << label;
         // The level, given last in the call, becomes the event's name, while the environment and
         // status travel as fields.
         EXPECT_EQ(events[0].name, "level_12") << label;
         EXPECT_EQ(events[0].fields.at("status"), "Failed") << label;
         EXPECT_EQ(events[0].fields.at("environment"), "Levels") << label;
         // With no score given, the field is absent, not sent as zero.
         EXPECT_FALSE(events[0].fields.contains("score")) << label;
     },
     AnalyticsReached},
    {"attribution event", [] { AttributionEvents::SendAttributionEvent(AttributionEvents::every10level); },
     [](const std::string& label) {
         const auto& events = Fakes::Attribution().events;
         ASSERT_EQ(events.size(), 1u) << label;
         EXPECT_EQ(events[0].token, Engine::Settings::Text("attribution.events.every10level")) << label;
         EXPECT_FALSE(events[0].revenue.has_value()) << label;
         // The attribution path also logs the answer of the check, once for each event. This count
         // holds only if the log was cleared before the send.
         EXPECT_EQ(CountLines("vpn not detected"), 1) << label;
         EXPECT_EQ(CountLines("vpn detected"), 0) << label;
     },
     AttributionReached},
    {"purchase attribution event with revenue",
     [] { AttributionEvents::SendAttributionEvent(AttributionEvents::iap.Event(4.99, "EUR")); },
     [](const std::string& label) {
         const auto& events = Fakes::Attribution().events;
         ASSERT_EQ(events.size(), 1u) << label;
         EXPECT_EQ(events[0].token, Engine::Settings::Text("attribution.events.iap")) << label;
         // Checked first because the next line dereferences the optional.
         ASSERT_TRUE(events[0].revenue.has_value()) << label;
         EXPECT_DOUBLE_EQ(*events[0].revenue, 4.99) << label;
         EXPECT_EQ(events[0].currency, "EUR") << label;
     },
     AttributionReached},
};

class EventGateTest : public ::testing::Test {
protected:
    // Resets the recorded events and the log but not the faked device, so a VPN state or error set
    // before a loop stays in force for all its senders.
    void Clear() {
        Fakes::Analytics().events.clear();
        Fakes::Attribution().events.clear();
        Engine::Log::ClearCaptured();
    }
    TestSupport::Harness h;
};

// Each sender runs under a VPN first and without one right after. The second half proves that the
// sender works, so the empty result of the first half is due to the gate.
TEST_F(EventGateTest, EveryEventIsDroppedWhileAVpnIsActiveAndSentAsGivenOtherwise) {
    for (const Sender& s : kSenders) {
        Clear();
        Fakes::Device().vpnConnected = true;
        s.send();
        EXPECT_FALSE(s.anythingReached()) << s.name << " reached a service under a VPN";
        // Looks at both services, to catch an event that turned up at the one its sender does not
        // name.
        EXPECT_TRUE(Fakes::Analytics().events.empty() && Fakes::Attribution().events.empty()) << s.name;
        EXPECT_TRUE(h.Logged("vpn detected")) << s.name << ": the drop is not logged";

        // Without this second clear, the "vpn detected" line from the first half would break the
        // attribution check, which expects none.
        Clear();
        Fakes::Device().vpnConnected = false;
        s.send();
        s.expectReached(s.name);
        EXPECT_EQ(h.ErrorCount(), 0) << s.name;
    }
}

TEST_F(EventGateTest, DroppedAttributionEventsLogVpnDetectedAndAreNotSentLater) {
    Fakes::Device().vpnConnected = true;
    AttributionEvents::SendAttributionEvent(AttributionEvents::level5);
    EXPECT_EQ(CountLines("vpn detected"), 1);
    EXPECT_EQ(CountLines("vpn not detected"), 0);

    Fakes::Device().vpnConnected = false;
    // A different event from the dropped one, so the token below tells whether the single event
    // received is the new one or a late level5.
    AttributionEvents::SendAttributionEvent(AttributionEvents::level10);
    ASSERT_EQ(Fakes::Attribution().events.size(), 1u);  // only the later one; nothing was queued
    EXPECT_EQ(Fakes::Attribution().events[0].token, Engine::Settings::Text("attribution.events.level10"));
}

TEST_F(EventGateTest, AFailingBridgeIsLoggedAndCountsAsNoVpn) {
    Fakes::Device().vpnConnected = true;  // not reached: the call fails first
    // With the VPN flag set to true, a false answer can only come from the failure being handled,
    // not from the flag.
    Fakes::Device().vpnError = "the platform class is not loaded";
    EXPECT_FALSE(VPNChecker::ISVPNConnectedCheck());
    EXPECT_TRUE(h.Logged("Error checking VPN status: the platform class is not loaded"));

    for (const Sender& s : kSenders) {
        Clear();
        s.send();
        // Uses the same checks as without a VPN, so a failing bridge must not change the event.
        // For the first attribution sender this includes the "vpn not detected" line.
        s.expectReached(s.name);
        EXPECT_EQ(CountLines("Error checking VPN status: the platform class is not loaded"), 1)
            << s.name << ": each event asks the bridge once";
        // The failed check is itself logged as an error, so one is expected here where the normal
        // case expects none.
        EXPECT_EQ(h.ErrorCount(), 1) << s.name;
    }
}

// The state changes between sends with nothing reset, so an answer remembered from an earlier
// event would show up. "a" and "c" go out while the VPN is off; "b" and level5 fall in between and
// are lost.
TEST_F(EventGateTest, EachEventAsksTheCheckAfresh) {
    auto& device = Fakes::Device();
    auto& analytics = Fakes::Analytics();
    AnalyticsEvents::NewCustomEvent("a");
    device.vpnConnected = true;
    AnalyticsEvents::NewCustomEvent("b");
    AttributionEvents::SendAttributionEvent(AttributionEvents::level5);
    device.vpnConnected = false;
    AnalyticsEvents::NewCustomEvent("c");
    AttributionEvents::SendAttributionEvent(AttributionEvents::level10);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "a");
    EXPECT_EQ(analytics.events[1].name, "c");
    // The attribution side asks afresh too: only level10, sent after the VPN went off, arrives.
    ASSERT_EQ(Fakes::Attribution().events.size(), 1u);
    EXPECT_EQ(Fakes::Attribution().events[0].token, Engine::Settings::Text("attribution.events.level10"));
}

// Ad events are not sent through AnalyticsEvents: the ads facade hands them straight to the
// analytics service's ad-event call, so a VPN does not stop them.
TEST_F(EventGateTest, AdEventsGoStraightToTheServiceUnderAVpn) {
    Fakes::Device().vpnConnected = true;
    // Sent through the gate for contrast: it is dropped, so the single event found below must be
    // the ad event.
    AnalyticsEvents::NewCustomEvent("received_RV");
    Engine::Sdk::Services::analytics().AdEvent(Engine::Sdk::AdEventKind::Reward, "RewardAdDisplayed",
                                               Engine::Settings::Text(Game::SettingKeys::AdsRewardedUnitId));
    const auto& events = Fakes::Analytics().events;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "ad");
    EXPECT_EQ(events[0].name, "RewardAdDisplayed");
}

}  // namespace
