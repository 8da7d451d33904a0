/*
 * Keeps one identity record, built on the first call and shared by all callers, so the returned
 * reference stays valid afterwards.
 */
#include "game/core/GameIdentity.h"

namespace Game {

const Engine::AppIdentity& Identity() {
    static const Engine::AppIdentity identity{
        .name = "Brambix",
        .folderName = "brambix",
        .packageId = "com.ostrevan.brambix3",
        .vpnCheckClass = "com.ostrevan.brambix3.vpnchecker.VPNUtils",
        .vpnCheckMethod = "isVPNConnected",
    };
    return identity;
}

}  // namespace Game
