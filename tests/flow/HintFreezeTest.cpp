// The two power-ups of the tray: the hint shows a group that can be popped, the freeze holds the
// limit for its seconds; both spend a stock unless unlimited, and the buttons pulse while the player
// hesitates.
#include <gtest/gtest.h>

#include "flow/FlowWorld.h"

namespace {

using namespace FlowTest;

// A board with exactly one group, the pair of 1s at (0, 0) and (1, 0).
LevelSpec OnePair(int limit = 20, const char* limitType = "Moves") {
    // The third 1, at (2, 1), touches only a 2 and two 3s, so it belongs to no group. With a
    // single group on the board the hint has no choice, and the tests can name (0, 0) and (1, 0)
    // outright.
    LevelSpec spec = BoardLevel({"1 1 2", "2 3 1", "3 2 3"}, limit, limitType);
    // BoardLevel leaves the goals empty, which counts as met, so a goal far out of reach is put in
    // to keep the level from being won while a test is still looking at it.
    spec.goals = R"([{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 99999}])";
    return spec;
}

bool Triggered(const Engine::Object* piece, const std::string& trigger) {
    // This reads the recorded triggers, not the animator's present state, so true means the
    // trigger was set at some time and false that it is absent from the record.
    const auto& triggers = piece->GetComponent<Engine::Animator>()->record().triggers;
    return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

TEST(Hint, ShowsTheGroupThatCanBePoppedAndSpendsOneHint) {
    FlowWorld world;
    // The stock goes into Prefs before Open, because the label is expected to show it as soon as
    // the scene is up.
    Prefs::SetInt(Keys::Game_Hints, 2);
    GameScene* scene = world.Open(OnePair());
    EXPECT_EQ(world.hintsLabel->text(), "2");
    world.h.RunFor(2.2);  // the idle search found the pair, without showing it
    ASSERT_TRUE(scene->suggestedMatch);
    EXPECT_FALSE(Triggered(world.PieceAt(0, 0), "SuggestedMatch"));

    scene->OnHintButtonPressed();
    EXPECT_TRUE(Triggered(world.PieceAt(0, 0), "SuggestedMatch"));
    EXPECT_TRUE(Triggered(world.PieceAt(1, 0), "SuggestedMatch"));
    EXPECT_EQ(scene->suggestedMatchBlocks.size(), 2u);
    // One hint is spent everywhere it is kept: the saved stock, the scene's counter and the label
    // all go from 2 to 1.
    EXPECT_EQ(Prefs::GetInt(Keys::Game_Hints), 1);
    EXPECT_EQ(scene->noOfHintsAvailabele, 1);
    EXPECT_EQ(world.hintsLabel->text(), "1");
#ifdef BRAMBIX_DEVELOPER
    EXPECT_EQ(world.Reported(eMissionType::USE_HINTS), 1);
#endif
}

TEST(Hint, UnlimitedHintsSpendNothing) {
    FlowWorld world;
    // Game_Hints stays unset, so the flag alone has to let the press through.
    Prefs::SetInt(Keys::InfiniteHint, 1);
    GameScene* scene = world.Open(OnePair());
    EXPECT_EQ(world.hintsLabel->text(), "∞");
    scene->OnHintButtonPressed();
    EXPECT_TRUE(Triggered(world.PieceAt(0, 0), "SuggestedMatch"));
    // The stock stays at 0 and must not drop to -1 when a hint is shown for free.
    EXPECT_EQ(Prefs::GetInt(Keys::Game_Hints), 0);
    EXPECT_EQ(world.hintsLabel->text(), "∞");
#ifdef BRAMBIX_DEVELOPER
    // A free hint does not count towards the mission, unlike the stocked one in the test above.
    EXPECT_EQ(world.Reported(eMissionType::USE_HINTS), 0);
#endif
}

TEST(Hint, WithoutHintsTheButtonOffersThemOrClosesWhatIsOpen) {
    FlowWorld world;
    // No hints were put in Prefs, so this press leads to the offer and not to the board.
    GameScene* scene = world.Open(OnePair());
    scene->OnHintButtonPressed();
    EXPECT_EQ(world.TopPopup(), "UnlockHintsPopUp");
    EXPECT_FALSE(Triggered(world.PieceAt(0, 0), "SuggestedMatch"));
    scene->OnHintButtonPressed();
    EXPECT_EQ(world.TopPopup(), "") << "a second press closes the offer";
}

TEST(Freeze, HoldsTheCountdownForItsSecondsAndSpendsOneFreeze) {
    FlowWorld world;
    Prefs::SetInt(Keys::Game_Freeze, 2);
    GameScene* scene = world.Open(OnePair(60, "Time"));
    EXPECT_EQ(world.freezeLabel->text(), "2");
    EXPECT_FALSE(world.freezeEffect->activeSelf());

    scene->OnFreezeButtonPressed();
    EXPECT_EQ(world.freezeAnimator->GetInt("State"), 1) << "the burst plays first";
    // The press does not hold the time by itself. The flag, the locked button and the visible
    // effects come with ActivateFreezeEffect.
    EXPECT_FALSE(scene->timerIsFreezed);
#ifdef BRAMBIX_DEVELOPER
    // The mission is reported at the press, before the freeze takes hold.
    EXPECT_EQ(world.Reported(eMissionType::FREEZE), 1);
#endif
    scene->ActivateFreezeEffect();  // what the burst calls at its end
    EXPECT_EQ(Prefs::GetInt(Keys::Game_Freeze), 1);
    EXPECT_EQ(world.freezeLabel->text(), "1");
    EXPECT_TRUE(scene->timerIsFreezed);
    // The button stays locked for as long as the freeze lasts and is released again at its end.
    EXPECT_FALSE(world.freezeButton->interactable);
    EXPECT_TRUE(world.freezeEffect->activeSelf());
    EXPECT_TRUE(world.freezeClock->activeSelf());
    EXPECT_EQ(world.frostAnimator->GetInt("State"), 1);

    const int held = scene->currentLimit;
    world.h.RunFor(4.0);
    EXPECT_EQ(scene->currentLimit, held);
    // After 4 of the 10 seconds the clock reads 5, not 6, one ahead like the level's own
    // countdown. The sweep shows the share already spent, 4 / 10 = 0.4, with a tolerance worth 0.2
    // seconds.
    EXPECT_EQ(world.freezeSeconds->text(), "5");
    EXPECT_NEAR(world.freezeSweep->fillAmount(), 0.4f, 0.02f);

    // A popup over the level holds the freeze's own seconds too.
    scene->OpenPopup(PopupTable::InGameSettingsPopup);
    world.h.RunFor(3.0);
    scene->CloseCurrentPopup();
    EXPECT_TRUE(scene->timerIsFreezed);
    // Counted time is now 4 + 5.5 = 9.5 seconds, just short of 10. Had the 3 seconds under the
    // popup counted, it would be 12.5 and the freeze would be over. The next second brings it to
    // 10.5, past the end.
    world.h.RunFor(5.5);
    EXPECT_TRUE(scene->timerIsFreezed) << "3 seconds under a popup do not count";
    EXPECT_EQ(scene->currentLimit, held);
    world.h.RunFor(1.0);
    EXPECT_FALSE(scene->timerIsFreezed);
    EXPECT_TRUE(world.freezeButton->interactable);
    EXPECT_FALSE(world.freezeEffect->activeSelf());
    EXPECT_FALSE(world.freezeClock->activeSelf());
    // The two animators end differently: the burst returns to its starting state 0, while the
    // frost moves on from 1 to 2.
    EXPECT_EQ(world.freezeAnimator->GetInt("State"), 0);
    EXPECT_EQ(world.frostAnimator->GetInt("State"), 2);
    world.h.RunFor(3.0);
    EXPECT_LT(scene->currentLimit, held) << "the countdown runs again";
}

TEST(Freeze, AMovesLevelLosesNoMovesWhileFrozen) {
    FlowWorld world;
    // The stock is left at zero, so the press works only through the unlimited flag.
    Prefs::SetInt(Keys::InfiniteFreeze, 1);
    GameScene* scene = world.Open(OnePair(12));
    EXPECT_EQ(world.freezeLabel->text(), "∞");
    scene->OnFreezeButtonPressed();
    scene->ActivateFreezeEffect();
    EXPECT_EQ(Prefs::GetInt(Keys::Game_Freeze), 0) << "unlimited: no stock spent";
#ifdef BRAMBIX_DEVELOPER
    EXPECT_EQ(world.Reported(eMissionType::FREEZE), 0);
#endif
    // This pops the pair, which without the freeze would leave 11 moves.
    world.TapCell(0, 0);
    EXPECT_EQ(scene->currentLimit, 12);
    world.h.RunFor(1.0);
    EXPECT_FALSE(scene->gameFinished);
}

TEST(Freeze, WithoutFreezesTheButtonOffersThem) {
    FlowWorld world;
    GameScene* scene = world.Open(OnePair(60, "Time"));
    scene->OnFreezeButtonPressed();
    EXPECT_EQ(world.TopPopup(), "UnlockFreezePopUp");
    // The burst must not have started when the press only opened the offer.
    EXPECT_EQ(world.freezeAnimator->GetInt("State"), 0);
    scene->OnFreezeButtonPressed();
    EXPECT_EQ(world.TopPopup(), "");
}

TEST(Freeze, AReplayStopsTheFreeze) {
    FlowWorld world;
    Prefs::SetInt(Keys::Game_Freeze, 1);
    GameScene* scene = world.Open(OnePair(60, "Time"));
    scene->OnFreezeButtonPressed();
    scene->ActivateFreezeEffect();
    world.h.RunFor(2.0);
    ASSERT_TRUE(scene->timerIsFreezed);

    // The replay comes 2 seconds into a 10-second freeze, so everything the freeze switched on has
    // to be undone here and not left to its own end.
    scene->RestartGame();
    EXPECT_FALSE(scene->timerIsFreezed);
    EXPECT_TRUE(world.freezeButton->interactable);
    EXPECT_FALSE(world.freezeEffect->activeSelf());
    EXPECT_FALSE(world.freezeClock->activeSelf());
    EXPECT_EQ(world.freezeAnimator->GetInt("State"), 0);
    scene->CloseCurrentPopup();
    scene->StartGame();
    // The wait outlasts the 8 seconds the old freeze had left. The countdown goes from 60 to 59 at
    // the start and loses 11 more, giving 48; time held by a leftover freeze would leave a higher
    // number.
    world.h.RunFor(11.5);
    EXPECT_FALSE(scene->timerIsFreezed) << "the old freeze does not come back";
    EXPECT_EQ(scene->currentLimit, 48) << "the new countdown ran the whole time";
}

// Outside play (before the goals close, after the end, during the award) the buttons do nothing.
TEST(PowerUps, TheButtonsDoNothingWhilePlayIsNotRunning) {
    enum class When { BeforeStart, Finished, Awarding };
    struct Case {
        const char* name;
        When when;
    } cases[] = {{"before play starts", When::BeforeStart},
                 {"after the end", When::Finished},
                 {"during the award", When::Awarding}};
    for (const Case& c : cases) {
        // Both stocks matter: with one, a press could spend it, and without one, it could open the
        // offer. Each combination gets its own world, so nothing carries over from the case
        // before.
        for (bool stocked : {true, false}) {
            FlowWorld world;
            Prefs::SetInt(Keys::Game_Hints, stocked ? 3 : 0);
            Prefs::SetInt(Keys::Game_Freeze, stocked ? 3 : 0);
            // Only the first case opens the level without starting play; the other two start it
            // and then change its state.
            GameScene* scene = world.Open(OnePair(), c.when != When::BeforeStart);
            if (c.when == When::Finished) scene->EndGame();
            // The flag is set directly, which spares the test from winning a level to reach the
            // award.
            if (c.when == When::Awarding) scene->currentlyAwardingBoosters = true;
            const std::string context = std::string(c.name) + (stocked ? ", with stocks" : ", without stocks");

            scene->OnHintButtonPressed();
            scene->OnFreezeButtonPressed();
            EXPECT_EQ(world.TopPopup(), "") << context;
            EXPECT_EQ(Prefs::GetInt(Keys::Game_Hints), stocked ? 3 : 0) << context;
            EXPECT_FALSE(Triggered(world.PieceAt(0, 0), "SuggestedMatch")) << context;
            EXPECT_EQ(world.freezeAnimator->GetInt("State"), 0) << context;
        }
    }
}

TEST(PowerUps, TheHintButtonPulsesAfterFiveIdleSecondsAndTheFreezeButtonWhenLittleIsLeft) {
    FlowWorld world;
    // Eleven moves is one above the 10 at which the freeze button starts to pulse, so the hint
    // button has its turn first.
    GameScene* scene = world.Open(OnePair(11));
    // The checks at 4.5 and 5.5 seconds lie on either side of the five idle seconds.
    world.h.RunFor(4.5);
    EXPECT_FALSE(scene->hintTween.IsActive());
    world.h.RunFor(1.0);
    ASSERT_TRUE(scene->hintTween.IsActive());
    EXPECT_FALSE(scene->freezeTween.IsActive());
    world.h.RunFor(0.25);
    EXPECT_GT(world.hintButton->transform().localScale().x, 0.76f) << "it swells";

    // A pop leaves 10 moves: the freeze pulses instead, and the press put the hint back at rest.
    world.TapCell(0, 0);
    EXPECT_FALSE(scene->hintTween.IsActive());
    // The button rests at 0.75, the scale FlowWorld gave it, so stopping the pulse must restore
    // that value and not 1.
    EXPECT_FLOAT_EQ(world.hintButton->transform().localScale().x, 0.75f);
    EXPECT_EQ(scene->currentLimit, 10);
    world.h.Step();
    EXPECT_TRUE(scene->freezeTween.IsActive());
    // Six seconds is longer than the idle time that started the hint's pulse above, so it would
    // have begun again if the low limit did not rule it out.
    world.h.RunFor(6.0);
    EXPECT_FALSE(scene->hintTween.IsActive()) << "at 10 or less only the freeze pulses";

    // The end of play stops it.
    scene->EndGame();
    world.h.Step();
    EXPECT_FALSE(scene->freezeTween.IsActive());
    EXPECT_FLOAT_EQ(world.freezeButton->gameObject()->transform().localScale().x, 0.75f);
}

}  // namespace
