/*
 * Holds RGBA8 pixels and moves them to and from SDL surfaces for decoding, encoding and saving.
 * Both ways of loading end in FromSurface, which copies the decoded pixels into a tightly packed
 * buffer. The outward path copies nothing: AsSurface lends the image's own buffer to the encoder,
 * so the image must stay alive and unresized until that surface is freed. Failures of SDL or
 * SDL_image come back as error results with the library's text.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// Clamping comes before the cast because 1.2 would otherwise become 306 and wrap to 50. Rounding
// is to nearest, so 0.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Wraps our pixels as an SDL surface (no copy) for the encoders.
SDL_Surface* AsSurface(const Image& img) {
    // The surface does not own the pixels, so freeing it leaves the image intact. The const_cast
    // is needed only because SDL takes a mutable pointer; the encoders just read. RGBA32 means the
    // byte order R, G, B, A on any endianness.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels().data()), img.width(), img.height(),
                                              32, img.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

// The quality matters for JPEG only; the PNG branch ignores it.
Result<std::vector<uint8_t>> EncodeWith(const Image& img, bool png, int quality) {
    if (img.empty()) return Err("cannot encode an empty image");
    SDL_Surface* s = AsSurface(img);
    if (!s) return Err(std::string("cannot wrap the image: ") + SDL_GetError());
    // SDL has no growable memory stream; write to a buffer sized generously.
    std::vector<uint8_t> buffer(static_cast<size_t>(img.width()) * img.height() * 4 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 tells SDL_image to leave the stream open, because its position is still needed below.
    int rc = png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, quality);
    // The write position is the encoded length. It must be read before the close, which frees the
    // stream.
    Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || size <= 0) return Err(std::string("encoding failed: ") + IMG_GetError());
    // Cuts off the unused tail, so the caller gets exactly the encoded bytes.
    buffer.resize(static_cast<size_t>(size));
    return buffer;
}

}  // namespace

// Negative sizes become 0, giving an empty image. The buffer size uses the clamped members, which
// works because they are declared, and so initialised, before pixels_.
Image::Image(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
    uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + i);
}

Color Image::GetPixel(int x, int y) const {
    // Reading outside the image gives the clear colour and writing outside does nothing, so
    // callers need not clip.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Four bytes per pixel, row by row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// Frees the loaded surface on every path, so callers must not use it again. A null surface is
// accepted and reported as a decoding error, which lets them pass a loader's result straight in.
Result<Image> Image::FromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) return Err("cannot decode " + what + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Err("cannot convert " + what + ": " + SDL_GetError());
    Image img(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may include padding after each row, while
    // pixels_ has none.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.pixels_[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

Result<Image> Image::Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return Err("no image data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream reads the caller's bytes in place, and the 1 makes SDL_image close it whether or
    // not decoding succeeds.
    return FromSurface(IMG_Load_RW(rw, 1), "the image");
}

Result<Image> Image::Load(const std::string& path) { return FromSurface(IMG_Load(path.c_str()), path); }

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    // An empty source still yields an image of the requested size, left at the constructor's clear
    // fill.
    if (empty() || w <= 0 || h <= 0) return out;
    // Bilinear sampling at pixel centres; averages over the source footprint when shrinking a lot.
    float sx = static_cast<float>(width_) / w, sy = static_cast<float>(height_) / h;
    // The number of samples per axis is the shrink ratio rounded up, and 1 when enlarging.
    int stepsX = std::max(1, static_cast<int>(std::ceil(sx))), stepsY = std::max(1, static_cast<int>(std::ceil(sy)));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < stepsY; ++j) {
                for (int i = 0; i < stepsX; ++i) {
                    // Shrinking 4 pixels to 2 gives sx = 2 and two steps, so output 0 samples
                    // positions 0 and 1 and averages those two pixels. Enlarging 2 to 4 gives sx =
                    // 0.5, and output 1 samples 0.25, a blend of 75% pixel 0 and 25% pixel 1.
                    float fx = (x + (i + 0.5f) / stepsX) * sx - 0.5f;
                    float fy = (y + (j + 0.5f) / stepsY) * sy - 0.5f;
                    int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, width_ - 1);
                    int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, height_ - 1);
                    int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
                    // At the left and top edges fx or fy can be negative, such as -0.25; clamping
                    // the weight to 0 then repeats the edge pixel.
                    float tx = std::clamp(fx - x0, 0.0f, 1.0f), ty = std::clamp(fy - y0, 0.0f, 1.0f);
                    for (int k = 0; k < 4; ++k) {
                        auto px = [&](int xx, int yy) {
                            return static_cast<float>(pixels_[(static_cast<size_t>(yy) * width_ + xx) * 4 + k]);
                        };
                        float top = px(x0, y0) * (1 - tx) + px(x1, y0) * tx;
                        float bottom = px(x0, y1) * (1 - tx) + px(x1, y1) * tx;
                        acc[k] += top * (1 - ty) + bottom * ty;
                    }
                }
            }
            uint8_t* d = &out.pixels_[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(std::lround(acc[k] / (stepsX * stepsY)));
        }
    }
    return out;
}

Result<std::vector<uint8_t>> Image::EncodePNG() const { return EncodeWith(*this, true, 0); }
Result<std::vector<uint8_t>> Image::EncodeJPEG(int quality) const { return EncodeWith(*this, false, quality); }

// Writes straight to the file, without the memory buffer that EncodePNG uses.
Result<void> Image::SavePNG(const std::string& path) const {
    if (empty()) return Err("cannot save an empty image");
    SDL_Surface* s = AsSurface(*this);
    if (!s) return Err(std::string("cannot wrap the image: ") + SDL_GetError());
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return Err("cannot write " + path + ": " + IMG_GetError());
    return Ok();
}

}  // namespace Engine
