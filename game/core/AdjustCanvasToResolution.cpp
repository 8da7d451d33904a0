/*
 * Sets how a canvas scaler weighs width against height, from the game manager's configuration. The
 * manager must exist before Awake runs; otherwise an error is logged and the scaler keeps its own
 * match.
 */
#include "game/core/AdjustCanvasToResolution.h"

#include "game/core/VarnockManager.h"
#include "platform/engine/Log.h"
#include "platform/render/Screen.h"

namespace Ostrevan::Game::UI {

void AdjustCanvasToResolution::Awake() {
    canvasScaler = GetComponent<Engine::UI::CanvasScaler>();
    Engine::UI::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) return;
    Common::VarnockManager* manager = Common::VarnockManager::instance.get();
    if (!manager) {
        Engine::Log::Error("the canvas match of '" + name() + "' needs the game manager, which does not exist yet");
        return;
    }
    const Common::GameConfiguration& config = manager->gameConfig;
    float match = config.defaultCanvasScalingMatch;
    for (const Common::ResolutionOverride& entry : config.resolutionOverrides) {
        // Both sides must match exactly, so a 1080 x 1920 entry ignores 1920 x 1080. The first
        // fitting entry wins.
        if (entry.width == Engine::Screen::width() && entry.height == Engine::Screen::height()) {
            match = entry.canvasScalingMatch;
            break;
        }
    }
    scaler->SetMatchWidthOrHeight(match);
}

}  // namespace Ostrevan::Game::UI
