// Starting the analytics and attribution services at launch: the install event once per
// install, the attribution network stored once, the ad rules from their initial values through
// the remote updates, the wait for the analytics service, and the loading scene that starts it
// all once per launch.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/content/Boot.h"
#include "game/core/GameSettings.h"
#include "game/services/AttributionEvents.h"
#include "game/services/SDKInitialization.h"
#include "platform/data/Prefs.h"
#include "platform/data/Settings.h"
#include "platform/engine/Object.h"
#include "platform/sdk/Fakes.h"
#include "support/Harness.h"

using Engine::Prefs;
using Engine::Sdk::Fakes;

namespace {

std::string Token(const char* name) {
    return Engine::Settings::Text(std::string(Game::SettingKeys::AttributionEventsPrefix) + name);
}

Engine::Sdk::AttributionRecord Record(const std::string& network, const std::string& campaign) {
    Engine::Sdk::AttributionRecord record;
    record.network = network;
    record.campaign = campaign;
    return record;
}

int Lines(const std::string& text) {
    int n = 0;
    for (const auto& line : Engine::Log::Captured()) n += line.text == text ? 1 : 0;
    return n;
}

class SdkStartTest : public ::testing::Test {
protected:
    // The loading scene as the app builds it; its first frame starts the services.
    void Launch() {
        ASSERT_TRUE(Game::RegisterGame().ok());
        h.world().LoadSceneNow("LoadingScene");
        h.Step();
    }
    // The component alone, started the way the start-up does.
    SDKInitialization& StartAlone() {
        auto* sdk = Engine::Object::Create("SDKInitialization")->AddComponent<SDKInitialization>();
        SDKInitialization::Initialize();
        return *sdk;
    }
    TestSupport::Harness h;
};

TEST_F(SdkStartTest, TheInstallEventIsSentOnceAcrossLaunches) {
    struct Case {
        const char* name;
        bool attributionAnswers;  // the first launch hears from the attribution service before it ends
    };
    for (const Case c : {Case{"the service answered", true}, Case{"the first launch ended before it answered", false}}) {
        Prefs::DeleteAll();
        Fakes::Attribution().events.clear();
        Launch();
        EXPECT_EQ(Fakes::Attribution().Count(Token("appInstall")), 1u) << c.name;
        EXPECT_EQ(Prefs::GetInt("FirstInstall"), 1) << c.name;
        if (c.attributionAnswers) {
            Fakes::Attribution().ChangeAttribution(Record("Organic", ""));
            h.Step(3);
        }
        h.Restart();
        Launch();
        h.Step(3);
        EXPECT_EQ(Fakes::Attribution().Count(Token("appInstall")), 1u) << c.name;
        EXPECT_EQ(Fakes::Attribution().starts.size(), 2u) << c.name;
        Fakes::Attribution().starts.clear();
        h.Restart();
    }
}

TEST_F(SdkStartTest, TheServicesStartWithTheAttributionSettings) {
    StartAlone();
    EXPECT_EQ(Fakes::Analytics().startCalls, 1);
    ASSERT_EQ(Fakes::Attribution().starts.size(), 1u);
    const auto& config = Fakes::Attribution().starts[0];
    EXPECT_EQ(config.appToken, Engine::Settings::Text(Game::SettingKeys::AttributionAppToken));
    EXPECT_EQ(config.logLevel, Engine::Sdk::AttributionLogLevel::Error);
#ifdef BRAMBIX_DEVELOPER
    EXPECT_EQ(config.environment, Engine::Sdk::AttributionEnvironment::Sandbox);
#else
    EXPECT_EQ(config.environment, Engine::Sdk::AttributionEnvironment::Production);
#endif
    // The app token is a secret: never in the log.
    EXPECT_FALSE(h.Logged(config.appToken));
}

TEST_F(SdkStartTest, TheAttributionNetworkIsStoredOnceAndTheRulesFollowEveryChange) {
    auto& analytics = Fakes::Analytics();
    analytics.remoteValues = {{"interstitial-ad-cooldown-time", R"({"default":60,"Facebook_summer":30,"Google_winter":20})"}};
    StartAlone();

    Fakes::Attribution().ChangeAttribution(Record("Facebook", "summer"));
    EXPECT_EQ(Prefs::GetString("attribution_network"), "Facebook_summer");
    ASSERT_EQ(analytics.Count("Facebook_summer"), 1u);
    EXPECT_EQ(analytics.events.back().kind, "attribute");
    EXPECT_EQ(analytics.events.back().fields.at("value"), "Facebook");
    EXPECT_EQ(SDKInitialization::InterstitialAdCooldownTime, 30);
    EXPECT_EQ(SDKInitialization::RewardAdCooldownTimeOnAccept, 60);  // re-read: the remote default

    // Another network later: the stored key stays, the rules are read again (with new values).
    analytics.remoteValues = {{"interstitial-ad-cooldown-time", R"({"default":60,"Facebook_summer":25,"Google_winter":20})"}};
    const size_t eventsBefore = analytics.events.size();
    Fakes::Attribution().ChangeAttribution(Record("Google", "winter"));
    EXPECT_EQ(Prefs::GetString("attribution_network"), "Facebook_summer");
    EXPECT_EQ(analytics.events.size(), eventsBefore);  // no second user attribute
    EXPECT_EQ(SDKInitialization::InterstitialAdCooldownTime, 25);
}

TEST_F(SdkStartTest, AnEmptyStoredNetworkIsWrittenOnTheNextChange) {
    Prefs::SetString("attribution_network", "");
    StartAlone();
    Fakes::Attribution().ChangeAttribution(Record("Organic", ""));
    EXPECT_EQ(Prefs::GetString("attribution_network"), "Organic_");
    EXPECT_EQ(Fakes::Analytics().Count("Organic_"), 1u);
}

TEST_F(SdkStartTest, TheRulesStartAtTheirInitialValuesAndFollowRemoteUpdatesOnceAnalyticsHasStarted) {
    SDKInitialization::RewardAdCooldownTimeOnAccept = 5;  // as left by an earlier launch in this process
    SDKInitialization::isSpecialPopUp = true;
    auto& analytics = Fakes::Analytics();
    StartAlone();
    EXPECT_EQ(SDKInitialization::InterstitialAdCooldownTime, 60);
    EXPECT_EQ(SDKInitialization::InterstitialAdAfterLevel, 0);
    EXPECT_EQ(SDKInitialization::RewardAdCooldownTimeOnAccept, 120);
    EXPECT_TRUE(SDKInitialization::RewardedAdsAfterAccept);
    EXPECT_FALSE(SDKInitialization::isSpecialPopUp);

    // Not started yet: the routine waits, an update only logs "Config Updated Old".
    h.Step(10);
    EXPECT_EQ(analytics.Count("InstallSource"), 0u);
    EXPECT_FALSE(h.Logged("Install Source"));
    analytics.UpdateRemoteValues({{"special-popup-json", R"({"default":true})"}});
    EXPECT_EQ(Lines("Config Updated Old"), 1);
    EXPECT_EQ(Lines("Config Updated"), 0);
    EXPECT_FALSE(SDKInitialization::isSpecialPopUp);
    EXPECT_EQ(SDKInitialization::RewardAdCooldownTimeOnAccept, 120);

    // Started: the next frame sees it.
    analytics.FinishStarting();
    h.Step();
    const std::string label = Engine::Settings::Text(Game::SettingKeys::AttributionInstallSourceLabel);
    ASSERT_FALSE(label.empty());
    ASSERT_EQ(analytics.Count("InstallSource"), 1u);
    EXPECT_EQ(analytics.events.back().fields.at("value"), label);
    EXPECT_TRUE(h.Logged("Install Source " + label));

    analytics.UpdateRemoteValues({{"special-popup-json", R"({"default":true})"}});
    EXPECT_EQ(Lines("Config Updated"), 1);
    EXPECT_EQ(Lines("Config Updated Old"), 2);
    EXPECT_TRUE(SDKInitialization::isSpecialPopUp);
    EXPECT_EQ(SDKInitialization::RewardAdCooldownTimeOnAccept, 60);
    h.Step(5);
    EXPECT_EQ(analytics.Count("InstallSource"), 1u);  // once per launch
}

TEST_F(SdkStartTest, TheLoadingSceneStartsTheServicesOncePerLaunch) {
    Launch();
    h.Step(2);  // on to the home scene
    ASSERT_NE(h.Find("SDKInitialization"), nullptr) << "the object survives the scene load";
    SDKInitialization* first = SDKInitialization::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Fakes::Analytics().startCalls, 1);

