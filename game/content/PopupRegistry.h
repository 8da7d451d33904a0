#pragma once
// The game's popup registry: every popup template by the name screens open it under ("Popups/"
// followed by the name).
#include <memory>

#include "game/core/PopData.h"
#include "platform/engine/Result.h"

namespace Game {

// A template for every entry of the popup table (PopupTable.h). A name listed twice, or an entry
// without a template, is an error.
Engine::Result<std::shared_ptr<Ostrevan::Core::PopData>> MakePopupRegistry();

}  // namespace Game
