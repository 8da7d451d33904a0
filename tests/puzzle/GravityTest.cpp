// The settling after a pop: the fall and the refill column by column, items collected at the
// bottom, the timings in real time, the idle search for a group and the regeneration of a board
// that has none.
#include <gtest/gtest.h>

#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/RegenLevelPopup.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "puzzle/BoardWorld.h"

namespace {

using namespace BoardTest;

bool HasTrigger(const Engine::Object* piece, const std::string& trigger) {
    const auto& triggers = piece->GetComponent<Engine::Animator>()->record().triggers;
    return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

TEST(GravityTest, ColumnsFallAndRefillDownToTheirFirstStone) {
    BoardWorld w;
    // Column by column: holes collect at the top and refill; a piece passes gaps; a stone stops
    // the fall and the refill; holes below a stone are filled only from inside that stretch.
    w.Play(RefillWithSix({
        "1 1 1 2 T",
        "2 E S 1 2",
        "3 2 2 S 1",
        "1 E 3 2 3",
        "2 3 1 3 2",
    }));
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 2}, {1, 4}, {2, 2}, {2, 4}, {3, 0}, {4, 1}, {4, 3}})
        w.Hole(x, y);
    Engine::Object* falling = w.PieceAt(0, 2);  // the 3 of column 0 falls one cell
    w.scene->ApplyGravity();
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{
                            "6 6 1 6 T",
                            "6 E S 1 .",
                            "1 6 . S .",
                            "3 E . 2 1",
                            "2 1 3 3 2",
                        }));
    // The new pieces of column 0 start stacked above the board in their final order, the first
    // two cells above the top row: every one drops the same distance.
    const Engine::Vec2 top = w.scene->tilePositions[w.Cell(0, 0)];
    const float step = w.scene->blockHeight + w.scene->verticalSpacing;
    EXPECT_NEAR(w.PieceAt(0, 0)->transform().position().y, top.y + 2 * step, 1e-4f);
    EXPECT_NEAR(w.PieceAt(0, 1)->transform().position().y, top.y + 1 * step, 1e-4f);
    EXPECT_NEAR(w.PieceAt(0, 0)->transform().position().x, top.x, 1e-4f);
    // Every piece has its cell's sorting order, those that fell below a stone too.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (Engine::Object* piece = w.PieceAt(x, y)) {
                EXPECT_EQ(piece->GetComponent<Engine::SpriteRenderer>()->sortingOrder(), 5 - y)
                    << "(" << x << ", " << y << ")";
            }
        }
    }
    // Over blockFallSpeed every piece reaches its cell and hears "Falling".
    w.h.RunFor(0.35);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            Engine::Object* piece = w.PieceAt(x, y);
            if (!piece) continue;
            const Engine::Vec3 at = piece->transform().position();
            EXPECT_NEAR(at.x, w.scene->tilePositions[w.Cell(x, y)].x, 1e-4f) << x << ", " << y;
            EXPECT_NEAR(at.y, w.scene->tilePositions[w.Cell(x, y)].y, 1e-4f) << x << ", " << y;
        }
    }
    EXPECT_TRUE(HasTrigger(falling, "Falling"));
    EXPECT_TRUE(HasTrigger(w.PieceAt(0, 0), "Falling"));
    EXPECT_FALSE(HasTrigger(w.PieceAt(4, 4), "Falling")) << "a piece that did not move";
}

TEST(GravityTest, APieceBackInItsPoolStopsFalling) {
    BoardWorld w;
    w.Play(RefillWithSix({"1 2", "3 4"}));
    w.Hole(0, 1);
    Engine::Object* falling = w.PieceAt(0, 0);
    w.scene->ApplyGravity();
    w.h.Step();
    ObjectPool* pool = falling->GetComponent<Ostrevan::Core::PooledObject>()->pool.get();
    pool->ReturnObject(falling);
    w.scene->tileEntities[w.Cell(0, 1)] = nullptr;
    Engine::Object* reused = pool->GetObject();
    ASSERT_EQ(reused, falling);
    reused->transform().SetPosition({7, 7, 0});
    w.h.RunFor(0.5);
    EXPECT_EQ(reused->transform().position().x, 7) << "the old fall does not carry the reused piece away";
    EXPECT_EQ(reused->transform().position().y, 7);
}

TEST(GravityTest, ItemsAreCollectedFromTheLowestPieceOfEachColumn) {
    BoardWorld w;
    w.Play(RefillWithSix({
        "1 C 1 2",
        "2 E C 1",
        "C E X C*",
    }));
    GameScene& s = *w.scene;
    w.scene->CheckForCollectables();
    // Column 0: the item at the bottom. Column 1: the item above two gaps. Column 2: the item
    // rests on a special block and stays. Column 3: under ice, collected; the ice stays.
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"1 . 1 2", "2 E C 1", ". E X .*"}));
    EXPECT_EQ(s.gameState.collectedBlocks[BlockType::Collectable], 3);
    EXPECT_EQ(s.gameState.score, 0) << "items show +100 but score nothing";
    int shown = 0;
    for (auto* text : s.canvas->gameObject()->GetComponentsInChildren<Engine::UI::Text>())
        shown += text->text() == "+100" ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(w.TimesPlayed("Collectable"), 3);
    EXPECT_EQ(w.ActiveIn("collectableParticlesPool"), 3);
    EXPECT_EQ(w.ActiveIn("C"), 1);
    EXPECT_EQ(s.currentLimit, 20) << "collecting is no move";
