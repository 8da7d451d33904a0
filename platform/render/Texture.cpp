/*
 * Holds a texture's size and produces its pixels on demand. The factories set either an image or a
 * rasteriser; pixels() resolves whichever is there and keeps the result.
 */
#include "platform/render/Texture.h"

namespace Engine {

Texture::Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

std::shared_ptr<Texture> Texture::FromImage(std::string name, Image image) {
    auto t = std::make_shared<Texture>(std::move(name), image.width(), image.height());
    t->image_ = std::move(image);
    return t;
}

std::shared_ptr<Texture> Texture::Lazy(std::string name, int width, int height, std::function<Image()> rasterise) {
    auto t = std::make_shared<Texture>(std::move(name), width, height);
    t->rasterise_ = std::move(rasterise);
    return t;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, Color c) {
    auto t = FromImage(std::move(name), Image(1, 1, c));
    t->filter = FilterMode::Point;
    return t;
}

const Image& Texture::pixels() {
    if (!image_) {
        if (rasterise_) {
            image_ = rasterise_();
            // Runs once; dropping the function also frees what it captured.
            rasterise_ = nullptr;
        } else {
            image_ = Image(width_, height_);
        }
        // The size of the image actually made replaces the declared one.
        if (image_->width() != width_ || image_->height() != height_) {
            width_ = image_->width();
            height_ = image_->height();
        }
    }
    return *image_;
}

void Texture::SetPixels(Image image) {
    // The size is read before the image is moved away.
    width_ = image.width();
    height_ = image.height();
    image_ = std::move(image);
    // A pending rasteriser is discarded, since these pixels replace its result.
    rasterise_ = nullptr;
    // The renderer compares this number with its upload's to notice the change.
    ++version_;
}

}  // namespace Engine
