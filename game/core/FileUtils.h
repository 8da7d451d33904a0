#pragma once
// Reads the JSON files packaged with the game (the game configuration, the level files) into
// records. Keys are field names, enumerations are member names, and elements of an abstract kind
// name their class in "$type" (see platform/data/Json.h for the mapping).
#include <string>
#include <string_view>

#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/engine/Result.h"

namespace Ostrevan::Core {

class FileUtils {
public:
    // True when a text file is packaged under the resource path ("Levels/12").
    static bool FileExists(std::string_view path) { return Engine::Resources::Exists(path); }

    // Reads the packaged file at the resource path into a new T. A missing file, a file larger
    // than `maxBytes` (the configuration's and feature tables' limit unless given), text that does
    // not parse, nesting deeper than the readers allow, or a value the mapping refuses (a number
    // out of its type's range among them) is an error naming the file (and the JSON pointer).
    template <class T>
    static Engine::Result<T> LoadJsonFile(std::string_view path, size_t maxBytes = Engine::FileLimits::kPackaged) {
        return Engine::Json::LoadResource<T>(path, maxBytes);
    }
};

}  // namespace Ostrevan::Core
