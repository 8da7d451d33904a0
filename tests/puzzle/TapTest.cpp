// A tap on the board: the group search, the pop with its ice and the obstacles beside it, the
// tally, the score and its rising text, the sounds and the daily-mission reports.
#include <gtest/gtest.h>

#include <limits>

#include <set>

#include "puzzle/BoardWorld.h"

namespace {

using namespace BoardTest;


TEST(GroupSearchTest, FindsTheFourConnectedRegionOfOneKind) {
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {
        "1 1 2 3",
        "1 2 2 3",
        "1 H 2 1",
        "2 1* 1 1",
    };
    w.Play(spec);
    struct Case {
        const char* name;
        int x, y;
        Cells expected;  // in search order
        bool ordered;
    };
    const Case cases[] = {
        // Depth first, neighbours above, below, left, right.
        {"an L of four", 1, 0, {{1, 0}, {0, 0}, {0, 1}, {0, 2}}, true},
        {"the same L from its foot", 0, 2, {{0, 2}, {0, 1}, {0, 0}, {1, 0}}, true},
        {"a lone piece", 0, 3, {}, true},
        // The bomb touches two of the 2s but belongs to no group.
        {"a group beside a special block", 2, 0, {{2, 0}, {2, 1}, {2, 2}, {1, 1}}, false},
        {"a special block", 1, 2, {}, true},
        // Ice does not cut a group.
        {"a group with an iced member", 3, 2, {{3, 2}, {3, 3}, {2, 3}, {1, 3}}, false},
        {"the iced member itself", 1, 3, {{1, 3}, {2, 3}, {3, 3}, {3, 2}}, false},
        {"a pair", 3, 0, {{3, 0}, {3, 1}}, true},
    };
    for (const Case& c : cases) {
        std::vector<Engine::Object*> group;
        w.scene->GetMatches(w.PieceAt(c.x, c.y), group);
        Cells found = CellsOf(w, group);
        Cells expected = c.expected;
        if (!c.ordered) {
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(found, expected) << c.name;
    }
}

TEST(TapTest, APopBreaksTheIceAndTheBallBesideItOnceAndScoresTheSum) {
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {
        "2 2* 3 4",
        "B 2 5 6",
        "3 4 1 6",
    };
    w.Play(spec);
    GameScene& s = *w.scene;
    const Engine::Vec3 tappedAt = w.PieceAt(0, 0)->transform().position();

    w.TapCell(1, 0);  // iced: nothing happens
    EXPECT_EQ(w.Rows()[0], "2 2* 3 4");
    EXPECT_EQ(s.currentLimit, 20);

    w.TapCell(0, 0);
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{". . 3 4", ". . 5 6", "3 4 1 6"}));
    // Three blocks of 10, the ice 20 and the ball 30 (once, though it touches two of them).
    EXPECT_EQ(s.gameState.score, 80);
    EXPECT_EQ(s.gameState.collectedBlocks[BlockType::Block2], 3);
    EXPECT_EQ(s.gameState.collectedBlocks[BlockType::Ball], 1);
    EXPECT_EQ(s.gameState.collectedBlockers[BlockerType::Ice], 1);
    EXPECT_EQ(w.PoolOf("B")->instances.size(), 1u);
    EXPECT_EQ(w.PoolOf("2")->instances.size(), 3u);
    EXPECT_EQ(w.ActiveIn("ice"), 0);
    EXPECT_EQ(s.countClicks, 1);
    EXPECT_EQ(s.countDestroyBlocks, 3);
    EXPECT_EQ(s.missClicks, 0);
    EXPECT_EQ(s.currentLimit, 19) << "a pop is a move";
    EXPECT_EQ(w.ui->limitText->text(), "19");
    EXPECT_EQ(w.ui->scoreText->text(), "80");
    EXPECT_EQ(w.TimesPlayed("CubePress"), 3);
    EXPECT_EQ(w.TimesPlayed("Ball"), 1);
    EXPECT_EQ(w.TimesPlayed("IceBreak"), 1);
    EXPECT_EQ(w.ActiveIn("block2ParticlesPool"), 3);
    EXPECT_EQ(w.ActiveIn("ballParticlesPool"), 1);
    EXPECT_EQ(w.ActiveIn("iceParticlesPool"), 1);
#ifdef BRAMBIX_DEVELOPER
    EXPECT_EQ(w.Reported(eMissionType::BREAK_BLOCK, eBlockType::GREEN), 3);
    EXPECT_EQ(w.Reported(eMissionType::BREAK_BLOCK, eBlockType::ICE), 1);
    EXPECT_EQ(w.Reported(eMissionType::EXPLODE), 1);
    EXPECT_EQ(w.missions->reports.size(), 5u);
#endif

