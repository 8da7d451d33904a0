#pragma once
#include <filesystem>

namespace LevelToolTest {

// The repository's root (the folder holding assets/ and tools/).
inline std::filesystem::path SourceRoot() { return std::filesystem::path(BRAMBIX_SOURCE_ASSETS).parent_path(); }

}  // namespace LevelToolTest
