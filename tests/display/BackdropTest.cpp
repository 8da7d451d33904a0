// The level's backdrop: the table from level number to picture, and the backdrop the level scene
// shows for the selected level, covering the camera's view whatever size the board gives it.
#include <gtest/gtest.h>

#include "display/LevelSceneFixture.h"
#include "game/puzzle/BackGroundGame.h"
#include "platform/render/Sprites.h"

namespace {

using namespace DisplayTest;
using Ostrevan::Game::Scenes::BackGroundGame;

TEST(BackdropTable, PicksTheBackdropByLevelId) {
    struct Case {
        int id, backdrop;
    };
    const Case cases[] = {{-3, 0}, {0, 0},  {1, 0},  {16, 0}, {17, 1},  {18, 1},  {19, 5}, {32, 5},
                          {33, 4}, {36, 4}, {37, 5}, {47, 5}, {48, 4},  {53, 4},  {54, 2}, {67, 2},
                          {80, 2}, {81, 4}, {82, 6}, {99, 6}, {100, 6}, {101, 0}, {500, 0}};
    for (const Case& c : cases) EXPECT_EQ(BackGroundGame::BackdropIndex(c.id), c.backdrop) << "level " << c.id;
}

struct BackdropCase {
    int id;
    const char* picture;
};

class SceneBackdrop : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(SceneBackdrop, ShowsTheSelectedLevelsBackdropOverTheWholeView) {
    LevelSceneFixture f;
    // The file's number and the level's id differ: the id decides.
    f.Boot(3, {{3, GetParam().id, 7, 7, CollectGoal("Block1", 10)}});
    auto* backdrop = Engine::FindObjectOfType<BackGroundGame>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->level.id, GetParam().id);
    ASSERT_EQ(backdrop->BG.size(), 7u);
    EXPECT_EQ(backdrop->MainBG->sprite(), Engine::Sprites::Find(GetParam().picture));

    // The board sizes the camera; the backdrop follows.
    f.scene->mainCamera->SetOrthographicSize(14);
    f.h.Step();
    const Engine::Rect view = f.scene->mainCamera->viewRect();
    const Engine::Rect drawn = backdrop->MainBG->bounds();
    EXPECT_LE(drawn.xMin(), view.xMin() + 1e-3);
    EXPECT_GE(drawn.xMax(), view.xMax() - 1e-3);
    EXPECT_LE(drawn.yMin(), view.yMin() + 1e-3);
    EXPECT_GE(drawn.yMax(), view.yMax() - 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneBackdrop,
                         ::testing::Values(BackdropCase{81, "Game/Backdrop4"}, BackdropCase{54, "Game/Backdrop2"},
                                           BackdropCase{80, "Game/Backdrop2"}, BackdropCase{5, "Game/Backdrop0"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.id); });

}  // namespace
