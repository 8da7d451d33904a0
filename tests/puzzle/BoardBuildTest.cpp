// The level start and the board build: where every piece, its ice and its background tile go,
// the camera's size on each device, the perks and stocks read at start, the scene's listeners,
// and a level file the reader refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "support/ProfileScope.h"
#include "game/core/SceneTransition.h"
#include "game/features/SkipItPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "game/services/BuyBoostersPopup.h"
#include "game/services/Purchaser.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "puzzle/BoardWorld.h"

namespace {

using namespace BoardTest;

// Each axis is checked on its own with an absolute tolerance of 0.0001, as the positions come from
// float sums that need not match bit for bit. Both checks are non-fatal, so a wrong x still lets y
// be reported, and `what` names the cell at fault.
void ExpectNear(Engine::Vec2 actual, Engine::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

using TestSupport::ProfileScope;

// Three columns and two rows of one-unit pieces, 0.1 apart across and 0.2 down, centred on a
// levelLocation at y 0.5: x = 1.1 x - 1.1 and y = -1.2 y + 0.6 + 0.5.
LevelSpec SmallBoard() {
    LevelSpec spec;
    // No two tokens are alike, so nothing here groups, and each kind has exactly one piece, which
    // the restart test counts on. Cell (1, 0) has the ice, (2, 0) is the gap and (2, 1) the item;
    // changing a token breaks expectations in several tests.
    spec.rows = {"1 2* E", "S 3 C"};
    return spec;
}

TEST(BoardBuildTest, PiecesIceAndBackgroundTilesSitOnTheCellGrid) {
    BoardWorld w;
    w.Play(SmallBoard());
    GameScene& s = *w.scene;
    // The three vectors run row by row, index x + y * 3, and the loops below index into them, so a
    // wrong size has to end the test here.
    ASSERT_EQ(s.tileEntities.size(), 6u);
    ASSERT_EQ(s.tilePositions.size(), 6u);
    ASSERT_EQ(s.blockers.size(), 6u);
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"1 2* E", "S 3 C"}));
    EXPECT_FLOAT_EQ(s.blockWidth, 1.0f);
    EXPECT_FLOAT_EQ(s.blockHeight, 1.0f);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::string cell = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            // For cell (2, 1) this gives x = 2.2 - 1.1 = 1.1 and y = -1.2 + 0.6 + 0.5 = -0.1. The
            // cell row grows downward while world y grows upward, hence the minus.
            const Engine::Vec2 expected{1.1f * x - 1.1f, -1.2f * y + 0.6f + 0.5f};
            ExpectNear(s.tilePositions[w.Cell(x, y)], expected, cell);
            Engine::Object* piece = w.PieceAt(x, y);
            const Engine::Vec3 at = piece->transform().position();
            ExpectNear({at.x, at.y}, expected, cell + ": the piece");
            // The order is the board's height less the row: 2 in the top row and 1 in the bottom
            // one, so a piece is drawn over the one below it.
            EXPECT_EQ(piece->GetComponent<Engine::SpriteRenderer>()->sortingOrder(), 2 - y) << cell;
        }
    }
    // The ice of (1, 0), on its cell, above the pieces; no other cell has any.
    Engine::Object* ice = s.blockers[w.Cell(1, 0)];
    ASSERT_NE(ice, nullptr);
    const Engine::Vec3 iceAt = ice->transform().position();
    ExpectNear({iceAt.x, iceAt.y}, s.tilePositions[w.Cell(1, 0)], "the ice");
    EXPECT_EQ(ice->GetComponent<Engine::SpriteRenderer>()->sortingOrder(), 11);
    EXPECT_EQ(std::count(s.blockers.begin(), s.blockers.end(), nullptr), 5);

    // A background tile behind every cell but the gap (2, 0).
    Engine::Object* tiles = w.h.Find("BackgroundTiles");
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->childCount(), 5);
    // Cell indices in the order the tiles were made; index 2 is the gap. Child i is paired with
    // cells[i], so the order of creation is checked along with the places.
    const int cells[] = {0, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        Engine::Object* tile = tiles->GetChild(i);
        EXPECT_EQ(tile->name(), "Background");
        const Engine::Vec3 at = tile->transform().position();
        ExpectNear({at.x, at.y}, s.tilePositions[cells[i]], "background " + std::to_string(i));
        EXPECT_FLOAT_EQ(tile->transform().localScale().x, 0.55f);
        auto* sprite = tile->GetComponent<Engine::SpriteRenderer>();
        EXPECT_EQ(sprite->sprite(), w.sprite());
        EXPECT_EQ(sprite->sortingLayerName(), "Game");
        EXPECT_EQ(sprite->sortingOrder(), -2);
        EXPECT_NEAR(sprite->color().r, 52 / 255.0f, 1e-6f);
        EXPECT_NEAR(sprite->color().g, 65 / 255.0f, 1e-6f);
        EXPECT_NEAR(sprite->color().b, 75 / 255.0f, 1e-6f);
        EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    }
    // The item on the board counts as one already put there.
    EXPECT_EQ(s.generatedCollectables, 1);
}

