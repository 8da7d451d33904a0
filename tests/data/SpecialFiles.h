#pragma once
// The kinds of thing a test puts where a file of the game belongs: a FIFO, a device and a folder.
// The device is a link to /dev/zero (making a device node takes root's rights): the game judges
// a link by what it points to. Each kind knows how the game names it and whether it is still
// there, untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

namespace TestData {

struct SpecialFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* said;  // how a refusal names it: "<path> is a FIFO, not a regular file"
    std::function<bool(const std::string& path)> still;
};

inline const SpecialFile kSpecialFiles[] = {
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO",
     [](const std::string& p) { return std::filesystem::is_fifo(p); }},
    {"a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "is a character device",
     [](const std::string& p) {
         return std::filesystem::is_symlink(p) && std::filesystem::read_symlink(p) == "/dev/zero";
     }},
    {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is a folder",
     [](const std::string& p) { return std::filesystem::is_directory(p); }},
};

}  // namespace TestData
