#pragma once
// Sells coin packs ("Popups/BuyCoinsPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class BuyCoinsPopup : public Ostrevan::Core::Popup {};
