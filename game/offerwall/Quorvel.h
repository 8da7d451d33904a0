#pragma once
// The offerwall's static access point: the facade, the web-service client and the page
// controller of the last offerwall set up (each reads as null once its object is gone).
#include <vector>

#include "game/offerwall/QV_Records.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"

namespace Plugins::QuorvelSDK::Scripts {

class QV_SDK;
namespace API {
class QV_API;
}
namespace UI {
class QV_UI;
}

class Quorvel {
public:
    static inline Engine::Ref<QV_SDK> SDK;
    static inline Engine::Ref<API::QV_API> API;
    static inline Engine::Ref<::Plugins::QuorvelSDK::Scripts::UI::QV_UI> UI;

    // The handshake has been answered.
    static bool Initialized();
    // The facade's targeted campaigns (none without a facade).
    static const std::vector<API::Data::QV_Campaign>& TargetedCampaignsList();
    // Device data collected now.
    static API::Data::QV_DeviceData DeviceData();
    // No facade is set up; logs why the offerwall cannot open.
    static bool SdkNull();

    // Opens the offerwall; without a facade it only logs.
    static void Show();
    static void SetSDK(QV_SDK* sdk);
    static void SetAPI(API::QV_API* api);
    static void SetUI(::Plugins::QuorvelSDK::Scripts::UI::QV_UI* ui);
    // The offerwall currency's icon.
    static void SetIcon(Engine::TexturePtr texture);
};

}  // namespace Plugins::QuorvelSDK::Scripts
