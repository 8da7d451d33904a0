#pragma once
// Starts the analytics and attribution services at launch, sends the one-time install event,
// reports the install source, remembers the player's attribution network ("attribution_network":
// network and campaign joined by "_", written once per install) and turns the analytics service's
// remote values into the five ad rules that the win popup and the skip-ticket popup read:
//
//     if (SDKInitialization::RewardedAdsAfterAccept && secondsSinceLastAd >= SDKInitialization::RewardAdCooldownTimeOnAccept) ...
//     if (SDKInitialization::isSpecialPopUp) ...
//
// Each remote value is a JSON object mapping an attribution network to the rule's value, with a
// "default" member for every other network. The rules start at their initial values at every
// launch and change on each remote update (once the analytics service has started) and on each
// attribution change. A map that has neither the player's network nor "default", or that is not
// a JSON object of the rule's kind, leaves the rule as it was.
//
// The component lives on an object of the loading scene and survives scene loads. `instance` is
// the newest copy; an older copy is not destroyed.
#include <string>

#include "game/core/PlayerKeys.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/Attribution.h"

class SDKInitialization : public Engine::Component {
public:
    static inline Engine::Ref<SDKInitialization> instance;

    // The preferences key whose presence marks that the install event was sent.
    std::string firstInstall = Ostrevan::Game::Common::Keys::FirstInstall;

    // The ad rules. Minimum seconds between interstitials.
    static inline int InterstitialAdCooldownTime = 60;
    // Interstitials start only when "next_level" is greater than this.
    static inline int InterstitialAdAfterLevel = 0;
    // Minimum seconds since the last ad before the win popup offers a rewarded video once its
    // reward is accepted (120 until the first remote update; the remote default is 60).
    static inline int RewardAdCooldownTimeOnAccept = 120;
    // Whether the win popup offers a rewarded video after the reward is accepted.
    static inline bool RewardedAdsAfterAccept = true;
    // The special layout and texts of the win popup and the skip-ticket popup.
    static inline bool isSpecialPopUp = false;

    // The remote keys of the rules and the texts used when the service has no value.
    static constexpr const char* kInterstitialCooldownKey = "interstitial-ad-cooldown-time";
    static constexpr const char* kInterstitialAfterLevelKey = "interstitial-ad-after-level-json";
    static constexpr const char* kRewardCooldownKey = "reward-ad-cooldown-time";
    static constexpr const char* kRewardedAfterAcceptKey = "rewarded-ads-after-accept-json";
    static constexpr const char* kSpecialPopupKey = "special-popup-json";

    // Called once per launch by the start-up: listens to the analytics service's remote updates
    // (AnalyticsRemoteConfigUpdated) and runs _initialize on `instance`. The ad rules start from
    // their initial values.
    static void Initialize();
    // Starts both services, sends the install event on the first launch after installation and
    // starts CheckForAnalyticsInit with the install-source label.
    void _initialize();
    // Waits frame by frame until the analytics service has started; then the rules follow its
    // remote updates ("Config Updated"), the install source is logged and "InstallSource" sent.
    Engine::Routine CheckForAnalyticsInit(std::string label);
    // The attribution service's attribution-changed callback.
    void OnAttributionChanged(const Engine::Sdk::AttributionRecord& attribution);
    // Reads the five remote values and sets the rules for the stored attribution network.
    static void SetCoolDownForAttributions();
    // The remote-update listener of Initialize; it only logs "Config Updated Old".
    static void AnalyticsRemoteConfigUpdated();

    // Never called by the game. Waits until the attribution service is enabled, starts the
    // analytics service again and runs CheckForAnalyticsInit with where the app was installed
    // from (the device's installer name) as the label.
    Engine::Routine CheckForAttributionInit();
    // Never called by the game. Logs the location, starts the analytics service again and runs
    // CheckForAnalyticsInit with it.
    void OnAttributionChanged(const std::string& location);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::ListenerToken remoteConfigUpdatedToken = 0;
};
