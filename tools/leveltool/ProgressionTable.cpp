/*
 * Holds the pack's difficulty table as one constant array and answers questions about it by
 * scanning its rows. A level number goes through StageOf to its row, and the introduction and
 * hard-level tests read that row's fields, so editing a range moves these answers together. The
 * rows run upwards from 1 to 200 without gaps or overlaps, and the lookups rely on that: the first
 * match wins, and a number outside the table falls to an end row. Nothing here changes at run
 * time, so calls may come in any order.
 */
#include "tools/leveltool/ProgressionTable.h"

#include <array>

namespace LevelTool {
namespace {

using F = Feature;

// Folds features into one mask, a bit per enumerator position: ColourGoal is 0 and ScoreGoal 1, so
// the two give 1 | 2 = 3, and the nine features of kBasics give 511. The mask is 32 bits wide, so
// the enum can hold 32 features at most before the shift in Bit goes out of range.
constexpr uint32_t Bits(std::initializer_list<Feature> list) {
    uint32_t bits = 0;
    // OR rather than addition, so a feature listed twice still sets its bit once; an empty list
    // leaves 0.
    for (Feature f : list) bits |= Bit(f);
    return bits;
}

// What the first ten levels teach, in order; every later range may use all of it.
constexpr uint32_t kBasics = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons, F::FourColours,
                                   F::Ice, F::Shapes, F::AwardMoves, F::PlacedSpecials});

