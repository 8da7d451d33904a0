#pragma once
// The builders of the game's scenes, by build index: 0 "LoadingScene" (the persistent managers,
// then on to the first real scene), 1 "HomeScene", 2 "LevelScene" (the level map), 3 "GameScene"
// (a level).
#include <memory>

#include "game/core/PopData.h"

namespace Game {

// Registers the four scenes; the loading scene hands `popups` to the popup host.
void RegisterScenes(std::shared_ptr<Ostrevan::Core::PopData> popups);

}  // namespace Game
