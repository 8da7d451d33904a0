#pragma once
// The user-entry page's choices: gender (0 none, 1 male, 2 female) and the age picker. The page
// itself comes with the support pages.
#include "game/offerwall/QV_ScrollAge.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Pages {

class QV_UserEntry : public Engine::Component {
public:
    Engine::Ref<Elements::QV_ScrollAge> agePicker;
    int Gender = 0;
    int Age() const { return agePicker ? agePicker->chosenAge : 18; }
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI::Pages