// The scene picks its zoom from the configuration by screen size: 1.25 for 1080 x 1920 and 1.1 for
// 1536 x 2048. The tablet gets a further factor of 1.3.
TEST(BoardBuildTest, TheCameraFitsTheBoardsWidthOnPhoneAndTablet) {
    struct Case {
        const char* name;
        Engine::DeviceProfile profile;
        float expected;  // board width x zoom x tablet factor x height / width x 0.5
    };
    // The width is measured between the centres of the outer columns, two steps of 1.1, and not to
    // the pieces' edges. The phone then expects 2.2 x 1.25 x 1.7778 x 0.5 = 2.444 and the tablet
    // 2.2 x 1.1 x 1.3 x 1.3333 x 0.5 = 2.097.
    const float boardWidth = 1.1f * 2;
    const Case cases[] = {
        {"phone", Engine::DeviceProfile::Phone(), boardWidth * 1.25f * 1.0f * (1920.0f / 1080.0f) * 0.5f},
        {"tablet", Engine::DeviceProfile::Tablet(), boardWidth * 1.1f * 1.3f * (2048.0f / 1536.0f) * 0.5f},
    };
    for (const Case& c : cases) {
        // The profile has to be in force before the world is built, since the camera is sized at
        // the level start. Declared first, it also outlives the world.
        ProfileScope profile(c.profile);
        BoardWorld w;
        w.Play(SmallBoard());
        EXPECT_NEAR(w.camera->orthographicSize(), c.expected, 1e-4f) << c.name;
        EXPECT_EQ(w.scene->mainCamera.get(), w.camera) << c.name;
    }
}

// A moves perk adds 5 to a moves level and a time perk adds 30 to a time level. The combined perk
// serves either kind, and a perk for the other kind changes nothing.
TEST(BoardBuildTest, BoughtLimitPerksLengthenTheirKindOfLevel) {
    struct Case {
        const char* name;
        const char* limitType;
        const char* perk;  // set to 1, or none
        int expected;      // from 20
    };
    const Case cases[] = {
        {"moves, no perk", "Moves", nullptr, 20},
        {"moves, moves perk", "Moves", "IAP_Game_Step", 25},
        {"moves, moves and time perk", "Moves", "IAP_Game_StepTime", 25},
        {"moves, time perk", "Moves", "IAP_Game_Time", 20},
        {"time, time perk", "Time", "IAP_Game_Time", 50},
        {"time, moves and time perk", "Time", "IAP_Game_StepTime", 50},
        {"time, moves perk", "Time", "IAP_Game_Step", 20},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        // The perk is stored after the world exists but before Play, because the limit is
        // lengthened during the level start.
        if (c.perk) Prefs::SetInt(c.perk, 1);
        LevelSpec spec = SmallBoard();
        spec.limitType = c.limitType;
        w.Play(spec);
        EXPECT_EQ(w.scene->level.limit, c.expected) << c.name;
        // A time level's countdown takes its first second at once.
        const int shown = std::string(c.limitType) == "Time" ? c.expected - 1 : c.expected;
        // The bonus is part of the level's own limit, and the running count starts from it: a time
        // level with its perk has 20 + 30 = 50 and shows 49 after the first second.
        EXPECT_EQ(w.scene->currentLimit, shown) << c.name << ": play starts with the whole limit";
    }
}

