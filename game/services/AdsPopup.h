#pragma once
// The coins-for-video offer of the level map's side bar ("Popups/AdsPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class AdsPopup : public Ostrevan::Core::Popup {};
