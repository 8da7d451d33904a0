#pragma once
// Gives a freeze for a rewarded video ("Popups/UnlockFreezePopUp").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class BuyFreezePopUp : public Ostrevan::Core::Popup {};
