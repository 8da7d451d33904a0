#pragma once
// One offer row of the offer list (and the offer card of the detail page). For now it takes the
// pictures the downloader hands it; the row's texts, tags and play button come with the list.
#include <string>

#include "game/offerwall/QV_QPoints.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Elements {

class QV_OfferItem : public Engine::Component {
public:
    Engine::Ref<Engine::UI::CanvasGroup> group;
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<QV_QPoints> points;
    Engine::Ref<Engine::UI::RawImage> icon;        // the app's icon
    Engine::Ref<Engine::UI::RawImage> background;  // the preview picture
    int campaignID = 0;
    std::string packageName;
    int ID = 0;

    // The app's icon (null clears it).
    void SetIcon(Engine::TexturePtr texture) {
        if (icon) icon->SetTexture(std::move(texture));
    }
    // The preview picture (null clears it).
    void SetPreview(Engine::TexturePtr texture) {
        if (background) background->SetTexture(std::move(texture));
    }
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI::Elements
