// The animator: states with clips made of tweens, triggers, parameters, events and the record.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// A button's press: down to 0.8 and back up in 0.2 s, then back to "Normal" once it ends.
Animator* MakeButton(Object* o) {
    // The animator is enabled as soon as it is added, so the states and transitions below are
    // given to a component that is already live.
    auto* animator = o->AddComponent<Animator>();
    animator->AddState("Normal");
    // The clip gives no length of its own, so it lasts as long as the sequence its builder
    // returns: two tweens of 0.1 s, one after the other. The builder is handed the object to
    // animate, so it holds no pointer to a particular button.
    animator->AddState("Pressed", AnimationClip{.build = [](Object& obj) -> TweenHandle {
                                                    // Linear easing keeps the scale easy to work out at
                                                    // any moment: 0.05 s into either half it is midway
                                                    // between 1.0 and 0.8, which is 0.9.
                                                    return Tweens::CreateSequence()
                                                        .Append(Tweens::Scale(obj.transform(), 0.8f, 0.1f)
                                                                    .SetEase(Ease::Linear))
                                                        .Append(Tweens::Scale(obj.transform(), 1.0f, 0.1f)
                                                                    .SetEase(Ease::Linear));
                                                }});
    // With no "from" state this transition applies in whatever state the animator is, "Pressed"
    // included. That is what lets a second press restart the clip.
    animator->AddTransition({.to = "Pressed", .trigger = "Pressed"});
    animator->AddTransition({.from = "Pressed", .to = "Normal", .atEnd = true});
    // The animator is live and in no state yet, so this enters "Normal" at once, without a frame.
    // It comes after the states are added so that the name is already known.
    animator->SetDefaultState("Normal");
    return animator;
}

