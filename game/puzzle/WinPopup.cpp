#include "game/puzzle/WinPopup.h"

#include <memory>
#include <utility>

#include "game/core/CoinsSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/PopupParts.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyMissionManager.h"
#include "game/features/RewardPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "game/features/SkipItTutorial.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/GameScene.h"
#include "game/services/ADShowGame.h"
#include "game/services/AttributionEvents.h"
#include "game/services/InitAds.h"
#include "game/services/SDKInitialization.h"
#include "platform/data/DateTime.h"
#include "platform/data/Format.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Core::Parts::SetActive;
using Ostrevan::Core::Parts::SetText;
using Ostrevan::Game::Common::CoinsSystem;
using Ostrevan::Game::Common::SelectedLevel;
using Ostrevan::Game::Common::Wallet;
using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::GameScene;

// The spin starts this long (real time) after the popup opened.
constexpr float kSpinDelay = 1.2f;
// Skip'It tickets start at level 10; its reward is the tutorial's, and every tenth level's reward
// is a video while tickets do not stand in for videos.
constexpr int kSkipItLevel = 10;
constexpr const char* kSkipItRewardKey = "skip_it_reward";
// The stars arrive one after the other once the popup has opened.
constexpr float kFirstStarDelay = 0.3f;
constexpr float kStarInterval = 0.3f;
constexpr float kStarPopTime = 0.35f;

int NextLevel() { return Prefs::GetInt(Keys::next_level); }
bool NoAds() { return Prefs::GetInt(Keys::IAP_NoAds) != 0; }
// Level 10 is reached and the tutorial's free ticket has not been given yet.
bool SkipItTutorialDue() { return NextLevel() == kSkipItLevel && Prefs::GetInt(kSkipItRewardKey) == 0; }

void Pay(int coins) {
    if (CoinsSystem* wallet = Wallet()) wallet->BuyCoins(coins);
}

void PlaySound(const char* name) {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->PlaySound(name, false);
}

void Report(eMissionType type, int stars = 0) {
    if (DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get())
        missions->CheckMissionProgress(type, eBlockType::NONE, stars);
}

double SecondsSince(const Engine::DateTime& moment) { return (Engine::DateTime::Now() - moment).TotalSeconds(); }

void DisableStar(const Engine::Ref<Engine::UI::Image>& star, const Engine::Ref<Engine::ParticleSystem>& particles,
                 const Engine::Ref<Engine::ParticleSystem>& whiteParticles, const Engine::SpritePtr& disabled) {
    if (Engine::UI::Image* image = star.get()) image->SetSprite(disabled);
    SetActive(particles, false);
    SetActive(whiteParticles, false);
}

}  // namespace

void WinPopup::Awake() {
    Popup::Awake();
    // Every win counts, replays too.
    Report(eMissionType::LEVEL);
}

void WinPopup::Start() {
    Popup::Start();
    UpdateUI();
    if (CoinsSystem* wallet = Wallet()) wallet->OnAnyCurrencyPurchased.Subscribe(this, [this] { UpdateUI(); });
    StartCoroutine(ShowStars());
}

void WinPopup::OnDestroy() {
    if (CoinsSystem* wallet = Wallet()) wallet->OnAnyCurrencyPurchased.UnsubscribeOwner(this);
}

void WinPopup::UpdateUI() {
    const CoinsSystem* wallet = Wallet();
    if (!wallet) return;
    SetText(skipItText, Engine::Format("{0}", wallet->GetSkipIt()));
    SetText(coinsText, Engine::Format("{0}", wallet->GetCoins()));
}

void WinPopup::SetShowInterstitialAds(bool value) {
    showInterstitialAds = value;
    SetActive(rvIcon, value && !NoAds());
}

void WinPopup::SetStars(int starCount) {
    stars = starCount;
    // 1: the stars not won show the disabled picture, without their effects.
    if (starCount < 3) DisableStar(star3, star3Particles, star3WhiteParticles, disabledStarSprite);
    if (starCount < 2) DisableStar(star2, star2Particles, star2WhiteParticles, disabledStarSprite);
    if (starCount < 1) DisableStar(star1, star1Particles, star1WhiteParticles, disabledStarSprite);

    // 2: the star missions, for a level won for the first time (it unlocked the next one).
    if (!isFirstWin || SelectedLevel() < NextLevel() - 1) return;
    switch (starCount) {
        case 3:
            Report(eMissionType::TOTAL_STAR, 3);
            Report(eMissionType::ONE_STAR);
            Report(eMissionType::THREE_STAR);
            Report(eMissionType::TWO_STAR);
            break;
        case 2:
            Report(eMissionType::TOTAL_STAR, 2);
            Report(eMissionType::ONE_STAR);
            Report(eMissionType::TWO_STAR);
            break;
        case 1:
            Report(eMissionType::TOTAL_STAR, 1);
            Report(eMissionType::ONE_STAR);
            break;
        default:
            break;
    }
}

