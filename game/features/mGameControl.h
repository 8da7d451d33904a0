#pragma once
// The slot machine ("Popups/SlotHandlerPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class mGameControl : public Ostrevan::Core::Popup {};
