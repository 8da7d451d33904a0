// A developer's preview of the level scene on both profiles: the board laid out from the pools'
// templates as the board build places it, the display filled as play fills it, a pop's effects in
// flight, and the goals popup that opens a level. Each frame is drawn offscreen; with
// BRAMBIX_SCREENS_DIR set the pictures are written there (docs/screens/ keeps them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "display/LevelSceneFixture.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "game/puzzle/ProgressBar.h"
#include "game/puzzle/ScoreText.h"
#include "game/puzzle/TileParticles.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/SoftwareRenderer.h"

namespace {

using namespace DisplayTest;

// Runs each test once per device profile. The parameter is the profile's name: it sets up the
// fixture and ends the names of the saved pictures.
class Preview : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Built here rather than as a plain member, since the fixture takes its profile in the
        // constructor.
        f = std::make_unique<LevelSceneFixture>(GetParam());
        // Number and id are both 12, the level PlayALittle loads again to lay out the board. Its
        // three goals are later shown at different stages.
        f->Boot(12,
                {{12, 12, 9, 9, CollectGoal("Block2", 20) + "," + IceGoal(8) + "," + CollectGoal("Collectable", 3)}});
    }

    Engine::Image Draw() {
        // Brings the canvases up to date before the draw list is collected, so texts and sizes set
        // since the last frame are in the picture.
        Engine::UI::Canvas::ForceUpdateCanvases();
        // The picture has the screen's size, so points from WorldToScreenPoint can be looked up in
        // it as pixels.
        auto renderer = Engine::SoftwareRenderer::Create(Engine::Screen::width(), Engine::Screen::height());
        EXPECT_TRUE(renderer.ok());
        // Gives the caller a valid 1 by 1 image when no renderer could be made; the failure is
        // already recorded.
        if (!renderer.ok()) return Engine::Image(1, 1);
        Engine::DrawList list;
        Engine::RenderPipeline::Collect(list);
        EXPECT_TRUE((*renderer)->Draw(list).ok());
        return (*renderer)->ReadPixels();
    }

    void Keep(const Engine::Image& frame, const std::string& name) {
        // With the variable unset or empty nothing is written, and the tests still draw and check
        // their frames. Otherwise "level" on the phone profile becomes level-phone.png in that
        // folder, which is created if needed.
        const char* dir = std::getenv("BRAMBIX_SCREENS_DIR");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        const std::string path = std::string(dir) + "/" + name + "-" + GetParam() + ".png";
        EXPECT_TRUE(frame.SavePNG(path).ok()) << path;
    }

    // The display as it is a few moves into the level.
    void PlayALittle() {
        GameScene& scene = *f->scene;
        auto& ui = f->Ui();
        auto level = Level::Load(12);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(level.ok()) << level.error();
        // Boot held back the level scene's own start, so the board must be laid out here before
        // anything is placed on it.
        f->FillBoard(*level);
        scene.CurrentLevel->SetText("12");
        scene.UserName->SetText("Player_48213");
        ui.limitTitleText->SetText("Moves");
        ui.limitText->SetText("18");
        ui.scoreText->SetText("1460");
        // The marks go in before the score: LevelFile sets them at 1000, 2000 and 3000, so 1460
        // lies between the first and the second.
        ui.progressBar->Fill(level->score1, level->score2, level->score3);
        ui.progressBar->UpdateProgressBar(1460);
        ui.SetGoals(level->goals, scene.goalTemplate);
        f->h.Step();
        Ostrevan::Game::Common::GameState state;
        state.Reset();
        // Shows three stages of a goal at once: Block2 at 13 of 20, Ice complete at 8 of 8, and
        // Collectable with nothing recorded after the Reset.
        state.collectedBlocks[Ostrevan::Game::Common::BlockType::Block2] = 13;
        state.collectedBlockers[Ostrevan::Game::Common::BlockerType::Ice] = 8;
        ui.goalUi->UpdateGoals(state);
        // Mixes boosters in stock with boosters at zero, so the picture has buttons of both sorts.
        const int stocks[4] = {2, 0, 1, 0};
        Engine::Ref<Ostrevan::Game::UI::BuyBoosterButton>* buttons[4] = {
            &scene.buyBooster1Button, &scene.buyBooster2Button, &scene.buyBooster3Button, &scene.buyBooster4Button};
        for (int i = 0; i < 4; ++i) (*buttons[i])->UpdateAmount(stocks[i]);
        scene.hintsLabel->SetText("3");
        scene.freezeLabel->SetText("1");

        // A pop: the pieces' fragments, a floating score and a line bomb's sweep, caught mid-flight.
        auto& pools = *scene.gamePools;
        const Engine::Vec2 cells[] = {{-1.23f * 2, 0.6f}, {-1.23f, 0.6f}, {-1.23f, 1.83f}};
        for (Engine::Vec2 c : cells) {
            Engine::Object* effect = pools.block5ParticlesPool->GetObject();
            // The cells are given relative to the board, so the height of levelLocation is added
            // to place the effect in the world.
            effect->transform().SetPosition({c.x, c.y + scene.levelLocation->transform().position().y, 0});
            effect->GetComponent<Ostrevan::Game::UI::TileParticles>()->fragmentParticles->Play();
        }
        Engine::Object* sweep = pools.verticalBombParticlesPool->GetObject();
        sweep->transform().SetPosition({1.23f * 3, scene.levelLocation->transform().position().y, 0});
        Engine::ParticleSystem::PlayAll(sweep);
        Engine::Object* number = scene.scoreTextPool->GetObject();
        number->SetParent(scene.canvas->gameObject(), false);
        auto* score = number->GetComponent<Ostrevan::Game::UI::ScoreText>();
        score->text->SetText("+120");
        // The score floats on the canvas but belongs to a spot on the board, so the world point is
        // first turned into a share of the view.
        const Engine::Vec3 viewport = scene.mainCamera->WorldToViewportPoint(
            {-1.23f * 1.5f, 1.2f + scene.levelLocation->transform().position().y, 0});
        const Engine::Vec2 size = scene.canvas->size();
        // Viewport shares run from 0 to 1 from a corner, while the anchored position is counted
        // from the canvas centre, hence half the size is taken off. On a canvas 800 wide, a share
        // of 0.75 gives 600 - 400 = 200.
        score->rect->SetAnchoredPosition({viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2});
        score->StartAnimation();
        // Only a few frames, so the effects are still in flight when the picture is drawn.
        f->h.Step(9);
    }

    std::unique_ptr<LevelSceneFixture> f;
};