Engine::Routine WinPopup::ShowStars() {
    const Engine::Ref<Engine::UI::Image> pictures[] = {star1, star2, star3};
    const Engine::Ref<Engine::ParticleSystem> effects[][2] = {{star1Particles, star1WhiteParticles},
                                                              {star2Particles, star2WhiteParticles},
                                                              {star3Particles, star3WhiteParticles}};
    for (const auto& picture : pictures)
        if (Engine::UI::Image* image = picture.get()) image->transform().SetLocalScale({0, 0, 1});
    co_await Engine::Wait::RealSeconds(kFirstStarDelay);
    PlaySound("Win");
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await Engine::Wait::RealSeconds(kStarInterval);
        if (Engine::UI::Image* image = pictures[i].get())
            Engine::Tweens::Scale(image->transform(), 1.0f, kStarPopTime).SetEase(Engine::Ease::OutBack).SetRealTime();
        if (i < stars) {
            PlaySound("ReachedGoal");
            for (const auto& effect : effects[i])
                if (Engine::ParticleSystem* particles = effect.get(); particles && particles->gameObject()->activeSelf())
                    particles->Play();
        }
    }
}

Engine::Routine WinPopup::StartSpin(bool isPlayed) {
    isFirstWin = !isPlayed;
    // 1: the replay table or the first-win table, before the wheel sets itself up.
    if (auto* wheel = PickerWheelGame.get()) wheel->wheelPieces = isPlayed ? wheelPieces_Win_After : wheelPieces_Win_Fist;
    // 2.
    co_await Engine::Wait::RealSeconds(kSpinDelay);
    // 3: the landed piece is the prize.
    auto* wheel = PickerWheelGame.get();
    if (!wheel) {
        OnWheelStopped(nullptr);
        co_return;
    }
    Engine::Ref<WinPopup> self = this;
    wheel->OnSpinStart([] {});
    wheel->OnSpinEnd([self](const WheelPiece* piece) {
        if (WinPopup* popup = self.get()) popup->OnWheelStopped(piece);
    });
    wheel->Spin();
}

void WinPopup::OnWheelStopped(const WheelPiece* piece) {
    prize = piece ? piece->Amount : 0;
    // 1.
    SetActive(PanelButtons, true);
    // Whether this win is the level's first completion, for the reward's attribution event; the
    // level scene's flag is spent here whichever way the reward goes.
    auto* scene = dynamic_cast<GameScene*>(parentScene.get());
    if (!scene) scene = GameScene::instance.get();
    const bool newLevel = scene && scene->isNewLevelPlayedForRewards;
    if (scene) scene->isNewLevelPlayedForRewards = false;
    // A wheel with nothing on it gives nothing to offer.
    if (!piece) return;

    // 2: every tenth level while tickets do not stand in for videos: the reward after a video.
    if (SelectedLevel() % kSkipItLevel == 0 && !SkipItToggleHandler::IsSkipItToggleEnabled()) {
        SkipItToggleHandler::IsRewardGivenOnWin = true;
        SkipItToggleHandler::RewardedOnResultScreen = prize;
        const int coins = prize;
        RequestRewardVideo([coins](WinPopup*) { Pay(coins); });
        return;
    }

    // 3: the reward popup over the level: the variant with the MREC, or, once the removal of ads
    // was bought, the one without (not darkened).
    Ostrevan::Core::BaseScene* host = parentScene.get();
    if (!host) return;
    Engine::Ref<WinPopup> self = this;
    if (!NoAds()) {
        host->OpenPopup(
            PopupTable::RewardPopup_MREC,
            [self, newLevel](RewardPopup* reward) {
                if (WinPopup* popup = self.get(); popup && reward) popup->FillAdsRewardPopup(*reward, newLevel);
            },
            true);
    } else {
        host->OpenPopup(
            PopupTable::RewardPopup,
            [self](RewardPopup* reward) {
                if (WinPopup* popup = self.get(); popup && reward) popup->FillNoAdsRewardPopup(*reward);
            },
            false);
    }
}

