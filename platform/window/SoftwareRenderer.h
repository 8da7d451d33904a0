#pragma once
// The offscreen back end: draws frames onto a memory surface with SDL's software renderer, with
// no display and no GPU, and reads the pixels back (screenshots, pixel tests, benchmarks).
#include <memory>

#include "platform/engine/Result.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/window/SdlRenderer.h"

struct SDL_Surface;

namespace Engine {

class SoftwareRenderer {
public:
    // A surface of the given size in pixels (normally the device profile's).
    static Result<std::unique_ptr<SoftwareRenderer>> Create(int width, int height);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Draws one frame (the surface starts black; what the list does not cover stays black).
    Result<void> Draw(const DrawList& list);
    // The surface's pixels as RGBA, row 0 at the top.
    Image ReadPixels() const;
    uint64_t textureUploads() const { return renderer_->uploads(); }
    uint64_t framesDrawn() const { return frames_; }

private:
    SoftwareRenderer(int width, int height, SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer);

    int width_, height_;
    SDL_Surface* surface_;
    std::unique_ptr<SdlRenderer> renderer_;
    uint64_t frames_ = 0;
};

}  // namespace Engine
