#pragma once
// The prize wheel spins ("Popups/SpinPopup" and "Popups/SpinBonusPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class SpinPopup : public Ostrevan::Core::Popup {};
