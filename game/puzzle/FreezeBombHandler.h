#pragma once
// Sits on the freeze button's animation: the animation of a freeze going off calls ActivatePower
// at its end, which starts the freeze on the live level scene.
#include "platform/engine/Object.h"

namespace Ostrevan::Game::Scenes {

class FreezeBombHandler : public Engine::Component {
public:
    // Starts the freeze (GameScene::ActivateFreezeEffect) when a level scene lives.
    void ActivatePower();
};

}  // namespace Ostrevan::Game::Scenes
