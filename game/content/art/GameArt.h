#pragma once
// The game's generated art. Every picture is an SVG document made in code (see ArtDocuments.h);
// at start-up each is registered in the sprite registry under its path (ArtPaths.h) with a
// texture sized for the device profile and rasterised only when first drawn, so a headless run
// needs the sizes alone.
//
// Sizes are designed in phone pixels (a block is 120 px) and scale with
// Engine::Screen::ResolutionScale() (the tablet's 2048 px height against the phone's 1920), and so
// do pixels per unit (100 on the phone): a sprite has the same world size on every profile, only
// sharper where the screen has more pixels. Full-screen pictures (backdrops, the loading screen)
// are made at the profile's own screen size and fill it, cropping their scenery at the sides on
// narrower screens.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Result.h"

namespace Game::Art {

inline constexpr float kPixelsPerUnit = 100.0f;  // on the phone profile

struct ArtPiece {
    std::string_view path;
    int width = 0, height = 0;   // phone pixels; ignored for full-screen pieces
    Engine::Vec4 border;         // 9-slice borders in phone pixels: left, bottom, right, top
    bool fullScreen = false;     // made at the profile's screen size
    std::string (*document)() = nullptr;
    Engine::Vec2 pivot{0.5f, 0.5f};
};

// Every piece of art, in the order of the contact sheet.
const std::vector<ArtPiece>& Catalogue();

// The size in pixels a piece is made at on the current profile.
void SizeOnProfile(const ArtPiece& piece, int& width, int& height);

// Registers every piece at the current profile's resolution, replacing the art registered by an
// earlier call (the profile may have changed). Rasterising happens on first use of the pixels.
Engine::Result<void> RegisterGameArt();

}  // namespace Game::Art
