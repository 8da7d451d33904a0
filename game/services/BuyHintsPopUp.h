#pragma once
// Gives a hint for a rewarded video ("Popups/UnlockHintsPopUp").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class BuyHintsPopUp : public Ostrevan::Core::Popup {};
