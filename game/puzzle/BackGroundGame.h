#pragma once
// The level scene's backdrop: a picture chosen by the level's number, drawn in the world behind
// the board and kept covering whatever the camera shows.
#include <vector>

#include "game/puzzle/Level.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Engine {
class SpriteRenderer;
}

namespace Ostrevan::Game::Scenes {

class BackGroundGame : public Engine::Component {
public:
    // The backdrops by index (set by the scene's template).
    std::vector<Engine::SpritePtr> BG;
    // Sea backdrops; kept with the scene, nothing reads them.
    std::vector<Engine::SpritePtr> BGWater;
    // The backdrop picture behind the board.
    Engine::Ref<Engine::SpriteRenderer> MainBG;
    // The level whose backdrop is shown.
    Ostrevan::Game::Common::Level level;

    // The backdrop of a level by its id: up to 16 → 0, 17-18 → 1, 19-32 → 5, 33-36 → 4,
    // 37-47 → 5, 48-53 → 4, 54-80 → 2, 81 → 4, 82-100 → 6, above 100 → 0.
    static int BackdropIndex(int levelId);

protected:
    // Reads the selected level and shows its backdrop.
    void Awake() override;
    // Keeps the backdrop filling the camera's view (the level scene sizes the camera to the board).
    void LateUpdate() override;

private:
    void FitToCamera();
    float fittedSize_ = -1;
    float fittedAspect_ = -1;
};

}  // namespace Ostrevan::Game::Scenes
