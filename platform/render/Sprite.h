#pragma once
// A sprite: a region of a texture with a pivot and a pixel density. World sizes are the same on
// every device profile because pixels per unit scale with the profile's resolution.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Engine {

struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect region;                  // in texture pixels, y from the top
    Vec2 pivot{0.5f, 0.5f};       // 0..1 of the region, from its bottom-left
    float pixelsPerUnit = 100.0f;
    Vec4 border;                  // 9-slice borders in pixels: left, bottom, right, top

    Vec2 SizeInUnits() const { return {region.width / pixelsPerUnit, region.height / pixelsPerUnit}; }
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::string name, TexturePtr texture, float pixelsPerUnit = 100.0f,
                                          Vec2 pivot = {0.5f, 0.5f}, Vec4 border = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