TEST_P(Preview, TheLevelSceneDrawsItsBoardAndDisplay) {
    PlayALittle();
    const Engine::Image frame = Draw();
    // Also catches the 1 by 1 image Draw returns on failure, before any pixel is read.
    ASSERT_EQ(frame.width(), Engine::Screen::width());
    Keep(frame, "level");

    // A cell of the board shows a piece (not the backdrop), and the display's panels are drawn.
    GameScene& scene = *f->scene;
    const float centreY = scene.levelLocation->transform().position().y;
    const Engine::Vec3 cell = scene.mainCamera->WorldToScreenPoint({1.23f * 4, centreY + 1.23f * 4, 0});
    // Screen points count upwards from the bottom and image rows downwards from the top, so the
    // row is flipped: in a frame 100 high, y = 0 is row 99.
    const Engine::Color piece = frame.GetPixel(static_cast<int>(cell.x), frame.height() - 1 - static_cast<int>(cell.y));
    // The gap between the strongest and weakest channel tells colour from grey: any grey gives 0,
    // while (0.9, 0.4, 0.2) gives 0.7.
    EXPECT_GT(std::max({piece.r, piece.g, piece.b}) - std::min({piece.r, piece.g, piece.b}), 0.15f)
        << "a coloured piece at the board's top-right corner";
    const Engine::Rect bar = Engine::UI::RectTransform::Of(f->h.Find("Canvas/TopBar"))->WorldRect();
    // Samples the middle of the bar's width, 14 below its upper edge, with the same flip of rows.
    const Engine::Color panel =
        frame.GetPixel(static_cast<int>(bar.x + bar.width / 2), frame.height() - 1 - static_cast<int>(bar.yMax() - 14));
    EXPECT_GT(panel.b, 0.5f) << "the top bar's frame";
}

