#pragma once
// An amount of the offerwall currency with its icon. The points format and its operations come
// with the offer list.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Elements {

class QV_QPoints : public Engine::Component {
public:
    Engine::Ref<Engine::UI::CanvasGroup> group;  // optional
    Engine::Ref<Engine::UI::Text> txt;
    Engine::Ref<Engine::UI::RawImage> icon;
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI::Elements
