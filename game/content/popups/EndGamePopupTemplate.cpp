// The stand-ins of the win and lose popups (both EndGamePopups) until their screens are built:
// the stand-in panel with what the level scene writes into a level-end popup (the level, the
// score and the goals) and the two ways out of the level: "Replay" starts the level again, "Map"
// fades to the level map through the SceneTransition on the popup's object.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/core/SceneTransition.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/WinPopup.h"

namespace Game {
namespace {

using Ostrevan::Game::Popups::EndGamePopup;

constexpr float kWidth = 900;  // the stand-in panel's

void AddLevelEndButtons(EndGamePopup& popup) {
    Engine::Object* root = popup.gameObject();
    auto* transition = root->AddComponent<Ostrevan::Core::SceneTransition>();
    transition->scene = "LevelScene";
    Engine::Object* panel = root->Find("Panel");
    popup.levelText = Widgets::Label("LevelText", panel, "", 52, Kit::kInk, {0.5f, 1}, {0, -210}, {kWidth - 200, 70},
                                     Kit::FontStyle::Bold, false);
    popup.scoreText = Widgets::Label("ScoreText", panel, "", 60, Kit::kInk, {0.5f, 1}, {0, -290}, {kWidth - 200, 80},
                                     Kit::FontStyle::Bold, false);
    Engine::Object* goals = Kit::Rect("Goals", panel, {0, 20}, {640, 110})->gameObject();
    auto* row = goals->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->SetSpacing(20);
    row->SetChildAlignment(Kit::TextAnchor::MiddleCenter);
    popup.goalGroup = goals;

    Engine::Ref<EndGamePopup> owner = &popup;
    Kit::AnimatedButton* replay = Kit::Button("ReplayButton", panel, Kit::Colour::Orange, "Replay", {-190, -150});
    replay->onClick().Subscribe(&popup, [owner] {
        if (!owner) return;
        // The popup leaves the stacks before the level builds again (and opens its goals).
        owner->Close();
        if (auto* level = Ostrevan::Game::Scenes::GameScene::instance.get()) level->RestartGame();
    });
    Kit::Bind(Kit::Button("MapButton", panel, Kit::Colour::Blue, "Map", {190, -150}), transition,
              &Ostrevan::Core::SceneTransition::PerformTransition);
}

template <class T>
Engine::Object* BuildLevelEnd(const Ostrevan::Core::PopupName<T>& name, Engine::Object* parent) {
    T* popup = Kit::Root(parent, name);
    Kit::BuildPlaceholderBody(popup->gameObject(), *popup);
    AddLevelEndButtons(*popup);
    return popup->gameObject();
}

}  // namespace

Engine::Object* BuildWinPopup(Engine::Object* parent) { return BuildLevelEnd(PopupTable::WinPopup, parent); }
Engine::Object* BuildLosePopup(Engine::Object* parent) { return BuildLevelEnd(PopupTable::LosePopup, parent); }

}  // namespace Game
