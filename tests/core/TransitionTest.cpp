// Scene changes behind a colour fade: a tenth of the duration each way around the load, the
// overlay canvas kept across the load and removed at the end; the win popup's continue button
// with and without an interstitial; the level's back button asking to leave.
#include <gtest/gtest.h>

#include <string>

#include "game/core/BaseScene.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/WinPopup.h"
#include "game/services/InitAds.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace {

using Ostrevan::Core::SceneTransition;
using Ostrevan::Core::Transition;

// Steps a scene change frame by frame and reads back the overlay's alpha and the active scene.
// Each test starts in "From" with a fresh harness. Transition::LoadLevel, called directly or
// through a SceneTransition button, sets the static canvasObject, and the frames stepped
// afterwards carry the fade, the load and the clean-up. Six frames make 0.1 s, so a frame count
// names an exact point in the fade.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each scene builds one object named after it, so finding that object tells whether the
        // scene's contents are still in the world.
        Engine::SceneManager::Register("From", 0, [] { Engine::Object::Create("FromObject"); });
        Engine::SceneManager::Register("To", 1, [] { Engine::Object::Create("ToObject"); });
        h.world().LoadSceneNow("From");
    }
    // Returns -1 when the canvas or its "Overlay" child is missing, which keeps "no overlay" apart
    // from a transparent one at 0.
    static float OverlayAlpha() {
        Engine::Object* canvas = Transition::canvasObject.get();
        Engine::Object* overlay = canvas ? canvas->Find("Overlay") : nullptr;
        return overlay ? overlay->GetComponent<Engine::UI::Image>()->color().a : -1;
    }
    TestSupport::Harness h;
};

TEST_F(TransitionTest, ADurationOfOneSecondFadesInForATenthLoadsAndFadesOutForATenth) {
    Transition::LoadLevel("To", 1.0f, Engine::Color::Black());
    // Stops the test here, because the next lines dereference the canvas.
    ASSERT_TRUE(Transition::canvasObject);
    EXPECT_EQ(Transition::canvasObject->name(), "TransitionCanvas");
    EXPECT_EQ(Transition::canvasObject->GetComponent<Engine::UI::Canvas>()->sortingOrder(), Transition::kSortingOrder);
    EXPECT_EQ(OverlayAlpha(), 0.0f);

    // Three frames are 0.05 s, half of the 0.1 s fade, hence alpha 0.5; the tolerance absorbs
    // rounding in the summed frame times.
    h.Step(3);
    EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.01f);
    // Five frames in, the overlay is still partly transparent, so the old scene must still be
    // active or the player would see the switch.
    h.Step(2);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "From");
    EXPECT_LT(OverlayAlpha(), 1.0f);
    h.Step();  // 0.1 s: opaque, and the scene loads at the end of this frame
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "To");
    EXPECT_FALSE(h.Find("FromObject"));
    EXPECT_EQ(OverlayAlpha(), 1.0f) << "the overlay outlives the load";

    h.Step(3);
    EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.01f);
    h.Step(2);
    // The log line marks the end of the fade: absent five frames after the load, present at six,
    // when the canvas goes too.
    EXPECT_FALSE(h.Logged("Done Fading"));
    h.Step();  // 0.1 s after the load
    EXPECT_TRUE(h.Logged("Done Fading"));
    EXPECT_FALSE(Transition::canvasObject);
    EXPECT_FALSE(h.Find("TransitionCanvas"));
}

TEST_F(TransitionTest, TheFadeRunsOnGameTimeAndTheNextFadeMakesItsCanvasAgain) {
    auto* button = Engine::Object::Create("Button")->AddComponent<SceneTransition>();
    button->scene = "To";
    button->duration = 2.0f;  // 0.2 s each way
    button->PerformTransition();
    // A tenth of 2 s is 0.2 s, or 12 frames, so after 11 the load must not have happened yet.
    h.Step(11);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "From");
    h.Step();
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "To");
    h.Step(12);
    EXPECT_FALSE(Transition::canvasObject);

    // The first fade removed its canvas, so this call has to build another; 0.3 s then covers both
    // 0.1 s halves.
    Transition::LoadLevel("From", 1.0f, Engine::Color{1, 1, 1, 1});
    ASSERT_TRUE(Transition::canvasObject);
    h.RunFor(0.3);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "From");
    EXPECT_FALSE(Transition::canvasObject);
}

