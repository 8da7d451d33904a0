/*
 * Builds a sprite that covers its whole texture.
 */
#include "platform/render/Sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, TexturePtr texture, float pixelsPerUnit, Vec2 pivot,
                                       Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // Measured before the texture is moved away below. A null texture gives an empty region, and
    // later size changes are not followed.
    s->region = {0, 0, texture ? static_cast<float>(texture->width()) : 0.f,
                 texture ? static_cast<float>(texture->height()) : 0.f};
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    s->border = border;
    return s;
}

}  // namespace Engine
