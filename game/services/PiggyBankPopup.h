#pragma once
// The piggy bank ("Popups/PiggyBankPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class PiggyBankPopup : public Ostrevan::Core::Popup {};
