#pragma once
// One level button of the map's page. FakeStart shows its number and its state against the
// current level ("next_level", 1 when 0): the current level glows with its shine and no stars, a
// played level shows the stars it won, a level further on is locked. A press on a playable level
// opens its start popup over the map (or the lives popup when no life is left), a press on a
// level the game does not have says so.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Ostrevan::Game::Scenes {

// The current level of the map: "next_level", read as 1 when it is 0.
int MapCurrentLevel();

class LevelButton : public Engine::Component {
public:
    int numLevel = 0;
    Engine::SpritePtr currentButtonSprite;
    Engine::SpritePtr playedButtonSprite;
    Engine::SpritePtr lockedButtonSprite;
    Engine::SpritePtr yellowStarSprite;
    Engine::Ref<Engine::UI::Image> buttonImage;
    Engine::Ref<Engine::UI::Text> numLevelText;
    Engine::Ref<Engine::Object> star1, star2, star3;
    Engine::Ref<Engine::Object> shineAnimation;

    // Shows the number and the state of the level against the current level.
    void FakeStart();
    // The button's press: the start popup of a playable level (see the file's comment).
    void OnButtonPressed();

    // The button shows the locked picture.
    bool IsLocked() const;
};

}  // namespace Ostrevan::Game::Scenes