// Play is not used here: the labels must be attached between building the scene and its first
// frame, and the goals popup must still be open for the last checks.
TEST(BoardBuildTest, TheLevelStartReadsTheStocksAndCountsThePlay) {
    BoardWorld w;
    Prefs::SetInt(Keys::IAP_Fallspeed, 1);
    // BuildScene gives the scene a fall speed of 0.3, so reading 0.15 afterwards shows that the
    // bought setting replaced it.
    Prefs::SetFloat(Keys::IAP_Fallspeed_Settings, 0.15f);
    // The total counter is left unset on purpose: this one goes from 4 to 5 while the total goes
    // from nothing to 1.
    Prefs::SetInt("Data_Level_Normal_Played", 4);
    Prefs::SetInt("IAP_ResetPool_Count", 2);
    Prefs::SetInt(Keys::Game_Hints, 3);
    // The endless freeze changes the label to the infinity sign, but the counted stock of 2 is
    // still loaded beside it.
    Prefs::SetInt(Keys::InfiniteFreeze, 1);
    Prefs::SetInt(Keys::Game_Freeze, 2);
    Prefs::SetString(Keys::User_Name, "Mira");
    LevelSpec spec = SmallBoard();
    spec.id = 42;
    // Two goals name the same item, so the number needed is their sum, 3 + 2 = 5, while the popup
    // still lists three separate goals.
    spec.goals = R"([{"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": "Collectable", "amount": 3},
                    {"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": "Collectable", "amount": 2},
                    {"$type": "Ostrevan.Game.Common.CollectBlockerGoal", "blockerType": "Ice", "amount": 4}])";
    // The four flags match the buttons by booster type, in the order of the button array: buttons
    // 0 and 2 stay, 1 and 3 are hidden.
    spec.availableBoosters = R"({"HorizontalBomb": true, "VerticalBomb": false, "Dynamite": true, "ColorBomb": false})";
    w.WriteLevel(spec);
    w.BuildScene();
    GameScene& s = *w.scene;
    auto* hints = Engine::UI::CreateObject("Hints", w.canvas->gameObject())->AddComponent<Engine::UI::Text>();
    auto* freezes = Engine::UI::CreateObject("Freezes", w.canvas->gameObject())->AddComponent<Engine::UI::Text>();
    auto* header = Engine::UI::CreateObject("Header", w.canvas->gameObject())->AddComponent<Engine::UI::Text>();
    auto* name = Engine::UI::CreateObject("Name", w.canvas->gameObject())->AddComponent<Engine::UI::Text>();
    s.hintsLabel = hints;
    s.freezeLabel = freezes;
    s.CurrentLevel = header;
    s.UserName = name;
    // This first frame is the level start; labels set after it would have missed the texts written
    // there.
    w.h.Step();

    EXPECT_FLOAT_EQ(s.blockFallSpeed, 0.15f);
    EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Played"), 5);
    EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Played_Total"), 1);
    EXPECT_EQ(Prefs::GetInt("IAP_ResetPool_Count"), 0);
    EXPECT_EQ(s.noOfHintsAvailabele, 3);
    EXPECT_EQ(hints->text(), "3");
    EXPECT_EQ(s.noOfFreezeAvailabele, 2);
    EXPECT_EQ(freezes->text(), "∞");
    EXPECT_EQ(header->text(), "42");
    EXPECT_EQ(name->text(), "Mira");
    EXPECT_EQ(s.neededCollectables, 5);
    EXPECT_TRUE(w.h.Logged("Goals - Collectable Amount - 3"));
    EXPECT_TRUE(w.h.Logged("Goals - Ice Amount - 4"));
    // Only the boosters the level offers keep their buttons.
    EXPECT_TRUE(w.boosterButtons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(w.boosterButtons[1]->gameObject()->activeSelf());
    EXPECT_TRUE(w.boosterButtons[2]->gameObject()->activeSelf());
    EXPECT_FALSE(w.boosterButtons[3]->gameObject()->activeSelf());
    // The goals popup is open with the level's goals, and play waits for it.
    ASSERT_TRUE(w.PopupOpen("LevelGoalsPopup"));
    // The newest popup is at the back of the list. The check above makes sure the list is not
    // empty before it is read.
    auto* goals = s.currentPopups.back()->GetComponent<Ostrevan::Game::Popups::LevelGoalsPopup>();
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->goals.size(), 3u);
    EXPECT_FALSE(s.gameStarted);
    EXPECT_TRUE(s.isPopUpOpen);
