#pragma once
// The follow-up offer after a catalogue purchase ("Popups/StackPacks"). For now the popup itself
// and the set-up its opener runs; the offer's contents come with its own feature.
#include "game/core/Popup.h"

class IAPStackPopUp : public Ostrevan::Core::Popup {
public:
    // Fills the offer from the store facade's pending chain; run once the popup is open.
    void SetUpPopUp();
};
