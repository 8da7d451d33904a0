#include "game/puzzle/GameScene.h"

namespace Ostrevan::Game::Scenes {

void GameScene::Awake() { instance = this; }

}  // namespace Ostrevan::Game::Scenes
