// The committed level pack: generated the same way every time, equal to a fresh generation (so a
// hand edit of a level fails), every level read by the game's reader and fit by the pack's rules,
// and the features arriving in the table's order, each first on an easy level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "leveltool/SourceRoot.h"
#include "support/TempFolder.h"
#include "tools/leveltool/LevelChecks.h"
#include "tools/leveltool/LevelGenerator.h"
#include "tools/leveltool/ProgressionTable.h"
#include "tools/leveltool/Tuning.h"

namespace {

using namespace LevelTool;
using LevelToolTest::SourceRoot;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

// Sets three forms of the pack against one another: the files under assets/Levels, a fresh
// WritePack into a temporary folder, and levels generated in memory. File contents come through
// Read, which takes the bytes without converting line ends and gives an empty string for a file it
// cannot open. Tests of the pack as shipped use CommittedTunings, while the layout tests build
// their own tuning entries to compare with GenerateBaseLevel. The last test checks the progression
// table by itself.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses EXPECT because an ASSERT needs a function returning void. If the file cannot be loaded, the
// failure is recorded and the calling test carries on with no tunings.
Tunings CommittedTunings() {
    auto tunings = LoadTunings((SourceRoot() / "tools" / "leveltool" / "tuning.json").string());
    EXPECT_TRUE(tunings.ok()) << (tunings.ok() ? "" : tunings.error());
    return tunings.ok() ? *tunings : Tunings{};
}

TEST(LevelPack, TwoGenerationsAreByteIdentical) {
    const Tunings tunings = CommittedTunings();
    TempFolder a, b;
    ASSERT_TRUE(WritePack(a.Path().string(), tunings).ok());
    ASSERT_TRUE(WritePack(b.Path().string(), tunings).ok());
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string name = "Levels/" + std::to_string(n) + ".json";
        const std::string first = Read(a.Path() / name);
        // Two missing files would both read as empty and compare equal, so the first has to hold
        // something.
        ASSERT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, Read(b.Path() / name)) << name;
    }
}

TEST(LevelPack, TheCommittedPackIsWhatGenerateWrites) {
    TempFolder fresh;
    ASSERT_TRUE(WritePack(fresh.Path().string(), CommittedTunings()).ok());
    const fs::path shipped = SourceRoot() / "assets" / "Levels";
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string name = std::to_string(n) + ".json";
        // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the texts of
        // both files.
        EXPECT_TRUE(Read(shipped / name) == Read(fresh.Path() / "Levels" / name))
            << "assets/Levels/" << name << " differs from a fresh `tools/levels generate`";
    }
    // Nothing else lies among the levels.
    for (const auto& entry : fs::directory_iterator(shipped))
        EXPECT_TRUE(fs::exists(fresh.Path() / "Levels" / entry.path().filename()))
            << entry.path().filename() << " is not part of the generated pack";
}

TEST(LevelPack, TuningChangesLimitsAndGoalsButNeverTheLayout) {
    for (int n : {1, 17, 55, 200}) {
        const Level base = GenerateBaseLevel(n);
        LevelTuning t;
        t.level = n;
        t.limit = base.limit + 7;
        t.goalPercent = 150;
        const Level tuned = GenerateLevel(n, {{n, t}});
        EXPECT_EQ(tuned.limit, base.limit + 7) << n;
        ASSERT_EQ(tuned.tiles.size(), base.tiles.size()) << n;
        // The fields that tuning may touch are put back to the base's values, so comparing the
        // whole text shows a change in anything else that is written out, tiles included.
        Level sameTiles = tuned;
        sameTiles.limit = base.limit;
        sameTiles.goals = base.goals;
        sameTiles.score1 = base.score1;
        sameTiles.score2 = base.score2;
        sameTiles.score3 = base.score3;
        EXPECT_EQ(LevelText(sameTiles), LevelText(base)) << n << ": only the limit, goals and stars may change";
    }
}

// Another layout variant is another board from the same table row: the same every time, fit by
// the pack's rules, and chosen through the level's tuning entry.
TEST(LevelPack, ALayoutVariantIsAnotherPossibleBoardOfTheSameRow) {
    for (int n : {12, 73, 160}) {
        const Level first = GenerateBaseLevel(n);
        const Level second = GenerateBaseLevel(n, 1);
        EXPECT_NE(LevelText(first), LevelText(second)) << n;
        EXPECT_EQ(LevelText(second), LevelText(GenerateBaseLevel(n, 1))) << n;
        auto possible = CheckLevel(second, n);
        EXPECT_TRUE(possible.ok()) << n << ": " << (possible.ok() ? "" : possible.error());
        LevelTuning t;
        t.level = n;
        t.variant = 1;
        EXPECT_EQ(GenerateLevel(n, {{n, t}}).tiles.size(), second.tiles.size()) << n;
    }
}

