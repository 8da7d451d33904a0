#pragma once
// The offerwall's header page: its background takes the publisher's header colour. Its modes,
// title, back and help buttons come with the pages.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Pages {

class QV_Header : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> background;
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI::Pages
