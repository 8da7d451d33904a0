// Feeds arbitrary bytes to the level reader (parse, then the rules a playable level follows).
// Bad input must come back as an error naming the file, never a crash; a level that passes must
// really follow the rules (the board's size, its tiles, two side-by-side cells that can hold
// colour blocks, the limit, and every goal there and asking for more than 0), and must write and
// read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/puzzle/Level.h"

using namespace Ostrevan::Game::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<Level> level = ParseLevel(text, "Levels/1");
    if (!level.ok()) {
        if (level.error().rfind("Levels/1: ", 0) != 0) __builtin_trap();
        return 0;
    }
    const Level& l = *level;
    if (l.width < 1 || l.height < 1) __builtin_trap();
    if (static_cast<int64_t>(l.tiles.size()) != static_cast<int64_t>(l.width) * l.height) __builtin_trap();
    for (const auto& tile : l.tiles)
        if (!dynamic_cast<const BlockTile*>(tile.get()) && !dynamic_cast<const BoosterTile*>(tile.get())) __builtin_trap();
    if (l.availableColors.empty() || l.availableBoosters.size() != 4 || l.score3 <= 0) __builtin_trap();
    if (l.width > kMaxBoardSide || l.height > kMaxBoardSide || l.limit <= 0) __builtin_trap();
    for (const auto& goal : l.goals) {
        if (!goal) __builtin_trap();
        if (const auto* score = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            if (score->score <= 0) __builtin_trap();
        } else if (const auto* block = dynamic_cast<const CollectBlockGoal*>(goal.get())) {
            if (block->amount <= 0) __builtin_trap();
        } else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(goal.get())) {
            if (blocker->amount <= 0) __builtin_trap();
        } else {
            __builtin_trap();
        }
    }
    // Some two side-by-side cells are not gaps.
    auto gap = [&](int x, int y) {
        const auto* block = dynamic_cast<const BlockTile*>(l.tiles[static_cast<size_t>(x + y * l.width)].get());
        return block && block->type == BlockType::Empty;
    };
    bool pair = false;
    for (int y = 0; y < l.height && !pair; ++y)
        for (int x = 0; x < l.width && !pair; ++x)
            pair = !gap(x, y) && ((x + 1 < l.width && !gap(x + 1, y)) || (y + 1 < l.height && !gap(x, y + 1)));
    if (!pair) __builtin_trap();

    const std::string written = Engine::Json::Write(l);
    Engine::Result<Level> again = ParseLevel(written, "Levels/1");
    if (!again.ok()) __builtin_trap();
    if (Engine::Json::Write(*again) != written) __builtin_trap();
    return 0;
}
