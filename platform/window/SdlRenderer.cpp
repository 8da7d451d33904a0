/*
 * Draw clears the output, then for each batch brings the texture up to date through Prepare, sets
 * the clip and hands over to DrawOne. DrawOne turns the vertices into output pixels and walks the
 * indices: quads that Classify finds upright are drawn at once, while other triangles gather in
 * runIndices_ until flushRun sends them in one call. A waiting run has to go out before a
 * rectangle is drawn, or overlapping shapes would change places. The Context is shared with the
 * release callbacks kept in texture slots, so the renderer and the textures may be destroyed in
 * either order.
 */
#include "platform/window/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace Engine {

// Lives as long as any texture still holds an upload of this renderer, so that a texture that
// outlives the renderer neither frees a dead upload nor mistakes a new renderer for this one.
struct SdlRenderer::Context {
    SDL_Renderer* renderer = nullptr;
};

// What a texture's slot holds: the SDL texture and whether every pixel is opaque.
struct SdlRenderer::Upload {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
};

namespace {
// Clamping comes first, so that a colour above 1 stays at 255 instead of wrapping round; 0.5 gives
// 127.5 and rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect ToSdlRect(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not meet give a size of 0, not a negative one; Draw skips the batch then.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The tolerance takes up float error from multiplying a texture coordinate by the texture's size.
bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// An upright quad as laid out by DrawList::AddQuad (corners bottom-left, bottom-right,
// top-right, top-left; triangles 0 1 2, 0 2 3), in output pixels.
struct UprightQuad {
    SDL_FRect dst;
    SDL_Rect src;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color;
};

// None covers every other shape. DrawOne then takes a single triangle and looks again three
// indices later, so a quad may follow loose triangles.
enum class QuadKind { None, Upright, UprightOther };

bool Eq(float x, float y) { return std::fabs(x - y) < 1e-3f; }

// Whether six indices make a quad of DrawList::AddQuad whose corners stand upright; Upright
// when it can be drawn as a rectangle copy (or fill), UprightOther when not.
QuadKind Classify(const SDL_Vertex* v, const int* idx, int texW, int texH, UprightQuad& out) {
    // Indices are compared relative to the first: 4 5 6 4 6 7 passes with b = 4. The caller has
    // already checked that they lie inside the vertex array.
    int b = idx[0];
    if (idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b || idx[4] != b + 2 || idx[5] != b + 3) return QuadKind::None;
    const SDL_Vertex &bl = v[b], &br = v[b + 1], &tr = v[b + 2], &tl = v[b + 3];
    auto eq = Eq;
    // Standing means the bottom and top edges run along x; lying is the same rectangle after a
    // quarter turn. Only equal coordinates are asked for, so mirrored quads pass too.
    bool standing = eq(bl.position.y, br.position.y) && eq(tl.position.y, tr.position.y) &&
                    eq(bl.position.x, tl.position.x) && eq(br.position.x, tr.position.x);
    bool lying = eq(bl.position.x, br.position.x) && eq(tl.position.x, tr.position.x) &&
                 eq(bl.position.y, tl.position.y) && eq(br.position.y, tr.position.y);
    if (!standing) return lying ? QuadKind::UprightOther : QuadKind::None;
    // A rectangle copy or fill takes one colour for the whole area, so differing corner colours
    // need triangles.
    if (!SameColor(bl.color, br.color) || !SameColor(bl.color, tr.color) || !SameColor(bl.color, tl.color))
        return QuadKind::UprightOther;
    // A mirrored quad has its "left" corner on the right, hence min and max; the mirroring is
    // recovered below as a flip.
    float x0 = std::min(bl.position.x, br.position.x), x1 = std::max(bl.position.x, br.position.x);
    float y0 = std::min(tl.position.y, bl.position.y), y1 = std::max(tl.position.y, bl.position.y);
    // Quads that share an edge (the nine pieces of a sliced panel, tiles in a row) must meet
    // without a gap or an overlap: SDL cuts a float rectangle's position and size to whole pixels
    // separately, so the edges are rounded here instead.
    x0 = std::round(x0);
    x1 = std::round(x1);
    y0 = std::round(y0);
    y1 = std::round(y1);
    // Edges 10.4 and 20.6 become 10 and 21, a width of 11, and a neighbour that begins at 20.6
    // also begins at 21. A size that rounds to 0 is skipped by DrawOne.
    out.dst = {x0, y0, x1 - x0, y1 - y0};
    out.color = bl.color;
    // A width of 0 stands for a batch without a texture, which is filled and needs neither src nor
    // flip.
    if (texW > 0) {
        // The texture must run along the same axes, over whole texels.
        if (!eq(bl.tex_coord.y, br.tex_coord.y) || !eq(tl.tex_coord.y, tr.tex_coord.y) ||
            !eq(bl.tex_coord.x, tl.tex_coord.x) || !eq(br.tex_coord.x, tr.tex_coord.x))
            return QuadKind::UprightOther;
        // Coordinates become texels: u from 0.25 to 0.5 on a 64 texel wide texture is 16 to 32.
        // The source rectangle holds integers, so fractional edges cannot be a copy, and neither
        // can a source with no width or height.
        float u0 = bl.tex_coord.x * texW, u1 = br.tex_coord.x * texW;
        float vTop = tl.tex_coord.y * texH, vBottom = bl.tex_coord.y * texH;
        if (!Whole(u0) || !Whole(u1) || !Whole(vTop) || !Whole(vBottom) || eq(u0, u1) || eq(vTop, vBottom))
            return QuadKind::UprightOther;
        int su0 = static_cast<int>(std::round(std::min(u0, u1))), su1 = static_cast<int>(std::round(std::max(u0, u1)));
        int sv0 = static_cast<int>(std::round(std::min(vTop, vBottom)));
        int sv1 = static_cast<int>(std::round(std::max(vTop, vBottom)));
        out.src = {su0, sv0, su1 - su0, sv1 - sv0};
        int flip = SDL_FLIP_NONE;
        // A negative product means that screen and texture run in opposite directions: x going 10
        // to 20 while u goes 32 to 16 gives 10 * -16, a horizontal flip.
        if ((br.position.x - bl.position.x) * (u1 - u0) < 0) flip |= SDL_FLIP_HORIZONTAL;
        // Output y and texture v both grow downwards.
        if ((bl.position.y - tl.position.y) * (vBottom - vTop) < 0) flip |= SDL_FLIP_VERTICAL;
        out.flip = static_cast<SDL_RendererFlip>(flip);
    }
    return QuadKind::Upright;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : context_(std::make_shared<Context>()) {
    context_->renderer = renderer;
}

SdlRenderer::~SdlRenderer() {
    // Destroying the SDL renderer frees every texture uploaded to it; the textures' slots see
    // the context emptied and will not free them again.
    SDL_Renderer* r = context_->renderer;
    context_->renderer = nullptr;
    if (r) SDL_DestroyRenderer(r);
}

SDL_Renderer* SdlRenderer::sdl() const { return context_->renderer; }

// Returns the texture's upload for this renderer, matching the texture's current version, or null
// when the image is empty or SDL cannot create a texture. A slot holds one upload, so a texture
// drawn by two renderers in turn is uploaded again at each change.
SdlRenderer::Upload* SdlRenderer::Prepare(Texture& texture) {
    Texture::GpuSlot& slot = texture.gpu();
    SDL_Renderer* r = context_->renderer;
    // The context's address identifies the renderer. It cannot be reused while a slot refers to
    // it, because the slot's release callback keeps the context alive.
    Upload* up = slot.owner == context_.get() ? static_cast<Upload*>(slot.handle) : nullptr;
    if (up && slot.version == texture.version()) return up;

    const Image& image = texture.pixels();  // rasterises on first use
    if (image.empty()) return nullptr;
    // The other renderer's upload must go through its own callback before that callback is
    // replaced below.
    if (!up && slot.handle && slot.release) {
        slot.release(slot.handle);  // an upload of another renderer
        slot.handle = nullptr;
    }
    // An SDL texture keeps the size it was created with, so a resized image needs a new one; the
    // Upload and its slot entry stay.
    if (up && (up->width != image.width() || up->height != image.height())) {
        SDL_DestroyTexture(up->texture);
        up->texture = nullptr;
    }
    if (!up) {
        up = new Upload;
        slot.handle = up;
        slot.owner = context_.get();
        std::shared_ptr<Context> ctx = context_;
        // The callback holds the context and not `this`, since it may run after the renderer is
        // gone. The context's renderer is null by then and only the Upload is deleted, as SDL has
        // already freed the texture.
        slot.release = [ctx](void* handle) {
            auto* dying = static_cast<Upload*>(handle);
            if (ctx->renderer && dying->texture) SDL_DestroyTexture(dying->texture);
            delete dying;
        };
    }
    if (!up->texture) {
        up->texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image.width(),
                                        image.height());
        if (!up->texture) return nullptr;
        up->width = image.width();
        up->height = image.height();
    }
    void* dst = nullptr;
    int pitch = 0;
    // Rows of the locked texture may be longer than width * 4 bytes, so the conversion is given
    // SDL's pitch for the target.
    if (SDL_LockTexture(up->texture, nullptr, &dst, &pitch) == 0) {
        SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.pixels().data(), image.width() * 4,
                          SDL_PIXELFORMAT_ARGB8888, dst, pitch);
        SDL_UnlockTexture(up->texture);
    }
    up->opaque = true;
    const std::vector<uint8_t>& px = image.pixels();
    // Alpha is every fourth byte, starting at index 3. The scan stops at the first value below
    // 255, and a single such pixel keeps blending on for the whole texture.
    for (size_t i = 3; i < px.size() && up->opaque; i += 4) up->opaque = px[i] == 255;
    slot.version = texture.version();
    ++uploads_;
    return up;
}

