#pragma once
// The level scene's component: it loads the chosen level, builds the board and runs play. For now
// it holds what the rest of the game reads of it: the live instance and whether the level's goals
// were met; its popups open through the base scene.
#include "game/core/BaseScene.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::Scenes {

class GameScene : public Ostrevan::Core::BaseScene {
public:
    // The live level scene.
    static inline Engine::Ref<GameScene> instance;

    // Every goal of the level was met.
    bool achivedGoal = false;

protected:
    void Awake() override;
};

}  // namespace Ostrevan::Game::Scenes
