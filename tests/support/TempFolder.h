#pragma once
// A fresh folder under the system temporary folder for one test (or one harness), removed with its
// contents when it goes out of scope. The one temporary folder of the tests: each test that needs
// files of its own makes one, so no two tests share a file.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport {

class TempFolder {
public:
    explicit TempFolder(const char* prefix = "brambix-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A name inside the folder, as a string for the APIs that take one.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace TestSupport
