#pragma once
// The follow-up offer after a catalogue purchase ("Popups/StackPacks").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class IAPStackPopUp : public Ostrevan::Core::Popup {};
