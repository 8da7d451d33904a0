/*
 * Turns a draw list into SDL geometry calls. Draw clears the output, then for each batch gets a
 * current texture from Upload, sets a clip, maps the vertices through the letterbox and submits
 * them. Upload caches the SDL texture in the engine texture's own GPU slot and compares owner and
 * version to decide whether it can be reused. The slots share this renderer's context, which tells
 * them whether their SDL textures still exist.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace Engine {

// Lives as long as any texture still holds an upload of this renderer, so that a texture that
// outlives the renderer neither frees a dead upload nor mistakes a new renderer for this one.
struct SdlRenderer::Context {
    // Null once the SDL renderer is destroyed; the release functions test it before freeing.
    SDL_Renderer* renderer = nullptr;
};

namespace {
// Clamped first so that out-of-range colours cannot wrap in the byte; 0.5 becomes 127.5 and rounds
// to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rounds outward so that partly covered pixels stay inside: x 10.4 with width 5.2 spans 10 to 16,
// a width of 6.
SDL_Rect ToSdlRect(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not meet give a zero width or height, not a negative one, which Draw uses to
// skip the batch.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : context_(std::make_shared<Context>()) {
    context_->renderer = renderer;
}

SdlRenderer::~SdlRenderer() {
    // Destroying the SDL renderer frees every texture uploaded to it; the textures' slots see
    // the context emptied and will not free them again.
    SDL_Renderer* r = context_->renderer;
    // Emptied so that a texture released after this point skips SDL_DestroyTexture on a handle
    // that is already gone.
    context_->renderer = nullptr;
    if (r) SDL_DestroyRenderer(r);
}

SDL_Renderer* SdlRenderer::sdl() const { return context_->renderer; }

// Returns the SDL texture holding the current pixels, or null when there are no pixels or SDL
// cannot create one. The pointer stays owned by the slot.
SDL_Texture* SdlRenderer::Upload(Texture& texture) {
    Texture::GpuSlot& slot = texture.gpu();
    SDL_Renderer* r = context_->renderer;
    // The context address identifies the owner. It cannot be reused by a newer renderer while the
    // slot's release function holds a reference to it.
    const bool ours = slot.owner == context_.get() && slot.handle;
    if (ours && slot.version == texture.version()) return static_cast<SDL_Texture*>(slot.handle);

    const Image& image = texture.pixels();  // rasterises on first use
    if (image.empty()) return nullptr;
    SDL_Texture* tex = ours ? static_cast<SDL_Texture*>(slot.handle) : nullptr;
    if (tex) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        // An SDL texture has a fixed size, so new pixels of another size need a new one; with an
        // equal size the existing texture is overwritten.
        if (w != image.width() || h != image.height()) {
            SDL_DestroyTexture(tex);
            slot.handle = nullptr;
            tex = nullptr;
        }
    } else if (slot.handle && slot.release) {
        slot.release(slot.handle);  // an upload of another renderer
        slot.handle = nullptr;
    }
    if (!tex) {
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image.width(), image.height());
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        slot.handle = tex;
        slot.owner = context_.get();
        // The release function captures the shared context, not this renderer, because the texture
        // may be destroyed after the renderer.
        std::shared_ptr<Context> ctx = context_;
        slot.release = [ctx](void* handle) {
            if (ctx->renderer) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
        };
    }
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &dst, &pitch) == 0) {
        // The source rows are tightly packed at four bytes a pixel, while the locked texture has
        // its own pitch, which may be wider.
        SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.pixels().data(), image.width() * 4,
                          SDL_PIXELFORMAT_ARGB8888, dst, pitch);
        SDL_UnlockTexture(tex);
    }
    slot.version = texture.version();
    ++uploads_;
    return tex;
}

Result<void> SdlRenderer::Draw(const DrawList& list, const Letterbox& box, Color bars) {
    SDL_Renderer* r = context_->renderer;
    if (!r) return Err("no renderer");
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(bars.r), ToByte(bars.g), ToByte(bars.b), ToByte(bars.a));
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    const Rect area = box.profileArea();
    std::string firstError;
    for (const DrawBatch& batch : list.batches()) {
        if (batch.vertices.empty() || batch.indices.empty()) continue;
        SDL_Texture* tex = nullptr;
        if (batch.texture) {
            tex = Upload(*batch.texture);
            if (!tex) continue;  // nothing to sample: the texture has no pixels
            // Set at every draw because the filter is a public field that can change without a new
            // version, and so without an upload.
            SDL_SetTextureScaleMode(tex, batch.texture->filter == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                     : SDL_ScaleModeLinear);
        }
        // A batch clip is converted to output coordinates and cut to the profile area, so no batch
        // can paint over the bars.
        Rect clip = batch.clip ? Intersect(area, box.ToOutput(*batch.clip)) : area;
        // Must come before the rounding: an empty clip at x 10.4 would round outward to one pixel
        // wide.
        if (clip.width <= 0 || clip.height <= 0) continue;
        SDL_Rect sdlClip = ToSdlRect(clip);
        SDL_RenderSetClipRect(r, &sdlClip);

        // The buffer is sized in bytes and refilled for each batch; its capacity is reused.
        vertexBuffer_.resize(batch.vertices.size() * sizeof(SDL_Vertex));
        auto* out = reinterpret_cast<SDL_Vertex*>(vertexBuffer_.data());
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            const DrawVertex& v = batch.vertices[i];
            Vec2 p = box.ProfileToOutput(v.position);
            out[i].position = {p.x, p.y};
            out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
            out[i].tex_coord = {v.uv.x, v.uv.y};
        }
        // A failed batch does not stop the rest; the first error is kept and returned after the
        // whole list was tried.
        if (SDL_RenderGeometry(r, tex, out, static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size())) != 0 &&
            firstError.empty())
            firstError = SDL_GetError();
    }
    SDL_RenderSetClipRect(r, nullptr);
    if (!firstError.empty()) return Err("drawing failed: " + firstError);
    return Ok();
}

}  // namespace Engine