#ifdef BRAMBIX_DEVELOPER
    EXPECT_EQ(w.Reported(eMissionType::COLLECT), 3);
#endif
}

TEST(GravityTest, CollectingStartsAnotherSettlingOnlyWhenSomethingWasCollected) {
    // The level has no goals, so the end test of a settling wins it.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool settles;
    };
    const Case cases[] = {
        {"an item at the bottom", {"1 2", "C 3"}, true},
        {"no item at the bottom", {"C 2", "1 3"}, false},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        w.Play(RefillWithSix(c.rows));
        w.scene->CheckForCollectables();
        w.h.RunFor(1.0);
        EXPECT_EQ(w.scene->gameFinished, c.settles) << c.name;
    }
}

TEST(GravityTest, ItemsComeAsTheGoalsNeedThem) {
    struct Case {
        const char* name;
        const char* limitType;
        int limitLeft, generated, needed, chance;
        std::string expected;
        bool patch;  // the end-of-moves patch made it
    };
    const Case cases[] = {
        {"few moves left and items missing", "Moves", 9, 0, 3, 0, "C", true},
        {"more moves left", "Moves", 10, 0, 3, 0, "6", false},
        {"a time level", "Time", 5, 0, 3, 0, "6", false},
        {"by chance", "Moves", 10, 0, 3, 100, "C", false},
        {"enough items made", "Moves", 3, 3, 3, 100, "6", false},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec = RefillWithSix({"1 2"});
        spec.limitType = c.limitType;
        spec.collectableChance = c.chance;
        w.Play(spec);
        GameScene& s = *w.scene;
        s.currentLimit = c.limitLeft;
        s.generatedCollectables = c.generated;
        s.neededCollectables = c.needed;
        Engine::Log::StartCapture();
        Engine::Object* piece = s.CreateNewBlock();
        EXPECT_EQ(BoardWorld::TokenOf(piece), c.expected) << c.name;
        EXPECT_EQ(w.h.Logged("Spawn because of the patch"), c.patch) << c.name;
        EXPECT_EQ(s.generatedCollectables, c.generated + (c.expected == "C" ? 1 : 0)) << c.name;
    }
    // With 9 moves left and 3 items needed, the next three new pieces are items.
    BoardWorld w;
    w.Play(RefillWithSix({"1 2"}));
    w.scene->currentLimit = 9;
    w.scene->neededCollectables = 3;
    std::string made;
    for (int i = 0; i < 4; ++i) made += BoardWorld::TokenOf(w.scene->CreateNewBlock());
    EXPECT_EQ(made, "CCC6");
}

TEST(GravityTest, TheFallComesATenthOfARealSecondAfterThePopAndTheEndTestHalfASecondLater) {
    struct Case {
        const char* name;
        void (*afterPop)(BoardWorld&);
    };
    const Case cases[] = {
        {"playing", [](BoardWorld&) {}},
        {"a popup open over the level", [](BoardWorld& w) { w.scene->OpenPopup(PopupTable::InGameSettingsPopup); }},
        {"the game's time stopped", [](BoardWorld&) { Engine::Time::SetTimeScale(0); }},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        // No goals: the first end test wins.
        w.Play(RefillWithSix({"1 1 2", "3 4 5"}));
        w.h.Press(w.ScreenOf(0, 0));
        w.h.Step();  // the pop, at real time t
        ASSERT_EQ(w.Rows()[0], ". . 2") << c.name;
        c.afterPop(w);
        w.h.Step(4);  // t + 4/60
        EXPECT_EQ(w.Rows()[0], ". . 2") << c.name << ": not yet fallen";
        w.h.Step(2);  // t + 6/60 = t + 0.1
        EXPECT_EQ(w.Rows()[0], "6 6 2") << c.name << ": refilled 0.1 s after the pop";
        w.h.Step(28);  // t + 0.567
        EXPECT_FALSE(w.scene->gameFinished) << c.name << ": the end test waits 0.5 s after the fall";
        w.h.Step(8);  // t + 0.7
        EXPECT_TRUE(w.scene->gameFinished) << c.name << ": the end test ran";
        Engine::Time::SetTimeScale(1);
    }
}

