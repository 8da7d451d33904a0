/*
 * The three static references are filled by the Set functions and tested where they are used, so a
 * call made before setup, or after the objects are gone, ends in false, an empty list or a logged
 * error.
 */
#include "game/offerwall/Quorvel.h"

#include "game/offerwall/QV_API.h"
#include "game/offerwall/QV_Android.h"
#include "game/offerwall/QV_Currency.h"
#include "game/offerwall/QV_SDK.h"
#include "game/offerwall/QV_UI.h"
#include "platform/engine/Log.h"

namespace Plugins::QuorvelSDK::Scripts {

// After SetAPI replaces the client, this reports the new client's handshake.
bool Quorvel::Initialized() {
    API::QV_API* api = API.get();
    return api && api->server.initialized;
}

const std::vector<API::Data::QV_Campaign>& Quorvel::TargetedCampaignsList() {
    // Static because a reference to it is returned; an ordinary local would be destroyed on
    // return.
    static const std::vector<API::Data::QV_Campaign> none;
    QV_SDK* sdk = SDK.get();
    return sdk ? sdk->TargetedCampaignsList() : none;
}

API::Data::QV_DeviceData Quorvel::DeviceData() { return QV_Android::GetDeviceData(); }

bool Quorvel::SdkNull() {
    if (SDK) return false;
    Engine::Log::Error(
        "Quorvel SDK has not been initialized. Open the offerwall from a component's start step (Start), not from "
        "its creation step (Awake), so that the offerwall is set up first.");
    return true;
}

void Quorvel::Show() {
    if (SdkNull()) return;
    SDK->Show();
}

void Quorvel::SetSDK(QV_SDK* sdk) { SDK = sdk; }
void Quorvel::SetAPI(API::QV_API* api) { API = api; }
void Quorvel::SetUI(::Plugins::QuorvelSDK::Scripts::UI::QV_UI* ui) { UI = ui; }

void Quorvel::SetIcon(Engine::TexturePtr texture) { Caching::QV_Currency::SetIcon(std::move(texture)); }

}  // namespace Plugins::QuorvelSDK::Scripts
