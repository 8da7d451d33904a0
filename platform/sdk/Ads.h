#pragma once
// The ad-mediation service: banners at the bottom centre, medium rectangles (MREC) centred,
// interstitials and rewarded videos, each on an ad unit identifier (16 lower-case hex digits, a
// setting). The service is initialised with the SDK key and the units; ads are loaded, shown,
// hidden and destroyed by unit, and everything that happens comes back through the callbacks of
// each format, always with the unit id, on the main thread.
//
// A rewarded video that is watched to the end reports RewardReceived before Hidden; one closed
// early reports Hidden alone.
#include <string>
#include <vector>

#include "platform/data/EnumNames.h"
#include "platform/engine/Event.h"

namespace Engine::Sdk {

enum class AdFormat { Banner, Mrec, Interstitial, Rewarded };
JSON_ENUM(AdFormat, Banner, Mrec, Interstitial, Rewarded)

enum class AdViewPosition { TopCenter, Centered, BottomCenter };
JSON_ENUM(AdViewPosition, TopCenter, Centered, BottomCenter)

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // of this impression, in US dollars
};

struct AdError {
    int code = 0;  // 204: no fill; -1: not ready or unknown unit; other values from the network
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The callbacks of one ad format. Expanded and Collapsed concern banners and MRECs, RewardReceived
// rewarded videos.
struct AdCallbacks {
    Event<std::string, AdInfo> Loaded;
    Event<std::string, AdError> LoadFailed;
    Event<std::string, AdInfo> Displayed;
    Event<std::string, AdError, AdInfo> DisplayFailed;
    Event<std::string, AdInfo> Clicked;
    Event<std::string, AdInfo> Hidden;
    Event<std::string, AdInfo> RevenuePaid;
    Event<std::string, AdReward, AdInfo> RewardReceived;
    Event<std::string, AdInfo> Expanded;
    Event<std::string, AdInfo> Collapsed;
};

class Ads {
public:
    virtual ~Ads() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the service with the units it will serve; Initialized follows.
    virtual void Initialize(const std::vector<std::string>& adUnitIds) = 0;
    virtual bool IsInitialized() const = 0;

    // Banners and MRECs: a view per unit, created at a position, loaded, shown and hidden.
    virtual void CreateBanner(const std::string& unit, AdViewPosition position) = 0;
    virtual void LoadBanner(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    virtual void CreateMrec(const std::string& unit, AdViewPosition position) = 0;
    virtual void LoadMrec(const std::string& unit) = 0;
    virtual void ShowMrec(const std::string& unit) = 0;
    virtual void HideMrec(const std::string& unit) = 0;
    virtual void DestroyMrec(const std::string& unit) = 0;

    // Full-screen ads: loaded ahead, shown when ready.
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement = "") = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) const = 0;
    virtual void ShowRewarded(const std::string& unit, const std::string& placement = "") = 0;

    Event<> Initialized;
    AdCallbacks banner, mrec, interstitial, rewarded;

    AdCallbacks& CallbacksOf(AdFormat format) {
        switch (format) {
            case AdFormat::Banner: return banner;
            case AdFormat::Mrec: return mrec;
            case AdFormat::Interstitial: return interstitial;
            case AdFormat::Rewarded: return rewarded;
        }
        return banner;
    }
};

}  // namespace Engine::Sdk
