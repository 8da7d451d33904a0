#pragma once
// Sells the bonus currency ("Popups/BuyBonusPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class BuyBonusPopup : public Ostrevan::Core::Popup {};
