#pragma once
// What the game needs from the app at start: where to go after the loading scene.
#include <string>
#include <vector>

#include "game/features/MissionData.h"
#include "platform/engine/Result.h"

namespace Game {

// A daily-mission event to report at start, as the game's features report it (developer builds).
struct MissionReportRequest {
    eMissionType type = eMissionType::NONE;
    eBlockType block = eBlockType::NONE;
    int stars = 0;
};

struct LaunchRequest {
    std::string scene;  // instead of the usual next scene after "LoadingScene"
    int level = 0;      // select this level and go to "GameScene"
    std::string popup;  // developer builds: open this popup of the table once the scene is ready
    // Developer builds, once the scene is ready: events reported to the daily missions before the
    // popup opens, then taps on interface objects by path, one after the other.
    std::vector<MissionReportRequest> reports;
    std::vector<std::string> taps;
};

void SetLaunchRequest(LaunchRequest request);
const LaunchRequest& GetLaunchRequest();

// The template of the persistent game manager (VarnockManager, CoinsSystem and LivesSystem on one
// object), made by the Loader of the loading scene.
inline constexpr const char* kGameManagerTemplate = "GameManager";

// Registers the game's art and sounds for the current device profile, the popup registry (held by
// the loading scene's CountDownMeterManager), and the scenes by build index:
// 0 "LoadingScene", 1 "HomeScene", 2 "LevelScene", 3 "GameScene". A popup registry that does not
// build (a name listed twice) is an error: the game cannot start.
Engine::Result<void> RegisterGame();

}  // namespace Game
