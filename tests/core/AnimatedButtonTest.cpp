// The game's button: a counted click squashes it and raises onClick 0.15 s of real time later;
// clicks in between are ignored, only the primary button counts, and it works while paused.
#include <gtest/gtest.h>

#include <vector>

#include "game/content/Widgets.h"
#include "game/core/AnimatedButton.h"
#include "game/core/SpriteSwapper.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "support/Harness.h"

namespace {

using Ostrevan::Core::AnimatedButton;

// Each test gets its own world, one button and a list of the real times at which onClick was
// raised. Click() drives the pointer through the harness and returns a time from the same unscaled
// clock, so its result can be subtracted from the entries in the list.
class AnimatedButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::UI::EventSystem::EnsureExists();
        Engine::Object* canvas = Engine::UI::CreateCanvas("Canvas");
        // A 300 x 200 button centred at (540, 960) on the phone's screen.
        button = Game::Widgets::Button("Button", canvas, "UI/Button_Green", "Go", {0.5f, 0.5f}, {0, 0}, {300, 200});
        button->onClick().Subscribe([this] { clicks.push_back(Engine::Time::unscaledTime()); });
        // One frame runs at normal speed before time stops, so the button is stepped once before a
        // test first presses it.
        h.Step();
        Engine::Time::SetTimeScale(0);  // the rule is real time: it holds with the game paused
    }
    // A click: press and release in one frame each; returns the real time of the click.
    double Click(int pointerButton = 0) {
        // Press and release each get a frame, so a click costs two frames and the time returned is
        // that of the release.
        h.Press(kCentre, pointerButton);
        h.Step();
        h.Release(kCentre, pointerButton);
        h.Step();
        return Engine::Time::unscaledTime();
    }
    static constexpr Engine::Vec2 kCentre{540, 960};
    TestSupport::Harness h;
    AnimatedButton* button = nullptr;
    std::vector<double> clicks;
};

TEST_F(AnimatedButtonTest, TwoTapsATenthApartRaiseOneClickAFractionAfterTheFirst) {
    const double first = Click();
    EXPECT_TRUE(clicks.empty()) << "not at once";
    EXPECT_TRUE(button->blockInput);
    EXPECT_EQ(button->GetComponent<Engine::Animator>()->GetCurrentStateName(), "Pressed");
    // The next press frame brings the total to 0.1 s and its release comes one frame later, at
    // about 0.117 s, still inside the 0.15 s of the first click.
    h.RunFor(0.1 - 1.0 / 60);
    Click();
    h.RunFor(0.5);
    ASSERT_EQ(clicks.size(), 1u);
    // The wait can only end on a frame, so the result may be off by one frame of 1/60 s; 1e-6
    // absorbs rounding.
    EXPECT_NEAR(clicks[0] - first, 0.15, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(button->blockInput);
}

TEST_F(AnimatedButtonTest, ATapAFifthOfASecondLaterIsASecondClick) {
    const double first = Click();
    // Same sum as above with 0.2: the second release falls at about 0.217 s, after the first click
    // has been raised.
    h.RunFor(0.2 - 1.0 / 60);
    const double second = Click();
    h.RunFor(0.5);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_NEAR(clicks[1] - second, 0.15, 1.0 / 60 + 1e-6);
    EXPECT_GT(second - first, 0.15);
}

TEST_F(AnimatedButtonTest, ClicksThatDoNotCountChangeNothing) {
    struct Case {
        const char* name;
        int pointerButton;
        bool interactable;
    } cases[] = {{"right button", 1, true}, {"middle button", 2, true}, {"not interactable", 0, false}};
    // The cases share one button and one list, so a click that slipped through would also show in
    // the cases after it.
    for (const Case& c : cases) {
        button->interactable = c.interactable;
        Click(c.pointerButton);
        h.RunFor(0.3);
        EXPECT_TRUE(clicks.empty()) << c.name;
        EXPECT_FALSE(button->blockInput) << c.name;
    }
}

TEST_F(AnimatedButtonTest, DisablingAndEnablingUnblocksItAndTheForcedUnblockDoesToo) {
    Click();
    ASSERT_TRUE(button->blockInput);
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_FALSE(button->blockInput);
    h.RunFor(0.3);
    EXPECT_TRUE(clicks.empty()) << "the pending click went with the deactivation";

    Click();
    // Unlike deactivation, the forced unblock leaves the pending click alone: the click before it
    // and the one after it are both raised, which makes two.
    button->EnableBlockInputByForce();
    Click();
    h.RunFor(0.3);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST(SpriteSwapperTest, ShowsOneOfItsTwoPictures) {
    TestSupport::Harness h;
    Engine::Object* o = Engine::UI::CreateObject("Switch");
    auto* image = o->AddComponent<Engine::UI::Image>();
    auto* swapper = o->AddComponent<Ostrevan::Core::SpriteSwapper>();
    swapper->enabledSprite = Engine::Sprite::Create("On", Engine::Texture::Solid("On", Engine::Color::White()));
    swapper->disabledSprite = Engine::Sprite::Create("Off", Engine::Texture::Solid("Off", Engine::Color::Black()));
    // The state is set outright first, so the swaps that follow start from a known picture.
    swapper->SetEnabled(false);
    EXPECT_EQ(image->sprite(), swapper->disabledSprite);
    swapper->SwapSprite();
    EXPECT_EQ(image->sprite(), swapper->enabledSprite);
    swapper->SwapSprite();
    EXPECT_EQ(image->sprite(), swapper->disabledSprite);
    swapper->SetEnabled(true);
    EXPECT_EQ(image->sprite(), swapper->enabledSprite);
}

}  // namespace
