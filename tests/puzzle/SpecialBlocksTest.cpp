// Special blocks: which one a popped group leaves, the pattern each kind hits with and without a
// combo, chains that set each caught special block off once, and the player's placement of a
// stock booster.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/services/BuyBoostersPopup.h"
#include "puzzle/BoardWorld.h"

namespace {

using namespace BoardTest;


// Cells of one row from left to right, with both ends included: Row(2, 0, 4) is (0, 2) to (4, 2),
// five cells. The row comes first in the arguments, while the cells themselves are (x, y). If from
// is above to, the list is empty.
Cells Row(int y, int from, int to) {
    Cells cells;
    for (int x = from; x <= to; ++x) cells.emplace_back(x, y);
    return cells;
}
// Cells of one column from the top down, both ends included: Column(1, 0, 2) is (1, 0), (1, 1),
// (1, 2). Here the first argument is x, the reverse of Row.
Cells Column(int x, int from, int to) {
    Cells cells;
    for (int y = from; y <= to; ++y) cells.emplace_back(x, y);
    return cells;
}
// Strings the parts together in the given order and keeps repeats. Where two lines cross, the
// caller has to leave the shared cell out of the later part, as the cross cases do with (2, 2).
Cells Join(std::initializer_list<Cells> parts) {
    Cells all;
    for (const Cells& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Calls CreateBooster directly with a group size, without popping a group, and collects the kinds
// that appear. Sizes below 5 leave nothing, 5 leaves one of the two line bombs, 6 a dynamite, and
// 7 or 12 a colour bomb.
TEST(SpecialBlockChoiceTest, TheGroupsSizePicksTheSpecialBlock) {
    struct Case {
        int groupSize;
        std::set<std::string> kinds;  // what may appear; empty for nothing
    };
    const Case cases[] = {
        {2, {}}, {4, {}}, {5, {"H", "V"}}, {6, {"D"}}, {7, {"X"}}, {12, {"X"}},
    };
    BoardWorld w;
    w.Play(RefillWithSix({"1 2"}));
    GameScene& s = *w.scene;
    for (const Case& c : cases) {
        std::map<std::string, int> seen;
        // A size of 5 draws at random, so one draw proves little. Repeating also shows that the
        // other sizes give the same result each time.
        for (int draw = 0; draw < 200; ++draw) {
            // The cell has to be emptied first, since the new special block goes into it. Hole
            // needs a piece to take out, which is why the branch below refills the cell when
            // nothing was made.
            w.Hole(0, 0);
            s.CreateBooster(c.groupSize, 0);
            const std::string made = BoardWorld::TokenOf(w.PieceAt(0, 0));
            ++seen[made];
            if (made == ".") {
                // Put a piece back so the next draw has one to take out.
                s.tileEntities[0] = w.PoolOf("1")->GetObject();
            }
        }
        // Drops the "." token, which stands for an empty cell, so a size that makes nothing ends
        // with an empty set and matches the empty set in its case.
        std::set<std::string> kinds;
        for (const auto& [kind, count] : seen)
            if (kind != ".") kinds.insert(kind);
        EXPECT_EQ(kinds, c.kinds) << "a group of " << c.groupSize;
        if (c.groupSize == 5) {
            // Even odds between the two line bombs.
            EXPECT_GT(seen["H"], 70) << seen["H"];
            // With even odds the mean over 200 draws is 100 with a standard deviation of about 7,
            // so 70 lies more than four deviations below it. A fair draw will hardly ever fail
            // this, while a clearly lopsided one will.
            EXPECT_GT(seen["V"], 70) << seen["V"];
        }
    }
}

// A pooled dynamite once placed by the player comes back from a group as not placed by the player.
TEST(SpecialBlockChoiceTest, ASpecialBlockLeftByAGroupIsNeverThePlayers) {
    BoardWorld w;
    w.Play(RefillWithSix({"1 2"}));
    GameScene& s = *w.scene;
    w.Hole(0, 0);
    // The third argument marks the dynamite as placed by the player. The second call, after the
    // cell is emptied, goes by group size and must clear that mark.
    s.CreateBooster(BoosterType::Dynamite, 0, true);
    Engine::Object* dynamite = w.PieceAt(0, 0);
    ASSERT_TRUE(dynamite->GetComponent<Booster>()->placedByUser);
    w.Hole(0, 0);
    s.CreateBooster(6, 0);
    // This has to hold for the next check to mean anything: only the reused object carried the
    // mark, so a different dynamite would say nothing about its being cleared.
    ASSERT_EQ(w.PieceAt(0, 0), dynamite) << "the same object, reused";
    EXPECT_FALSE(dynamite->GetComponent<Booster>()->placedByUser);
    // Placed on its cell with the cell's sorting order, and the spawn effect plays there.
    EXPECT_EQ(dynamite->GetComponent<Engine::SpriteRenderer>()->sortingOrder(), 1);
    // One effect for each of the two CreateBooster calls; no time has run between them, so the
    // first is still active.
    EXPECT_EQ(w.ActiveIn("boosterSpawnParticlesPool"), 2);
    w.h.RunFor(2.1);
    EXPECT_EQ(w.ActiveIn("boosterSpawnParticlesPool"), 0) << "the spawn effects return by themselves";
}

TEST(SpecialBlockChoiceTest, APoppedGroupLeavesItsSpecialBlockOnlyWhenTheLevelAllowsIt) {
    struct Case {
        const char* name;
        bool canBoostersSpawn;  // a special block appears only when this is false
        std::string expected;
    };
    const Case cases[] = {{"allowed", false, "D"}, {"not allowed", true, "."}};
    for (const Case& c : cases) {
        // The six blocks of colour 1 form one group, the size that leaves a dynamite. It appears
        // on the tapped cell (1, 1). The rows are read right after the tap, before time runs, so
        // the pieces above have not fallen yet.
        BoardWorld w;
        LevelSpec spec = RefillWithSix({"1 1 1 2", "1 1 1 3"});
        spec.canBoostersSpawn = c.canBoostersSpawn;
        w.Play(spec);
        w.TapCell(1, 1);
        EXPECT_EQ(BoardWorld::TokenOf(w.PieceAt(1, 1)), c.expected) << c.name;
        EXPECT_EQ(w.Rows()[0], ". . . 2") << c.name;
    }
}

TEST(SpecialBlockPatternTest, EachKindHitsItsPatternInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x, y;  // the special block that goes off
        Cells expected;
    };
    // The lists are compared in order, so they also fix the sequence of hits. A line bomb takes
    // its own line first, then the neighbouring ones, the lower index before the higher. Lines
    // outside the board are skipped: two horizontal bombs on row 0 hit only rows 0 and 1. The
    // dynamite pair in a corner keeps 9 of its 25 cells: the four of the small square, then (2, 0)
    // and (2, 1) at the side, then row 2.
    const Case cases[] = {
        {"a horizontal bomb", {"1 1 1 1 1", "2 2 2 2 2", "3 3 H 3 3", "1 1 1 1 1", "2 2 2 2 2"}, 2, 2, Row(2, 0, 4)},
        {"two horizontal bombs side by side: three rows",
         {"1 1 1 1 1", "2 2 2 2 2", "3 3 H H 3", "1 1 1 1 1", "2 2 2 2 2"},
         2,
         2,
         Join({Row(2, 0, 4), Row(1, 0, 4), Row(3, 0, 4)})},
        {"a horizontal bomb on the top row beside another",
         {"H H 1", "2 2 2", "3 3 3"},
         0,
         0,
         Join({Row(0, 0, 2), Row(1, 0, 2)})},
        {"a horizontal bomb beside a vertical one: a cross",
         {"1 1 1 1 1", "2 2 V 2 2", "3 3 H 3 3", "1 1 1 1 1", "2 2 2 2 2"},
         2,
         2,
         Join({Row(2, 0, 4), {{2, 0}, {2, 1}, {2, 3}, {2, 4}}})},
        {"a cross whatever other horizontal bombs touch it",
         {"1 1 1 1 1", "2 2 2 2 2", "3 H H 3 3", "1 1 V 1 1", "2 2 2 2 2"},
         2,
         2,
         Join({Row(2, 0, 4), {{2, 0}, {2, 1}, {2, 3}, {2, 4}}})},
        {"a vertical bomb", {"1 2 3", "1 V 3", "1 2 3"}, 1, 1, Column(1, 0, 2)},
        {"two vertical bombs: three columns",
         {"1 2 3 4", "1 V 3 4", "1 V 3 4"},
         1,
         1,
         Join({Column(1, 0, 2), Column(0, 0, 2), Column(2, 0, 2)})},
        {"a vertical bomb beside a horizontal one",
         {"1 2 3", "1 V H", "1 2 3"},
         1,
         1,
         Join({Column(1, 0, 2), {{0, 1}, {2, 1}}})},
        // Items and gaps are never hit.
        {"a horizontal bomb among an item and a gap", {"1 1 1", "C H E", "2 2 2"}, 1, 1, {{1, 1}}},
        {"a dynamite",
         {"1 1 1 1 1", "2 2 2 2 2", "3 3 D 3 3", "1 1 1 1 1", "2 2 2 2 2"},
         2,
         2,
         Join({Row(1, 1, 3), Row(2, 1, 3), Row(3, 1, 3)})},
        // With a combo: the 3 x 3 square, then the row above, the sides from the top down in pairs,
        // the row below.
        {"two dynamites: the 5 x 5 square",
         {"1 1 1 1 1", "2 2 2 2 2", "3 3 D 3 3", "1 1 D 1 1", "2 2 2 2 2"},
         2,
         2,
         Join({Row(1, 1, 3),
               Row(2, 1, 3),
               Row(3, 1, 3),
               Row(0, 0, 4),
               {{0, 1}, {4, 1}, {0, 2}, {4, 2}, {0, 3}, {4, 3}},
               Row(4, 0, 4)})},
        {"a dynamite in a corner", {"D 1 1", "2 2 2", "3 3 3"}, 0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"two dynamites in a corner",
         {"D D 1 1", "2 2 2 2", "3 3 3 3", "1 1 1 1"},
         0,
         0,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        // The level has one colour, 2: the colour bomb takes every 2, then its own cell.
        {"a colour bomb", {"1 2 X", "2 3 2"}, 2, 0, {{1, 0}, {0, 1}, {2, 1}, {2, 0}}},
        {"two colour bombs: every colour block",
         {"1 2 X", "2 3 X", "C E 1"},
         2,
         0,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}, {2, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec;
        spec.rows = c.rows;
        // With a single colour in the level, the colour the bomb picks is known in advance, so the
        // expected cells can be written down.
        spec.colors = {"ColorBlock2"};
        w.Play(spec);
        auto* special = w.PieceAt(c.x, c.y)->GetComponent<Booster>();
        ASSERT_NE(special, nullptr) << c.name;
        // Resolve only returns the cells of the pattern; the comparison needs no tap and no
        // destruction. It gets the cell index, which CellsOf turns back into (x, y) pairs.
        EXPECT_EQ(CellsOf(w, special->Resolve(w.scene, w.Cell(c.x, c.y))), c.expected) << c.name;
    }
}

TEST(SpecialBlockPatternTest, LineBombsShowALineEffectPerLine) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int horizontal, vertical;  // effects shown
    };
    // The counts follow the lines cleared: three rows beside another horizontal bomb, two when
    // there is no row above, and one of each effect for a cross.
    const Case cases[] = {
        {"alone", {"1 1 1", "2 H 2", "3 3 3"}, 1, 0},
        {"beside its kind", {"1 1 1", "2 H H", "3 3 3"}, 3, 0},
        {"beside its kind on the top row (no row above)", {"1 H H", "2 2 2", "3 3 3"}, 2, 0},
        {"beside the other kind", {"1 V 1", "2 H 2", "3 3 3"}, 1, 1},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec;
        spec.rows = c.rows;
        w.Play(spec);
        Engine::Object* bomb = nullptr;
        // Both loop conditions test bomb, so the search ends at the first match. It goes column by
        // column, which for "2 H H" finds the left bomb at (1, 1).
        for (int x = 0; x < 3 && !bomb; ++x)
            for (int y = 0; y < 3 && !bomb; ++y)
                if (BoardWorld::TokenOf(w.PieceAt(x, y)) == "H") bomb = w.PieceAt(x, y);
        auto* special = bomb->GetComponent<Bomb>();
        const int cell = w.scene->CellIndexOf(bomb);
        special->Resolve(w.scene, cell);
        special->ShowFx(w.pools, w.scene, cell);
        EXPECT_EQ(w.ActiveIn("horizontalBombParticlesPool"), c.horizontal) << c.name;
        EXPECT_EQ(w.ActiveIn("verticalBombParticlesPool"), c.vertical) << c.name;
        // The sound plays once per bomb, however many lines it shows.
        EXPECT_EQ(w.TimesPlayed("Bomb"), 1) << c.name;
    }
    // A horizontal line runs along the board's middle line through its row.
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {"1 1 1", "2 2 H", "3 3 3"};
    w.Play(spec);
    auto* special = w.PieceAt(2, 1)->GetComponent<Bomb>();
    // The bomb stands at (2, 1), but the effects are asked for at (2, 0). The positions checked
    // below must therefore come from the cell passed in and not from the bomb's own place.
    special->ShowFx(w.pools, w.scene, 2, 0, Bomb::Direction::Horizontal);
    special->ShowFx(w.pools, w.scene, 2, 0, Bomb::Direction::Vertical);
    Engine::Vec3 horizontal{}, vertical{};
    for (auto* p :
         w.PoolOf("horizontalBombParticlesPool")->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>())
        horizontal = p->transform().position();
    for (auto* p :
         w.PoolOf("verticalBombParticlesPool")->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>())
        vertical = p->transform().position();
    // The horizontal effect is centred on x = 0 and takes its height from the row, while the
    // vertical one takes x from the column and its height from the board's middle.
    EXPECT_NEAR(horizontal.x, 0, 1e-4f);
    EXPECT_NEAR(horizontal.y, w.scene->tilePositions[w.Cell(2, 0)].y, 1e-4f);
    EXPECT_NEAR(vertical.x, w.scene->tilePositions[w.Cell(2, 0)].x, 1e-4f);
    EXPECT_NEAR(vertical.y, w.levelY, 1e-4f);
}

TEST(SpecialBlockChainTest, SpecialBlocksCaughtInABlastGoOffOnceEach) {
    BoardWorld w;
    w.Play(RefillWithSix({
        "1 2 3 1 2",
        "2 3 H H 3",
        "3 1 2 3 1",
        "1 2 3 1 2",
    }));
    GameScene& s = *w.scene;
    w.TapCell(2, 1);
    // Both bombs clear three rows (the caught one with its own combo); each piece goes once.
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{". . . . .", ". . . . .", ". . . . .", "1 2 3 1 2"}));
    // The three rows hold 15 pieces: 13 colour blocks at 10 points and two bombs at 50, so 230. A
    // piece hit by both bombs and counted twice would raise this sum.
    EXPECT_EQ(s.gameState.score, 13 * 10 + 2 * 50);
    ObjectPool* bombs = w.PoolOf("H");
    ASSERT_EQ(bombs->instances.size(), 2u);
    EXPECT_NE(bombs->instances[0].get(), bombs->instances[1].get());
    EXPECT_EQ(w.TimesPlayed("Bomb"), 2) << "each bomb shows its effect once";
    // Two bombs with three lines each; the second bomb also finds its neighbour when it goes off
    // and so clears three rows too.
    EXPECT_EQ(w.ActiveIn("horizontalBombParticlesPool"), 6);
    EXPECT_EQ(w.TimesPlayed("CubePress"), 0) << "blasts destroy silently";
    EXPECT_EQ(s.currentLimit, 19) << "one move for the whole chain";
}