    // The sum rises over the tapped piece: its viewport point on the canvas, from the centre.
    Engine::Object* label = nullptr;
    for (auto* text : s.canvas->gameObject()->GetComponentsInChildren<Ostrevan::Game::UI::ScoreText>())
        label = text->gameObject();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Engine::UI::Text>()->text(), "+80");
    const Engine::Vec3 viewport = w.camera->WorldToViewportPoint({tappedAt.x, tappedAt.y, 0});
    const Engine::Rect area = Engine::UI::RectTransform::Of(s.canvas->gameObject())->rect();
    const Engine::Vec2 at = Engine::UI::RectTransform::Of(label)->anchoredPosition();
    EXPECT_NEAR(at.x, viewport.x * area.width - area.width / 2, 1e-3f);
    // It has just begun its rise from there.
    EXPECT_GE(at.y, viewport.y * area.height - area.height / 2 - 1e-3f);
    EXPECT_LT(at.y, viewport.y * area.height - area.height / 2 + 5);
}

// Tile scores come from the configuration: a pop of several pieces at the top of the int's range,
// and the level's running score, stop at the limit instead of wrapping round.
TEST(TapTest, ThePopScoreStopsAtTheLimitsOfTheInt) {
    struct Case {
        const char* name;
        int tileScore;
        int expected;
    };
    const Case cases[] = {
        {"the largest score", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {"the most negative one", std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec;
        spec.rows = {"1 1 1 4", "3 2 2 5", "4 3 4 5"};
        spec.goals = R"([{"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": "Block1", "amount": 100}])";
        w.Play(spec);
        GameScene& s = *w.scene;
        s.gameConfig.defaultTileScore = c.tileScore;
        w.TapCell(0, 0);
        EXPECT_EQ(s.gameState.score, c.expected) << c.name << ": three pieces";
        w.h.RunFor(1.0);
        w.TapCell(1, 1);
        ASSERT_EQ(s.countClicks, 2) << c.name << ": a second group popped";
        EXPECT_EQ(s.gameState.score, c.expected) << c.name << ": and the next pop";
        EXPECT_EQ(w.ui->scoreText->text(), std::to_string(c.expected)) << c.name;
    }
}

TEST(TapTest, AdjacentStonesPopAsAGroupAndEachGoesOnce) {
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {
        "S S* 1",
        "B 2 3",
    };
    w.Play(spec);
    GameScene& s = *w.scene;
    w.TapCell(0, 0);
    // The second stone is a member of the group, not an obstacle beside it: its ice breaks too.
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{". . 1", ". 2 3"}));
    EXPECT_EQ(s.gameState.score, 40 + 40 + 20 + 30);
    EXPECT_EQ(s.gameState.collectedBlocks[BlockType::Stone], 2);
    EXPECT_EQ(s.gameState.collectedBlocks[BlockType::Ball], 1);
    // Each stone went back to its pool once: two entries, two different objects.
    ObjectPool* stones = w.PoolOf("S");
    ASSERT_EQ(stones->instances.size(), 2u);
    EXPECT_NE(stones->instances[0].get(), stones->instances[1].get());
    EXPECT_EQ(w.TimesPlayed("Stone"), 2);
    EXPECT_EQ(w.TimesPlayed("CubePress"), 0);
    EXPECT_EQ(s.countDestroyBlocks, 2);
}

TEST(TapTest, ALonePieceCostsNothing) {
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {"1 2", "3 E"};
    w.Play(spec);
    GameScene& s = *w.scene;
    Engine::Object* lone = w.PieceAt(0, 0);
    w.TapCell(0, 0);
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"1 2", "3 E"}));
    EXPECT_EQ(s.missClicks, 1);
    EXPECT_EQ(s.currentLimit, 20);
    EXPECT_EQ(s.gameState.score, 0);
    const auto& triggers = lone->GetComponent<Engine::Animator>()->record().triggers;
    EXPECT_NE(std::find(triggers.begin(), triggers.end(), "NoMatches"), triggers.end());
    EXPECT_EQ(w.TimesPlayed("CubePressError"), 1);
    // The gap has no collider and the area beside the board holds nothing: nothing happens.
    w.TapCell(1, 1);
    w.h.Tap({20, 20});
    EXPECT_EQ(s.missClicks, 1);
    EXPECT_EQ(s.currentLimit, 20);
}

