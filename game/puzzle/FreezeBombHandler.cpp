/*
 * Passes an animation's end on to the live level scene, if there is one.
 */
#include "game/puzzle/FreezeBombHandler.h"

#include "game/puzzle/GameScene.h"

namespace Ostrevan::Game::Scenes {

void FreezeBombHandler::ActivatePower() {
    if (GameScene* scene = GameScene::instance.get()) scene->ActivateFreezeEffect();
}

}  // namespace Ostrevan::Game::Scenes