// The table. Read a row as: levels first..last, the feature the first of them introduces, what
// may appear, then the board and the amounts (growing across the range). A colour goal's amount is
// given for four colours in play and scaled by the level's colours (groups are larger with fewer
// colours: x1.6 for three, x0.6 for five, x0.45 for six). Limits are where tuning starts;
// `tools/levels tune` sets the final ones (tools/leveltool/tuning.json).
const std::array kStages = {
    // 1-10: gentle, one thing at a time on a 7-column board.
    Stage{.first = 1, .last = 1, .introduces = F::ColourGoal, .features = Bits({F::ColourGoal}),
          .moves = {20, 20}, .colourAmount = {24, 24}},
    Stage{.first = 2, .last = 2, .introduces = F::ScoreGoal, .features = Bits({F::ColourGoal, F::ScoreGoal}),
          .moves = {20, 20}, .score = {900, 900}},
    Stage{.first = 3, .last = 3, .introduces = F::GroupSpecials,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials}), .moves = {20, 20},
          .colourAmount = {26, 26}},
    Stage{.first = 4, .last = 4, .introduces = F::BoosterButtons,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons}), .moves = {20, 20},
          .score = {1000, 1000}},
    Stage{.first = 5, .last = 5, .introduces = F::FourColours,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons, F::FourColours}),
          .colours = {4, 4}, .moves = {22, 22}, .colourAmount = {26, 26}},
    Stage{.first = 6, .last = 6, .introduces = F::Ice,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons, F::FourColours, F::Ice}),
          .colours = {4, 4}, .moves = {22, 22}, .ice = {16, 16}},
    Stage{.first = 7, .last = 7, .introduces = F::Shapes, .features = kBasics & ~Bits({F::AwardMoves, F::PlacedSpecials}),
          .colours = {4, 4}, .moves = {22, 22}, .colourAmount = {26, 26}},
    Stage{.first = 8, .last = 8, .introduces = F::AwardMoves, .features = kBasics & ~Bit(F::PlacedSpecials),
          .colours = {4, 4}, .moves = {22, 22}, .colourAmount = {28, 28}},
    Stage{.first = 9, .last = 9, .introduces = F::PlacedSpecials, .features = kBasics, .colours = {4, 4},
          .moves = {22, 22}, .colourAmount = {28, 28}, .specials = {2, 2}},
    Stage{.first = 10, .last = 10, .features = kBasics, .colours = {4, 4}, .moves = {24, 24},
          .colourAmount = {30, 30}, .score = {1100, 1100}, .ice = {12, 12}, .specials = {0, 2}, .shapeShare = 50,
          .awardShare = 50},

    // 11-24: obstacles, items and time arrive; boards of 7 and 8 columns.
    Stage{.first = 11, .last = 11, .introduces = F::Stones, .features = kBasics | Bit(F::Stones), .colours = {4, 4},
          .width = {7, 8}, .moves = {24, 24}, .stones = {8, 8}},
    Stage{.first = 12, .last = 13, .introduces = F::TwoGoals, .features = kBasics | Bits({F::Stones, F::TwoGoals}),
          .colours = {4, 4}, .width = {7, 8}, .moves = {25, 26}, .colourAmount = {28, 32}, .score = {1000, 1200},
          .ice = {10, 14}, .stones = {8, 9}, .specials = {0, 2}, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 14, .last = 16, .introduces = F::Balls,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls}), .colours = {4, 4}, .width = {7, 8},
          .moves = {25, 27}, .colourAmount = {30, 34}, .score = {1100, 1300}, .ice = {12, 14}, .stones = {8, 10},
          .balls = {12, 14}, .specials = {0, 2}, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 17, .last = 20, .introduces = F::Items,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items}), .colours = {4, 4},
          .width = {7, 8}, .moves = {25, 28}, .colourAmount = {30, 36}, .score = {1200, 1400}, .ice = {12, 16},
          .stones = {9, 11}, .balls = {12, 16}, .items = {2, 3}, .specials = {0, 2}, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 21, .last = 24, .introduces = F::TimeLimit,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit}), .colours = {4, 4},
          .width = {7, 8}, .moves = {26, 28}, .seconds = {60, 75}, .colourAmount = {32, 36}, .score = {1300, 1500},
          .ice = {14, 16}, .stones = {9, 11}, .balls = {13, 16}, .items = {2, 3}, .specials = {0, 2}, .timeShare = 25,
          .shapeShare = 40, .awardShare = 30},

    // 25-50: five colours, the second stone; boards of 8 columns.
    Stage{.first = 25, .last = 34, .introduces = F::FiveColours,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours}),
          .colours = {4, 5}, .width = {8, 8}, .moves = {26, 30}, .seconds = {60, 80}, .colourAmount = {34, 40},
          .score = {1400, 1700}, .ice = {14, 18}, .stones = {10, 12}, .balls = {14, 18}, .items = {2, 3},
          .specials = {0, 2}, .timeShare = 15, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 35, .last = 50, .introduces = F::Stone2,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2}),
          .colours = {4, 5}, .width = {8, 8}, .moves = {26, 30}, .seconds = {70, 90}, .colourAmount = {36, 44},
          .score = {1500, 1900}, .ice = {16, 20}, .stones = {10, 13}, .balls = {15, 19}, .items = {3, 4},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 45, .awardShare = 30},

    // 51-200: everything mixed, one harder level in ten (55, 65, ...).
    Stage{.first = 51, .last = 60, .introduces = F::ThreeGoals,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals}),
          .colours = {5, 5}, .width = {8, 9}, .moves = {28, 32}, .seconds = {70, 90}, .colourAmount = {38, 44},
          .score = {1600, 2000}, .ice = {16, 22}, .stones = {11, 13}, .balls = {16, 20}, .items = {3, 4},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 50, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
    Stage{.first = 61, .last = 100, .introduces = F::SixColours,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals, F::SixColours}),
          .colours = {5, 6}, .width = {8, 9}, .moves = {28, 34}, .seconds = {75, 100}, .colourAmount = {40, 48},
          .score = {1700, 2200}, .ice = {18, 24}, .stones = {11, 14}, .balls = {16, 21}, .items = {3, 4},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 50, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
    Stage{.first = 101, .last = 150,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals, F::SixColours}),
          .colours = {5, 6}, .width = {8, 9}, .moves = {30, 35}, .seconds = {80, 100}, .colourAmount = {44, 52},
          .score = {1900, 2400}, .ice = {20, 26}, .stones = {12, 15}, .balls = {18, 22}, .items = {3, 5},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 55, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
    Stage{.first = 151, .last = 200,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals, F::SixColours}),
          .colours = {5, 6}, .width = {9, 9}, .moves = {32, 36}, .seconds = {85, 110}, .colourAmount = {48, 56},
          .score = {2100, 2600}, .ice = {22, 28}, .stones = {12, 16}, .balls = {18, 24}, .items = {4, 5},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 60, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
};

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view FeatureName(Feature f) {
    switch (f) {
        case F::ColourGoal: return "colour goal";
        case F::ScoreGoal: return "score goal";
        case F::GroupSpecials: return "specials from groups";
        case F::BoosterButtons: return "booster buttons";
        case F::FourColours: return "4 colours";
        case F::Ice: return "ice";
        case F::Shapes: return "shaped board";
        case F::AwardMoves: return "moves awarded";
        case F::PlacedSpecials: return "placed specials";
        case F::Stones: return "stones";
        case F::TwoGoals: return "two goals";
        case F::Balls: return "balls";
        case F::Items: return "items";
        case F::TimeLimit: return "time limit";
        case F::FiveColours: return "5 colours";
        case F::Stone2: return "second stones";
        case F::ThreeGoals: return "three goals";
        case F::SixColours: return "6 colours";
        // Count is a sentinel, not a feature; naming it instead of writing a default lets a
        // compiler's switch warnings point out an enumerator left without a case.
        case F::Count: break;
    }
    // Reached by Count and by an integer cast to Feature that matches no enumerator.
    return "?";
}

