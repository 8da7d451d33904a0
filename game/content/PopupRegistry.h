#pragma once
// The game's popup registry: every popup template by the name screens open it under ("Popups/"
// followed by the name).
#include <memory>

#include "game/core/PopData.h"
#include "platform/engine/Result.h"

namespace Game {

// The 38 popup templates. A name listed twice is an error.
Engine::Result<std::shared_ptr<Ostrevan::Core::PopData>> MakePopupRegistry();

}  // namespace Game