    // The loading scene again: its new copy is the instance, the older one stays, nothing starts twice.
    h.world().LoadSceneNow("LoadingScene");
    h.Step(2);
    EXPECT_NE(SDKInitialization::instance.get(), first);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(Fakes::Analytics().startCalls, 1);
    EXPECT_EQ(Fakes::Attribution().starts.size(), 1u);

    // The next launch starts them again.
    h.Restart();
    Launch();
    EXPECT_EQ(Fakes::Analytics().startCalls, 2);
}

TEST_F(SdkStartTest, DestroyingTheObjectStopsTheRemoteUpdateListeners) {
    SDKInitialization& sdk = StartAlone();
    Fakes::Analytics().FinishStarting();
    h.Step();
    Engine::Destroy(sdk.gameObject());
    h.Step();
    Engine::Log::ClearCaptured();
    Fakes::Analytics().UpdateRemoteValues({{"special-popup-json", R"({"default":true})"}});
    EXPECT_EQ(Lines("Config Updated"), 0);
    EXPECT_EQ(Lines("Config Updated Old"), 0);
    EXPECT_FALSE(SDKInitialization::isSpecialPopUp);
}

// The built game on the local services: the events of a launch are written to events.jsonl in
// the data folder, and the next launch sends no second install event.
int RunBuiltGame(const std::string& args, std::string& output) {
    const std::string command =
        std::string("TZ=UTC SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + BRAMBIX_APP_BINARY + " " + args + " 2>&1";
    std::fflush(nullptr);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> chunk{};
    output.clear();
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

size_t Count(const std::vector<nlohmann::json>& events, const std::string& kind, const std::string& name) {
    size_t n = 0;
    for (const auto& e : events) n += e.value("kind", "") == kind && e.value("name", "") == name ? 1 : 0;
    return n;
}

TEST_F(SdkStartTest, TheBuiltGameWritesItsLaunchEventsToTheLocalServices) {
    const std::filesystem::path data = h.tempDir() / "game-data";
    std::string output;
    ASSERT_EQ(RunBuiltGame("--headless --frames 30 --data-dir " + data.string(), output), 0) << output;
    if (output.find("vpn detected") != std::string::npos) GTEST_SKIP() << "a VPN is active on this machine";
    ASSERT_EQ(RunBuiltGame("--headless --frames 30 --data-dir " + data.string(), output), 0) << output;

    const auto events = ReadEvents(data / "events.jsonl");
    const std::string install = Token("appInstall");
    EXPECT_EQ(Count(events, "attribution.event", install), 1u);
    EXPECT_EQ(Count(events, "attribution.start", "start"), 2u);
    EXPECT_EQ(Count(events, "analytics.start", "start"), 2u);
    EXPECT_EQ(Count(events, "analytics.custom", "InstallSource"), 2u);
    EXPECT_EQ(Count(events, "analytics.userAttribute", "Organic_"), 1u);  // the local service's organic install
    for (const auto& e : events)
        if (e.value("kind", "") == "attribution.start") {
#ifdef BRAMBIX_DEVELOPER
            EXPECT_EQ(e["fields"].value("environment", ""), "Sandbox");
#else
            EXPECT_EQ(e["fields"].value("environment", ""), "Production");
#endif
        }
}

}  // namespace
