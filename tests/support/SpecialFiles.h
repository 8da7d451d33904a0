#pragma once
// Things that are not regular files, put where a test's code expects one: a FIFO (an open for
// reading would wait for a writer), a character device (/dev/zero, which never ends) reached
// through a link, and a folder. A guard ends the test program if the code under test blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

enum class SpecialFile { Fifo, Device, Folder };

inline const char* KindText(SpecialFile kind) {
    switch (kind) {
        case SpecialFile::Fifo: return "a FIFO";
        case SpecialFile::Device: return "a character device";
        case SpecialFile::Folder: return "a folder";
    }
    return "?";
}

inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::Fifo, SpecialFile::Device, SpecialFile::Folder};

// Replaces whatever is at `path` with the special file; false when it cannot be made.
inline bool MakeSpecialFile(const std::filesystem::path& path, SpecialFile kind) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path.parent_path(), ignored);
    switch (kind) {
        case SpecialFile::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
        case SpecialFile::Device: return ::symlink("/dev/zero", path.c_str()) == 0;
        case SpecialFile::Folder: return std::filesystem::create_directory(path, ignored);
    }
    return false;
}

// While it lives, a call that blocks ends the test program (SIGALRM) instead of hanging it.
class BlockingGuard {
public:
    explicit BlockingGuard(unsigned seconds = 20) { ::alarm(seconds); }
    ~BlockingGuard() { ::alarm(0); }
    BlockingGuard(const BlockingGuard&) = delete;
    BlockingGuard& operator=(const BlockingGuard&) = delete;
};

}  // namespace TestSupport
