#pragma once
// The autoplay bot's eyes and judgement: whether a level's board has come to rest, and which
// cell a simple greedy player taps next. It reads the level scene and changes nothing; groups,
// obstacles and blast patterns are the game's own rules, read on the scene's board value.
//
// The choice: groups of colour blocks that advance one of the level's unmet goals come first (by
// how much they advance them, then by size), then the largest group; a special block is set off
// instead when it hits more of the goals than the best group, or as much of them while clearing
// more pieces. Cells under ice take no taps, so a group is tapped on a member without ice.
#include <optional>

namespace Ostrevan::Game::Scenes {
class GameScene;
}

namespace App {

struct AutoplayTap {
    int cell = -1;         // the cell to tap
    bool special = false;  // a special block rather than a group
    double goalUnits = 0;  // goal progress it brings (pieces, ice, obstacles, items moved down)
    double cleared = 0;    // pieces it removes (expected, for a colour bomb's drawn colour)
};

// True when play runs and nothing moves: no popup open or opening, no routine of the scene
// running (the pop-to-fall delay, the settling and the end test, the regeneration, the end of the
// level; the countdown of a time level excepted), and every piece resting on its cell.
bool IsBoardSettled(const Ostrevan::Game::Scenes::GameScene& scene);

// The tap the bot makes on a settled board, or nothing when no group or special block can be
// tapped.
std::optional<AutoplayTap> ChooseTap(const Ostrevan::Game::Scenes::GameScene& scene);

}  // namespace App
