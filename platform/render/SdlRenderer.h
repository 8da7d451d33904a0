#pragma once
// Draws a frame's draw list through an SDL renderer: the shared part of the window and the
// offscreen back ends. Vertices are scaled from profile pixels into the output through a
// letterbox, so a window draws at its own resolution. Textures are uploaded from their pixels
// the first time they are drawn and again whenever their version changes; nearest or linear
// filtering follows the texture, and everything is alpha blended.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class SdlRenderer {
public:
    // Takes ownership of the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output to `bars`, then draws the list inside the letterboxed profile area (what
    // lies outside the profile is cut off).
    Result<void> Draw(const DrawList& list, const Letterbox& box, Color bars = Color::Black());

    SDL_Renderer* sdl() const;
    // Texture uploads so far (first uploads and re-uploads of changed pixels).
    uint64_t uploads() const { return uploads_; }

private:
    struct Context;
    SDL_Texture* Upload(Texture& texture);

    std::shared_ptr<Context> context_;
    std::vector<uint8_t> vertexBuffer_;  // SDL_Vertex storage, kept between frames
    uint64_t uploads_ = 0;
};

}  // namespace Engine
