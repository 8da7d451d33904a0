#include "game/puzzle/EndGamePopup.h"

#include <string>
#include <vector>

#include "game/core/CountDownMeterManager.h"
#include "game/core/PlayerKeys.h"
#include "game/puzzle/GameScene.h"
#include "game/services/BuyLivesPopup.h"
#include "game/puzzle/GoalUi.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

using Ostrevan::Game::Scenes::GameScene;
using Ostrevan::Game::UI::GoalUiElement;

namespace {
constexpr float kGoalCopySize = 100;
}

void EndGamePopup::SetLevel(int level) {
    if (Engine::UI::Text* text = levelText.get()) text->SetText("Level " + std::to_string(level));
}

void EndGamePopup::SetScore(int score) {
    if (Engine::UI::Text* text = scoreText.get()) text->SetText(std::to_string(score));
}

void EndGamePopup::SetGoals(Engine::Object* group) {
    Engine::Object* target = goalGroup.get();
    if (!group || !target) return;
    // The markers are built from the template the level display's own came from.
    auto* scene = dynamic_cast<GameScene*>(parentScene.get());
    if (!scene) scene = GameScene::instance.get();
    if (!scene || !scene->goalTemplate) return;
    const std::vector<Engine::Object*> markers(group->children());
    for (Engine::Object* marker : markers) {
        const GoalUiElement* source = marker->GetComponent<GoalUiElement>();
        if (!source) continue;
        Engine::Object* copy = Engine::Instantiate(scene->goalTemplate, target);
        GoalUiElement* element = copy ? copy->GetComponent<GoalUiElement>() : nullptr;
        if (!element) continue;
        if (source->currentGoal) element->Fill(source->currentGoal);
        element->SetCompletedTick(source->isCompleted);
        if (auto* rect = Engine::UI::RectTransform::Of(copy)) rect->SetSizeDelta({kGoalCopySize, kGoalCopySize});
    }
}

void EndGamePopup::OnReplayButtonPressed() {
    auto* scene = dynamic_cast<GameScene*>(parentScene.get());
    if (!scene) return;
    const CountDownMeterManager* timers = CountDownMeterManager::instance.get();
    const bool unlimited = timers && timers->infiniteLivesActive;
    if (Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::Data_Lives) > 0 || unlimited) {
        // The popup leaves the stacks before the level builds again, so that what the level opens
        // as it starts (its goals) opens on top and is not taken off by this popup's closing.
        Close();
        scene->RestartGame();
    } else {
        scene->OpenPopup(PopupTable::BuyLivesPopup, nullptr, true);
    }
}

}  // namespace Ostrevan::Game::Popups
