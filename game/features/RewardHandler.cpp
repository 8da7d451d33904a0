/*
 * Fills one reward icon: the kind selects a picture by index, and the text is written apart from
 * it, so either widget may be absent.
 */
#include "game/features/RewardHandler.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void RewardHandler::SetUp(eRewardType kind, int shownAmount, const std::string& text) {
    type = kind;
    amount = shownAmount;
    const int index = static_cast<int>(kind);
    if (Engine::UI::Image* image = rewardImage.get()) {
        // NONE is -1, so it fails the range test and the picture is hidden, as it is for an empty
        // slot.
        const bool known = index >= 0 && index < static_cast<int>(rewardsSprite.size()) && rewardsSprite[index];
        if (known) image->SetSprite(rewardsSprite[index]);
        image->gameObject()->SetActive(known);
    }
    SetText(text);
}

void RewardHandler::SetText(const std::string& text) {
    if (Engine::UI::Text* label = reward.get()) label->SetText(text);
}