TEST(TapTest, TheBoardTakesNoTapsBeforePlayAfterTheEndOrUnderAPopup) {
    struct Case {
        const char* name;
        void (*arrange)(BoardWorld&);
    };
    const Case cases[] = {
        {"before the goals popup closes", [](BoardWorld& w) { w.scene->gameStarted = false; }},
        {"after the end", [](BoardWorld& w) { w.scene->gameFinished = true; }},
        {"while the remaining moves are awarded", [](BoardWorld& w) { w.scene->currentlyAwardingBoosters = true; }},
        {"under a popup", [](BoardWorld& w) { w.scene->OpenPopup(PopupTable::InGameSettingsPopup); }},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec;
        spec.rows = {"1 1", "2 3"};
        w.Play(spec);
        c.arrange(w);
        w.h.Step();
        w.TapCell(0, 0);
        EXPECT_EQ(w.Rows()[0], "1 1") << c.name;
    }
}

TEST(TapTest, MissionReportsFollowTheEndOfTheLevel) {
    // Destroying after the end still counts in the tally, but reports no broken blocks; balls,
    // ice and the player's boosters report as before.
    struct Case {
        const char* name;
        bool finished;
        int breakBlue, explode, ice, horizontal, booster;
    };
    const Case cases[] = {
        {"while playing", false, 1, 1, 1, 1, 1},
        {"after the end", true, 0, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec;
        spec.rows = {"1* B H H"};
        w.Play(spec);
        GameScene& s = *w.scene;
        s.gameFinished = c.finished;
        w.PieceAt(2, 0)->GetComponent<Booster>()->placedByUser = true;
        w.PieceAt(3, 0)->GetComponent<Booster>()->placedByUser = false;
        int score = s.DestroyIce(w.PieceAt(0, 0), 0);
        for (int x = 0; x < 4; ++x) score += s.DestroyTileEntity(w.PieceAt(x, 0)->GetComponent<TileEntity>(), x, true);
        EXPECT_EQ(score, 20 + 10 + 30 + 50 + 50) << c.name;
        EXPECT_EQ(s.gameState.collectedBlocks[BlockType::Block1], 1) << c.name;
        EXPECT_EQ(w.Rows()[0], ". . . .") << c.name;
#ifdef BRAMBIX_DEVELOPER
        EXPECT_EQ(w.Reported(eMissionType::BREAK_BLOCK, eBlockType::BLUE), c.breakBlue) << c.name;
        EXPECT_EQ(w.Reported(eMissionType::EXPLODE), c.explode) << c.name;
        EXPECT_EQ(w.Reported(eMissionType::BREAK_BLOCK, eBlockType::ICE), c.ice) << c.name;
        EXPECT_EQ(w.Reported(eMissionType::HORIZONTAL_BOOSTER), c.horizontal) << c.name;
        EXPECT_EQ(w.Reported(eMissionType::BOOSTER), c.booster) << c.name << ": only the player's booster";
#endif
    }
}

TEST(TapTest, EachColourReportsItsMissionKind) {
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {"1 2 3 4 5 6 S T"};
    w.Play(spec);
    for (int x = 0; x < 8; ++x) w.scene->DestroyTileEntity(w.PieceAt(x, 0)->GetComponent<TileEntity>(), x, false);
#ifdef BRAMBIX_DEVELOPER
    const eBlockType expected[] = {eBlockType::BLUE, eBlockType::GREEN,  eBlockType::ORANGE, eBlockType::PURPLE,
                                   eBlockType::RED,  eBlockType::YELLOW, eBlockType::NONE,   eBlockType::NONE};
    ASSERT_EQ(w.missions->reports.size(), 8u);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(w.missions->reports[x].type, eMissionType::BREAK_BLOCK) << x;
        EXPECT_EQ(w.missions->reports[x].blockType, expected[x]) << x;
    }
#endif
    EXPECT_EQ(w.TimesPlayed("CubePress"), 0) << "no sound asked for";
    EXPECT_EQ(w.TimesPlayed("Stone"), 2) << "stones always sound";
}

}  // namespace
