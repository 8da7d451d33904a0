#pragma once
// Introduces Skip'It tickets ("Popups/SkipItTutorial").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class SkipItTutorial : public Ostrevan::Core::Popup {};