#ifdef BRAMBIX_DEVELOPER
    EXPECT_EQ(w.missions->levelStarts, 1);
#endif
}

// A moves limit is printed as a plain number, a time limit as minutes and seconds: 125 seconds
// less the first one is 124, shown as 02:04.
TEST(BoardBuildTest, StartingPlayShowsTheLimit) {
    struct Case {
        const char* name;
        const char* limitType;
        int limit;
        const char* title;
        const char* shown;  // right after the start
    };
    const Case cases[] = {
        {"moves", "Moves", 25, "Moves", "25"},
        // The countdown takes its first second at once.
        {"time", "Time", 125, "Time", "02:04"},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        LevelSpec spec = SmallBoard();
        spec.limitType = c.limitType;
        spec.limit = c.limit;
        w.Play(spec);
        EXPECT_TRUE(w.scene->gameStarted) << c.name;
        EXPECT_EQ(w.ui->limitTitleText->text(), c.title) << c.name;
        EXPECT_EQ(w.ui->limitText->text(), c.shown) << c.name;
    }
}

// The scene keeps its own copy of the hint stock, so writing the preference alone changes nothing
// in it. Each step stores a new number and then fires one event, and that number can be read back
// just when the event was heard.
TEST(BoardBuildTest, TheScenesListenersRefreshWhileItLivesAndStopWhenItGoes) {
    BoardWorld w;
    w.Play(SmallBoard());
    GameScene& s = *w.scene;
    Prefs::SetInt(Keys::Game_Hints, 7);
    Purchaser::PurchaseSuccessful.Invoke();
    EXPECT_EQ(s.noOfHintsAvailabele, 7) << "a purchase reloads the stocks";
    Prefs::SetInt(Keys::Game_Hints, 8);
    BuyBoostersPopup::OnBuyBoosters.Invoke();
    EXPECT_EQ(s.noOfHintsAvailabele, 8) << "a booster won reloads the buttons and stocks";

    bool answered = false;
    // The scene opens the popup and hands it this callback, which stays pending in `savedcallback`
    // until the player answers; calling it below stands for that answer.
    SkipItToggleHandler::OnOpenSkipItPopup.Invoke([&answered](bool, bool) { answered = true; });
    ASSERT_TRUE(w.PopupOpen("SkipitPopup"));
    auto* skip = s.currentPopups.back()->GetComponent<SkipItPopup>();
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->savedcallback);
    skip->savedcallback(true, true);
    EXPECT_TRUE(answered);

    // Disabled, the scene no longer hears purchases.
    s.gameObject()->SetActive(false);
    Prefs::SetInt(Keys::Game_Hints, 1);
    Purchaser::PurchaseSuccessful.Invoke();
    s.gameObject()->SetActive(true);
    // The 2 is stored after the scene was enabled again, so reading it back proves that this last
    // purchase was heard, not the one sent while it was disabled.
    Prefs::SetInt(Keys::Game_Hints, 2);
    Purchaser::PurchaseSuccessful.Invoke();
    EXPECT_EQ(s.noOfHintsAvailabele, 2) << "enabled again, it listens again";
}