TEST(SpecialBlockChainTest, TwoColourBombsClearEveryColourBlockOnce) {
    BoardWorld w;
    LevelSpec spec;
    spec.rows = {"1 2 X", "2 3 X", "3 1 2"};
    w.Play(spec);
    GameScene& s = *w.scene;
    w.TapCell(2, 0);
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{". . .", ". . .", ". . ."}));
    int colourBlocks = 0;
    // The first six BlockType values are the colour blocks. Seven are on the board, and with two
    // colour bombs at 100 points the score comes to 270.
    for (int t = 0; t < 6; ++t) colourBlocks += s.gameState.collectedBlocks[static_cast<BlockType>(t)];
    EXPECT_EQ(colourBlocks, 7);
    EXPECT_EQ(s.gameState.score, 7 * 10 + 2 * 100);
    EXPECT_EQ(w.TimesPlayed("ColorBomb"), 2);
}

TEST(SpecialBlockChainTest, ABlastBreaksTheIceOfHitCellsAndLeavesAnIcedHoleIced) {
    BoardWorld w;
    w.Play(RefillWithSix({"1* C H 2*", "3 1 2 3"}));
    // Takes the piece out from under the ice at (3, 0), leaving ice over an empty cell. The blast
    // breaks the ice on (0, 0) together with its block, but passes over this one.
    w.Hole(3, 0);
    w.TapCell(2, 0);
    EXPECT_EQ(w.Rows()[0], ". C . .*");
    EXPECT_EQ(w.scene->gameState.collectedBlockers[BlockerType::Ice], 1);
    // 10 for the block, 20 for its ice and 50 for the bomb. The item C is not hit and adds
    // nothing.
    EXPECT_EQ(w.scene->gameState.score, 10 + 20 + 50);
}

