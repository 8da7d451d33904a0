#pragma once
// The level map's side bar. For now it holds the world chooser's button: shown once the player is
// past the first world's 100 levels, with a word the first time that the other worlds are open
// and a pointer at the button; its other buttons come with the bars of the map.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::Scenes {
class LevelScene;
}

class AdsBar : public Engine::Component {
public:
    Engine::Ref<Ostrevan::Game::Scenes::LevelScene> levelScene;
    // The world chooser's button, and the pointer shown at it the first time.
    Engine::Ref<Engine::Object> ObjStory;
    Engine::Ref<Engine::Object> worldSelectionTutorialObj;

    // Opens the world chooser ("Popups/StoryPopup").
    void OnButtonPressed_Story();

protected:
    void Awake() override;
};