void SdlRenderer::DrawOne(const DrawBatch& batch, const Letterbox& box, Upload* up, std::string& firstError) {
    SDL_Renderer* r = context_->renderer;
    SDL_Texture* tex = up ? up->texture : nullptr;
    const int n = static_cast<int>(batch.vertices.size());
    // Room for a centre vertex per quad besides the batch's own vertices.
    vertices_.resize(static_cast<size_t>(n) + batch.indices.size() / 6 + 1);
    // The array must have its final size before this pointer is taken, as growing it would leave
    // verts dangling. A centre uses up six indices, so 12 indices can add 2 at most.
    SDL_Vertex* verts = vertices_.data();
    int used = n;
    for (int i = 0; i < n; ++i) {
        const DrawVertex& v = batch.vertices[i];
        Vec2 p = box.ProfileToOutput(v.position);
        verts[i].position = {p.x, p.y};
        verts[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        verts[i].tex_coord = {v.uv.x, v.uv.y};
    }
    auto check = [&](int rc) {
        if (rc != 0 && firstError.empty()) firstError = SDL_GetError();
    };
    runIndices_.clear();
    // A rectangle copy may have left a tint or another blend mode on the texture, so both are
    // reset here; in geometry the vertices carry the colour. Passing `used` instead of `n`
    // includes the centres added so far.
    auto flushRun = [&] {
        if (runIndices_.empty()) return;
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        } else {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
        check(SDL_RenderGeometry(r, tex, verts, used, runIndices_.data(), static_cast<int>(runIndices_.size())));
        runIndices_.clear();
    };
    const std::vector<int>& idx = batch.indices;
    const int texW = up ? up->width : 0, texH = up ? up->height : 0;
    size_t k = 0;
    while (k + 3 <= idx.size()) {
        UprightQuad q;
        bool valid = k + 6 <= idx.size();
        for (size_t j = k; valid && j < k + 6; ++j) valid = idx[j] >= 0 && idx[j] < n;
        // With fewer than six indices left, or one out of range, no quad is tried and the triangle
        // path below takes over.
        QuadKind kind = valid && idx[k] + 3 < n ? Classify(verts, &idx[k], texW, texH, q) : QuadKind::None;
        if (kind == QuadKind::UprightOther) {
            // Four triangles around the centre.
            int b = idx[k];
            SDL_Vertex& c = verts[used];
            c = verts[b];
            float x = 0, y = 0, u = 0, v = 0, cr = 0, cg = 0, cb = 0, ca = 0;
            for (int j = 0; j < 4; ++j) {
                const SDL_Vertex& corner = verts[b + j];
                x += corner.position.x;
                y += corner.position.y;
                u += corner.tex_coord.x;
                v += corner.tex_coord.y;
                cr += corner.color.r;
                cg += corner.color.g;
                cb += corner.color.b;
                ca += corner.color.a;
            }
            // The centre is the mean of the four corners in position, texture coordinate and
            // colour: x values 0, 10, 10, 0 give 5.
            c.position = {x / 4, y / 4};
            c.tex_coord = {u / 4, v / 4};
            c.color = {static_cast<Uint8>(std::lround(cr / 4)), static_cast<Uint8>(std::lround(cg / 4)),
                       static_cast<Uint8>(std::lround(cb / 4)), static_cast<Uint8>(std::lround(ca / 4))};
            // Each edge forms a triangle with the centre, and the modulo closes the ring: for b =
            // 4 the last one is 7, 4, centre.
            for (int j = 0; j < 4; ++j) {
                runIndices_.push_back(b + j);
                runIndices_.push_back(b + (j + 1) % 4);
                runIndices_.push_back(used);
            }
            ++used;
            k += 6;
            continue;
        }
        if (kind == QuadKind::Upright) {
            // Triangles gathered so far come earlier in the list, so they have to reach SDL before
            // this rectangle.
            flushRun();
            if (q.color.a > 0 && q.dst.w > 0 && q.dst.h > 0) {
                bool opaque = q.color.a == 255;
                if (tex) {
                    // Blending can be left out only when both the tint's alpha and all of the
                    // texture's pixels are opaque. The tint's colour does not matter, since it
                    // leaves alpha alone.
                    SDL_SetTextureBlendMode(tex, opaque && up->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
                    SDL_SetTextureAlphaMod(tex, q.color.a);
                    check(SDL_RenderCopyExF(r, tex, &q.src, &q.dst, 0, nullptr, q.flip));
                } else {
                    SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(r, q.color.r, q.color.g, q.color.b, q.color.a);
                    check(SDL_RenderFillRectF(r, &q.dst));
                }
            }
            k += 6;
            continue;
        }
        for (size_t j = k; j < k + 3; ++j)
            if (idx[j] >= 0 && idx[j] < n) runIndices_.push_back(idx[j]);
        // The run held whole triangles before this one: 9 entries plus 2 good indices make 11 and
        // are cut back to 9.
        if (runIndices_.size() % 3 != 0) runIndices_.resize(runIndices_.size() / 3 * 3);  // a bad index drops the triangle
        k += 3;
    }
    flushRun();
}

Result<void> SdlRenderer::Draw(const DrawList& list, const Letterbox& box, Color bars) {
    SDL_Renderer* r = context_->renderer;
    if (!r) return Err("no renderer");
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(bars.r), ToByte(bars.g), ToByte(bars.b), ToByte(bars.a));
    SDL_RenderClear(r);

    const Rect area = box.profileArea();
    // A failing SDL call does not end the frame: later batches are still drawn, and the first
    // message is the one returned.
    std::string firstError;
    for (const DrawBatch& batch : list.batches()) {
        if (batch.vertices.empty() || batch.indices.empty()) continue;
        Upload* up = nullptr;
        if (batch.texture) {
            up = Prepare(*batch.texture);
            if (!up || !up->texture) continue;  // nothing to sample: the texture has no pixels
            // Set at every draw, because the filter is read from the texture each time and is not
            // part of what Prepare compares.
            SDL_SetTextureScaleMode(up->texture, batch.texture->filter == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                             : SDL_ScaleModeLinear);
        }
        // A batch's clip is in profile pixels and is cut to the profile area, which keeps drawing
        // off the bars; without a clip the whole area is used.
        Rect clip = batch.clip ? Intersect(area, box.ToOutput(*batch.clip)) : area;
        if (clip.width <= 0 || clip.height <= 0) continue;
        SDL_Rect sdlClip = ToSdlRect(clip);
        SDL_RenderSetClipRect(r, &sdlClip);
        DrawOne(batch, box, up, firstError);
    }
    SDL_RenderSetClipRect(r, nullptr);
    if (!firstError.empty()) return Err("drawing failed: " + firstError);
    return Ok();
}

}  // namespace Engine
