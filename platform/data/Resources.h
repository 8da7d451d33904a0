#pragma once
// Packaged resources, addressed by path without extension under the assets folder:
// "Levels/12" is <assets>/Levels/12.json (or, failing that, 12.txt). A path that is absolute or
// climbs out of the assets folder ("..") is refused. Errors name the resource path.
#include <string>
#include <string_view>

#include "platform/data/Files.h"
#include "platform/engine/Result.h"

namespace Engine {

class Resources {
public:
    // The assets folder (the same setting as Paths::SetAssetsFolder).
    static void SetRoot(const std::string& folder);
    static std::string Root();

    // The whole text of a resource; a file larger than `maxBytes` is refused unread.
    static Result<std::string> LoadText(std::string_view path, size_t maxBytes = FileLimits::kPackaged);
    static bool Exists(std::string_view path);
    // The file a resource path resolves to, when it exists. Something other than a regular file
    // under the resource's name (a folder, a FIFO) is an error saying so.
    static Result<std::string> Find(std::string_view path);
};

}  // namespace Engine
