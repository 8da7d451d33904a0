#pragma once
// A fresh temporary folder for one test, removed at its end.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace LevelToolTest {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "leveltool-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TempFolder() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// The repository's root (the folder holding assets/ and tools/).
inline std::filesystem::path SourceRoot() { return std::filesystem::path(BRAMBIX_SOURCE_ASSETS).parent_path(); }

}  // namespace LevelToolTest
