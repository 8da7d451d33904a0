#include "game/services/VPNChecker.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"

bool VPNChecker::ISVPNConnectedCheck() { return IsVPNConnectedAndroid(); }

bool VPNChecker::IsVPNConnectedAndroid() {
    Engine::Result<bool> connected =
        Engine::Sdk::Services::device().CallStaticBool(Engine::Sdk::kVpnClass, Engine::Sdk::kVpnMethod);
    if (!connected) {
        Engine::Log::Error("Error checking VPN status: " + connected.error());
        return false;
    }
    return *connected;
}