// The sound manager already has a CubePress from the boot. The scene brings a second clip of that
// name and one under a new name, and the two must be treated differently both when lent and when
// taken back.
TEST(BoardBuildTest, TheLevelsClipsAreLentWithoutTakingTheGamesOwn) {
    BoardWorld w;
    w.WriteLevel(SmallBoard());
    w.BuildScene();
    Engine::AudioClipPtr own = LongClip("CubePress");
    Engine::AudioClipPtr extra = LongClip("LevelFanfare");
    // The clips have to be in place before the first frame, as the scene lends them at its start.
    w.scene->gameSounds = {own, extra};
    w.h.Step();
    ASSERT_TRUE(w.sounds->nameToSound.count("LevelFanfare"));
    // Both clips have the same name, so it is the pointers that are compared: the scene's clip
    // must not replace the manager's.
    EXPECT_NE(w.sounds->nameToSound.at("CubePress"), own) << "the manager keeps its own clip";
    // The frame that follows lets the destruction finish before the table of sounds is read.
    // `w.scene` must not be used after this.
    Engine::Destroy(w.scene->gameObject());
    w.h.Step();
    EXPECT_FALSE(w.sounds->nameToSound.count("LevelFanfare")) << "taken back when the scene goes";
    EXPECT_TRUE(w.sounds->nameToSound.count("CubePress")) << "the game's own effect stays";
    // A listener the scene had left behind would now be called on a destroyed object.
    Purchaser::PurchaseSuccessful.Invoke();  // nobody left to hear it
}

// The board is disturbed in four ways first, by score, stock, booster mode and a hole, so that the
// restart has something to undo in each.
TEST(BoardBuildTest, ARestartRebuildsTheBoardFromItsPools) {
    BoardWorld w;
    LevelSpec spec = SmallBoard();
    w.Play(spec);
    GameScene& s = *w.scene;
    s.UpdateScore(50);
    Prefs::SetInt(Keys::Data_Boosters_0, 2);
    s.OnBooster1ButtonPressed();
    ASSERT_TRUE(s.boosterMode);
    // Piece 1 goes back to its pool here, so the restart must bring it out again while it recycles
    // the pieces still on the board.
    w.Hole(0, 0);
    s.RestartGame();
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"1 2* E", "S 3 C"}));
    EXPECT_EQ(s.gameState.score, 0);
    EXPECT_FALSE(s.gameStarted);
    EXPECT_FALSE(s.boosterMode) << "a booster waiting to be placed is dropped with the old board";
    // Exactly one piece of each kind may be out: 2 would mean that an old piece was not returned
    // before the new board was laid, 0 that it was not laid again.
    for (const char* kind : {"1", "2", "3", "E", "S", "C", "ice"}) EXPECT_EQ(w.ActiveIn(kind), 1) << kind;
    EXPECT_EQ(w.h.Find("BackgroundTiles")->childCount(), 5) << "the background tiles stay";
}

