#pragma once
// The offer to go on when a level's moves or time run out ("Popups/NoMovesOrTimePopup"): extra
// moves or seconds for coins (or for a rewarded video), or giving up. The level scene opens it and
// hands itself over with SetGameScene. Paying without enough coins opens the shop on its coin
// tab instead; the offer stays open until the player continues or gives up.
#include <string>

#include "game/core/AnimatedButton.h"
#include "game/core/Popup.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Ostrevan::Game::Scenes {
class GameScene;
}

namespace Ostrevan::Game::Popups {

class BuyShopPopup;

class NoMovesOrTimePopup : public Ostrevan::Core::Popup {
public:
    Engine::Ref<Engine::UI::Text> numCoinsText;
    Engine::Ref<Engine::Object> movesGroup, timeGroup, coinGroup, rvGroup;
    Engine::Ref<Ostrevan::Core::AnimatedButton> noThanksButton;
    Engine::Ref<Engine::UI::Text> title1Text, title2Text, numExtraMovesText, costText, rvButtonText;
    Engine::Ref<Engine::ParticleSystem> coinParticles;
    Engine::Ref<Ostrevan::Game::Scenes::GameScene> gameScene;
    bool useRV = false;
    // The shop opened from here to buy coins.
    Engine::Ref<BuyShopPopup> myShop;

    // Fills the offer for the level scene that opened it: moves or seconds by the level's limit.
    void SetGameScene(Ostrevan::Game::Scenes::GameScene* scene);

    // Pays the continue with coins, or opens the shop when the coins do not reach.
    void OnPlayButtonPressed();
    // Asks for a rewarded video in place of the coins.
    void OnRVButtonPressed();
    // Gives up: the level is lost.
    void OnExitButtonPressed();
    // Opens the shop on its coin tab over the level.
    void OpenCoinsPopup();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool IsTimeLevel() const;
    int Cost() const;
    // The event name for the level's limit: "PopUp_OutOf" + "Moves"/"Time" + "_" + action.
    std::string EventName(const std::string& action) const;
    void SendEvent(const std::string& action) const;
    // Closes the offer and grants the extra moves or seconds.
    void ContinueLevel();
    void ShowCoins(int coins);
};

}  // namespace Ostrevan::Game::Popups
