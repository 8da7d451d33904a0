#pragma once
// The offers page: for now the count of offers the player has started. The list, its rows and
// modes come with the offer list.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Pages {

class QV_Offers : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> activeOffersAmount;

    // "+<n> Active offers!"
    void SetTotalActiveOffers(int n) {
        if (activeOffersAmount) activeOffersAmount->SetText("+" + std::to_string(n) + " Active offers!");
    }
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI::Pages
