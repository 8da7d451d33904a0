/*
 * Moves whole files between disk and strings byte for byte, in binary mode both ways, and reports
 * open and write failures as text starting with the path.
 */
#include "tools/leveltool/PackFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace LevelTool {

Engine::Result<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Engine::Err(path + ": cannot read (" + std::strerror(errno) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Engine::Result<void> WriteWholeFile(const std::string& path, const std::string& text) {
    // Sits beside the target, so the rename stays within one file system.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return Engine::Err(path + ": cannot write (" + std::strerror(errno) + ")");
        out << text;
        // Buffered bytes go out here, so a full disk shows before the rename.
        out.flush();
        if (!out) return Engine::Err(path + ": cannot write (" + std::strerror(errno) + ")");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) return Engine::Err(path + ": cannot replace (" + error.message() + ")");
    return Engine::Ok();
}

}  // namespace LevelTool
