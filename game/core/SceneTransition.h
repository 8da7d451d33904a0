#pragma once
// Scene changes behind a full-screen colour fade.
//
// Transition::LoadLevel(scene, duration, colour) fades a full-screen overlay in over a tenth of
// the duration (game time), loads the scene, fades it out over another tenth and removes it; the
// overlay sits on a canvas of its own ("TransitionCanvas") above the game, kept across the load
// and taking the presses meant for what lies under it while it shows.
//
// SceneTransition is the component templates place on buttons and popups to run such a fade to
// the scene named in it.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Ostrevan::Game::Popups {
class WinPopup;
}

namespace Ostrevan::Core {

class Transition : public Engine::Component {
public:
    // The sort order of the overlay canvas: above every scene canvas and popup.
    static constexpr int kSortingOrder = 30000;

    // The shared overlay canvas, while a fade runs.
    static inline Engine::Ref<Engine::Object> canvasObject;
    // The overlay image object of this fade.
    Engine::Ref<Engine::Object> m_overlay;

    // Fades to the scene: `duration` / 10 seconds of game time each way around the load.
    static void LoadLevel(const std::string& scene, float duration, Engine::Color color);

protected:
    void Awake() override;

private:
    // Makes "TransitionCanvas" when there is none.
    static Engine::Object* EnsureCanvas();
    Engine::Routine Fade(std::string scene, float duration, Engine::Color color);
};

class SceneTransition : public Engine::Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1.0f;
    Engine::Color color = Engine::Color::Black();
    // The win popup this component is part of, found when ShowRV runs.
    Engine::Ref<Ostrevan::Game::Popups::WinPopup> myPopUp;

    // Fades to `scene`.
    void PerformTransition();
    // The win popup's continue button: shows an interstitial first when the popup says one is
    // due, ads are on and the player has not bought their removal; then fades as
    // PerformTransition does, without waiting for the ad.
    void ShowRV();
    // The level's back button: asks whether to leave ("Popups/ExitGamePopup") over the level.
    void GoBackToMenu();
};

}  // namespace Ostrevan::Core