// A view over the table itself, in level order; nothing is copied, and the array lives as long as
// the program.
std::span<const Stage> Stages() { return kStages; }

// Returns a reference into the table, so two levels of one range get the same object. Level 15
// passes the rows up to 12-13 and stops at 14-16. A row comes back for any number, so a result is
// no proof that the level exists.
const Stage& StageOf(int level) {
    for (const Stage& stage : kStages)
        if (level >= stage.first && level <= stage.last) return stage;
    // Numbers outside the table take the nearest end: 0 gives the row of level 1, 201 the row
    // 151-200. A gap left between two ranges would also land here and get the last row's amounts.
    return level < 1 ? kStages.front() : kStages.back();
}

// Level 12 opens the row 12-13 and qualifies; level 13 shares that row but does not.
bool IsIntroduction(int level) {
    const Stage& stage = StageOf(level);
    // The second test is for rows that bring nothing new: 10, 101 and 151 open a range, yet their
    // introduces is Count. The first also turns away numbers below 1, since 0 gets a row that
    // starts at 1.
    return stage.first == level && stage.introduces != Feature::Count;
}

// Counts by the level's own number, not its place in the range, so the rhythm carries across rows:
// 55, then 65, 75 and on to 195.
bool IsHardLevel(int level) {
    const Stage& stage = StageOf(level);
    // hardEvery is 0 in the rows before 51; testing it first keeps the modulo from dividing by
    // zero. For level 65, 65 % 10 is 5, which equals hardAt. hardAt must stay below hardEvery, or
    // no level would match.
    return stage.hardEvery > 0 && level % stage.hardEvery == stage.hardAt;
}

// Searches by feature, the reverse of StageOf: Balls is found in the row 14-16 and gives 14. If
// two rows named the same feature, the earlier would win. Count matches the rows that introduce
// nothing, so it gives 10, the first of them.
int IntroductionLevel(Feature f) {
    for (const Stage& stage : kStages)
        if (stage.introduces == f) return stage.first;
    // Levels start at 1, so 0 can stand for a feature that no row introduces.
    return 0;
}

}  // namespace LevelTool
