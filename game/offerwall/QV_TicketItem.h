#pragma once
// One support-ticket row: which ticket of which campaign it stands for. The row's display and
// selection come with the support pages.
#include "platform/engine/Object.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Elements {

class QV_TicketItem : public Engine::Component {
public:
    int ID = 0;  // the ticket's id
    int campaignID = 0;
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI::Elements
