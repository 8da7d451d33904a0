#pragma once
// The outcome of tuning, kept in tools/leveltool/tuning.json so that `generate` rebuilds the tuned
// pack without the bot: per level the limit chosen, the scale of its colour and score goals, the
// star scores measured for it and the layout variant. A level without an entry keeps what the table gives it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"
#include "platform/engine/Result.h"

namespace LevelTool {

struct LevelTuning {
    int level = 0;
    int limit = 0;          // moves or seconds; 0 keeps the table's limit
    int goalPercent = 100;  // scale of the colour and score goals' amounts
    int score1 = 0;         // star scores; 0 keeps the table's formula
    int score2 = 0;
    int score3 = 0;
    // Which of the level's layouts: 0 is the one the seed gives; the tuner moves to another when
    // no limit fits the first one into its band.
    int variant = 0;
    bool operator==(const LevelTuning&) const = default;
};

struct TuningFile {
    std::vector<LevelTuning> levels;
};

JSON_RECORD(LevelTuning, level, limit, goalPercent, score1, score2, score3, variant)
JSON_RECORD(TuningFile, levels)

using Tunings = std::map<int, LevelTuning>;

// Reads the file; a missing file is an empty tuning (every level as the table gives it).
Engine::Result<Tunings> LoadTunings(const std::string& path);
// The file's text: one level per line, in level order.
std::string WriteTunings(const Tunings& tunings);
Engine::Result<void> SaveTunings(const std::string& path, const Tunings& tunings);

}  // namespace LevelTool
