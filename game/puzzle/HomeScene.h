#pragma once
// The home scene's component, the title screen. For now a plain scene that hosts popups, and the
// opening of the daily reward's calendar (which the daily reward does by itself when a day is
// due); its switches and feature buttons come with the home screen itself.
#include "game/core/BaseScene.h"

namespace Ostrevan::Game::Scenes {

class HomeScene : public Ostrevan::Core::BaseScene {
public:
    // Opens the daily reward's calendar ("Popups/DailyReward").
    void OpenDailyRewardPopUp() { OpenPopup(PopupTable::DailyReward); }
};

}  // namespace Ostrevan::Game::Scenes
