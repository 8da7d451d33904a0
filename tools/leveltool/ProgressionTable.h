#pragma once
// The progression of the level pack: per range of levels, what may appear on a board and how hard
// it is. The generator draws each level's layout from this table and a per-level seed; the table
// never lists layouts. New features arrive one at a time: the first level of the range that
// introduces one is an easy level that shows it alone, later ranges mix it with the earlier ones.
#include <cstdint>
#include <span>
#include <string_view>

namespace LevelTool {

// The things a level can ask of the player, in the order in which the pack introduces them.
enum class Feature : int {
    ColourGoal,      // collect blocks of a colour
    ScoreGoal,       // reach a score
    GroupSpecials,   // large groups leave special blocks (canBoostersSpawn false)
    BoosterButtons,  // the four in-level booster buttons are offered
    FourColours,
    Ice,
    Shapes,          // Empty cells shape the board (symmetric notches, holes, diamonds)
    AwardMoves,      // remaining moves turn into special blocks on a win
    PlacedSpecials,  // special blocks placed on the board from the start
    Stones,
    TwoGoals,
    Balls,
    Items,           // collectable items that must reach the bottom
    TimeLimit,
    FiveColours,
    Stone2,
    ThreeGoals,
    SixColours,
    Count
};

inline constexpr int kFeatureCount = static_cast<int>(Feature::Count);
constexpr uint32_t Bit(Feature f) { return 1u << static_cast<int>(f); }
std::string_view FeatureName(Feature f);

struct Span {
    int lo = 0;
    int hi = 0;
};

// One range of levels. Amounts are drawn from their span, growing from lo at the range's first
// level to hi at its last; an easy (introducing) level takes the low ends and the generous limit.
struct Stage {
    int first = 1;
    int last = 1;
    Feature introduces = Feature::Count;  // Count: nothing new in this range
    uint32_t features = 0;                // every feature that may appear in the range
    Span colours{3, 3};
    Span width{7, 7};                     // columns; rows are within one of the columns, at most 10
    Span moves{20, 20};                   // the limit of a moves level before tuning
    Span seconds{60, 60};                 // the limit of a time level before tuning
    Span colourAmount{10, 10};            // blocks of one colour
    Span score{500, 500};                 // a score goal
    Span ice{0, 0};
    Span stones{0, 0};
    Span balls{0, 0};
    Span items{0, 0};
    Span specials{0, 0};                  // special blocks placed by the author
    int timeShare = 0;                    // percent of the range's levels counted in seconds
    int shapeShare = 0;                   // percent of the range's levels shaped by Empty cells
    int awardShare = 0;                   // percent of its moves levels that award remaining moves
    int hardEvery = 0;                    // with hardAt: level n is a harder one when n % hardEvery == hardAt
    int hardAt = 0;
};

// The pack: 200 levels, seeded by kPackSeed.
inline constexpr int kLevelCount = 200;
inline constexpr uint64_t kPackSeed = 20250611;

std::span<const Stage> Stages();
// The range holding a level (1..kLevelCount).
const Stage& StageOf(int level);
// The first level of a range that introduces a feature.
bool IsIntroduction(int level);
// A level the table marks harder (its band is 25-60% won).
bool IsHardLevel(int level);
// The level on which a feature first appears.
int IntroductionLevel(Feature f);

}  // namespace LevelTool
