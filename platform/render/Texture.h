#pragma once
// A texture: a size, and pixels once decoded or rasterised. Headless runs only need the size;
// generated art supplies a rasteriser that runs the first time the pixels are asked for, so a
// headless game never rasterises. A renderer uploads the pixels when it first draws the texture
// and again whenever `version` changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    Texture(std::string name, int width, int height);
    // Pixels given now.
    static std::shared_ptr<Texture> FromImage(std::string name, Image image);
    // Pixels made on demand by the rasteriser (which must return an image of the given size).
    static std::shared_ptr<Texture> Lazy(std::string name, int width, int height, std::function<Image()> rasterise);
    // A 1x1 texture of one colour.
    static std::shared_ptr<Texture> Solid(std::string name, Color c);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasPixels() const { return image_.has_value(); }
    // Rasterises or decodes on first use; an empty image when there is nothing to make.
    const Image& pixels();
    void SetPixels(Image image);  // replaces the pixels (and the size), bumps the version
    uint64_t version() const { return version_; }

    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    // Opaque slot for the renderer that uploaded it (an SDL texture and the version it holds).
    // A slot frees its upload through `release`; it is never copied, so an upload is freed once.
    struct GpuSlot {
        GpuSlot() = default;
        GpuSlot(const GpuSlot&) = delete;
        GpuSlot& operator=(const GpuSlot&) = delete;
        void* handle = nullptr;
        uint64_t version = 0;
        void* owner = nullptr;
        std::function<void(void*)> release;
        ~GpuSlot() {
            if (handle && release) release(handle);
        }
    };
    GpuSlot& gpu() { return gpu_; }

private:
    std::string name_;
    int width_, height_;
    std::optional<Image> image_;
    std::function<Image()> rasterise_;
    uint64_t version_ = 1;
    GpuSlot gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Engine
