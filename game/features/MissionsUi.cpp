/*
 * Helpers shared by the missions' screens, each of which accepts a missing button, ads facade or
 * scene.
 */
#include "game/features/MissionsUi.h"

#include <utility>

#include "game/core/AnimatedButton.h"
#include "game/core/BaseScene.h"
#include "game/core/PopupTable.h"
#include "game/puzzle/AlertPopup.h"
#include "platform/ui/Image.h"

namespace Missions {

void SetButtonEnabled(Ostrevan::Core::AnimatedButton* button, bool enabled) {
    if (!button) return;
    // MissionHolderHandler::ClaimButton reads this flag before it pays, so it is more than a
    // matter of looks.
    button->interactable = enabled;
    if (auto* face = button->GetComponent<Engine::UI::Image>()) face->SetGreyscale(!enabled);
}

void RequestRewardedVideo(InitAds::RewardedCallback answer) {
    // The callback is answered even without ads, so the caller is not left waiting.
    if (InitAds* ads = InitAds::Instance.get())
        ads->ShowRV(std::move(answer));
    else if (answer)
        answer(false, false);
}

void OpenVideoErrorAlert(Ostrevan::Core::BaseScene* scene) {
    if (!scene) return;
    scene->OpenPopup(PopupTable::AlertPopup, [](Ostrevan::Game::Popups::AlertPopup* alert) {
        if (!alert) return;
        alert->SetTitle("Error");
        alert->SetText("Error loading rewarded video");
    });
}

}  // namespace Missions