TEST(LevelPack, EveryShippedLevelPassesTheReaderAndIsPossible) {
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string text = Read(SourceRoot() / "assets" / "Levels" / (std::to_string(n) + ".json"));
        auto level = Ostrevan::Game::Common::ParseLevel(text, Level::Path(n));
        // CheckLevel needs a parsed level, so the first file the game's reader refuses ends the
        // test here.
        ASSERT_TRUE(level.ok()) << level.error();
        auto possible = CheckLevel(*level, n);
        EXPECT_TRUE(possible.ok()) << possible.error();
    }
}

TEST(LevelPack, FeaturesArriveOneAtATimeInTheTablesOrder) {
    uint32_t seen = 0;
    int lastIntroduction = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        const uint32_t features = FeaturesOf(GenerateLevel(n, CommittedTunings()));
        // One bit per feature, with those of earlier levels masked out: if seen is 0011 and
        // features 0110, fresh is 0100, a single bit, and its two trailing zeros give feature 2.
        const uint32_t fresh = features & ~seen;
        // Also keeps 0 away from __builtin_ctz below, whose result is undefined for it.
        if (fresh == 0) continue;
        EXPECT_EQ(__builtin_popcount(fresh), 1) << "level " << n << " brings more than one new feature";
        const auto feature = static_cast<Feature>(__builtin_ctz(fresh));
        EXPECT_EQ(IntroductionLevel(feature), n) << FeatureName(feature) << " first appears on level " << n;
        EXPECT_TRUE(IsIntroduction(n)) << "level " << n << " brings " << FeatureName(feature)
                                       << " but the table does not mark it easy";
        EXPECT_GT(n, lastIntroduction);
        lastIntroduction = n;
        // Done even when a check above failed, so a level with two new features is reported once
        // and not again on later levels.
        seen |= features;
    }
    // Every feature of the table appears, in the order of the list.
    int previous = 0;
    for (int f = 0; f < kFeatureCount; ++f) {
        const int at = IntroductionLevel(static_cast<Feature>(f));
        // Strictly greater, so no two features share a level; starting from 0 also means the first
        // must arrive on level 1 or later.
        EXPECT_GT(at, previous) << FeatureName(static_cast<Feature>(f));
        EXPECT_TRUE(seen & (1u << f)) << FeatureName(static_cast<Feature>(f)) << " never appears";
        previous = at;
    }
}

TEST(LevelPack, TheFirstTenLevelsAreGentle) {
    for (int n = 1; n <= 10; ++n) {
        const Level level = GenerateLevel(n, CommittedTunings());
        EXPECT_EQ(level.width, kMinColumns) << n;
        EXPECT_LE(level.availableColors.size(), 4u) << n;
        EXPECT_EQ(level.limitType, Ostrevan::Game::Common::LimitType::Moves) << n;
        EXPECT_LE(level.goals.size(), 1u) << n;
    }
}

TEST(LevelPack, TheTableCoversEveryLevelOnceAndMarksOneHardLevelInTen) {
    int expected = 1;
    // Each stage has to start right after the one before: when a stage ends at level 5, expected
    // is 6, so a next first of 7 is a gap and of 5 an overlap. The check after the loop makes the
    // last stage end at kLevelCount.
    for (const Stage& stage : Stages()) {
        EXPECT_EQ(stage.first, expected);
        EXPECT_GE(stage.last, stage.first);
        // Feature::Count marks a stage that introduces nothing, so there is no bit to look for.
        if (stage.introduces != Feature::Count) {
            EXPECT_TRUE(stage.features & Bit(stage.introduces)) << stage.first << " introduces what it does not allow";
        }
        expected = stage.last + 1;
    }
    EXPECT_EQ(expected, kLevelCount + 1);
    int hard = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        if (!IsHardLevel(n)) continue;
        EXPECT_GT(n, 50) << "the first fifty levels have no harder ones";
        ++hard;
    }
    // One level in every ten from 55 to 195 makes (195 - 55) / 10 + 1 = 15.
    EXPECT_EQ(hard, 15);  // 55, 65, ..., 195
}

}  // namespace
