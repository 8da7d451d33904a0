/*
 * Maps resource paths to shared sprites in one process-wide registry. Get and GetTexture build on
 * Find and add the error report, remembering which paths were already reported. Sprites handed out
 * stay alive after Unregister or Clear through their shared pointers.
 */
#include "platform/render/Sprites.h"

#include <map>
#include <set>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

struct Registry {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
};

Registry& State() {
    static Registry r;
    return r;
}

}  // namespace

Result<void> Sprites::Register(const std::string& path, SpritePtr sprite) {
    if (path.empty()) return Err("a sprite needs a resource path");
    if (!sprite) return Err("no sprite given for \"" + path + "\"");
    // An existing entry is left in place when the path is taken.
    auto [it, added] = State().sprites.emplace(path, std::move(sprite));
    if (!added) return Err("the sprite path \"" + path + "\" is already registered");
    // If this path is later unregistered, the next failed Get logs it again.
    State().reportedMissing.erase(path);
    return Ok();
}

void Sprites::Unregister(std::string_view path) {
    auto& s = State().sprites;
    if (auto it = s.find(path); it != s.end()) s.erase(it);
}

SpritePtr Sprites::Find(std::string_view path) {
    auto& s = State().sprites;
    auto it = s.find(path);
    return it == s.end() ? nullptr : it->second;
}

SpritePtr Sprites::Get(std::string_view path) {
    if (SpritePtr found = Find(path)) return found;
    // The insertion succeeds only the first time, so it serves as both the test and the record.
    if (State().reportedMissing.emplace(path).second)
        Log::Error("no sprite registered under \"" + std::string(path) + "\"");
    return nullptr;
}

TexturePtr Sprites::GetTexture(std::string_view path) {
    SpritePtr s = Get(path);
    return s ? s->texture : nullptr;
}

std::vector<std::string> Sprites::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, sprite] : State().sprites) out.push_back(path);
    return out;
}

size_t Sprites::Count() { return State().sprites.size(); }

void Sprites::Clear() {
    State().sprites.clear();
    State().reportedMissing.clear();
}

}  // namespace Engine
