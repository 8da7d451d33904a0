#pragma once
// The template of "Popups/LevelGoalsPopup": the level's goals on a panel under the player's
// avatar, shown for a moment before play begins.
#include "platform/engine/Object.h"

namespace Game {

Engine::Object* BuildLevelGoalsPopup(Engine::Object* parent);

}  // namespace Game