void WinPopup::FillAdsRewardPopup(RewardPopup& reward, bool newLevel) {
    // 1.
    reward.IsMRECOptionEnabled = true;
    // 2: the special layout, or the rewarded cooldown of the simple one.
    if (SDKInitialization::isSpecialPopUp) {
        SetActive(reward.SimpleButtons, false);
        SetActive(reward.SpecialButtons, true);
        SetText(reward.singleCoins, Engine::Format("Get {0} Coins", prize));
        UpdateRewardedAdsValue(true);
        SetActive(reward.shortAdText, showInterstitialAds);
    } else {
        UpdateRewardedAdsValueAccept(true);
    }
    // 3: the marks of a video after accepting, when none follows.
    const bool noVideo =
        !SDKInitialization::RewardedAdsAfterAccept || (!SDKInitialization::isSpecialPopUp && !showRewardedAds);
    SetActive(reward.acceptRvIcon, !noVideo);
    SetActive(reward.RvIcon, !noVideo);
    SetActive(reward.longAdText, !noVideo);
    // 4.
    if (newLevel) AttributionEvents::SendAttributionEvent(AttributionEvents::dailyreward);
    // 5.
    const bool offerNoThanks = Prefs::GetInt(kSkipItRewardKey) != 0 || NextLevel() != kSkipItLevel;
    SetActive(reward.NoThanksBtn, offerNoThanks);
    SetActive(reward.NoThanksBtnSpecial, offerNoThanks);
    SetActive(reward.closeBtn, NextLevel() == kSkipItLevel);
    // 6.
    ShowRewardTexts(reward);
    SetText(reward.doubleCoins, Engine::Format("Get {0} Coins", prize * 2));
    // 7.
    Listen(reward, &WinPopup::AcceptWithAds, &WinPopup::DeclineWithAds);
}

void WinPopup::FillNoAdsRewardPopup(RewardPopup& reward) {
    reward.IsMRECOptionEnabled = false;
    SetActive(reward.NoThanksBtn, Prefs::GetInt(kSkipItRewardKey) != 0 || NextLevel() != kSkipItLevel);
    UpdateRewardedAdsValueAccept(true);
    SetActive(reward.RvIcon, showRewardedAds);
    SetActive(reward.closeBtn, NextLevel() == kSkipItLevel);
    ShowRewardTexts(reward);
    Listen(reward, &WinPopup::AcceptWithoutAds, &WinPopup::DeclineWithoutAds);
}

void WinPopup::ShowRewardTexts(RewardPopup& reward) const {
    reward.SetText(isFirstWin ? Engine::Format("Congratulations, your reward for completing a level is {0} Coins", prize)
                              : Engine::Format("Congratulations, your reward for replaying a level is {0} Coins", prize));
    SetText(reward.OkButton, "Accept");
}

void WinPopup::Listen(RewardPopup& reward, void (WinPopup::*accept)(RewardPopup&),
                      void (WinPopup::*decline)(RewardPopup&)) {
    Engine::Ref<WinPopup> self = this;
    Engine::Ref<RewardPopup> offer = &reward;
    auto call = [self, offer](void (WinPopup::*handler)(RewardPopup&)) {
        WinPopup* popup = self.get();
        RewardPopup* r = offer.get();
        if (popup && r) (popup->*handler)(*r);
    };
    reward.Accept.Subscribe(this, [call, accept] { call(accept); });
    reward.NoThanks.Subscribe(this, [call, decline] { call(decline); });
    if (auto* close = reward.closeBtn.get())
        close->onClick().Subscribe(this, [call] { call(&WinPopup::OnRewardCloseButton); });
}

bool WinPopup::OpenSkipItTutorialInstead(RewardPopup& reward) {
    if (!SkipItTutorialDue()) return false;
    // A double the player has already watched for is paid all the same.
    if (reward.doubleReward) Pay(prize * 2);
    SkipItToggleHandler::RewardedOnResultScreen = prize;
    // The reward popup leaves the stacks first, so that the tutorial opens on top.
    reward.Close();
    if (Ostrevan::Core::BaseScene* host = parentScene.get()) host->OpenPopup(PopupTable::SkipItTutorial, nullptr, true);
    UpdateRewardedAdsValue(false);
    return true;
}

void WinPopup::TakeReward(RewardPopup& reward) {
    PlaySound("CoinsPopButton");
    if (Engine::ParticleSystem* particles = winParticles.get()) particles->Play();
    reward.Close();
}

void WinPopup::AcceptWithAds(RewardPopup& reward) {
    // 1.
    if (OpenSkipItTutorialInstead(reward)) return;
    const int coins = prize;
    if (!SDKInitialization::RewardedAdsAfterAccept) {
        // 3-4: paid at once (doubled in the special layout, or for a watched double).
        Pay(reward.doubleReward || SDKInitialization::isSpecialPopUp ? coins * 2 : coins);
        CheckIfShowInterstitialAd();
        reward.Close();
        return;
    }
    // 2.
    SkipItToggleHandler::IsRewardGivenOnWin = true;
    SkipItToggleHandler::RewardedOnResultScreen = coins;
    if (reward.doubleReward) {
        Pay(coins * 2);
        SkipItToggleHandler::IsRewardGivenOnWin = false;
    } else if (SDKInitialization::isSpecialPopUp || showRewardedAds) {
        // The reward popup goes first, so that what the video request opens (the Skip'It offer,
        // the error alert) opens on top of the stacks.
        UpdateRewardedAdsValue(false);
        TakeReward(reward);
        RequestRewardVideo([coins](WinPopup* popup) {
            VarnockManager* manager = VarnockManager::instance.get();
            if (SDKInitialization::isSpecialPopUp) {
                Pay(coins * 2);
            } else {
                Pay(coins);
                if (manager) manager->previousDateTimeRewarded = Engine::DateTime::Now();
                if (popup) popup->UpdateRewardedAdsValueAccept(false);
            }
            if (manager) manager->previousDateTime = Engine::DateTime::Now();
        });
        return;
    } else {
        Pay(coins);
        SkipItToggleHandler::IsRewardGivenOnWin = false;
        UpdateRewardedAdsValue(true);
    }
    TakeReward(reward);
}