// Each test gets a fixture of its own, and so a new world with no objects or tweens left over from
// the test before.
class AnimatorTest : public ::testing::Test {
protected:
    // Runs n frames of dt seconds each. At the default step 30 frames make 0.5 s and 60 make 1 s,
    // which is how the tests below choose their counts.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Object::Create is not told which world to use, so this one has to exist before a test body
    // creates its first object.
    World world;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipAndTheEndLeadsBack) {
    Object* button = Object::Create("PlayButton");
    Animator* animator = MakeButton(button);
    EXPECT_EQ(animator->GetCurrentStateName(), "Normal") << "the default state is entered when enabled";
    EXPECT_FALSE(animator->IsPlaying()) << "a state with no clip plays nothing";

    // Transitions are looked at inside the call: the new state, the running clip and the used
    // trigger are all visible before the world takes a step.
    animator->SetTrigger("Pressed");
    EXPECT_EQ(animator->GetCurrentStateName(), "Pressed");
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FALSE(animator->IsTriggerSet("Pressed")) << "the transition used the trigger";
    // Half of the first tween: 1.0 - 0.2 * 0.5 = 0.9.
    world.Step(0.05f);
    EXPECT_NEAR(button->transform().localScale().x, 0.9f, 1e-4f);
    // 0.15 s in all, so the first tween is over and the second is half done: 0.8 + 0.2 * 0.5 = 0.9
    // again, now rising.
    world.Step(0.1f);
    EXPECT_NEAR(button->transform().localScale().x, 0.9f, 1e-4f) << "on the way back up";
    // This reaches 0.2 s, the end of the sequence. The final scale is exact, hence the plain
    // equality, and the move back to "Normal" happens in the same step.
    world.Step(0.05f);
    EXPECT_EQ(button->transform().localScale().x, 1.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Normal");
    EXPECT_FALSE(animator->IsPlaying());

    // A second press in the middle of the first starts the clip over.
    animator->SetTrigger("Pressed");
    world.Step(0.05f);
    animator->SetTrigger("Pressed");
    world.Step(0.2f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Normal");

    // "Pressed" twice in a row is the restart: entering the state already held is recorded as a
    // new entry. The first "Normal" comes from the default state and the other two from the end of
    // the clip.
    const std::vector<std::string> states = {"Normal", "Pressed", "Normal", "Pressed", "Pressed", "Normal"};
    const std::vector<std::string> triggers = {"Pressed", "Pressed", "Pressed"};
    EXPECT_EQ(animator->record().states, states);
    EXPECT_EQ(animator->record().triggers, triggers);
}

TEST_F(AnimatorTest, EventsRunAtTheirClipTimesOnEveryPass) {
    Object* o = Object::Create("FreezeButton");
    auto* animator = o->AddComponent<Animator>();
    std::vector<std::pair<std::string, double>> calls;
    // Makes a callback that notes its label and the game time of the call. The label is captured
    // by value because the parameter is gone once the factory returns, while the list is captured
    // by reference and outlives the clip's calls.
    auto at = [&](std::string what) { return [&calls, what] { calls.emplace_back(what, Time::time()); }; };
    // No builder here, so the length alone sets how long a pass takes. The events are listed out
    // of time order on purpose; the expected calls below are in time order.
    animator->AddState("Spin", AnimationClip{.length = 1.0f,
                                             .loop = true,
                                             .events = {{0.5f, at("half")}, {0.0f, at("start")}, {1.0f, at("end")}}});
    animator->Play("Spin");
    // 0.25 has an exact binary form, so the times add up without rounding and can be compared for
    // equality.
    for (int i = 0; i < 8; ++i) world.Step(0.25f);  // two passes
    // Events run while the world steps, not inside Play, so the one at 0 is noted at 0.25, the end
    // of the first step. At 1.0 one pass ends and the next begins, so "end" and "start" share that
    // step in this order, and again at 2.0.
    const std::vector<std::pair<std::string, double>> expected = {
        {"start", 0.25}, {"half", 0.5}, {"end", 1.0}, {"start", 1.0}, {"half", 1.5}, {"end", 2.0}, {"start", 2.0},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(animator->IsPlaying()) << "a looping clip plays on";
}

TEST_F(AnimatorTest, TriggersAndStatesWithoutClipsAreRecordedOnly) {
    Object* o = Object::Create("Goal");
    auto* animator = o->AddComponent<Animator>();
    // No transition uses this trigger, so it stays set until it is reset by hand, and the animator
    // remains in no state.
    animator->SetTrigger("GoalAchieved");
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    EXPECT_TRUE(animator->IsTriggerSet("GoalAchieved")) << "kept until a transition uses it";
    animator->ResetTrigger("GoalAchieved");
    EXPECT_FALSE(animator->IsTriggerSet("GoalAchieved"));

    // An unknown name is accepted: it becomes the current state and goes into the record, but
    // there is no clip to play.
    animator->Play("Close");  // a popup closing with an animator that has no such state
    EXPECT_EQ(animator->GetCurrentStateName(), "Close");
    EXPECT_FALSE(animator->IsPlaying());
    Frames(3);
    // Resetting the trigger cleared its flag but not its entry in the record, which keeps what was
    // set rather than what is still waiting.
    const std::vector<std::string> states = {"Close"}, triggers = {"GoalAchieved"};
    EXPECT_EQ(animator->record().states, states);
    EXPECT_EQ(animator->record().triggers, triggers);
    animator->ClearRecord();
    EXPECT_TRUE(animator->record().states.empty());
}

TEST_F(AnimatorTest, ParameterConditionsChooseStates) {
    Object* o = Object::Create("FreezeAnimator");
    auto* animator = o->AddComponent<Animator>();
    int powers = 0;
    animator->AddState("Idle");
    // The event at 0.3 s falls inside the 30 frames (0.5 s) run below, and the clip does not loop,
    // so one pass must add exactly one.
    animator->AddState("Active", AnimationClip{.length = 0.5f, .events = {{0.3f, [&] { ++powers; }}}});
    animator->AddState("Done");
    // These three transitions have neither a "from" state nor a trigger, so the value of "State"
    // alone decides. Greater is strict: 1 matches only the first, 2 only the third and 0 only the
    // second.
    animator->AddTransition({.to = "Active", .conditions = {{"State", AnimatorConditionMode::Equals, 1}}});
    animator->AddTransition({.to = "Idle", .conditions = {{"State", AnimatorConditionMode::Equals, 0}}});
    animator->AddTransition({.to = "Done", .conditions = {{"State", AnimatorConditionMode::Greater, 1}}});

    // Setting a parameter checks the transitions within the call. There is no default state, so
    // this is the first state entered, coming from none.
    animator->SetInt("State", 1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Active");
    EXPECT_EQ(animator->GetInt("State"), 1);
    Frames(30);
    EXPECT_EQ(powers, 1) << "the clip's event started the freeze";
    // The condition for "Active" still holds, and the clip has run out without a transition at its
    // end. Were the state entered again, the event would be due a second time.
    animator->SetInt("State", 1);
    EXPECT_EQ(animator->record().states.size(), 1u) << "a condition does not re-enter the state it holds";
    animator->SetInt("State", 2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Done");
    animator->SetInt("State", 0);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // Parameters need no declaration: setting one creates it, and reading one that was not set
    // gives zero or false.
    animator->SetFloat("Speed", 0.5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator->GetFloat("Unknown"), 0.0f);
    EXPECT_FALSE(animator->GetBool("Unknown"));
}

TEST_F(AnimatorTest, TriggerWithAConditionWaitsForBoth) {
    Object* o = Object::Create("Door");
    auto* animator = o->AddComponent<Animator>();
    animator->AddState("Shut");
    animator->AddState("Open");
    animator->SetDefaultState("Shut");
    // Both parts must hold, whichever comes first. Here the trigger arrives while "Unlocked" is
    // unset, which reads as false.
    animator->AddTransition(
        {.from = "Shut", .to = "Open", .trigger = "Knock", .conditions = {{"Unlocked", AnimatorConditionMode::If, 0}}});
    // Switching the object off and on enables the animator afresh, which puts it in its default
    // state "Shut", the state the transition starts from.
    o->SetActive(false);
    o->SetActive(true);
    animator->SetTrigger("Knock");
    EXPECT_EQ(animator->GetCurrentStateName(), "Shut");
    // The parameter change checks the transitions again and finds "Knock" still waiting. Moving
    // uses up the trigger but leaves the parameter as it was.
    animator->SetBool("Unlocked", true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Open") << "the waiting trigger moves once the condition holds";
    EXPECT_TRUE(animator->GetBool("Unlocked"));
    EXPECT_FALSE(animator->IsTriggerSet("Knock"));
}

TEST_F(AnimatorTest, RealTimeAnimatorPlaysWhileTheGameIsPaused) {
    Object* popup = Object::Create("Popup");
    Object* piece = Object::Create("Piece");
    // Both animators are given this one clip. The builder makes a new tween for the object it is
    // handed, so each moves its own object.
    auto clip = AnimationClip{.build = [](Object& obj) -> TweenHandle {
        return Tweens::LocalMoveX(obj.transform(), 10, 1.0f).SetEase(Ease::Linear);
    }};
    auto* popupAnimator = popup->AddComponent<Animator>();
    popupAnimator->SetRealTime(true);
    popupAnimator->AddState("Open", clip);
    auto* pieceAnimator = piece->AddComponent<Animator>();
    pieceAnimator->AddState("Open", clip);
    popupAnimator->Play("Open");
    pieceAnimator->Play("Open");
    // With the scale at 0 a step of 0.5 s moves real time only. The popup covers 10 * 0.5 = 5,
    // while the piece stays at 0 and still counts as playing, since its clip is held up rather
    // than over.
    Time::SetTimeScale(0);
    world.Step(0.5f);
    EXPECT_NEAR(popup->transform().localPosition().x, 5, 1e-4f);
    EXPECT_EQ(piece->transform().localPosition().x, 0);
    EXPECT_TRUE(pieceAnimator->IsPlaying());
}

TEST_F(AnimatorTest, DeactivationStopsTheClipAndActivationEntersTheDefault) {
    Object* o = Object::Create("Panel");
    auto* animator = o->AddComponent<Animator>();
    animator->AddState("Idle");
    animator->AddState("Slide", AnimationClip{.build = [](Object& obj) -> TweenHandle {
        return Tweens::LocalMoveX(obj.transform(), 10, 1.0f).SetEase(Ease::Linear);
    }});
    animator->SetDefaultState("Idle");
    animator->Play("Slide");
    // A quarter of the one-second move to 10, so x is 2.5 when the object is switched off.
    world.Step(0.25f);
    o->SetActive(false);
    EXPECT_FALSE(animator->IsPlaying());
    world.Step(0.5f);
    EXPECT_NEAR(o->transform().localPosition().x, 2.5f, 1e-4f) << "the clip stopped where it was";
    animator->SetTrigger("Ignored");
    EXPECT_FALSE(animator->IsTriggerSet("Ignored")) << "a disabled animator keeps no triggers";
    // Activation does not take up "Slide" where it stopped; it starts from the default state.
    o->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClipTweensEndWithTheObjectAndWithKillByObject) {
    Object* piece = Object::Create("Piece");
    auto* animator = piece->AddComponent<Animator>();
    int events = 0;
    animator->AddState("Falling", AnimationClip{.build = [](Object& obj) -> TweenHandle {
                                                    return Tweens::Scale(obj.transform(), 1.2f, 1.0f);
                                                },
                                                .loop = true,
                                                .events = {{0.5f, [&] { ++events; }}}});
    animator->Play("Falling");
    // Stops short of the event at 0.5 s, so any call counted later would come from a clip that
    // should be over.
    world.Step(0.25f);
    // The clip's tween is found through the object it moves, and ending it ends the whole clip:
    // the 60 frames below would pass the event's time if the loop went on.
    EXPECT_EQ(Tweens::Kill(piece), 1) << "a pooled piece going back stops its clip";
    EXPECT_FALSE(animator->IsPlaying());
    Frames(60);
    EXPECT_EQ(events, 0);

    Object* other = Object::Create("Other");
    auto* second = other->AddComponent<Animator>();
    // This clip has no tween of the builder's making, so the test covers a clip that is only a
    // length with events, ended by destroying its object.
    second->AddState("Falling", AnimationClip{.length = 1, .loop = true, .events = {{0.5f, [&] { ++events; }}}});
    second->Play("Falling");
    world.Step(0.25f);
    Destroy(other);
    Frames(60);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(AnimatorTest, StateEnteredEventAndPlayBeforeEnabling) {
    Object* o = Object::Create("Popup");
    auto* animator = o->AddComponent<Animator>();
    std::vector<std::string> entered;
    // Subscribed before Play so that the first entry is seen as well. The handler runs inside Play
    // and SetTrigger, which is why both names are there without a frame.
    animator->onStateEntered.Subscribe(animator, [&](std::string s) { entered.push_back(s); });
    animator->AddState("Open");
    animator->AddState("Close");
    animator->AddTransition({.from = "Open", .to = "Close", .trigger = "Close"});
    animator->Play("Open");
    animator->SetTrigger("Close");
    const std::vector<std::string> expected = {"Open", "Close"};
    EXPECT_EQ(entered, expected);

    // Inside a template build the animator is enabled at the end; Play waits for it.
    Object* later = nullptr;
    Animator* built = nullptr;
    {
        // While the scope is open, added components are not yet enabled, so Play can only leave a
        // request and the current state stays empty. Closing the scope enables the animator, and
        // the requested "Intro" wins over the default "Idle".
        BuildScope scope;
        later = Object::Create("Built");
        built = later->AddComponent<Animator>();
        built->AddState("Idle");
        built->AddState("Intro");
        built->SetDefaultState("Idle");
        built->Play("Intro");
        EXPECT_EQ(built->GetCurrentStateName(), "");
    }
    EXPECT_EQ(built->GetCurrentStateName(), "Intro");
}

TEST_F(AnimatorTest, ThrowingClipBuilderIsLoggedAndTheStateStillRuns) {
    Object* o = Object::Create("Broken");
    auto* animator = o->AddComponent<Animator>();
    int events = 0;
    // The builder throws before it returns a tween, but the length is given separately, so the
    // state still has 0.5 s to run with its event inside.
    animator->AddState("Bad", AnimationClip{.build = [](Object&) -> TweenHandle { throw std::runtime_error("no art"); },
                                            .length = 0.5f,
                                            .events = {{0.25f, [&] { ++events; }}}});
    animator->AddState("Next");
    animator->AddTransition({.from = "Bad", .to = "Next", .atEnd = true});
    // The builder runs within Play, so capturing the log around that one call is enough to catch
    // its message.
    Log::StartCapture();
    animator->Play("Bad");
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("no art"));
    // 40 frames are about 0.67 s, past the event at 0.25 s and past the end at 0.5 s that leads to
    // "Next".
    Frames(40);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Next");
}

}  // namespace
