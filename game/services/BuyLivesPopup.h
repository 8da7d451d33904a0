#pragma once
// Refills lives ("Popups/BuyLivesPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class BuyLivesPopup : public Ostrevan::Core::Popup {};
