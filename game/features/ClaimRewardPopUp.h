#pragma once
// Pays a claimed daily mission ("Popups/ClaimReward"): the reward's picture and "YOUT GET" text,
// a button that takes the reward, and, when the claimed mission is one of today's, a button that
// doubles it for a rewarded video. The missions' rows open it over their popup's scene with
// Init(reward, COINS). It pays once: a second tap while it closes pays nothing more.
#include <string>
#include <vector>

#include "game/core/Popup.h"
#include "game/features/eRewardType.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class ClaimRewardPopUp : public Ostrevan::Core::Popup {
public:
    eRewardType type = eRewardType::NONE;
    Engine::Ref<Engine::UI::Image> rewardImage;
    // The reward's pictures, indexed by eRewardType (COINS first).
    std::vector<Engine::SpritePtr> allRewards;
    Engine::Ref<Engine::UI::Text> info;
    int rewardAmount = 0;
    // The double-for-a-video button.
    Engine::Ref<Engine::Object> twoXReward;

    // Shows the reward; the double only when the missions' loaded day is today (the device's day
    // of the month).
    void Init(int reward, eRewardType rewardType);
    // Takes the reward (coins are paid) and closes.
    void TapToContinue();
    // Asks for a rewarded video; a watched one pays twice the reward.
    void OnRVButtonPressed();
    // Pays twice the reward and closes.
    void GiveRVReward();

    // The popup's text for a reward.
    static std::string ClaimText(eRewardType rewardType, int amount);

private:
    bool paid_ = false;
};
