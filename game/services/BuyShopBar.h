#pragma once
// The shop button on the top bar of the home screen and the level map: opens the shop over
// whichever of the two scenes it is on.
#include "game/puzzle/HomeScene.h"
#include "game/puzzle/LevelScene.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

class BuyShopBar : public Engine::Component {
public:
    Engine::Ref<Ostrevan::Game::Scenes::LevelScene> levelScene;
    Engine::Ref<Ostrevan::Game::Scenes::HomeScene> homeScene;

    // Opens "Popups/BuyShopPopup" darkened over the level map and over the home screen, where set.
    void OnBuyButtonPressed();

protected:
    // Finds the scenes it sits in, when the template has not set them.
    void Awake() override;
};
