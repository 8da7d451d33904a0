/*
 * Calls the platform method named by the game's identity through the device bridge; a failed call
 * is logged and becomes false, so callers cannot tell it from no VPN.
 */
#include "game/services/VPNChecker.h"

#include <string>

#include "game/core/GameIdentity.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"

bool VPNChecker::ISVPNConnectedCheck() { return IsVPNConnectedAndroid(); }

bool VPNChecker::IsVPNConnectedAndroid() {
    const Engine::AppIdentity& game = Game::Identity();
    Engine::Result<bool> connected = Engine::Sdk::Services::device().CallStaticBool(game.vpnCheckClass, game.vpnCheckMethod);
    if (!connected) {
        Engine::Log::Error("Error checking VPN status: " + connected.error());
        return false;
    }
    return *connected;
}
