/*
 * Compares a static call's names with those in the app identity; it does not make the call.
 */
#include "platform/sdk/Device.h"

#include <string>

#include "platform/data/AppIdentity.h"

namespace Engine::Sdk {

Result<void> Device::CheckVpnCall(std::string_view className, std::string_view method) {
    const AppIdentity& app = AppIdentity::Current();
    // An identity without a check class refuses every call; otherwise an empty className would
    // match it.
    if (app.vpnCheckClass.empty() || className != app.vpnCheckClass)
        return Err("no platform class \"" + std::string(className) + "\"");
    if (method != app.vpnCheckMethod)
        return Err("no static method \"" + std::string(method) + "\" in \"" + std::string(className) + "\"");
    return Ok();
}

}  // namespace Engine::Sdk
