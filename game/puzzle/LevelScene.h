#pragma once
// The level map's component. For now a plain scene that hosts popups; the page of level buttons,
// the avatar and the map's feature popups come with the map itself.
#include "game/core/BaseScene.h"

namespace Ostrevan::Game::Scenes {

class LevelScene : public Ostrevan::Core::BaseScene {};

}  // namespace Ostrevan::Game::Scenes
