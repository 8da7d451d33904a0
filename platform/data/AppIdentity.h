#pragma once
// Who the app is, as far as the platform needs to know: the name shown to the player, the name of
// its data folder, its package identifier, and the app's own platform class through which it asks
// whether a VPN connection is active. The platform names no app of its own: the app passes its
// identity in at start, before the data folder or any platform service is used (and before other
// threads run), and reads it from here wherever the platform needs it.
#include <string>

namespace Engine {

struct AppIdentity {
    std::string name;        // shown to the player: the window's title
    std::string folderName;  // the default data folder is $XDG_DATA_HOME/<folderName>
    std::string packageId;   // reported by the device bridge; keys the per-app device identifier
    // The static method of the app's own platform class that answers whether a VPN connection is
    // active; the device bridge answers this call itself.
    std::string vpnCheckClass;
    std::string vpnCheckMethod;

    static void Use(AppIdentity identity);
    // The identity in use; every field is empty until the app passes its own.
    static const AppIdentity& Current();
};

}  // namespace Engine
