#pragma once
// Draws a frame's draw list through an SDL renderer: the shared part of the window and the
// offscreen back ends. Vertices are scaled from profile pixels into the output through a
// letterbox, so a window draws at its own resolution. Textures are uploaded from their pixels
// the first time they are drawn and again whenever their version changes; nearest or linear
// filtering follows the texture, and everything is alpha blended (opaque pictures drawn without
// tint are copied, which is the same result and much quicker).
//
// Upright quads (sprites, particles, panels) are drawn as rectangle copies and fills, which SDL's
// software renderer does many times faster than triangles; any other shape goes through
// SDL_RenderGeometry (a quad that is upright but whose picture runs across it, turned a quarter,
// goes as four triangles around its centre: SDL would take two triangles of an upright rectangle
// for a plain copy). Order is kept either way.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/render/DrawList.h"
#include "platform/window/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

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
    struct Upload;
    Upload* Prepare(Texture& texture);
    void DrawOne(const DrawBatch& batch, const Letterbox& box, Upload* upload, std::string& firstError);

    std::shared_ptr<Context> context_;
    std::vector<SDL_Vertex> vertices_;   // kept between frames
    std::vector<int> runIndices_;         // triangles waiting for SDL_RenderGeometry
    uint64_t uploads_ = 0;
};

}  // namespace Engine
