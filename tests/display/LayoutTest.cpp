// The level scene's layout on both profiles: with the camera sized by the zoom rule, the board's
// cells (their background tiles) lie inside the safe area and clear of every rectangle the
// display draws or may draw (its headers, goal elements, badges, the freeze dial, the placement
// overlay's shades), for the square 9 x 9 board and for the other boards the levels use.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "display/LevelSceneFixture.h"
#include "game/puzzle/GoalUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

namespace {

using namespace DisplayTest;
using Ostrevan::Game::Common::BlockType;

struct Board {
    int width, height;
};

// The 9 x 9 board and the others the levels use (7 x 7 to 9 x 10), and every board of 7 to 10
// columns with at most one row more than its columns. The zoom rule gives every board the same
// share of the screen's width, so the narrow tall ones (7 x 8) are the hardest to fit.
const Board kBoards[] = {{9, 9}, {9, 10}, {7, 7}, {7, 8}, {8, 8}, {8, 9}, {10, 10}, {10, 11},
                         {10, 9}, {9, 8}, {9, 7}, {8, 7}, {10, 8}};

// Pixels of clear space kept between the board and the display, and inside the safe area.
constexpr float kMargin = 8;

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Describe(const Engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "x %.0f..%.0f, y %.0f..%.0f", r.xMin(), r.xMax(), r.yMin(), r.yMax());
    return text;
}

