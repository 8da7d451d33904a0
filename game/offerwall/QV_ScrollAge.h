#pragma once
// The age picker of the user-entry page: the age chosen (18 until the player picks). The picker
// itself comes with the support pages.
#include "platform/engine/Object.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Elements {

class QV_ScrollAge : public Engine::Component {
public:
    int startAge = 13;
    int endAge = 100;
    int centeredAge = 18;
    int chosenAge = 18;
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI::Elements
