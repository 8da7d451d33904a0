#pragma once
// Offers a Skip'It ticket in place of a video ("Popups/SkipitPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class SkipItPopup : public Ostrevan::Core::Popup {};
