#pragma once
// The page of the level map: its first 100 children are the page's level buttons. SetLevel numbers
// them for the world of "CurrentStory" (world k holds levels 100 (k - 1) + 1 to 100 k; 0 counts as
// world 1) and shows each one's state; a world outside 1 to 10 changes nothing.
#include <optional>

#include "platform/engine/Object.h"

namespace Ostrevan::Game::Scenes {

// Levels on one page of the map, and the worlds there are.
inline constexpr int kLevelsPerWorld = 100;
inline constexpr int kWorlds = 10;

class LevelHelper : public Engine::Component {
public:
    void SetLevel();

    // The number of the level before a world's first ("CurrentStory" 0 and 1: 0; k = 2 to 10:
    // 100 (k - 1)), or nothing for a value that names no world.
    static std::optional<int> WorldOffset(int story);

protected:
    void Start() override { SetLevel(); }
};

}  // namespace Ostrevan::Game::Scenes
