#pragma once
// The daily lottery ("Popups/LottoPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class mLottoHandler : public Ostrevan::Core::Popup {};
