#pragma once
// Pixel buffers in RGBA8 (straight alpha, rows from the top). Decoding and encoding go through
// SDL_image; resizing is a simple box/bilinear filter.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Result.h"

struct SDL_Surface;

namespace Engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // RGBA bytes, width*height*4, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    Color GetPixel(int x, int y) const;  // x from the left, y from the top
    void SetPixel(int x, int y, Color c);

    static Result<Image> Decode(const std::vector<uint8_t>& bytes);  // PNG or JPEG
    static Result<Image> Load(const std::string& path);
    Image Resized(int width, int height) const;
    Result<std::vector<uint8_t>> EncodePNG() const;
    Result<std::vector<uint8_t>> EncodeJPEG(int quality = 90) const;
    Result<void> SavePNG(const std::string& path) const;

private:
    // Copies a decoded surface (taking ownership of it) into RGBA pixels.
    static Result<Image> FromSurface(::SDL_Surface* surface, const std::string& what);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace Engine
