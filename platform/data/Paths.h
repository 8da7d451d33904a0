#pragma once
// Where the game keeps its files: the data folder (player state, settings override, log), the
// external files folder inside it, and the folder of packaged assets.
//
// The data folder is $XDG_DATA_HOME/<name>, or ~/.local/share/<name> when XDG_DATA_HOME is unset
// or not absolute, where <name> is the folder name of the app's identity (AppIdentity.h);
// --data-dir replaces it (SetDataFolder). It is created with mode 0700 when missing, because it
// holds the player's purchases and settings secrets.
#include <string>

#include "platform/engine/Result.h"

namespace Engine {

class Paths {
public:
    // The data folder, created (with any missing parents) when missing.
    static Result<std::string> DataFolder();
    // The "external" folder inside the data folder, created when missing.
    static Result<std::string> ExternalFolder();
    // Overrides the data folder (--data-dir); an empty path goes back to the XDG default.
    static void SetDataFolder(const std::string& folder);
    // The data folder that would be used, without creating it.
    static std::string DataFolderPath();
    // The XDG default, from the environment at the moment of the call; empty while the app has
    // not named its folder.
    static std::string DefaultDataFolder();

    // Packaged assets (--assets, or the default the app passes in).
    static void SetAssetsFolder(const std::string& folder);
    static std::string AssetsFolder();

    // Creates a folder and its missing parents with the given mode.
    static Result<void> CreateFolders(const std::string& folder, unsigned mode = 0700);
};

}  // namespace Engine
