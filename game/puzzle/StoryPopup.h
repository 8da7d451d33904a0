#pragma once
// The world chooser of the level map ("Popups/StoryPopup"): worlds 1 to 10, each a page of 100
// levels. World k opens once "next_level" is past 100 (k - 1) (world 2 at 101, world 10 at 901);
// choosing an open world shows its page.
//
// The template's world cards: each world after the first has an entry (`Levels`, entry k - 2 for
// world k) whose parent is the world's button. The entry's second child is an image (`Activate`
// once the world is open, `Deactivate` before) and its third a label ("Open", or "Play Again" once
// the next world is open too); the button's second child is an image (`StarActivate` once open)
// and its fourth the world's name.
#include <vector>

#include "game/core/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Ostrevan::Game::Popups {

class StoryPopup : public Ostrevan::Core::Popup {
public:
    std::vector<Engine::Ref<Engine::Object>> Levels;
    Engine::SpritePtr Activate, Deactivate, StarActivate, StarDeactivate;

    // World k's card as an open world.
    void ShortBtnInfo(int k);
    // Shows world k's page: "CurrentStory" = k, the page renumbered, and the map loaded again.
    void OpenNewStory(int k);
    void OnCloseButtonPressed() { Close(); }

    // World k (1 to 10) is open at this "next_level".
    static bool IsWorldOpen(int k, int nextLevel);

protected:
    void Awake() override;
};

}  // namespace Ostrevan::Game::Popups
