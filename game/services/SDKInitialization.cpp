/*
 * Resets the five ad rules at launch, starts the analytics and attribution services, and
 * recomputes the rules from remote JSON texts. Initialize does the reset and hands over to the
 * instance that Awake recorded; _initialize starts the services and a routine that waits for
 * analytics. From then on remote updates and attribution changes both end in
 * SetCoolDownForAttributions, where RuleMap parses a text, Pick chooses an entry and Assign writes
 * the static rule. The stored network links the two paths: the attribution callback writes it and
 * the rules read it.
 */
#include "game/services/SDKInitialization.h"

#include <limits>
#include <map>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/core/GameSettings.h"
#include "game/core/PlayerKeys.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AttributionEvents.h"
#include "platform/data/Prefs.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"

using Engine::Log;
using Engine::Prefs;
using Engine::Sdk::Services;

namespace {

// The texts used when the analytics service has no value for a rule.
constexpr const char* kInterstitialCooldownDefault = R"({"default":60})";
constexpr const char* kInterstitialAfterLevelDefault = R"({"default":0})";
constexpr const char* kRewardCooldownDefault = R"({"default":60})";
constexpr const char* kRewardedAfterAcceptDefault = R"({"default":true})";
constexpr const char* kSpecialPopupDefault = R"({"default":false})";

// Accepts whole numbers that fit an int and leaves out untouched otherwise. The unsigned case
// comes first because the library also counts unsigned numbers as integers, and a huge one would
// not survive the read as int64_t. So 60 is taken, while 3000000000 and 60.0 are refused.
bool ReadMember(const nlohmann::json& value, int& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// Takes only a JSON true or false; 1 or "true" in quotes is refused.
bool ReadMember(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

// A rule's remote value as a map from attribution network to value. Text that is not a JSON
// object whose members all have the rule's kind reads as an empty map.
template <class T>
std::map<std::string, T> RuleMap(const char* key, const char* defaultText) {
    const std::string text = Services::analytics().RemoteValue(key, defaultText);
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::map<std::string, T> map;
    bool valid = j.is_object();
    if (valid) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            T value{};
            // One member of the wrong kind rejects the whole text: {"default":60,"x":"90"} gives
            // an empty map, not a map with 60 alone.
            if (!ReadMember(*it, value)) {
                valid = false;
                break;
            }
            map[it.key()] = value;
        }
    }
    if (!valid) {
        Log::Error(std::string("the remote value \"") + key + "\" is not a JSON object of " +
                   (std::is_same_v<T, bool> ? "true or false" : "whole numbers") + " values; its ad rule is left as it is");
        map.clear();
    }
    return map;
}

// The entry for the network, else the "default" one; none when the map has neither.
template <class T>
std::optional<T> Pick(const std::map<std::string, T>& map, const std::string& network, const char* key) {
    // The match is exact: with {"default":60,"NetA_Camp1":90}, a stored "NetA_Camp1" gives 90 and
    // a stored "NetA_Camp2" gives 60.
    if (auto it = map.find(network); it != map.end()) return it->second;
    if (auto it = map.find("default"); it != map.end()) return it->second;
    // An empty map gives no value without a second message, as RuleMap has already logged a
    // rejected text; a plain {} passes silently.
    if (!map.empty())
        Log::Error(std::string("the remote value \"") + key +
                   "\" has neither the player's network nor \"default\"; its ad rule is left as it is");
    return std::nullopt;
}

// No value means the rule keeps what it holds, be it the initial value or one from an earlier
// update.
template <class T>
void Assign(T& rule, const std::optional<T>& value) {
    if (value) rule = *value;
}

}  // namespace

