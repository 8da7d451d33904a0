#pragma once
// The coin bank deposit ("Popups/CoinBankPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class CoinBankPopup : public Ostrevan::Core::Popup {};
