#pragma once
// Whole-file reads and writes for the tool, which works on the repository's folders rather than
// the game's data folder.
#include <string>

#include "platform/engine/Result.h"

namespace LevelTool {

Engine::Result<std::string> ReadWholeFile(const std::string& path);
// Writes through a temporary file and a rename, so a reader never sees half a file.
Engine::Result<void> WriteWholeFile(const std::string& path, const std::string& text);

}  // namespace LevelTool
