/*
 * Works out where the game's files live and creates the data folders on demand. The override and
 * the assets path share one mutex-guarded state; without an override, the data path is computed
 * afresh from the app identity and the environment. DataFolder() resolves the path and has
 * CreateFolders() make it, and ExternalFolder() builds on that result, so a failure at either step
 * reaches the caller as an error.
 */
#include "platform/data/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/data/AppIdentity.h"

namespace Engine {
namespace {

struct PathState {
    std::mutex mutex;
    std::string dataOverride;
    std::string assets = "assets";
};

PathState& State() {
    static PathState s;
    return s;
}

// Tries a non-empty HOME first, then the user's passwd entry, then the current directory.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string Paths::DefaultDataFolder() {
    const std::string& name = AppIdentity::Current().folderName;
    // Without a name the path stays empty, which DataFolder() reports as an error.
    if (name.empty()) return {};
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + name;
    return HomeFolder() + "/.local/share/" + name;
}

void Paths::SetDataFolder(const std::string& folder) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.dataOverride = folder;
}

std::string Paths::DataFolderPath() {
    PathState& s = State();
    {
        // The lock covers just the override and is released before the environment is read.
        std::lock_guard lock(s.mutex);
        if (!s.dataOverride.empty()) return s.dataOverride;
    }
    return DefaultDataFolder();
}

Result<void> Paths::CreateFolders(const std::string& folder, unsigned mode) {
    if (folder.empty()) return Err("cannot create a folder with an empty path");
    struct stat st {};
    // A folder that already exists keeps its mode; the mode applies to folders made here.
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Ok();
        return Err(folder + " exists and is not a folder");
    }
    // Create each missing component from the top down.
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        // A component ends at a slash or at the end of the path: "/a/b//c" tries "/a", "/a/b" and
        // "/a/b//c", while "/a/b/" is skipped below.
        if (pos != folder.size() && folder[pos] != '/') continue;
        std::string part = folder.substr(0, pos);
        if (part.empty() || part.back() == '/') continue;
        if (mkdir(part.c_str(), static_cast<mode_t>(mode)) == 0) {
            // Exactly the mode asked for (private for the player's data), whatever the umask.
            chmod(part.c_str(), static_cast<mode_t>(mode));
        } else if (errno != EEXIST) {
            return Err("cannot create folder " + part + ": " + std::strerror(errno));
        }
    }
    // EEXIST is accepted above even when a file has the name, so this confirms the last component
    // is a folder.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Err("cannot create folder " + folder);
    return Ok();
}

Result<std::string> Paths::DataFolder() {
    std::string folder = DataFolderPath();
    if (folder.empty()) return Err("there is no data folder: none was given and the app has not named its own");
    if (Result<void> made = CreateFolders(folder, 0700); !made) return Err(made.error());
    return folder;
}

Result<std::string> Paths::ExternalFolder() {
    Result<std::string> data = DataFolder();
    if (!data) return data;
    std::string folder = *data + "/external";
    if (Result<void> made = CreateFolders(folder, 0700); !made) return Err(made.error());
    return folder;
}

void Paths::SetAssetsFolder(const std::string& folder) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.assets = folder;
}

std::string Paths::AssetsFolder() {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    return s.assets;
}

}  // namespace Engine
