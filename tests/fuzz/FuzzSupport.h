#pragma once
// What the fuzz targets share: a data folder of each target's own under the system's temporary
// folder (removed when the target exits), so that a target writes nowhere else; the shipped
// assets and the game's settings rules; the log kept in memory, not on stderr.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "game/core/GameIdentity.h"
#include "game/core/GameSettings.h"
#include "platform/data/AppIdentity.h"
#include "platform/data/Paths.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"

namespace FuzzSupport {

inline std::filesystem::path& FolderPath() {
    static std::filesystem::path path;
    return path;
}

inline void RemoveFolder() {
    std::error_code ignored;
    if (!FolderPath().empty()) std::filesystem::remove_all(FolderPath(), ignored);
}

// Makes the target's folder and points the game at it, once per process.
inline const std::filesystem::path& SetUp(const char* target) {
    if (!FolderPath().empty()) return FolderPath();
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("brambix-") + target + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    FolderPath() = pattern;
    std::atexit(RemoveFolder);
    Engine::Log::SetStderr(false);
    Engine::AppIdentity::Use(Game::Identity());
    Game::DefineSettings();
    Engine::Paths::SetAssetsFolder(BRAMBIX_FUZZ_ASSETS);
    Engine::Paths::SetDataFolder(FolderPath().string());
    return FolderPath();
}

// Replaces the contents of the target's folder with one file holding the input.
inline void PutOnly(const char* name, std::string_view bytes) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(FolderPath(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    std::ofstream(FolderPath() / name, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                                 static_cast<std::streamsize>(bytes.size()));
}

// Error lines captured since the last call.
inline int TakeErrorLines() {
    int n = 0;
    for (const auto& line : Engine::Log::Captured()) n += line.level == Engine::LogLevel::Error ? 1 : 0;
    Engine::Log::ClearCaptured();
    return n;
}

}  // namespace FuzzSupport