TEST_F(TransitionTest, TheWinPopupsContinueShowsAnInterstitialOnlyWhenDueAdsAreOnAndNotBoughtOff) {
    // The first row meets all three conditions and each later row breaks one of them, so a failure
    // points at a single condition.
    struct Case {
        const char* name;
        bool due, adsActive;
        int noAds;
        bool interstitial;
    } cases[] = {
        {"due, ads on", true, true, 0, true},
        {"ads bought off", true, true, 1, false},
        {"not due", false, true, 0, false},
        {"ads switched off", true, false, 0, false},
    };
    auto* ads = Engine::Object::Create("InitAds")->AddComponent<InitAds>();
    // Every row loads a scene, which would otherwise take the ads object away after the first.
    Engine::DontDestroyOnLoad(ads->gameObject());
    for (const Case& c : cases) {
        // Drops the previous row's log lines, or its interstitial request would count for this
        // one.
        Engine::Log::ClearCaptured();
        Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::IAP_NoAds, c.noAds);
        ads->AdsActivate = c.adsActive;
        Engine::Object* popup = Engine::Object::Create("WinPopup");
        popup->AddComponent<Ostrevan::Game::Popups::WinPopup>()->showInterstitialAds = c.due;
        // The button is a child of the popup and is given no reference to it; ShowRV has to fill
        // in myPopUp itself.
        auto* next = Engine::Object::Create("NextButton", popup)->AddComponent<SceneTransition>();
        // The rows alternate between the two scenes, because a load of the scene already active
        // would prove nothing.
        next->scene = Engine::SceneManager::GetActiveSceneName() == "From" ? "To" : "From";
        // Copied out so that the last check does not read through the button once its scene has
        // been left.
        const std::string target = next->scene;
        next->ShowRV();
        EXPECT_EQ(next->myPopUp.get(), popup->GetComponent<Ostrevan::Game::Popups::WinPopup>()) << c.name;
        EXPECT_EQ(h.Logged("InitAds: interstitial requested"), c.interstitial) << c.name;
        h.RunFor(0.3);
        EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), target) << c.name << ": the fade runs either way";
    }
}

TEST_F(TransitionTest, TheLevelsBackButtonAsksWhetherToLeave) {
    auto data = std::make_shared<Ostrevan::Core::PopData>();
    ASSERT_TRUE(data->Add({"ExitGamePopup", [](Engine::Object* parent) {
                               Engine::Object* o = Engine::UI::CreateObject("ExitGamePopup", parent);
                               o->AddComponent<Ostrevan::Game::Popups::ExitGamePopup>();
                               return o;
                           }})
                    .ok());
    // The popup's name and builder reach the game through this manager's list, so it has to be
    // filled before the back button is used.
    Engine::Object::Create("Host")->AddComponent<CountDownMeterManager>()->popUps = data;
    Engine::Object* canvas = Engine::UI::CreateCanvas("Canvas");
    auto* level = Engine::Object::Create("GameScene")->AddComponent<Ostrevan::Game::Scenes::GameScene>();
    level->canvas = canvas->GetComponent<Engine::UI::Canvas>();
    // The button is not linked to the level, so GoBackToMenu must find the running level on its
    // own.
    auto* back = Engine::Object::Create("BackButton")->AddComponent<SceneTransition>();
    back->GoBackToMenu();
    // The size is asserted first because back() on an empty list is undefined.
    ASSERT_EQ(level->currentPopups.size(), 1u);
    EXPECT_NE(level->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::ExitGamePopup>(), nullptr);
}

}  // namespace
