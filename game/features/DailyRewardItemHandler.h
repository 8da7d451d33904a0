#pragma once
// One day's tile of the daily reward's calendar: "Day 03", the day's reward icons, and its look
// by state: a later day locked, the claimable day lit with its claim button, a claimed day
// ticked, the forgiven missed day with a claim button that plays a rewarded video. The seventh
// tile (`forDay7`) can be claimed only once the six others are.
#include <vector>

#include "game/features/DailyRewardData.h"
#include "game/features/DailyRewardManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class DailyRewardPopUp;
class RewardHandler;

class DailyRewardItemHandler : public Engine::Component {
public:
    // The template of one reward icon, made under `rewardContainer`.
    Engine::Template myRewards;
    Engine::Ref<Engine::Object> rewardContainer;
    Engine::Ref<Engine::UI::Text> daylabel;
    Engine::Ref<Engine::Object> highlight;
    int day = 0;  // 1 to 7
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    PerDayRewardsWrapper rewards;
    Engine::Ref<DailyRewardPopUp> myPopUp;
    // The tile's background: a plain day, or the day to claim now (days 1 to 6).
    Engine::Ref<Engine::UI::Image> BGImage;
    Engine::SpritePtr notCurrentDate;
    Engine::SpritePtr CurrentDate;
    Engine::Ref<Engine::Object> Claimed, Collected, ClaimBtn, lockedImage;
    Engine::Ref<Engine::Object> adIcon, GreyButton;  // optional
    bool forDay7 = false;
    std::vector<Engine::Ref<RewardHandler>> myRewardsItem;

    // Sets the tile up as day index + 1 with the day's rewards.
    void SetUp(const PerDayRewardsWrapper& entry, int index, DailyRewardPopUp* popup);
    // Shows the tile as its state says.
    void Refresh();
    // The claim button: the missed day for a rewarded video, any other day at once.
    void Claim();
    // Shows the icons' amounts doubled or not.
    void UpdateValue(bool doubled);
};
