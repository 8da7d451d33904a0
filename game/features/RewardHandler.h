#pragma once
// One reward's icon: the picture of its kind and a text ("x5", "x50 Coins").
#include <string>
#include <vector>

#include "game/features/DailyRewardData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class RewardHandler : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> rewardImage;
    // The pictures of the reward kinds, indexed by eRewardType.
    std::vector<Engine::SpritePtr> rewardsSprite;
    Engine::Ref<Engine::UI::Text> reward;
    eRewardType type = eRewardType::NONE;
    // The amount shown.
    int amount = 0;
    // The reward this icon stands for (set for the icons of a reward panel).
    RewardDataWrapper myData;

    // Shows a reward of a kind: its picture (none for a kind without one) and the text.
    void SetUp(eRewardType kind, int shownAmount, const std::string& text);
    void SetText(const std::string& text);
};