std::string PathOf(const Engine::Object* o) {
    std::string path = o->name();
    for (const Engine::Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool Under(const Engine::Object* o, std::string_view name) {
    for (; o; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

class Layout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        f = std::make_unique<LevelSceneFixture>(GetParam());
        f->Boot(1, {{1, 1, 9, 9, CollectGoal("Block1", 10)}});
        // The fullest display play shows: four collection goals under the score header, stocks and
        // offers, a tick.
        auto goal = [](BlockType type) {
            auto g = std::make_shared<Ostrevan::Game::Common::CollectBlockGoal>();
            g->blockType = type;
            g->amount = 30;
            return std::static_pointer_cast<Ostrevan::Game::Common::Goal>(g);
        };
        auto score = std::make_shared<Ostrevan::Game::Common::ReachScoreGoal>();
        score->score = 12000;
        f->Ui().SetGoals({goal(BlockType::Block1), goal(BlockType::Block2), goal(BlockType::Ball),
                          goal(BlockType::Collectable), score},
                         f->scene->goalTemplate);
        f->Ui().limitText->SetText("25");
        f->h.Step(2);
    }

    // The board's background tiles on the screen, with the camera sized for the board.
    Engine::Rect BoardOnScreen(const Board& board) {
        GameScene& scene = *f->scene;
        scene.mainCamera->SetOrthographicSize(Game::Content::CameraSizeFor(board.width, f->Zoom()));
        const float piece = Engine::Sprites::Find("Game/Block1")->SizeInUnits().x;
        const float tile = scene.backgroundSprite->SizeInUnits().x * 0.55f;
        const float d = (piece + scene.horizontalSpacing) * (board.width - 1);
        const float e = (piece + scene.verticalSpacing) * (board.height - 1);
        const float y = scene.levelLocation->transform().position().y;
        const Engine::Vec3 lo = scene.mainCamera->WorldToScreenPoint({-d / 2 - tile / 2, y - e / 2 - tile / 2, 0});
        const Engine::Vec3 hi = scene.mainCamera->WorldToScreenPoint({d / 2 + tile / 2, y + e / 2 + tile / 2, 0});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // Every rectangle the display may draw, shown now or later, in screen pixels; the full-screen
    // frost of a freeze and the placement overlay's invisible press catcher are not rectangles of
    // the display.
    std::vector<std::pair<std::string, Engine::Rect>> DisplayRects() {
        std::vector<std::pair<std::string, Engine::Rect>> out;
        for (const char* root : {"Canvas", "BackgroundCanvas"}) {
            Engine::Object* canvas = f->h.Find(root);
            for (auto* g : canvas->GetComponentsInChildren<Engine::UI::Graphic>(true)) {
                Engine::Object* o = g->gameObject();
                if (Under(o, "FreezeEffect") || o->name() == "IngameBoosterPanel") continue;
                if (auto* t = dynamic_cast<Engine::UI::Text*>(g); t && t->text().empty() && o->name() != "Limit")
                    continue;
                out.emplace_back(PathOf(o), g->rectTransform()->WorldRect());
            }
        }
        return out;
    }

    std::unique_ptr<LevelSceneFixture> f;
};

TEST_P(Layout, TheDisplayNeverCoversTheBoardAndBothKeepToTheSafeArea) {
    const Engine::Rect safe = Engine::UI::SafeArea::Pixels();
    const auto display = DisplayRects();
    ASSERT_GT(display.size(), 40u);
    for (const Board& board : kBoards) {
        const std::string name = std::to_string(board.width) + "x" + std::to_string(board.height);
        const Engine::Rect cells = BoardOnScreen(board);
        std::printf("[layout] %s %s: camera %.2f, board %s\n", GetParam(), name.c_str(),
                    f->scene->mainCamera->orthographicSize(), Describe(cells).c_str());
        EXPECT_GE(cells.xMin(), safe.xMin() + kMargin) << name;
        EXPECT_LE(cells.xMax(), safe.xMax() - kMargin) << name;
        const Engine::Rect padded{cells.x - kMargin, cells.y - kMargin, cells.width + 2 * kMargin,
                                  cells.height + 2 * kMargin};
        for (const auto& [path, rect] : display)
            EXPECT_FALSE(Overlap(padded, rect))
                << name << " board " << Describe(cells) << " meets " << path << " at " << Describe(rect);
    }
    // The bars themselves keep clear of the notch and the bottom inset.
    for (const char* bar : {"Canvas/TopBar", "Canvas/BottomBar", "BackgroundCanvas/SettingsButton"}) {
        const Engine::Rect r = Engine::UI::RectTransform::Of(f->h.Find(bar))->WorldRect();
        EXPECT_GE(r.yMin(), safe.yMin()) << bar << " " << Describe(r);
        EXPECT_LE(r.yMax(), safe.yMax()) << bar << " " << Describe(r);
        EXPECT_GE(r.xMin(), safe.xMin()) << bar << " " << Describe(r);
        EXPECT_LE(r.xMax(), safe.xMax()) << bar << " " << Describe(r);
    }
}

// The in-level settings popup lifts "SettingsButton" from "BackgroundCanvas" to the end of "Canvas"
// and puts it back: either way of moving it leaves the button where it was.
TEST_P(Layout, TheSettingsButtonStaysPutBetweenTheTwoCanvases) {
    Engine::Object* button = f->h.Find("BackgroundCanvas/SettingsButton");
    Engine::Object* canvas = f->h.Find("Canvas");
    Engine::Object* background = f->h.Find("BackgroundCanvas");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->parent(), background);
    auto* rect = Engine::UI::RectTransform::Of(button);
    const Engine::Rect before = rect->WorldRect();
    for (bool keepWorld : {false, true}) {
        button->SetParent(canvas, keepWorld);
        button->transform().gameObject()->SetAsLastSibling();
        const Engine::Rect lifted = rect->WorldRect();
        EXPECT_NEAR(lifted.x, before.x, 0.5) << "keeping the world position: " << keepWorld;
        EXPECT_NEAR(lifted.y, before.y, 0.5) << "keeping the world position: " << keepWorld;
        EXPECT_NEAR(lifted.width, before.width, 0.5);
        button->SetParent(background, keepWorld);
        EXPECT_NEAR(rect->WorldRect().y, before.y, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, Layout, ::testing::Values("phone", "tablet"));

}  // namespace
