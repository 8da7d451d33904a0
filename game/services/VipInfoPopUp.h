#pragma once
// The VIP subscription offer ("Popups/VipInfoPopUp").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class VipInfoPopUp : public Ostrevan::Core::Popup {};
