#pragma once
// Builds the levels of the pack from the progression table, the pack seed and the recorded
// tuning, and writes them as the game's level files. The same inputs give the same bytes: the
// layout of a level depends only on the seed and its number (tuning is applied afterwards, so a
// new limit never moves a stone), keys follow the game's record order and numbers are integers.
#include <string>

#include "game/puzzle/Level.h"
#include "platform/engine/Result.h"
#include "tools/leveltool/Tuning.h"

namespace LevelTool {

using Ostrevan::Game::Common::Level;

// Level `number` (1..kLevelCount) as the table and the seed give it, before tuning; another
// `variant` draws another layout from the same table row.
Level GenerateBaseLevel(int number, int variant = 0);
// The base level with its tuning entry applied, when there is one.
Level GenerateLevel(int number, const Tunings& tunings);
// Applies a tuning entry: the limit, the scale of colour and score goals, the star scores.
void ApplyTuning(Level& level, const LevelTuning& tuning);

// The text of a level file: the game's own record writer, two-space indents, a final newline.
std::string LevelText(const Level& level);

// Writes Levels/1.json .. Levels/<kLevelCount>.json under `assetsDir`, checking each level with
// the game's reader and the pack's rules first; nothing is written when a level fails.
Engine::Result<void> WritePack(const std::string& assetsDir, const Tunings& tunings);

}  // namespace LevelTool
