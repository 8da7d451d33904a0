#pragma once
// A contact sheet of the game's art: every registered piece of the catalogue in a grid, each on a
// neutral square with its path under it, drawn through the world renderer (camera, sprite
// renderers, the software back end) as the game draws them. 9-slice pieces are shown stretched
// wider than they are made, so a bad border shows. Used to judge the look on each profile
// (docs/art-phone.png and docs/art-tablet.png are made with it).
#include "platform/engine/Result.h"
#include "platform/render/Image.h"

namespace Game::Art {

// Draws the sheet for the art currently registered (RegisterGameArt on the profile wanted). The
// device profile is restored afterwards.
Engine::Result<Engine::Image> RenderContactSheet();

}  // namespace Game::Art
