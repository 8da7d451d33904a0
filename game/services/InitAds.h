#pragma once
// The ads facade: the game's one gateway to the ad-mediation service (banner, medium rectangle,
// interstitials, rewarded videos). For now it holds the single instance, the master switch that
// the interstitial callers read, an interstitial that shows nothing yet, a rewarded video that
// can never be shown yet, and the bottom banner's show and hide, which have no banner to act on yet.
//
// One instance lives across scene loads; a copy made while it exists destroys itself.
#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

class InitAds : public Engine::Component {
public:
    // The answer to a rewarded-video request: (success, reward). (false, false): nothing could be
    // shown; (true, true): the reward is earned; (true, false): the video was closed early.
    using RewardedCallback = std::function<void(bool success, bool reward)>;

    static inline Engine::Ref<InitAds> Instance;

    // The master switch of interstitials and the level-end rewarded videos, set on the object.
    bool AdsActivate = false;

    // Tells the reward popup to show (true) or hide (false) its loading text in the MREC's place.
    static inline Engine::Event<bool> ShowHideMRECLoadingText;
    // The MREC view was destroyed; an MREC ad is loaded.
    static inline bool isMRECDestroyed = false;
    static inline bool isMRECLoaded = false;

    // Shows an interstitial. The callers decide whether one is due.
    void ShowInterstitial();
    // Prepares the medium rectangle when a level starts. There is no ad service behind the facade
    // yet, so there is nothing to prepare.
    void LoadMRECAdAtLevelStart();
    // Asks for a rewarded video. With no ad service behind the facade yet no video is ever ready,
    // so the answer is (false, false) at once.
    virtual void ShowRV(RewardedCallback callback);

    // The bottom banner, hidden while a popup that covers it is open.
    static void ShowBanner();
    static void HideBanner();
    // The medium rectangle: shown (ShowMrecAd is ShowHideMRECAd(true)), hidden, destroyed. With no
    // ad service yet there is no view; showing and hiding only tell the reward popup whether the
    // slot waits for an ad.
    static void ShowMrecAd();
    static void ShowHideMRECAd(bool show);
    static void DestroyMRECAd();

protected:
    void Awake() override;
};
