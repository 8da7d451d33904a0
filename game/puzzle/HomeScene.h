#pragma once
// The home scene's component, the title screen. For now a plain scene that hosts popups; its
// switches and feature buttons come with the home screen itself.
#include "game/core/BaseScene.h"

namespace Ostrevan::Game::Scenes {

class HomeScene : public Ostrevan::Core::BaseScene {};

}  // namespace Ostrevan::Game::Scenes
