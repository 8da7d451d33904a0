/*
 * Simulates an ad service on the main thread, with state kept in one slot per pair of format and
 * unit. Initialize must have finished before Load accepts a registered unit; a timer and a random
 * draw then decide whether the slot becomes loaded. Full-screen ads use up that loaded state when
 * shown, while banners and MRECs keep it and also need a created view. Outcomes reach the game
 * through the callbacks of the format, posted or fired from the timer.
 */
#include "platform/sdk/LocalAds.h"

#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace Engine::Sdk {

LocalAds::LocalAds(LocalDialogs& dialogs) : dialogs_(dialogs) {}

void LocalAds::Later(std::function<void()> work) { MainThread::Post(life_.Bind(std::move(work))); }

AdInfo LocalAds::InfoOf(AdFormat format, const std::string& unit, const std::string& placement) const {
    AdInfo info;
    info.adUnitId = unit;
    info.format = format;
    info.networkName = "Local";
    info.placement = placement;
    info.revenue = 0;
    return info;
}

void LocalAds::Initialize(const std::vector<std::string>& adUnitIds) {
    // Units are added even when the service is already started, so a later call can register more.
    // Startup itself runs once.
    units_.insert(adUnitIds.begin(), adUnitIds.end());
    if (initialized_ || initializing_) return;
    if (!hasSdkKey_) Log::Error("ads: the service was started without an SDK key");
    initializing_ = true;
    Later([this] {
        initializing_ = false;
        initialized_ = true;
        Initialized.Invoke();
    });
}

void LocalAds::Load(AdFormat format, const std::string& unit) {
    AdCallbacks& callbacks = CallbacksOf(format);
    if (!initialized_ || !units_.count(unit)) {
        AdError error{-1, initialized_ ? "unknown ad unit" : "the ad service has not started"};
        // The failure is posted rather than raised inside Load, so the caller is not re-entered.
        Later([&callbacks, unit, error] { callbacks.LoadFailed.Invoke(unit, error); });
        return;
    }
    Slot& slot = slots_[{format, unit}];
    // A request during a running load is dropped without a callback of its own. A loaded
    // full-screen ad is kept, while a loaded banner or MREC may load again.
    if (slot.loading || (slot.loaded && format != AdFormat::Banner && format != AdFormat::Mrec)) return;
    slot.loading = true;
    const double delay = Settings::Number(SettingKeys::AdsLocalLoadDelay);
    MainThread::After(delay, life_.Bind([this, format, unit, &callbacks] {
        // The slot is looked up again because DestroyView may have erased it during the delay,
        // which would leave a captured reference dangling.
        Slot& s = slots_[{format, unit}];
        s.loading = false;
        const double fillRate = Settings::Number(SettingKeys::AdsLocalFillRate);
        // With a fill rate of 0.8, a draw of 0.5 fills and 0.9 fails; a rate of 0 never fills.
        const bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < fillRate;
        if (!filled) {
            callbacks.LoadFailed.Invoke(unit, AdError{204, "No Fill"});
            return;
        }
        s.loaded = true;
        // A view shown before its load finished gets its panel now.
        if (s.isView && s.showing) dialogs_.ShowAdPanel(unit, format, s.position);
        callbacks.Loaded.Invoke(unit, InfoOf(format, unit));
    }));
}

bool LocalAds::Ready(AdFormat format, const std::string& unit) const {
    auto it = slots_.find({format, unit});
    // An ad reloaded while the previous one is on screen counts as ready only after that one
    // closes.
    return it != slots_.end() && it->second.loaded && !it->second.showing;
}

void LocalAds::ShowFullScreen(AdFormat format, const std::string& unit, const std::string& placement) {
    AdCallbacks& callbacks = CallbacksOf(format);
    AdInfo info = InfoOf(format, unit, placement);
    if (!Ready(format, unit)) {
        Later([&callbacks, unit, info] { callbacks.DisplayFailed.Invoke(unit, AdError{-1, "no ad is ready"}, info); });
        return;
    }
    Slot& slot = slots_[{format, unit}];
    // Each load allows one showing. Both flags change before the dialog opens, so a second call
    // meanwhile ends in DisplayFailed.
    slot.loaded = false;
    slot.showing = true;
    Later([&callbacks, unit, info] {
        callbacks.Displayed.Invoke(unit, info);
        callbacks.RevenuePaid.Invoke(unit, info);
    });
    const bool rewarded = format == AdFormat::Rewarded;
    dialogs_.ShowFullScreenAd(
        FullScreenAd{unit, format, rewarded, kFullScreenSeconds},
        life_.Bind([this, &callbacks, unit, info] { Later([&callbacks, unit, info] { callbacks.Clicked.Invoke(unit, info); }); }),
        life_.Bind<bool>([this, format, unit, info, rewarded, &callbacks](bool watchedToEnd) {
            // Cleared before the callbacks are posted, so a handler of Hidden can already show an
            // ad that was reloaded meanwhile.
            slots_[{format, unit}].showing = false;
            Later([&callbacks, unit, info, rewarded, watchedToEnd] {
                if (rewarded && watchedToEnd) callbacks.RewardReceived.Invoke(unit, AdReward{"Reward", 1}, info);
                callbacks.Hidden.Invoke(unit, info);
            });
        }));
}

void LocalAds::CreateView(AdFormat format, const std::string& unit, AdViewPosition position) {
    // Reuses a slot that Load has already made, so creating and loading may come in either order.
    Slot& slot = slots_[{format, unit}];
    slot.isView = true;
    slot.position = position;
}

void LocalAds::CreateBanner(const std::string& unit, AdViewPosition position) { CreateView(AdFormat::Banner, unit, position); }
void LocalAds::CreateMrec(const std::string& unit, AdViewPosition position) { CreateView(AdFormat::Mrec, unit, position); }

void LocalAds::ShowView(AdFormat format, const std::string& unit, bool show) {
    auto it = slots_.find({format, unit});
    if (it == slots_.end() || !it->second.isView) {
        Log::Error(Log::Join("ads: ", show ? "showing" : "hiding", " an ad view that was never created (", unit, ")"));
        return;
    }
    // The wish is stored even when nothing is loaded yet, and Load acts on it later.
    it->second.showing = show;
    if (show && it->second.loaded)
        dialogs_.ShowAdPanel(unit, format, it->second.position);
    else if (!show)
        dialogs_.HideAdPanel(unit);
}

void LocalAds::DestroyView(AdFormat format, const std::string& unit) {
    auto it = slots_.find({format, unit});
    if (it == slots_.end()) return;
    // The panel must be hidden before the slot goes, since the slot holds the record that it is
    // showing.
    if (it->second.showing) dialogs_.HideAdPanel(unit);
    slots_.erase(it);
}

}  // namespace Engine::Sdk