void SDKInitialization::Awake() {
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void SDKInitialization::OnDestroy() {
    // At the end of the game the services may already be gone; asking for one then would start a
    // new local one.
    if (remoteConfigUpdatedToken != 0 && Services::installed())
        Services::analytics().RemoteValuesUpdated.Unsubscribe(remoteConfigUpdatedToken);
    remoteConfigUpdatedToken = 0;
}

void SDKInitialization::Initialize() {
    // A launch starts from the initial rules (they are never stored).
    InterstitialAdCooldownTime = 60;
    InterstitialAdAfterLevel = 0;
    RewardAdCooldownTimeOnAccept = 120;
    RewardedAdsAfterAccept = true;
    isSpecialPopUp = false;

    Engine::Sdk::Analytics& analytics = Services::analytics();
    // The token is static, so a repeated Initialize replaces its listener instead of adding
    // another.
    if (remoteConfigUpdatedToken != 0) analytics.RemoteValuesUpdated.Unsubscribe(remoteConfigUpdatedToken);
    remoteConfigUpdatedToken = analytics.RemoteValuesUpdated.Subscribe([] { AnalyticsRemoteConfigUpdated(); });

    // Awake must have run by now; without an instance the rules are reset and the listener is in
    // place, but no service is started.
    SDKInitialization* self = instance.get();
    if (!self) {
        Log::Error("SDKInitialization: no SDKInitialization object to start the services on");
        return;
    }
    self->_initialize();
}

void SDKInitialization::_initialize() {
    Services::analytics().Start();

    // The attribution service: errors only in its log; the sandbox in a developer build, so that
    // test installs never count as real ones.
    Engine::Sdk::AttributionConfig config;
    config.appToken = Engine::Settings::Text(Game::SettingKeys::AttributionAppToken);
#ifdef BRAMBIX_DEVELOPER
    config.environment = Engine::Sdk::AttributionEnvironment::Sandbox;
#else
    config.environment = Engine::Sdk::AttributionEnvironment::Production;
#endif
    config.logLevel = Engine::Sdk::AttributionLogLevel::Error;
    Engine::Sdk::Attribution& attribution = Services::attribution();
    // Subscribed before Start, so that a change reported while the service starts is not missed.
    attribution.AttributionChanged.Subscribe(
        this, [this](const Engine::Sdk::AttributionRecord& record) { OnAttributionChanged(record); });
    attribution.Start(config);

    // The key is written and saved before the event goes out, so a launch that ends before the
    // attribution service answers never sends the install event twice.
    if (!Prefs::HasKey(firstInstall)) {
        Prefs::SetInt(firstInstall, 1);
        Prefs::Save();
        AttributionEvents::SendAttributionEvent(AttributionEvents::appInstall);
    }

    // Runs as a routine because analytics may still be starting; the launch goes on meanwhile.
    StartCoroutine(
        CheckForAnalyticsInit(Engine::Settings::Text(Game::SettingKeys::AttributionInstallSourceLabel)));
}

Engine::Routine SDKInitialization::CheckForAnalyticsInit(std::string label) {
    while (!Services::analytics().IsStarted()) co_await Engine::Wait::NextFrame();
    // Subscribed only after the wait, so this listener does not see updates raised before
    // analytics has started.
    Services::analytics().RemoteValuesUpdated.Subscribe(this, [] {
        Log::Info("Config Updated");
        SetCoolDownForAttributions();
    });
    Log::Info("Install Source " + label);
    AnalyticsEvents::NewCustomEvent("InstallSource", label);
}

void SDKInitialization::OnAttributionChanged(const Engine::Sdk::AttributionRecord& attribution) {
    // The first attribution wins: "NetA" with "Camp1" is stored as "NetA_Camp1", and later changes
    // leave that text alone but still recompute the rules.
    if (Prefs::GetString(Ostrevan::Game::Common::Keys::attribution_network).empty()) {
        const std::string joined = attribution.network + "_" + attribution.campaign;
        Prefs::SetString(Ostrevan::Game::Common::Keys::attribution_network, joined);
        Services::analytics().SetCustomUserAttribute(joined, attribution.network);
    }
    // Must follow the store above, since the rules are picked by the network read back from the
    // preferences.
    SetCoolDownForAttributions();
}

// Each rule is resolved on its own, so a bad text for one leaves that rule as it is while the
// other four still update.
void SDKInitialization::SetCoolDownForAttributions() {
    const auto interstitialCooldown = RuleMap<int>(kInterstitialCooldownKey, kInterstitialCooldownDefault);
    const auto interstitialAfterLevel = RuleMap<int>(kInterstitialAfterLevelKey, kInterstitialAfterLevelDefault);
    const auto rewardCooldown = RuleMap<int>(kRewardCooldownKey, kRewardCooldownDefault);
    const auto rewardedAfterAccept = RuleMap<bool>(kRewardedAfterAcceptKey, kRewardedAfterAcceptDefault);
    const auto specialPopup = RuleMap<bool>(kSpecialPopupKey, kSpecialPopupDefault);

    const std::string network = Prefs::GetString(Ostrevan::Game::Common::Keys::attribution_network);

    Assign(InterstitialAdCooldownTime, Pick(interstitialCooldown, network, kInterstitialCooldownKey));
    Assign(RewardedAdsAfterAccept, Pick(rewardedAfterAccept, network, kRewardedAfterAcceptKey));
    Assign(InterstitialAdAfterLevel, Pick(interstitialAfterLevel, network, kInterstitialAfterLevelKey));
    Assign(isSpecialPopUp, Pick(specialPopup, network, kSpecialPopupKey));
    Assign(RewardAdCooldownTimeOnAccept, Pick(rewardCooldown, network, kRewardCooldownKey));
}

void SDKInitialization::AnalyticsRemoteConfigUpdated() { Log::Info("Config Updated Old"); }

Engine::Routine SDKInitialization::CheckForAttributionInit() {
    while (!Services::attribution().IsEnabled()) co_await Engine::Wait::NextFrame();
    Services::analytics().Start();
    // Awaited, not started separately, so this routine ends only after the install source has been
    // sent.
    co_await CheckForAnalyticsInit(Services::device().Info().installerName);
}

// Unlike the overload that takes a record, this one neither stores a network nor recomputes the
// rules itself.
void SDKInitialization::OnAttributionChanged(const std::string& location) {
    Log::Info("Attribution Source: " + location);
    Services::analytics().Start();
    StartCoroutine(CheckForAnalyticsInit(location));
}
