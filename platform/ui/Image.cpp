/*
 * Builds the meshes for sprites and raw textures. Image picks a texture and colour, greyed if
 * asked, and then lays out one quad, a grid of up to nine, or a partial shape for fills; RawImage
 * emits a single quad. Positions have y upwards while texture coordinates have y downwards, so
 * each builder flips v. Setters just mark the mesh dirty, and the geometry is worked out at the
 * next Mesh call. Grey copies are shared by all images through one cache keyed by source texture.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/Canvas.h"

namespace Engine::UI {
namespace {

// The source is held weakly so that the cache does not keep it alive; version is the source's
// version when the grey copy was set up.
struct GreyEntry {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    TexturePtr grey;
};

std::map<const Texture*, GreyEntry>& GreyCache() {
    static std::map<const Texture*, GreyEntry> cache;
    return cache;
}

// fmod keeps the sign of its input, hence the correction: -90 becomes 270, and 450 becomes 90.
float NormaliseDegrees(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Where a ray from c (inside or on the unit square) leaves the square.
Vec2 RayExit(Vec2 c, float degrees) {
    // Takes the nearest side the ray is heading for. From (0.5, 0) at 45 degrees the right side is
    // reached at t = 0.707 and the top at 1.414, so the exit is (1, 0.5). The eps tests drop
    // nearly parallel sides: at 90 degrees the cosine comes out as a tiny negative number, and a
    // ray from the left edge would otherwise stop at t = 0.
    float rad = degrees * kDeg2Rad;
    Vec2 d{std::cos(rad), std::sin(rad)};
    constexpr float eps = 1e-6f;
    float t = 1e9f;
    if (d.x > eps) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, -c.x / d.x);
    if (d.y > eps) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, -c.y / d.y);
    Vec2 p = c + d * t;
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}
void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}
// Clamping comes before the comparison, so pushing a full bar further past 1 causes no rebuild.
void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    preserveAspect_ = on;
    SetVerticesDirty();
}
void Image::SetGreyscale(bool on) {
    if (on == greyscale_) return;
    greyscale_ = on;
    SetVerticesDirty();
}

// The weights add up to 1, so greys and white keep their brightness; pure red becomes 0.299.
Color Image::Desaturate(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

TexturePtr Image::GreyscaleOf(const TexturePtr& texture) {
    if (!texture) return nullptr;
    auto& cache = GreyCache();
    std::erase_if(cache, [](const auto& e) { return e.second.source.expired(); });
    GreyEntry& entry = cache[texture.get()];
    // The key is a bare address, which a new texture may reuse, so the entry must also lock to
    // this same texture and match its version.
    if (entry.grey && entry.version == texture->version() && entry.source.lock() == texture) return entry.grey;
    std::weak_ptr<Texture> weak = texture;
    entry.source = weak;
    entry.version = texture->version();
    entry.grey = Texture::Lazy(texture->name() + " (grey)", texture->width(), texture->height(), [weak] {
        // The pixels may be asked for after the source has gone; the copy is then an empty image.
        auto source = weak.lock();
        if (!source) return Engine::Image();
        Engine::Image out = source->pixels();
        auto& px = out.pixels();
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            // Integer form of the same weights, with 500 added to round: red 255 gives 76745 /
            // 1000 = 76. The fourth byte of each pixel is left as it is.
            int l = (299 * px[i] + 587 * px[i + 1] + 114 * px[i + 2] + 500) / 1000;
            px[i] = px[i + 1] = px[i + 2] = static_cast<uint8_t>(std::min(255, l));
        }
        return out;
    });
    entry.grey->filter = texture->filter;
    entry.grey->wrap = texture->wrap;
    return entry.grey;
}

Rect Image::SpriteUV() const {
    if (!sprite_ || !sprite_->texture || sprite_->texture->width() <= 0 || sprite_->texture->height() <= 0)
        return {0, 0, 1, 1};
    float w = static_cast<float>(sprite_->texture->width()), h = static_cast<float>(sprite_->texture->height());
    const Rect& r = sprite_->region;
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Rect Image::FitAspect(Rect rect) const {
    if (!preserveAspect_ || !sprite_ || sprite_->region.width <= 0 || sprite_->region.height <= 0) return rect;
    float aspect = sprite_->region.width / sprite_->region.height;
    RectTransform* rt = rectTransform();
    Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
    // A square sprite in a 200 by 100 rectangle is narrowed to 100, and the spare 100 is split by
    // the pivot: at 0.5 x moves by 50, at 0 the left edge stays put. The max keeps a zero height
    // from dividing by zero.
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
        float w = rect.height * aspect;
        rect.x += (rect.width - w) * pivot.x;
        rect.width = w;
    } else {
        float h = rect.width / aspect;
        rect.y += (rect.height - h) * pivot.y;
        rect.height = h;
    }
    return rect;
}

// Sliced images get the unfitted rectangle, so preserveAspect has no effect on them. A fill of 0
// still adds a part, but an empty one, which Emit skips.
void Image::BuildMesh(std::vector<MeshPart>& parts, const Rect& rect, float) {
    MeshPart part;
    if (sprite_ && sprite_->texture) part.texture = greyscale_ ? GreyscaleOf(sprite_->texture) : sprite_->texture;
    Color c = greyscale_ ? Desaturate(color()) : color();
    switch (type_) {
        case Type::Simple: BuildSimple(part, FitAspect(rect), SpriteUV(), c); break;
        case Type::Sliced: BuildSliced(part, rect, c); break;
        case Type::Filled: BuildFilled(part, FitAspect(rect), SpriteUV(), c); break;
    }
    parts.push_back(std::move(part));
}

void Image::BuildSimple(MeshPart& part, Rect r, Rect uv, Color c) const {
    AddQuad(part, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv, c);
}

void Image::BuildSliced(MeshPart& part, Rect r, Color c) const {
    Vec4 b = sprite_ ? sprite_->border : Vec4{};
    if (!sprite_ || !sprite_->texture || (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0)) {
        BuildSimple(part, r, SpriteUV(), c);
        return;
    }
    // Borders in canvas units: one sprite pixel is (reference ppu / sprite ppu) units.
    Canvas* cv = canvas();
    float reference = cv ? cv->referencePixelsPerUnit : 100.0f;
    float unitsPerPixel = sprite_->pixelsPerUnit > 0 ? reference / sprite_->pixelsPerUnit : 1.0f;
    float left = b.x * unitsPerPixel, bottom = b.y * unitsPerPixel, right = b.z * unitsPerPixel,
          top = b.w * unitsPerPixel;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column has no width left.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Rect& reg = sprite_->region;
    float tw = static_cast<float>(sprite_->texture->width()), th = static_cast<float>(sprite_->texture->height());
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unscaled borders in pixels, so shrunken borders squeeze their part of
    // the picture instead of cropping it.
    float us[4] = {reg.x / tw, (reg.x + b.x) / tw, (reg.x + reg.width - b.z) / tw, (reg.x + reg.width) / tw};
    // v from the top of the texture; the sprite's bottom row is region.y + height.
    float vs[4] = {(reg.y + reg.height) / th, (reg.y + reg.height - b.y) / th, (reg.y + b.w) / th, reg.y / th};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            // vs falls as j rises, so the upper edge of the cell, j + 1, supplies the top that
            // AddQuad expects.
            Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            AddQuad(part, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, uv, c);
        }
    }
}

void Image::BuildFilled(MeshPart& part, Rect r, Rect uv, Color c) const {
    float amount = fillAmount_;
    if (amount <= 0) return;
    // Maps a point of the unit square, y upwards, to both position and texture, so a partial fill
    // cuts the picture off rather than squashing it.
    auto place = [&](Vec2 p) {
        return DrawVertex{{r.x + p.x * r.width, r.y + p.y * r.height}, {uv.x + p.x * uv.width, uv.y + (1 - p.y) * uv.height}, c};
    };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical || amount >= 1) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (amount < 1) {
            bool horizontal = fillMethod_ == FillMethod::Horizontal;
            bool fromFar = fillOrigin_ == 1;  // right or top
            // Moves just one bound: a horizontal fill of 0.25 from the right sets lo.x to 0.75 and
            // leaves hi.x at 1.
            float& a = horizontal ? (fromFar ? lo.x : hi.x) : (fromFar ? lo.y : hi.y);
            a = fromFar ? 1 - amount : amount;
        }
        int base = static_cast<int>(part.vertices.size());
        for (Vec2 p : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) part.vertices.push_back(place(p));
        for (int i : {0, 1, 2, 0, 2, 3}) part.indices.push_back(base + i);
        return;
    }
    // Radial: a fan from the centre of the turn through the square's edge.
    Vec2 centre;
    float start = 0, range = 360;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float inward[4] = {45, 315, 225, 135};
            int o = std::clamp(fillOrigin_, 0, 3);
            centre = corners[o];
            range = 90;
            // Angles run anticlockwise from the right. Bottom left faces 45, so a clockwise fill
            // starts at 90, up the left side, and turns towards 0.
            start = inward[o] + (fillClockwise_ ? 45 : -45);
            break;
        }
        case FillMethod::Radial180: {
            static const Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float inward[4] = {90, 0, 270, 180};
            int o = std::clamp(fillOrigin_, 0, 3);
            centre = edges[o];
            range = 180;
            start = inward[o] + (fillClockwise_ ? 90 : -90);
            break;
        }
        default: {
            static const float towards[4] = {270, 0, 90, 180};
            centre = {0.5f, 0.5f};
            range = 360;
            start = towards[std::clamp(fillOrigin_, 0, 3)];
            break;
        }
    }
    float sweep = range * amount;
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    // Pairs the angle turned so far with a point on the edge. A clockwise half of Radial360 from
    // the top starts at 90 and picks up the corners at offsets 45 and 135, ending at the middle of
    // the bottom.
    std::vector<std::pair<float, Vec2>> rim;
    rim.push_back({0.0f, RayExit(centre, start)});
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 d = corner - centre;
        // In Radial90 one corner is the centre itself and has no direction.
        if (d.Length() < 1e-5f) continue;
        float ang = std::atan2(d.y, d.x) * kRad2Deg;
        float offset = NormaliseDegrees((ang - start) * dir);
        // Corners at either end of the sweep are left out because RayExit already supplies those
        // points.
        if (offset > 1e-3f && offset < sweep - 1e-3f) rim.push_back({offset, corner});
    }
    rim.push_back({sweep, RayExit(centre, start + dir * sweep)});
    // Corners were visited in a fixed order, but the fan joins neighbours, so they must follow the
    // turn.
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int base = static_cast<int>(part.vertices.size());
    part.vertices.push_back(place(centre));
    for (const auto& [offset, p] : rim) part.vertices.push_back(place(p));
    for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i) {
        part.indices.push_back(base);
        part.indices.push_back(base + 1 + i);
        part.indices.push_back(base + 2 + i);
    }
}

// ---- raw image ----

void RawImage::SetTexture(TexturePtr texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUVRect(Rect uv) {
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::BuildMesh(std::vector<MeshPart>& parts, const Rect& r, float) {
    MeshPart part;
    part.texture = texture_;
    // The uv rectangle is already in fractions of the texture, so no texture size is needed here.
    AddQuad(part, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uvRect_, color());
    parts.push_back(std::move(part));
}

}  // namespace Engine::UI
