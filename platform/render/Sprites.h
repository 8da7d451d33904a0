#pragma once
// The sprite registry: every sprite the game loads by resource path (without extension, as in
// "Game/Block1" or "UI/Button_Green"). Generated art registers here at start-up with lazily
// rasterised textures, so a lookup costs nothing more than a map search and a headless run never
// makes a pixel. Templates and components find their pictures here by path.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/render/Sprite.h"

namespace Engine {

class Sprites {
public:
    // Adds a sprite under a path; a path that is already taken is an error (two pieces of art
    // fighting over one name), and so is an empty path or a missing sprite.
    static Result<void> Register(const std::string& path, SpritePtr sprite);
    // Removes a path; absent paths are ignored.
    static void Unregister(std::string_view path);
    // The sprite under a path. An unknown path answers null and logs one error line naming it
    // (once per path, so a lookup repeated every frame does not flood the log).
    static SpritePtr Get(std::string_view path);
    // The same without the error line, for code that asks whether a picture exists.
    static SpritePtr Find(std::string_view path);
    static bool Has(std::string_view path) { return Find(path) != nullptr; }
    // The texture under a path (the sprite's texture), or null with the same error rule as Get.
    static TexturePtr GetTexture(std::string_view path);

    // Every registered path, sorted.
    static std::vector<std::string> Paths();
    static size_t Count();
    // Drops every sprite (and the memory of paths already reported missing).
    static void Clear();
};

}  // namespace Engine
