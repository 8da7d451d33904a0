#include "tools/leveltool/ProgressionTable.h"

#include <array>

namespace LevelTool {
namespace {

using F = Feature;

constexpr uint32_t Bits(std::initializer_list<Feature> list) {
    uint32_t bits = 0;
    for (Feature f : list) bits |= Bit(f);
    return bits;
}

// What the first ten levels teach, in order; every later range may use all of it.
constexpr uint32_t kBasics = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons, F::FourColours,
                                   F::Ice, F::Shapes, F::AwardMoves, F::PlacedSpecials});

// The table. Read a row as: levels first..last, the feature the first of them introduces, what
// may appear, then the board and the amounts (growing across the range). Limits are where tuning
// starts; `tools/levels tune` sets the final ones (tools/leveltool/tuning.json).
const std::array kStages = {
    // 1-10: gentle, one thing at a time on a 7-column board.
    Stage{.first = 1, .last = 1, .introduces = F::ColourGoal, .features = Bits({F::ColourGoal}),
          .moves = {20, 20}, .colourAmount = {12, 12}},
    Stage{.first = 2, .last = 2, .introduces = F::ScoreGoal, .features = Bits({F::ColourGoal, F::ScoreGoal}),
          .moves = {20, 20}, .score = {600, 600}},
    Stage{.first = 3, .last = 3, .introduces = F::GroupSpecials,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials}), .moves = {20, 20},
          .colourAmount = {15, 15}},
    Stage{.first = 4, .last = 4, .introduces = F::BoosterButtons,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons}), .moves = {20, 20},
          .score = {800, 800}},
    Stage{.first = 5, .last = 5, .introduces = F::FourColours,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons, F::FourColours}),
          .colours = {4, 4}, .moves = {22, 22}, .colourAmount = {12, 12}},
    Stage{.first = 6, .last = 6, .introduces = F::Ice,
          .features = Bits({F::ColourGoal, F::ScoreGoal, F::GroupSpecials, F::BoosterButtons, F::FourColours, F::Ice}),
          .colours = {4, 4}, .moves = {22, 22}, .ice = {8, 8}},
    Stage{.first = 7, .last = 7, .introduces = F::Shapes, .features = kBasics & ~Bits({F::AwardMoves, F::PlacedSpecials}),
          .colours = {4, 4}, .moves = {22, 22}, .colourAmount = {14, 14}},
    Stage{.first = 8, .last = 8, .introduces = F::AwardMoves, .features = kBasics & ~Bit(F::PlacedSpecials),
          .colours = {4, 4}, .moves = {22, 22}, .colourAmount = {14, 14}},
    Stage{.first = 9, .last = 9, .introduces = F::PlacedSpecials, .features = kBasics, .colours = {4, 4},
          .moves = {22, 22}, .colourAmount = {16, 16}, .specials = {2, 2}},
    Stage{.first = 10, .last = 10, .features = kBasics, .colours = {4, 4}, .moves = {24, 24},
          .colourAmount = {16, 16}, .score = {1000, 1000}, .ice = {8, 8}, .specials = {0, 2}, .shapeShare = 50,
          .awardShare = 50},

    // 11-24: obstacles, items and time arrive; boards of 7 and 8 columns.
    Stage{.first = 11, .last = 11, .introduces = F::Stones, .features = kBasics | Bit(F::Stones), .colours = {4, 4},
          .width = {7, 8}, .moves = {24, 24}, .stones = {4, 4}},
    Stage{.first = 12, .last = 13, .introduces = F::TwoGoals, .features = kBasics | Bits({F::Stones, F::TwoGoals}),
          .colours = {4, 4}, .width = {7, 8}, .moves = {25, 26}, .colourAmount = {12, 18}, .score = {800, 1200},
          .ice = {8, 12}, .stones = {4, 6}, .specials = {0, 2}, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 14, .last = 16, .introduces = F::Balls,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls}), .colours = {4, 4}, .width = {7, 8},
          .moves = {25, 27}, .colourAmount = {16, 20}, .score = {1000, 1400}, .ice = {8, 14}, .stones = {4, 6},
          .balls = {5, 8}, .specials = {0, 2}, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 17, .last = 20, .introduces = F::Items,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items}), .colours = {4, 4},
          .width = {7, 8}, .moves = {25, 28}, .colourAmount = {16, 22}, .score = {1000, 1500}, .ice = {10, 14},
          .stones = {4, 7}, .balls = {5, 8}, .items = {2, 3}, .specials = {0, 2}, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 21, .last = 24, .introduces = F::TimeLimit,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit}), .colours = {4, 4},
          .width = {7, 8}, .moves = {26, 28}, .seconds = {60, 75}, .colourAmount = {18, 22}, .score = {1200, 1600},
          .ice = {10, 14}, .stones = {4, 7}, .balls = {5, 8}, .items = {2, 3}, .specials = {0, 2}, .timeShare = 25,
          .shapeShare = 40, .awardShare = 30},

    // 25-50: five colours, the second stone; boards of 8 columns.
    Stage{.first = 25, .last = 34, .introduces = F::FiveColours,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours}),
          .colours = {4, 5}, .width = {8, 8}, .moves = {26, 30}, .seconds = {60, 80}, .colourAmount = {18, 24},
          .score = {1200, 1800}, .ice = {10, 16}, .stones = {5, 8}, .balls = {6, 9}, .items = {2, 3},
          .specials = {0, 2}, .timeShare = 15, .shapeShare = 40, .awardShare = 30},
    Stage{.first = 35, .last = 50, .introduces = F::Stone2,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2}),
          .colours = {4, 5}, .width = {8, 8}, .moves = {26, 30}, .seconds = {70, 90}, .colourAmount = {20, 26},
          .score = {1400, 2000}, .ice = {12, 18}, .stones = {5, 8}, .balls = {6, 10}, .items = {2, 4},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 45, .awardShare = 30},

    // 51-200: everything mixed, one harder level in ten (55, 65, ...).
    Stage{.first = 51, .last = 60, .introduces = F::ThreeGoals,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals}),
          .colours = {5, 5}, .width = {8, 9}, .moves = {28, 32}, .seconds = {70, 90}, .colourAmount = {20, 26},
          .score = {1500, 2200}, .ice = {12, 18}, .stones = {5, 8}, .balls = {6, 10}, .items = {2, 4},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 50, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
    Stage{.first = 61, .last = 100, .introduces = F::SixColours,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals, F::SixColours}),
          .colours = {5, 6}, .width = {8, 9}, .moves = {28, 34}, .seconds = {75, 100}, .colourAmount = {18, 26},
          .score = {1500, 2400}, .ice = {12, 20}, .stones = {5, 9}, .balls = {6, 11}, .items = {3, 4},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 50, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
    Stage{.first = 101, .last = 150,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals, F::SixColours}),
          .colours = {5, 6}, .width = {8, 9}, .moves = {30, 35}, .seconds = {80, 100}, .colourAmount = {22, 28},
          .score = {1800, 2600}, .ice = {14, 22}, .stones = {6, 10}, .balls = {8, 12}, .items = {3, 5},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 55, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
    Stage{.first = 151, .last = 200,
          .features = kBasics | Bits({F::Stones, F::TwoGoals, F::Balls, F::Items, F::TimeLimit, F::FiveColours,
                                      F::Stone2, F::ThreeGoals, F::SixColours}),
          .colours = {5, 6}, .width = {9, 9}, .moves = {32, 36}, .seconds = {85, 110}, .colourAmount = {24, 30},
          .score = {2000, 3000}, .ice = {16, 24}, .stones = {6, 11}, .balls = {8, 13}, .items = {3, 5},
          .specials = {0, 3}, .timeShare = 15, .shapeShare = 60, .awardShare = 30, .hardEvery = 10, .hardAt = 5},
};

}  // namespace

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
        case F::Count: break;
    }
    return "?";
}

std::span<const Stage> Stages() { return kStages; }

const Stage& StageOf(int level) {
    for (const Stage& stage : kStages)
        if (level >= stage.first && level <= stage.last) return stage;
    return level < 1 ? kStages.front() : kStages.back();
}

bool IsIntroduction(int level) {
    const Stage& stage = StageOf(level);
    return stage.first == level && stage.introduces != Feature::Count;
}

bool IsHardLevel(int level) {
    const Stage& stage = StageOf(level);
    return stage.hardEvery > 0 && level % stage.hardEvery == stage.hardAt;
}

int IntroductionLevel(Feature f) {
    for (const Stage& stage : kStages)
        if (stage.introduces == f) return stage.first;
    return 0;
}

}  // namespace LevelTool