TEST(SpecialBlockChainTest, DuringTheAwardCaughtSpecialBlocksAreDestroyedWithoutGoingOff) {
    BoardWorld w;
    w.Play(RefillWithSix({"1 H V 2", "3 1 2 3"}));
    GameScene& s = *w.scene;
    // The flag is set by hand and the bomb is set off through DestroyBooster, so the test needs no
    // won level to reach the award.
    s.currentlyAwardingBoosters = true;
    s.DestroyBooster(w.PieceAt(1, 0)->GetComponent<TileEntity>());
    // The horizontal bomb beside a vertical one clears its row and column; the vertical bomb is
    // destroyed as a piece (its column stays).
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{". . . .", "3 . 2 3"}));
    EXPECT_EQ(w.TimesPlayed("Bomb"), 1);
    EXPECT_EQ(s.currentLimit, 20) << "no move counted during the award";
}

TEST(BoosterPlacementTest, AStockBoosterReplacesThePressedPiece) {
    BoardWorld w;
    // The stock is stored before the scene starts. Keys and button array count from 0 while the
    // handlers count from 1, so Data_Boosters_2, OnBooster3ButtonPressed and boosterButtons[2] all
    // belong to the dynamite.
    Prefs::SetInt(Keys::Data_Boosters_2, 2);
    w.Play(RefillWithSix({"1 2 3", "2* 3 H", "3 1 2"}));
    GameScene& s = *w.scene;
    auto* overlay = w.overlayPanel->GetComponent<Engine::UI::CanvasGroup>();

    s.OnBooster3ButtonPressed();
    ASSERT_TRUE(s.boosterMode);
    EXPECT_EQ(s.currentBoosterButton.get(), w.boosterButtons[2]);
    // Lets the overlay finish fading in before its alpha is compared with 1.
    w.h.RunFor(0.45);
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f);
    EXPECT_TRUE(overlay->blocksRaycasts());

    // An iced cell and a special block take nothing; the booster keeps waiting.
    w.PressCell(0, 1);
    w.PressCell(2, 1);
    EXPECT_TRUE(s.boosterMode);
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"1 2 3", "2* 3 H", "3 1 2"}));

    w.PressCell(1, 1);
    EXPECT_EQ(w.Rows()[1], "2* D H");
    EXPECT_FALSE(s.boosterMode);
    EXPECT_TRUE(w.PieceAt(1, 1)->GetComponent<Booster>()->placedByUser);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Boosters_2), 1);
    EXPECT_EQ(s.countUsedBoosters, 1);
    EXPECT_EQ(s.usedBoosters[2], 1);
    EXPECT_EQ(s.gameState.score, 0) << "the replaced piece scores nothing";
    EXPECT_EQ(s.gameState.collectedBlocks[BlockType::Block3], 0);
    EXPECT_EQ(s.currentLimit, 20) << "placing is no move";
    // Three pieces of colour 3 were on the board, at (2, 0), (1, 1) and (0, 2); the one at (1, 1)
    // was replaced, which leaves two active.
    EXPECT_EQ(w.ActiveIn("3"), 2) << "the replaced piece is back in its pool";
    w.h.RunFor(0.25);
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.0f);
    EXPECT_FALSE(overlay->blocksRaycasts());

    // Set off, the player's booster reports its use; a move is counted like any blast.
    w.TapCell(1, 1);
    EXPECT_EQ(s.currentLimit, 19);
