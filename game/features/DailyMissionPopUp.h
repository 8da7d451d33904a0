#pragma once
// The daily missions and their month calendar ("Popups/DailyMissions").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class DailyMissionPopUp : public Ostrevan::Core::Popup {};
