#pragma once
// The unlock banner of the level map's feature bars: it darkens the map and points at a bar that
// has just unlocked. For now it only says whether the banner shows; the level buttons ignore taps
// while it does. The bars and the banner come with the feature buttons themselves.
#include "platform/engine/Object.h"

class SlotTutorialManager : public Engine::Component {
public:
    // The banner is showing (taps on the level buttons are ignored meanwhile).
    bool isTutorialRunning = false;
};