#ifdef BRAMBIX_DEVELOPER
    EXPECT_EQ(w.Reported(eMissionType::USE_BOMBS), 1);
    EXPECT_EQ(w.Reported(eMissionType::BOOSTER), 1) << "the bomb caught in the blast was not the player's";
#endif
}

TEST(BoosterPlacementTest, APressOffTheBoardEndsPlacementWithoutUsingTheStock) {
    BoardWorld w;
    Prefs::SetInt(Keys::Data_Boosters_0, 1);
    w.Play(RefillWithSix({"1 2", "2 1"}));
    w.scene->OnBooster1ButtonPressed();
    // A screen point outside the board. It ends the waiting mode, and the stock stays at 1, so the
    // booster is taken from the stock only when it is really placed.
    w.h.Tap({20, 20});
    EXPECT_FALSE(w.scene->boosterMode);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Boosters_0), 1);
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"1 2", "2 1"}));
}

TEST(BoosterPlacementTest, TheButtonsSellWhenTheStockIsEmptyAndRestOutsidePlay) {
    struct Case {
        const char* name;
        int stock;
        bool playing;
        bool placement;
        bool offer;  // the booster popup opens
    };
    const Case cases[] = {
        {"a stock", 3, true, true, false},
        {"no stock", 0, true, false, true},
        {"a stock below zero counts as none", -1, true, false, true},
        {"before play", 3, false, false, false},
        {"no stock before play", 0, false, false, false},
    };
    // A fresh world for each case, so a popup or a waiting booster from one case cannot leak into
    // the next.
    for (const Case& c : cases) {
        BoardWorld w;
        Prefs::SetInt(Keys::Data_Boosters_3, c.stock);
        w.Play(RefillWithSix({"1 2", "2 1"}));
        // Overwritten after Play, so the case decides whether the press counts as during play.
        // Outside play the button does nothing, whether or not there is stock.
        w.scene->gameStarted = c.playing;
        w.scene->OnBooster4ButtonPressed();
        EXPECT_EQ(w.scene->boosterMode, c.placement) << c.name;
        EXPECT_EQ(w.PopupOpen("BuyBoostersPopup"), c.offer) << c.name;
        if (c.offer) {
            // The popup opened last is at the back of the list. It must point at the button that
            // was pressed, index 3 for the fourth booster, so that the purchase goes to the right
            // one.
            auto* popup = w.scene->currentPopups.back()->GetComponent<BuyBoostersPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->buyBoosterButton.get(), w.boosterButtons[3]) << c.name;
        }
    }
}

}  // namespace
