#pragma once
// The pack's report, docs/levels.md: a summary per band, then every level with its features,
// board, colours, limit and goals beside what the bot measured (win rate; median score, stars and
// spare moves of the won runs).
#include <string>
#include <vector>

#include "game/puzzle/Level.h"
#include "tools/leveltool/BotResults.h"

namespace LevelTool {

struct ReportEntry {
    Ostrevan::Game::Common::Level level;
    LevelStats stats;
};

struct ReportInfo {
    std::string command;    // "tune" or "report"
    int runsPerLevel = 0;   // of the levels 11-200
    int runsBasics = 0;     // of the levels 1-10
    int seed = 0;
    double minutes = 0;     // wall time of the measurement
    double botLevelsPerSecond = 0;
};

// A level's goals in words: "Block2 x18, ice x12, 1500 points".
std::string DescribeGoals(const Ostrevan::Game::Common::Level& level);
// A level's features in words, in the table's order.
std::string DescribeFeatures(const Ostrevan::Game::Common::Level& level);

std::string WriteReport(const std::vector<ReportEntry>& entries, const ReportInfo& info);

}  // namespace LevelTool
