// The goals popup that opens a level: its goals and header, the avatar by "avatar_selected", and
// closing itself after 2.4 seconds of real time, which starts play when its scene is the level's.
#include <gtest/gtest.h>

#include <memory>

#include "display/LevelSceneFixture.h"
#include "game/core/BaseScene.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "platform/engine/Time.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace DisplayTest;
using Ostrevan::Game::Popups::LevelGoalsPopup;

// Reads the level file by its number, so Boot must have written that file first. A level that
// fails to load is recorded as a non-fatal failure with its error text and yields an empty list,
// so the test runs on without touching a missing level.
std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>> Goals(int number, LevelSceneFixture& f) {
    auto level = Level::Load(number);
    EXPECT_TRUE(level.ok()) << level.error();
    (void)f;
    return level.ok() ? level->goals : std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>>{};
}

class LevelGoalsPopupTest : public ::testing::Test {
protected:
    // Level 1 mixes a collect goal with a score goal, while level 2 has two goals and no score
    // goal. The game manager starts on level 1 either way; the goals a popup shows come from the
    // level number given to Open.
    void SetUp() override {
        f.Boot(1, {{1, 1, 9, 9, CollectGoal("Block2", 20) + "," + ScoreGoal(5000)},
                   {2, 2, 9, 9, CollectGoal("Block1", 12) + "," + IceGoal(6)}});
    }

    // Loads the goals first, then opens the popup on the given scene and hands them over in the
    // callback. The callback writes to a local by reference and Open returns that local, so it has
    // to run before OpenPopup returns. A null popup is passed through as null.
    LevelGoalsPopup* Open(Ostrevan::Core::BaseScene& on, int level) {
        LevelGoalsPopup* opened = nullptr;
        auto goals = Goals(level, f);
        on.OpenPopup(PopupTable::LevelGoalsPopup, [&](LevelGoalsPopup* popup) {
            opened = popup;
            if (popup) popup->SetGoals(goals);
        });
        return opened;
    }

    LevelSceneFixture f;
};

TEST_F(LevelGoalsPopupTest, ShowsTheGoalsAndTheScoreToReach) {
    LevelGoalsPopup* popup = Open(*f.scene, 1);
    ASSERT_NE(popup, nullptr);
    f.h.Step();
    auto elements = popup->goalGroup->GetComponentsInChildren<Ostrevan::Game::UI::GoalUiElement>();
    // Level 1 has two goals but only one element is expected: the 20 blocks to collect. The score
    // goal of 5000 appears in its own headline and amount text instead.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->amountText->text(), "20");
    EXPECT_FALSE(popup->goalHeadline->activeSelf());
    EXPECT_TRUE(popup->scoreGoalHeadline->activeSelf());
    EXPECT_EQ(popup->scoreGoalAmountText->text(), "5000");
}

TEST_F(LevelGoalsPopupTest, WithoutAScoreGoalTheGoalsHeaderShows) {
    LevelGoalsPopup* popup = Open(*f.scene, 2);
    f.h.Step();
    EXPECT_EQ(popup->goalGroup->GetComponentsInChildren<Ostrevan::Game::UI::GoalUiElement>().size(), 2u);
    EXPECT_TRUE(popup->goalHeadline->activeSelf());
    EXPECT_FALSE(popup->scoreGoalHeadline->activeSelf());
}

TEST_F(LevelGoalsPopupTest, TheAvatarFollowsTheChoiceStored) {
    // A stored 0 gives the girl; 1 and 2 both give the boy.
    for (int choice : {0, 1, 2}) {
        // The choice has to be stored before Open, as each round opens a new popup to pick it up.
        Engine::Prefs::SetInt("avatar_selected", choice);
        LevelGoalsPopup* popup = Open(*f.scene, 2);
        f.h.Step();
        EXPECT_EQ(popup->avatarImage->sprite(), Engine::Sprites::Find(choice == 0 ? "UI/Avatar_Girl" : "UI/Avatar_Boy"))
            << "avatar_selected " << choice;
        popup->Close();
        // Lets the closing animation end, so the next round's popup does not open over this one.
        f.h.RunFor(0.6);
    }
}

TEST_F(LevelGoalsPopupTest, ClosesAfterTwoPointFourSecondsOfRealTimeAndStartsPlay) {
    Engine::Time::SetTimeScale(0);  // even over a paused game
    // A Ref rather than a plain pointer, because it turns false once the popup is destroyed, which
    // the last check reads.
    Engine::Ref<LevelGoalsPopup> popup = Open(*f.scene, 1);
    f.h.Step();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(f.scene->isPopUpOpen);
    // The two advances bracket the limit: 2.3 s leaves the popup open, and 0.1 s more makes 2.4 s.
    // Each needs a Step after it, so that a frame runs at the new time.
    f.h.AdvanceRealTime(2.3);
    f.h.Step();
    EXPECT_EQ(f.scene->currentPopups.size(), 1u) << "still open at 2.3 s";
    EXPECT_FALSE(f.scene->gameStarted);
    f.h.AdvanceRealTime(0.1);
    f.h.Step();
    EXPECT_TRUE(f.scene->currentPopups.empty()) << "closed at 2.4 s";
    EXPECT_FALSE(f.scene->isPopUpOpen);
    EXPECT_TRUE(f.scene->gameStarted) << "play begins as it closes";
    f.h.RunFor(0.6);
    EXPECT_FALSE(popup) << "gone once its closing animation is over";
}

TEST_F(LevelGoalsPopupTest, OverAnotherSceneItClosesWithoutStartingPlay) {
    // A second scene with a popup list of its own, which borrows the level scene's canvas.
    Engine::Object* other = Engine::Object::Create("OtherScene");
    auto* scene = other->AddComponent<Ostrevan::Core::BaseScene>();
    scene->canvas = f.scene->canvas;
    Open(*scene, 1);
    f.h.Step();
    // 2.5 s is past the 2.4 s limit, so the popup closes here too. The level scene exists all the
    // while and its gameStarted must stay false: the scene that opened the popup decides, not the
    // mere presence of a level scene.
    f.h.AdvanceRealTime(2.5);
    f.h.Step();
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_FALSE(f.scene->gameStarted);
}

}  // namespace
