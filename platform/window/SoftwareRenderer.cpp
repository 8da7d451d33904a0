/*
 * Create pairs a 32-bit memory surface with an SDL software renderer that draws on it, Draw sends
 * a list through SdlRenderer and flushes it, and ReadPixels converts the surface to RGBA. The
 * surface belongs to this class and must outlive the renderer.
 */
#include "platform/window/SoftwareRenderer.h"

#include <SDL.h>

namespace Engine {

Result<std::unique_ptr<SoftwareRenderer>> SoftwareRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0)
        return Err("a drawing surface needs a positive size, not " + std::to_string(width) + "x" + std::to_string(height));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return Err(std::string("cannot make a drawing surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        // The message is copied before the surface is freed, because later SDL calls may replace
        // it.
        std::string why = SDL_GetError();
        SDL_FreeSurface(surface);
        return Err("cannot start the software renderer: " + why);
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    return std::unique_ptr<SoftwareRenderer>(
        new SoftwareRenderer(width, height, surface, std::make_unique<SdlRenderer>(r)));
}

SoftwareRenderer::SoftwareRenderer(int width, int height, SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer)
    : width_(width), height_(height), surface_(surface), renderer_(std::move(renderer)) {}

SoftwareRenderer::~SoftwareRenderer() {
    renderer_.reset();  // the renderer draws on the surface: it goes first
    SDL_FreeSurface(surface_);
}

Result<void> SoftwareRenderer::Draw(const DrawList& list) {
    // Output and profile have the same size, so the scale is 1, the offsets are 0 and the
    // letterbox only turns y over.
    Result<void> r = renderer_->Draw(list, Letterbox::Fit(width_, height_, width_, height_));
    SDL_RenderFlush(renderer_->sdl());  // queued drawing reaches the surface now
    // A frame counts even when drawing it reported an error.
    ++frames_;
    return r;
}

Image SoftwareRenderer::ReadPixels() const {
    Image img(width_, height_);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    // The surface's rows may be padded, hence its own pitch, while the image's rows are packed at
    // 4 bytes a pixel.
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, img.pixels().data(), width_ * 4);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return img;
}

}  // namespace Engine