TEST(BoardBuildTest, ALevelFileTheReaderRefusesSendsThePlayerBackToTheMap) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;  // part of the error line
    };
    LevelSpec wrongCount = SmallBoard();
    std::string shortBoard = LevelJson(wrongCount);
    // The replaced text is ten characters long, quotes included. The tiles stay six while the
    // board now claims 4 x 2 = 8. If the level writer ever spaced its JSON differently, find would
    // fail and replace would throw.
    shortBoard.replace(shortBoard.find("\"width\": 3"), 10, "\"width\": 4");
    const Case cases[] = {
        {"not JSON", "{\"id\": 1, \"tiles\": [", "Levels/1"},
        {"a board of the wrong size", shortBoard, "Levels/1: /tiles: 6 tiles for a 4 x 2 board"},
        {"no file", "", "Levels/1"},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        // An empty text means that no level file is written at all, which is the third case.
        if (!c.text.empty()) w.WriteLevelText(c.text);
        w.BuildScene();
        Engine::SceneManager::Register("LevelScene", 2, [] { Engine::Object::Create("LevelMap"); });
        w.h.Step();
        EXPECT_TRUE(w.h.Logged(c.logged)) << c.name;
        ASSERT_TRUE(w.PopupOpen("AlertPopup")) << c.name;
        auto* alert = w.scene->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::AlertPopup>();
        ASSERT_NE(alert, nullptr) << c.name;
        ASSERT_TRUE(alert->titleText && alert->bodyText) << c.name;
        EXPECT_EQ(alert->titleText->text(), "Error") << c.name;
        EXPECT_EQ(alert->bodyText->text(), "This level could not be loaded.") << c.name;
        EXPECT_TRUE(w.scene->tileEntities.empty()) << c.name;
        EXPECT_EQ(w.h.Find("BackgroundTiles"), nullptr) << c.name;
        // Taps on the empty scene do nothing.
        w.h.Tap({540, 960});
        // Closing the alert is what sends the player back. The second of game time after it covers
        // the change of scene, and from then on `w.scene` is not touched, as the level scene may
        // be gone.
        w.scene->CloseCurrentPopup();
        w.h.RunFor(1.0);
        EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "LevelScene") << c.name;
        EXPECT_NE(w.h.Find("LevelMap"), nullptr) << c.name;
    }
}

}  // namespace

namespace {

using namespace BoardTest;

// The levels the game ships are read, built and played a little on the test board without a
// fault (error lines other than the scene's own progress lines).
TEST(ShippedLevelsTest, EveryShippedLevelBuildsAndPlays) {
    int levels = 0;
    // Levels are numbered from 1 without gaps; the first missing number ends the walk, so a level
    // after a gap would go untested.
    for (int number = 1;; ++number) {
        const std::filesystem::path file =
            std::filesystem::path(BRAMBIX_SOURCE_ASSETS) / "Levels" / (std::to_string(number) + ".json");
        if (!std::filesystem::exists(file)) break;
        ++levels;
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        BoardWorld w;
        // Whatever its number, the text is written as level 1, the one BuildScene loads by
        // default. The id check below therefore compares the file's content with its file name.
        w.WriteLevelText(text);
        w.BuildScene();
        w.h.Step();
        ASSERT_FALSE(w.scene->tileEntities.empty()) << "Levels/" << number;
        EXPECT_EQ(w.scene->level.id, number) << "Levels/" << number << ": its id is its number";
        w.scene->CloseCurrentPopup();
        w.scene->StartGame();
        for (int tap = 0; tap < 12 && !w.scene->gameFinished; ++tap) {
            // The drawn index is turned back into column and row: on a board 5 wide, 7 becomes (2,
            // 1). A tap may well land on a piece that has no group.
            const int cell = Engine::Random::Range(0, static_cast<int>(w.scene->tileEntities.size()));
            w.TapCell(cell % w.Width(), cell / w.Width());
            w.h.RunFor(0.7);
            // A popup opened by the last tap would keep the next one from reaching the board.
            if (!w.scene->currentPopups.empty()) w.scene->CloseCurrentPopup();
        }
        // Hits and misses are added up, since random taps may pop nothing; the sum stays 0 if no
        // tap arrived.
        EXPECT_GT(w.scene->countClicks + w.scene->missClicks, 0) << "Levels/" << number << ": the taps reached it";
        for (const auto& line : Engine::Log::Captured()) {
            if (line.level != Engine::LogLevel::Error) continue;
            // The scene logs its progress at error level, so those lines are let through: three by
            // how they begin (rfind from position 0 tests just the start) and one by its whole
            // text.
            const bool progress = line.text.rfind("gameStarted", 0) == 0 || line.text.rfind("gameFinished", 0) == 0 ||
                                  line.text.rfind("Game Over", 0) == 0 || line.text == "Spawn because of the patch";
            EXPECT_TRUE(progress) << "Levels/" << number << ": " << line.text;
        }
    }
    // Without this floor a wrong assets path would end the loop at once and the test would pass
    // with nothing checked.
    EXPECT_GE(levels, 12);
}

}  // namespace
