#pragma once
// The popup of a won level ("Popups/WinPopup"). It shows the level, the score, the goals and the
// stars won (arriving one by one), counts the win and the stars towards the daily missions, spins
// a prize wheel whose landed piece is the level's coin reward, and offers that reward in the
// reward popup: paid at once, after a rewarded video, or doubled after one, as the remote ad
// rules say (SDKInitialization). Its continue button goes back to the level map through the
// SceneTransition's ShowRV, which shows an interstitial first when this popup says one is due.
//
// The level scene opens it and, in the opened callback, starts the spin (StartSpin), then sets
// the stars, the level, the score and the goals.
//
// Every video asked for the reward is answered by the callback convention of the ads facade:
// (true, true) pays as the rules say; (true, false), a video closed early, pays nothing; and
// (false, false), when no video can be shown at all (or the ads are off), opens the "Error"
// alert and pays the single prize, never the double, so that a win is never left without its
// coins.
#include <string>
#include <vector>

#include "game/features/PickerWheelGame.h"
#include "game/features/WheelPiece.h"
#include "game/puzzle/EndGamePopup.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

class RewardPopup;

namespace Engine::UI {
class Image;
}

namespace Ostrevan::Game::Popups {

class WinPopup : public EndGamePopup {
public:
    using WheelPiece = Ostrevan::PickerWheelUI::WheelPiece;

    // ---- set by the template ----
    Engine::Ref<Engine::Object> UIReward;
    Engine::Ref<Ostrevan::PickerWheelUI::PickerWheelGame> PickerWheelGame;
    Engine::Ref<Engine::ParticleSystem> winParticles;
    // Hidden until the wheel stops.
    Engine::Ref<Engine::Object> PanelButtons;
    Engine::Ref<Engine::UI::Image> star1, star2, star3;
    Engine::Ref<Engine::ParticleSystem> star1Particles, star1WhiteParticles, star2Particles, star2WhiteParticles,
        star3Particles, star3WhiteParticles;
    Engine::SpritePtr disabledStarSprite;
    // The wheel tables of a first win and of a replay; the third is not read.
    std::vector<WheelPiece> wheelPieces_Win_Fist;
    std::vector<WheelPiece> wheelPieces_Win_After;
    std::vector<WheelPiece> wheelPieces_Win_Dark;
    bool showInterstitialAds = false;
    bool showRewardedAds = false;
    Engine::Ref<Engine::Object> rvIcon;
    Engine::Ref<Engine::UI::Text> skipItText;
    Engine::Ref<Engine::UI::Text> coinsText;

    // ---- what the level scene handed over ----
    // The stars the level was won with (0 to 3); -1 until SetStars.
    int stars = -1;
    // The win is the level's first (StartSpin was told it is no replay).
    bool isFirstWin = false;
    // The prize the wheel landed on, in coins.
    int prize = 0;

    // An interstitial is due; writing it shows the video icon exactly when it is true and the
    // player has not bought the removal of ads.
    bool ShowInterstitialAds() const { return showInterstitialAds; }
    void SetShowInterstitialAds(bool value);
    bool ShowRewardedAds() const { return showRewardedAds; }
    void SetShowRewardedAds(bool value) { showRewardedAds = value; }

    void UpdateUI();
    // The star pictures, and the star missions of a level won for the first time.
    void SetStars(int starCount);
    // The wheel's routine: the replay table for a level won before (isPlayed), the first-win
    // table otherwise; 1.2 seconds of real time later the wheel spins.
    Engine::Routine StartSpin(bool isPlayed);

    // The ad rules. An interstitial is due when "next_level" is above the level the interstitials
    // start after and the cooldown since the last one has run out.
    void UpdateRewardedAdsValue(bool show);
    // A video is offered after the reward is accepted when the rewarded cooldown has run out.
    void UpdateRewardedAdsValueAccept(bool show);
    void CheckIfShowInterstitialAd();
    // Pays the prize, after an interstitial when one is due and ads may show.
    void ShowInterstitial(int amount);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The end of the spin: the buttons, then the reward (a video at once on every tenth level while
    // tickets do not stand in for videos, otherwise the reward popup).
    void OnWheelStopped(const WheelPiece* piece);
    // The reward popup's variants: with the MREC (no purchase of ad removal) and without.
    void FillAdsRewardPopup(RewardPopup& reward, bool newLevel);
    void FillNoAdsRewardPopup(RewardPopup& reward);
    // The message (a first win or a replay, with the prize) and the accept button's "Accept".
    void ShowRewardTexts(RewardPopup& reward) const;
    // The reward popup's listeners: its accept, its decline, its close button.
    void AcceptWithAds(RewardPopup& reward);
    void AcceptWithoutAds(RewardPopup& reward);
    void DeclineWithAds(RewardPopup& reward);
    void DeclineWithoutAds(RewardPopup& reward);
    void OnRewardCloseButton(RewardPopup& reward);
    void Listen(RewardPopup& reward, void (WinPopup::*accept)(RewardPopup&), void (WinPopup::*decline)(RewardPopup&));
    // At level 10, before the free Skip'It ticket is given, accepting opens the Skip'It tutorial in
    // place of the reward; true when it did.
    bool OpenSkipItTutorialInstead(RewardPopup& reward);
    // Asks for a video for the reward. Every answer sets the interstitial rule by its success and
    // ends the Skip'It offer's win reward; a watched video runs `watched` (with the popup, null
    // once it is gone). When no video can be shown (the answer (false, false), or the ads are off)
    // the "Error" alert opens and the single prize is paid, once per request.
    void RequestRewardVideo(std::function<void(WinPopup* popup)> watched);
    // Closes the reward popup, with the sound and the coins burst of a reward taken.
    void TakeReward(RewardPopup& reward);
    // The stars arriving one by one once the popup is on screen.
    Engine::Routine ShowStars();
};

}  // namespace Ostrevan::Game::Popups
