#pragma once
// The start of a level chosen on the map ("Popups/StartGamePopup"): the level's number, the stars
// won so far, its goals and the player's booster stocks, with Play and Close. The map fills it
// from the opened-callback with LoadLevelData. Play selects the level and fades to the level
// scene through the SceneTransition on the popup's own object. While the popup is open the
// booster stocks are read again every second, so a purchase made over it shows at once.
#include "game/core/Popup.h"
#include "game/puzzle/Level.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Ostrevan::Game::UI {
class BuyBoosterButton;
}

namespace Ostrevan::Game::Popups {

class StartGamePopup : public Ostrevan::Core::Popup {
public:
    using BuyBoosterButton = Ostrevan::Game::UI::BuyBoosterButton;

    Engine::Ref<Engine::UI::Text> levelText;
    Engine::SpritePtr enabledStarSprite;
    Engine::Ref<Engine::UI::Image> star1Image, star2Image, star3Image;
    // One goal element (a GoalUiElement) per collection goal is made from it under goalGroup.
    Engine::Template goalTemplate;
    Engine::Ref<Engine::Object> goalGroup;
    Engine::Ref<Engine::UI::Text> goalText;
    Engine::Ref<Engine::UI::Text> scoreGoalTitleText;
    Engine::Ref<Engine::UI::Text> scoreGoalAmountText;
    Engine::Ref<BuyBoosterButton> buyBooster1Button, buyBooster2Button, buyBooster3Button, buyBooster4Button;
    int ingameBoosterBgTweenId = 0;
    bool currentlyAwardingBoosters = false;
    bool boosterMode = false;
    Engine::Ref<BuyBoosterButton> currentBoosterButton;
    Engine::Ref<Engine::Object> ingameBoosterPanel;
    Ostrevan::Game::Common::Level level;
    int numLevel = 0;
    bool RandomLevel = false;

    // Fills the popup for level levelNum from its file and the stored stars.
    void LoadLevelData(int levelNum);

    void OnPlayButtonPressed();
    void OnCloseButtonPressed();
    void OnBooster1ButtonPressed();
    void OnBooster2ButtonPressed();
    void OnBooster3ButtonPressed();
    void OnBooster4ButtonPressed();

protected:
    void OnDestroy() override;

private:
    // Shows each booster button the level offers with its stock, hides the others, and reads
    // them again one second later.
    void RefreshBoosterButtons();
    void OpenBoosterOffer(BuyBoosterButton* button);
};

}  // namespace Ostrevan::Game::Popups
