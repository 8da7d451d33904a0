#pragma once
// The local stand-in of the ad-mediation service: no network at all. A load succeeds with the
// probability of the fill rate ("ads.localFillRate") after the load delay ("ads.localLoadDelay",
// real time) and otherwise fails with code 204 (no fill). Full-screen ads are placeholder panels
// with a countdown and a close button (through the local dialogs); a rewarded one grants its
// reward only when watched to the end, and reports the reward before it is hidden. Banners and
// MRECs are panels at their positions.
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/Ads.h"
#include "platform/sdk/LocalDialogs.h"
#include "platform/sdk/ServiceLife.h"

namespace Engine::Sdk {

class LocalAds : public Ads {
public:
    static constexpr float kFullScreenSeconds = 5;

    explicit LocalAds(LocalDialogs& dialogs);

    void SetSdkKey(const std::string& sdkKey) override { hasSdkKey_ = !sdkKey.empty(); }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void Initialize(const std::vector<std::string>& adUnitIds) override;
    bool IsInitialized() const override { return initialized_; }

    void CreateBanner(const std::string& unit, AdViewPosition position) override;
    void LoadBanner(const std::string& unit) override { Load(AdFormat::Banner, unit); }
    void ShowBanner(const std::string& unit) override { ShowView(AdFormat::Banner, unit, true); }
    void HideBanner(const std::string& unit) override { ShowView(AdFormat::Banner, unit, false); }
    void DestroyBanner(const std::string& unit) override { DestroyView(AdFormat::Banner, unit); }
    void CreateMrec(const std::string& unit, AdViewPosition position) override;
    void LoadMrec(const std::string& unit) override { Load(AdFormat::Mrec, unit); }
    void ShowMrec(const std::string& unit) override { ShowView(AdFormat::Mrec, unit, true); }
    void HideMrec(const std::string& unit) override { ShowView(AdFormat::Mrec, unit, false); }
    void DestroyMrec(const std::string& unit) override { DestroyView(AdFormat::Mrec, unit); }

    void LoadInterstitial(const std::string& unit) override { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return Ready(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override {
        ShowFullScreen(AdFormat::Interstitial, unit, placement);
    }
    void LoadRewarded(const std::string& unit) override { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedReady(const std::string& unit) const override { return Ready(AdFormat::Rewarded, unit); }
    void ShowRewarded(const std::string& unit, const std::string& placement) override {
        ShowFullScreen(AdFormat::Rewarded, unit, placement);
    }

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        bool showing = false;  // a full-screen ad on screen, or a view shown
        bool isView = false;   // a banner or MREC view was created
        AdViewPosition position = AdViewPosition::BottomCenter;
    };
    using Key = std::pair<AdFormat, std::string>;

    void Load(AdFormat format, const std::string& unit);
    bool Ready(AdFormat format, const std::string& unit) const;
    void ShowFullScreen(AdFormat format, const std::string& unit, const std::string& placement);
    void ShowView(AdFormat format, const std::string& unit, bool show);
    void DestroyView(AdFormat format, const std::string& unit);
    void CreateView(AdFormat format, const std::string& unit, AdViewPosition position);
    AdInfo InfoOf(AdFormat format, const std::string& unit, const std::string& placement = "") const;
    void Later(std::function<void()> work);

    LocalDialogs& dialogs_;
    bool hasSdkKey_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    std::string userId_;
    std::set<std::string> units_;
    std::map<Key, Slot> slots_;
    std::mt19937 random_{20260302u};
    ServiceLife life_;
};

}  // namespace Engine::Sdk
