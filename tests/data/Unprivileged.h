#pragma once
// Read-only files stop only a process without root's rights: tests that need a file the game
// cannot write run that part in a child process, which gives root's rights up first.
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace TestData {

// The user a root test gives its child to ("nobody").
inline constexpr uid_t kUnprivilegedId = 65534;

// Hands a folder and everything in it to the user the child will run as (when running as root).
inline void GiveToUnprivileged(const std::string& folder) {
    if (geteuid() != 0) return;
    namespace fs = std::filesystem;
    (void)!chown(folder.c_str(), kUnprivilegedId, kUnprivilegedId);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        (void)!lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId);
}

// In the child: gives root's rights up; false when that fails.
inline bool DropRoot() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kUnprivilegedId) == 0 && setuid(kUnprivilegedId) == 0 &&
           geteuid() == kUnprivilegedId;
}

}  // namespace TestData