void WinPopup::AcceptWithoutAds(RewardPopup& reward) {
    if (OpenSkipItTutorialInstead(reward)) return;
    const int coins = prize;
    SkipItToggleHandler::IsRewardGivenOnWin = true;
    SkipItToggleHandler::RewardedOnResultScreen = coins;
    UpdateRewardedAdsValue(false);
    if (reward.doubleReward) {
        Pay(coins * 2);
        SkipItToggleHandler::IsRewardGivenOnWin = false;
        TakeReward(reward);
        return;
    }
    // A video whatever the rewarded cooldown says; the reward popup goes first (see above).
    TakeReward(reward);
    RequestRewardVideo([coins](WinPopup* popup) {
        Pay(coins);
        if (popup) popup->UpdateRewardedAdsValueAccept(false);
    });
}

void WinPopup::DeclineWithAds(RewardPopup& reward) {
    reward.Close();
    UpdateRewardedAdsValue(true);
    // Declining pays only in the special layout, where it is the single prize's button.
    if (SDKInitialization::isSpecialPopUp) ShowInterstitial(prize);
}

void WinPopup::DeclineWithoutAds(RewardPopup& reward) {
    reward.Close();
    UpdateRewardedAdsValue(true);
}

void WinPopup::OnRewardCloseButton(RewardPopup& reward) {
    if (SkipItTutorialDue()) {
        if (CoinsSystem* wallet = Wallet()) wallet->BuySkipIt(1);
        Prefs::SetInt(kSkipItRewardKey, 1);
    }
    reward.Close();
    UpdateRewardedAdsValue(true);
}

void WinPopup::RequestRewardVideo(std::function<void(WinPopup* popup)> watched) {
    const int single = prize;
    Engine::Ref<WinPopup> self = this;
    Engine::Ref<Ostrevan::Core::BaseScene> scene = parentScene;
    auto fallbackPaid = std::make_shared<bool>(false);
    auto answer = [watched = std::move(watched), self, single, scene, fallbackPaid](bool success, bool reward) {
        WinPopup* popup = self.get();
        if (popup) popup->UpdateRewardedAdsValue(!success);
        if (success && reward && watched) watched(popup);
        SkipItToggleHandler::IsRewardGivenOnWin = false;
        // No video could be shown: the player is told, and the win still pays its single prize.
        if (!success && !reward && !*fallbackPaid) {
            *fallbackPaid = true;
            OpenRewardedVideoError(scene.get());
            Pay(single);
        }
    };
    const InitAds* ads = InitAds::Instance.get();
    if (!ads || !ads->AdsActivate) {
        // With the ads off no video is asked for, and none could be shown.
        answer(false, false);
        return;
    }
    ADShowGame::Show_RewardedAd(answer);
}

void WinPopup::UpdateRewardedAdsValue(bool show) {
    VarnockManager* manager = VarnockManager::instance.get();
    const bool due = NextLevel() > SDKInitialization::InterstitialAdAfterLevel && manager &&
                     SecondsSince(manager->previousDateTime) > SDKInitialization::InterstitialAdCooldownTime;
    SetShowInterstitialAds(due && show);
}

void WinPopup::UpdateRewardedAdsValueAccept(bool show) {
    VarnockManager* manager = VarnockManager::instance.get();
    showRewardedAds = show && manager &&
                      SecondsSince(manager->previousDateTimeRewarded) > SDKInitialization::RewardAdCooldownTimeOnAccept;
}

void WinPopup::CheckIfShowInterstitialAd() {
    VarnockManager* manager = VarnockManager::instance.get();
    UpdateRewardedAdsValue(manager &&
                           SecondsSince(manager->previousDateTime) > SDKInitialization::InterstitialAdCooldownTime);
}

void WinPopup::ShowInterstitial(int amount) {
    InitAds* ads = InitAds::Instance.get();
    if (showInterstitialAds && ads && ads->AdsActivate && !NoAds()) {
        ads->ShowInterstitial();
        Pay(amount);
        UpdateRewardedAdsValue(false);
    } else {
        Pay(amount);
    }
}

}  // namespace Ostrevan::Game::Popups