TEST_P(Preview, TheGoalsPopupOpensTheLevel) {
    PlayALittle();
    auto level = Level::Load(12);
    ASSERT_TRUE(level.ok());
    auto goals = level->goals;
    // Level 12 has no score goal, so one is added to show the score headline together with the
    // goal elements. The list is a copy, so the loaded level keeps its three goals.
    goals.push_back(std::make_shared<Ostrevan::Game::Common::ReachScoreGoal>());
    // The cast holds because the last entry is the ReachScoreGoal just pushed.
    std::static_pointer_cast<Ostrevan::Game::Common::ReachScoreGoal>(goals.back())->score = 6000;
    f->scene->OpenPopup(PopupTable::LevelGoalsPopup,
                        [&](Ostrevan::Game::Popups::LevelGoalsPopup* popup) { popup->SetGoals(goals); });
    // Well short of the 2.4 s after which the popup closes itself, so it is still open for the
    // picture and the count below.
    f->h.RunFor(0.5);
    const Engine::Image frame = Draw();
    Keep(frame, "goals-popup");
    EXPECT_EQ(f->scene->currentPopups.size(), 1u);
}

// The blasts of the special blocks and the sparkle of a new one, caught a few frames in.
TEST_P(Preview, TheSpecialBlocksEffectsShowOnTheBoard) {
    PlayALittle();
    GameScene& scene = *f->scene;
    auto& pools = *scene.gamePools;
    const float y0 = scene.levelLocation->transform().position().y;
    struct Shot {
        // Points at the scene's own reference, so one loop can serve pools held in different
        // fields.
        Engine::Ref<Ostrevan::Core::ObjectPool>* pool;
        Engine::Vec2 at;
    };
    // Places are relative to the board and spread apart, so the six effects can be told from each
    // other in one picture.
    const Shot shots[] = {
        {&pools.horizontalBombParticlesPool, {0, 1.23f * 3}}, {&pools.dynamiteParticlesPool, {-1.23f * 2, -1.23f * 2}},
        {&pools.colorBombParticlesPool, {1.23f * 2, 0}},      {&pools.boosterSpawnParticlesPool, {-1.23f * 3, 1.23f}},
        {&pools.iceParticlesPool, {1.23f * 3, -1.23f * 3}},   {&pools.stoneParticlesPool, {-1.23f, -1.23f * 4}}};
    for (const Shot& shot : shots) {
        Engine::Object* effect = (*shot.pool)->GetObject();
        effect->transform().SetPosition({shot.at.x, shot.at.y + y0, 0});
        Engine::ParticleSystem::PlayAll(effect);
    }
    f->h.Step(8);
    const Engine::Image frame = Draw();
    Keep(frame, "effects");
    int alive = 0;
    // Counts through the children of each pool's object, which relies on an effect staying under
    // its pool while in use. Each shot has its own pool, so nothing is counted twice, and the
    // effects PlayALittle started come from other pools.
    for (const Shot& shot : shots)
        for (auto* ps : (*shot.pool)->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>())
            alive += ps->particleCount();
    // More than ten living particles per effect on average.
    EXPECT_GT(alive, 60);
}

// A freeze running (the frost, the dial over the freeze button, the frozen limit) and the overlay
// of a booster waiting to be placed.
TEST_P(Preview, TheFreezeAndThePlacementOverlayShow) {
    PlayALittle();
    GameScene& scene = *f->scene;
    // Sets the pieces of the freeze display by hand; no booster is used.
    scene.FreezeEffect->SetActive(true);
    scene.FreezeClock->SetActive(true);
    scene.freeTimerIffect->SetFillAmount(0.35f);
    scene.freezeTime->SetText("6");
    // State 1 leads the animator to "Frozen" and 2 to "Thaw". Time has to run after each change
    // before the state's name is checked.
    scene.timerFreezeImage->SetInt("State", 1);
    f->h.RunFor(0.5);
    Keep(Draw(), "freeze");
    EXPECT_EQ(scene.timerFreezeImage->GetCurrentStateName(), "Frozen");

    scene.FreezeEffect->SetActive(false);
    scene.FreezeClock->SetActive(false);
    scene.timerFreezeImage->SetInt("State", 2);
    // Both layers are shown by raising their CanvasGroup's alpha directly.
    for (Engine::Object* layer : {scene.ingameBoosterPanel->gameObject(), scene.ingameBoosterText->gameObject()})
        layer->GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(1);
    f->h.RunFor(0.6);
    Keep(Draw(), "placement");
    EXPECT_EQ(scene.timerFreezeImage->GetCurrentStateName(), "Thaw");
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, Preview, ::testing::Values("phone", "tablet"));

}  // namespace
