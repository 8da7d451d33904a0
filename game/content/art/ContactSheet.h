#pragma once
// Contact sheets: pictures in a grid, each on a neutral cell with its label under it, drawn through
// the world renderer (camera, sprite renderers, the software back end) as the game draws them.
// The art's sheet shows every registered piece of the catalogue, 9-slice pieces stretched wider
// than they are made so that a bad border shows (docs/art-phone.png and docs/art-tablet.png are
// made with it); tools/shots makes one of the screenshots of every popup and scene.
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace Game::Art {

// One picture of a sheet and the label under it.
struct SheetEntry {
    Engine::SpritePtr sprite;  // may be null: an empty cell
    std::string label;
};

// The grid, in the sheet's pixels.
struct SheetLayout {
    int columns = 7;
    int cellWidth = 300, cellHeight = 300;
    int labelHeight = 34;
    int fontSize = 20;
    // The sprites' world units per sheet pixel are 1 / pixelsPerUnit.
    float pixelsPerUnit = 100;
};

// Draws the entries in rows of `columns`, each fitted into its cell (never enlarged), 9-slice
// sprites stretched.
Engine::Result<Engine::Image> RenderContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout);

// Draws the sheet for the art currently registered (RegisterGameArt on the profile wanted). The
// device profile is restored afterwards.
Engine::Result<Engine::Image> RenderContactSheet();

}  // namespace Game::Art