TEST(GravityTest, AWonLevelOpensTheWinPopupAndARunOutLimitTheContinueOffer) {
    struct Case {
        const char* name;
        std::string goals;
        int limit;
        const char* popup;
    };
    const Case cases[] = {
        {"every goal met", R"([{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 20}])", 5, "WinPopup"},
        {"the last move spent", R"([{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 5000}])", 1,
         "NoMovesOrTimePopup"},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec = RefillWithSix({"1 1 2", "3 4 5"});
        spec.goals = c.goals;
        spec.limit = c.limit;
        w.Play(spec);
        w.TapCell(0, 0);
        w.h.RunFor(1.2);
        EXPECT_TRUE(w.scene->gameFinished) << c.name;
        EXPECT_TRUE(w.PopupOpen(c.popup)) << c.name;
        EXPECT_TRUE(w.h.Logged("gameFinished 1")) << c.name;
    }
}

TEST(GravityTest, AContinueReplacesTheLimitAndPlayGoesOn) {
    struct Case {
        const char* name;
        const char* limitType;
        int limit;
        int after;  // the limit right after the continue
        const char* shown;
    };
    const Case cases[] = {
        {"moves", "Moves", 1, 5, "5"},
        // The new countdown takes its first second at once.
        {"time", "Time", 1, 14, "00:14"},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec = RefillWithSix({"1 1 2", "3 4 5"});
        spec.goals = R"([{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 5000}])";
        spec.limitType = c.limitType;
        spec.limit = c.limit;
        w.Play(spec);
        if (std::string(c.limitType) == "Moves") w.TapCell(0, 0);
        w.h.RunFor(1.6);
        ASSERT_TRUE(w.PopupOpen("NoMovesOrTimePopup")) << c.name;
        auto* offer = w.scene->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::NoMovesOrTimePopup>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->gameScene.get(), w.scene) << c.name << ": the offer knows its level";
        offer->Close();
        w.scene->Continue();
        EXPECT_FALSE(w.scene->gameFinished) << c.name;
        EXPECT_EQ(w.scene->currentLimit, c.after) << c.name;
        EXPECT_EQ(w.ui->limitText->text(), c.shown) << c.name;
    }
}

TEST(GravityTest, ABoardWithoutAGroupIsRegeneratedTwoSecondsAfterTheRegenPopupOpens) {
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {
        "1 2 1 2",
        "2 1* 2 1",
        "S 2 C H",
    };
    spec.colors = {"ColorBlock5"};
    w.Play(spec);
    w.h.RunFor(1.95);
    EXPECT_FALSE(w.PopupOpen("RegenLevelPopup"));
    w.h.RunFor(0.1);
    ASSERT_TRUE(w.PopupOpen("RegenLevelPopup")) << "the idle search found no group within 2 s";
    w.h.RunFor(1.9);
    EXPECT_EQ(w.Rows()[0], "1 2 1 2") << "the board waits under the popup";
    w.h.RunFor(0.15);
    // Every colour block is new (the level's one colour); stones, items, special blocks and ice stay.
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"5 5 5 5", "5 5* 5 5", "S 5 C H"}));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(w.PieceAt(x, 1)->GetComponent<Engine::SpriteRenderer>()->sortingOrder(), 2);
    const Engine::Vec3 at = w.PieceAt(1, 1)->transform().position();
    EXPECT_NEAR(at.x, w.scene->tilePositions[w.Cell(1, 1)].x, 1e-4f);
    EXPECT_NEAR(at.y, w.scene->tilePositions[w.Cell(1, 1)].y, 1e-4f);
    EXPECT_EQ(w.ActiveIn("1") + w.ActiveIn("2"), 0) << "the old blocks went back to their pools";
}

TEST(GravityTest, TheIdleSearchSuggestsAGroupWithTheHighlightPerk) {
    BoardWorld w;
    Prefs::SetInt(Keys::IAP_Highlight, 1);
    w.Play(RefillWithSix({"1 1 2", "3 4 5"}));
    w.h.RunFor(2.05);
    GameScene& s = *w.scene;
    ASSERT_TRUE(s.suggestedMatch);
    ASSERT_EQ(s.suggestedMatchBlocks.size(), 2u);
    EXPECT_TRUE(HasTrigger(w.PieceAt(0, 0), "SuggestedMatch"));
    EXPECT_TRUE(HasTrigger(w.PieceAt(1, 0), "SuggestedMatch"));
    EXPECT_FALSE(w.PopupOpen("RegenLevelPopup"));
    // Any press clears the suggestion.
    w.h.Tap({20, 20});
    EXPECT_FALSE(s.suggestedMatch);
    EXPECT_TRUE(HasTrigger(w.PieceAt(0, 0), "Reset"));
}

TEST(GravityTest, TheSearchEndsOnABoardOfHoles) {
    BoardWorld w;
    w.Play(RefillWithSix({"1 2", "2 1"}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) w.Hole(x, y);
    w.scene->HighlightRandomMatch(false);
    EXPECT_TRUE(w.scene->suggestedMatchBlocks.empty());
    EXPECT_TRUE(w.PopupOpen("RegenLevelPopup"));
    w.h.RunFor(2.1);
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{". .", ". ."})) << "nothing to regenerate";
}

}  // namespace
