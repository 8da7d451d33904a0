#pragma once
// A temporary folder for one benchmark under $TMPDIR (or /tmp), removed with its contents at the
// end; run on the disk the game would use for meaningful numbers.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Bench {

class BenchFolder {
public:
    BenchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brambix-bench-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace Bench
