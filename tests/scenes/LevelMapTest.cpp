// The level map: the states of its level buttons, the worlds and their chooser, the start with its
// scroll, the avatar and its walk, the automatic start popup, and what a press on a level opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/MapPage.h"
#include "game/core/AnimatedButton.h"
#include "game/core/CountDownMeterManager.h"
#include "game/features/SkipItPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "game/features/SlotTutorialManager.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/LevelHelper.h"
#include "game/puzzle/StartGamePopup.h"
#include "game/puzzle/StoryPopup.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

using namespace MenusTest;
using Ostrevan::Game::Popups::AlertPopup;
using Ostrevan::Game::Popups::StartGamePopup;
using Ostrevan::Game::Popups::StoryPopup;
namespace Art = Game::Art;

// Opens the level map with chosen preferences and manager state, then reads back its buttons,
// worlds, scroll position, avatar and popups. The map takes that state in as it starts, so tests
// store everything first and open it afterwards; each opening gives a new scene object, and
// pointers to the old one must not be used again. Small fixtures add what one topic needs: the
// world chooser's cards, positions in the view, or a press on a level. A button's look is told
// from its sprite alone, with locked as the answer for any sprite that is neither current nor
// played.
enum class Look { Current, Played, Locked };

Look LookOf(const LevelButton& button) {
    const Engine::SpritePtr& shown = button.buttonImage->sprite();
    if (shown == Engine::Sprites::Get(Art::kLevelButtonCurrent)) return Look::Current;
    if (shown == Engine::Sprites::Get(Art::kLevelButtonPlayed)) return Look::Played;
    return Look::Locked;
}

// How many of a button's stars are yellow, and whether they show.
int YellowStars(const LevelButton& button) {
    // Counts by sprite, whether or not the stars are visible, so a hidden yellow star would still
    // be found. Visibility is checked apart from this.
    int lit = 0;
    for (const auto& star : {button.star1, button.star2, button.star3})
        lit += star->GetComponent<Engine::UI::Image>()->sprite() == Engine::Sprites::Get(Art::kStarOn);
    return lit;
}
// True only when all three show; a button with one star hidden counts as not shown.
bool StarsShown(const LevelButton& button) {
    return button.star1->activeSelf() && button.star2->activeSelf() && button.star3->activeSelf();
}

// ---- button states ----

struct StateCase {
    const char* name;
    int nextLevel;  // "next_level" as stored
    // Also the button's place on the page. The two agree only on the first world's page, which is
    // the one these cases open.
    int level;
    // Stored even for levels at or above the current one, to show that such stars are not
    // displayed.
    int stars;      // "level_stars_<level>"
    Look look;
    int yellow;
    bool starsShown;
    bool shine;
};

class ButtonStates : public MenuFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStates, ShowTheLevelAgainstTheCurrentOne) {
    const StateCase& c = GetParam();
    // Both values go in before the map opens, as its buttons take their state from them at the
    // start.
    Prefs::SetInt(Keys::next_level, c.nextLevel);
    Prefs::SetInt(Keys::level_stars_(c.level), c.stars);
    ASSERT_NE(OpenMap(), nullptr);
    const LevelButton* button = ButtonAt(c.level);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->numLevel, c.level);
    EXPECT_EQ(button->numLevelText->text(), std::to_string(c.level));
    EXPECT_EQ(LookOf(*button), c.look);
    EXPECT_EQ(YellowStars(*button), c.yellow);
    EXPECT_EQ(StarsShown(*button), c.starsShown);
    EXPECT_EQ(button->shineAnimation->activeSelf(), c.shine);
    // LookOf gives Locked for any sprite it does not know, so the button's own answer is compared
    // as well.
    EXPECT_EQ(button->IsLocked(), c.look == Look::Locked);
}

// The current level splits the page: below it levels are played and show their stars, at it the
// button shines, above it they are locked. With 5 stored, level 4 is played, 5 is current and 6 is
// locked, even with 3 stars stored. A count of 7 is no valid number of stars and lights none.
INSTANTIATE_TEST_SUITE_P(
    Map, ButtonStates,
    ::testing::Values(
        // "next_level" 0 reads as 1.
        StateCase{"NextLevel0ReadsAs1", 0, 1, 0, Look::Current, 0, false, true},
        StateCase{"AboveNextLevel0IsLocked", 0, 2, 0, Look::Locked, 0, false, false},
        StateCase{"BelowWithNoStarKeepsTheStarsAsTheyAre", 5, 4, 0, Look::Played, 0, true, false},
        StateCase{"BelowWithOneStar", 5, 3, 1, Look::Played, 1, true, false},
        StateCase{"BelowWithTwoStars", 5, 2, 2, Look::Played, 2, true, false},
        StateCase{"BelowWithThreeStars", 5, 1, 3, Look::Played, 3, true, false},
        StateCase{"BelowWithAStarCountOutOfRange", 5, 1, 7, Look::Played, 0, true, false},
        StateCase{"AtNextLevelShinesWithoutStars", 5, 5, 2, Look::Current, 0, false, true},
        StateCase{"AboveNextLevelIsLockedWithoutStars", 5, 6, 3, Look::Locked, 0, false, false},
        StateCase{"FarAbove", 5, 100, 0, Look::Locked, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- worlds ----

TEST(WorldThresholds, AWorldOpensOncePastTheLevelsBeforeIt) {
    // World k opens once next_level is greater than 100 * (k - 1). At 100 only world 1 is open;
    // 101 opens world 2 and 201 world 3. World 10 opens at 901, and the pairs sit on both sides of
    // the first limits.
    const struct {
        int nextLevel;
        int openWorlds;  // worlds 1 to n are open, the rest closed
    } cases[] = {{100, 1}, {101, 2}, {200, 2}, {201, 3}, {901, 10}, {1000, 10}};
    for (const auto& c : cases)
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(StoryPopup::IsWorldOpen(k, c.nextLevel), k <= c.openWorlds)
                << "world " << k << " at next_level " << c.nextLevel;
}

TEST(WorldThresholds, EachWorldIsAPageOfAHundredLevels) {
    using Ostrevan::Game::Scenes::LevelHelper;
    // The offset is 100 * (story - 1), so story 3 starts after level 200. 0, as read when nothing
    // is stored, counts as the first world; -1 and 11 lie outside the worlds and give no offset.
    const struct {
        int story;
        std::optional<int> offset;
    } cases[] = {{0, 0}, {1, 0}, {2, 100}, {3, 200}, {10, 900}, {11, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(LevelHelper::WorldOffset(c.story), c.offset) << "CurrentStory " << c.story;
}

class WorldsTest : public MenuFixture {
protected:
    // Opens the chooser through the map, waits for it and gives null when something else is on
    // top.
    StoryPopup* OpenChooser(LevelScene* map) {
        map->OpenPopup(PopupTable::StoryPopup);
        h.RunFor(0.5);
        Engine::Object* top = TopPopup(map);
        return top ? top->GetComponent<StoryPopup>() : nullptr;
    }
    // Cards are numbered from 1, like the worlds.
    Engine::Object* Card(int k) { return h.Find("Canvas/StoryPopup/Panel/Worlds/Content/World" + std::to_string(k)); }
    std::string Badge(int k) {
        return Card(k)->Find("Badge/Label")->GetComponent<Engine::UI::Text>()->text();
    }
    bool Choosable(int k) { return Card(k)->GetComponent<Ostrevan::Core::AnimatedButton>()->interactable; }
};

TEST_F(WorldsTest, TheChooserOpensTheWorldsPastTheirThresholds) {
    // 201 is just past the second limit, so worlds 1 to 3 are open and 4 is the first closed one.
    Prefs::SetInt(Keys::next_level, 201);
    LevelScene* map = OpenMap();
    StoryPopup* chooser = OpenChooser(map);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->Levels.size(), 9u);
    EXPECT_TRUE(Choosable(1));
    EXPECT_TRUE(Choosable(2));
    EXPECT_TRUE(Choosable(3));
    EXPECT_FALSE(Choosable(4));
    EXPECT_EQ(Badge(2), "Play Again") << "the world before the newest open one";
    EXPECT_EQ(Card(2)->Find("Badge/Label")->GetComponent<Engine::UI::Text>()->fontSize(), 110);
    EXPECT_EQ(Badge(3), "Open");
    EXPECT_EQ(Badge(4), "Locked");
    // The badges of 2 and 3 differ in their words only; the face and the star are those of any
    // open world.
    for (int k : {2, 3}) {
        EXPECT_EQ(Card(k)->Find("Badge/Face")->GetComponent<Engine::UI::Image>()->sprite(), chooser->Activate);
        EXPECT_EQ(Card(k)->Find("Star")->GetComponent<Engine::UI::Image>()->sprite(), chooser->StarActivate);
        EXPECT_EQ(Card(k)->Find("Name")->GetComponent<Engine::UI::Text>()->text(), "World " + std::to_string(k));
    }
    EXPECT_EQ(Card(4)->Find("Badge/Face")->GetComponent<Engine::UI::Image>()->sprite(), chooser->Deactivate);
    EXPECT_EQ(Card(4)->Find("Star")->GetComponent<Engine::UI::Image>()->sprite(), chooser->StarDeactivate);

    // A closed world takes no tap; an open one shows its page.
    ASSERT_TRUE(h.TapOn("Canvas/StoryPopup/Panel/Worlds/Content/World4"));
    h.RunFor(0.4);
    // TapOn is true for the closed card as well: it tells that the tap was made, not that it was
    // accepted. The untouched setting is what shows the refusal.
    EXPECT_EQ(Prefs::GetInt(Keys::CurrentStory), 0);
    ASSERT_TRUE(h.TapOn("Canvas/StoryPopup/Panel/Worlds/Content/World2"));
    h.RunFor(0.4);
    EXPECT_EQ(Prefs::GetInt(Keys::CurrentStory), 2);
    ASSERT_TRUE(ReachScene(h, "LevelScene"));
    h.Step();
    // The old map is compared by address only, as its scene has been replaced.
    ASSERT_NE(Map(), map) << "the map was loaded again";
    // The second page adds 100: button 1 is level 101 and button 100 is level 200, which lies
    // below 201 and so counts as played.
    EXPECT_EQ(ButtonAt(1)->numLevel, 101);
    EXPECT_EQ(ButtonAt(100)->numLevel, 200);
    EXPECT_EQ(LookOf(*ButtonAt(100)), Look::Played);
    EXPECT_EQ(h.Find("Canvas/ScrollView/Content/Scenery/Tile1")->GetComponent<Engine::UI::Image>()->sprite(),
              Engine::Sprites::Get(Art::MapTile(2)))
        << "the second world's scenery";
}

TEST_F(WorldsTest, TheWorldButtonShowsPastTheFirstWorldWithAWordTheFirstTime) {
    // At 100 the player is still on the first world's last level, so neither the button nor the
    // word may show.
    Prefs::SetInt(Keys::next_level, 100);
    LevelScene* map = OpenMap();
    EXPECT_FALSE(h.Find("Canvas/SafeArea/AdsBar/StoryButton")->activeSelf());
    EXPECT_TRUE(map->currentPopups.empty());

    Prefs::SetInt(Keys::next_level, 101);
    map = OpenMap();
    EXPECT_TRUE(h.Find("Canvas/SafeArea/AdsBar/StoryButton")->activeSelf());
    EXPECT_TRUE(h.Find("Canvas/SafeArea/AdsBar/WorldTutorial")->activeSelf());
    ASSERT_EQ(TopName(map), "AlertPopup");
    EXPECT_EQ(TopPopup(map)->GetComponent<AlertPopup>()->titleText->text(), "New World");
    // This stored mark is what keeps the next visit quiet.
    EXPECT_EQ(Prefs::GetInt(Keys::CurrentStoryFirstOpen), 1);

    // Nothing is stored between the two visits, so the difference comes from the mark alone.
    map = OpenMap();
    EXPECT_TRUE(h.Find("Canvas/SafeArea/AdsBar/StoryButton")->activeSelf());
    EXPECT_FALSE(h.Find("Canvas/SafeArea/AdsBar/WorldTutorial")->activeSelf());
    EXPECT_TRUE(map->currentPopups.empty()) << "the word is said once";
    ASSERT_TRUE(h.TapOn("Canvas/SafeArea/AdsBar/StoryButton"));
    h.RunFor(0.3);
    EXPECT_EQ(TopName(map), "StoryPopup");
}

// ---- the map's start ----

class MapStartTest : public MenuFixture {
protected:
    // The page's vertical place, and where a button's middle is in the view's height (0 the middle).
    float PageY(LevelScene* map) { return Engine::UI::RectTransform::Of(map->scrollView.get())->anchoredPosition().y; }
    // Turns the button's world position into the scroll view's own coordinates, so the result
    // includes the page's scroll.
    float InView(LevelScene* map, const LevelButton& button) {
        return map->scrollRect->transform().InverseTransformPoint(button.transform().position()).y;
    }
    Engine::Vec3 AvatarAt(LevelScene* map) { return map->avatar->transform().localPosition(); }
    // The map as a level's end leaves it: the level played, whether its win unlocked the next.
    LevelScene* ArriveFrom(int lastLevel, bool unlocked, int nextLevel) {
        // The manager's two fields have to be set before the map opens, because it takes the
        // unlock in at its start and clears it.
        Prefs::SetInt(Keys::next_level, nextLevel);
        Manager().lastSelectedLevel = lastLevel;
        Manager().unlockedNextLevel = unlocked;
        return OpenMap();
    }
    // Half a unit of tolerance in x and y; z is left out.
    static void ExpectNear(Engine::Vec3 a, Engine::Vec3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 0.5f) << what;
        EXPECT_NEAR(a.y, b.y, 0.5f) << what;
    }
};

TEST_F(MapStartTest, TheFirstLevelStaysAtTheBottomWithTheAvatarFloatingOverIt) {
    LevelScene* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTry), 1);
    // Centring level 1 would take the page past its lower edge, so it stays at its lowest place,
    // -960.
    EXPECT_FLOAT_EQ(PageY(map), -960) << "a level below the middle of the view does not scroll the page down";
    ASSERT_TRUE(map->avatar);
    ExpectNear(AvatarAt(map), map->AvatarSpot(*ButtonAt(1)), "over level 1");
    // The button's position is brought into the page's coordinates, the same space as AvatarSpot.
    // 100 of its units make one world unit, so 0.75 becomes 75.
    const Engine::Vec3 button = map->scrollView->transform().InverseTransformPoint(ButtonAt(1)->transform().position());
    EXPECT_NEAR(map->AvatarSpot(*ButtonAt(1)).y - button.y, 75, 0.5f) << "0.75 world units above the button";
    EXPECT_NEAR(map->AvatarSpot(*ButtonAt(1)).x, button.x, 0.5f);
    EXPECT_TRUE(map->avatar->floating);
    EXPECT_TRUE(map->scrollRect->vertical);
    // Two seconds are longer than the 1.3 s after which a start popup would open by itself.
    h.RunFor(2);
    EXPECT_TRUE(map->currentPopups.empty()) << "no level starts by itself without an unlock";
    // Inequality shows that the avatar has moved, and the next line bounds how far.
    EXPECT_NE(AvatarAt(map).y, map->AvatarSpot(*ButtonAt(1)).y) << "it floats";
    EXPECT_NEAR(AvatarAt(map).y, map->AvatarSpot(*ButtonAt(1)).y, 14) << "gently";
}

TEST_F(MapStartTest, TheCurrentLevelComesToTheMiddleOfTheView) {
    Prefs::SetInt(Keys::next_level, 50);
    LevelScene* map = OpenMap();
    EXPECT_NEAR(InView(map, *ButtonAt(50)), 0, 0.5f);
    // LevelY counts from 0, so level 50 is index 49. The page moves down by that height to bring
    // the button to the middle.
    EXPECT_FLOAT_EQ(PageY(map), -static_cast<float>(Game::Art::MapPage::LevelY(49)));
    ExpectNear(AvatarAt(map), map->AvatarSpot(*ButtonAt(50)), "over level 50");
}

TEST_F(MapStartTest, ACurrentLevelOnAnotherWorldScrollsToTheLastLevelAndHidesTheAvatar) {
    // No world is stored, so the first page opens and level 250 is not on it. The scroll falls
    // back to the page's last level and the avatar has no button to stand over.
    Prefs::SetInt(Keys::next_level, 250);
    LevelScene* map = OpenMap();
    EXPECT_NEAR(InView(map, *ButtonAt(100)), 0, 0.5f) << "the page scrolls to level 100";
    ASSERT_TRUE(map->avatar);
    EXPECT_FALSE(map->avatar->gameObject()->activeSelf());
    EXPECT_TRUE(map->scrollRect->vertical);
}

TEST_F(MapStartTest, AfterAnUnlockTheAvatarWalksToTheNewLevelWhoseStartPopupOpens) {
    // Any value but 0 will do: it shows at the end that opening the start popup sets the mode back
    // to 0.
    Prefs::SetInt(Keys::CurrentGameMode, 4);
    LevelScene* map = ArriveFrom(1, true, 2);
    EXPECT_FALSE(Manager().unlockedNextLevel) << "the unlock is told once";
    EXPECT_FALSE(map->scrollRect->vertical) << "no scrolling during the walk";
    ExpectNear(AvatarAt(map), map->AvatarSpot(*ButtonAt(1)), "the walk starts over the level won");
    // The steps follow the walk's clock. 0.45 s is still within the half second of waiting.
    h.RunFor(0.45);
    ExpectNear(AvatarAt(map), map->AvatarSpot(*ButtonAt(1)), "it waits half a second");
    EXPECT_FALSE(map->avatar->floating);
    // 0.9 s in all: the avatar is between the two buttons, and the popup is not due yet.
    h.RunFor(0.45);
    const float from = map->AvatarSpot(*ButtonAt(1)).y, to = map->AvatarSpot(*ButtonAt(2)).y;
    EXPECT_GT(AvatarAt(map).y, from) << "on its way";
    EXPECT_LT(AvatarAt(map).y, to);
    EXPECT_TRUE(map->currentPopups.empty()) << "the start popup waits 1.3 s of real time";
    // 1.35 s in all, just past the popup's 1.3 s, by which time the walk is over too. A change to
    // either time needs these waits changed with it.
    h.RunFor(0.45);
    ExpectNear(AvatarAt(map), map->AvatarSpot(*ButtonAt(2)), "the walk ends over the new level");
    EXPECT_TRUE(map->avatar->floating);
    EXPECT_TRUE(map->scrollRect->vertical);
    ASSERT_EQ(TopName(map), "StartGamePopup");
    auto* start = TopPopup(map)->GetComponent<StartGamePopup>();
    EXPECT_EQ(start->numLevel, 2);
    EXPECT_EQ(start->levelText->text(), "Level 2");
    EXPECT_EQ(Prefs::GetInt(Keys::CurrentGameMode), 0);
}

TEST_F(MapStartTest, AReplayedWinPlacesTheAvatarWithoutWalkingAndOpensNothing) {
    // The difference from the walk above is the unlock flag alone; the levels are the same.
    LevelScene* map = ArriveFrom(1, false, 2);
    ExpectNear(AvatarAt(map), map->AvatarSpot(*ButtonAt(2)), "over the current level at once");
    EXPECT_TRUE(map->avatar->floating);
    h.RunFor(2);
    EXPECT_TRUE(map->currentPopups.empty());
}

TEST_F(MapStartTest, AnUnlockThatCannotBeWalkedOnThisPageIsForgottenAllTheSame) {
    // Level 100 won on the first world's page: level 101 is on the next page, so nothing walks.
    Prefs::SetInt(Keys::CurrentStoryFirstOpen, 1);
    LevelScene* map = ArriveFrom(100, true, 101);
    EXPECT_FALSE(Manager().unlockedNextLevel);
    EXPECT_FALSE(map->avatar->gameObject()->activeSelf());
    // Later the player replays level 1 and wins it again: no stale walk and no popup.
    // (the flag is left as the first visit left it)
    Manager().lastSelectedLevel = 1;
    Prefs::SetInt(Keys::next_level, 3);
    map = OpenMap();
    // Standing over level 3 at once shows that the unlock did not survive the first visit.
    ExpectNear(AvatarAt(map), map->AvatarSpot(*ButtonAt(3)), "placed, not walked");
    h.RunFor(2);
    EXPECT_TRUE(map->currentPopups.empty());
}

TEST_F(MapStartTest, WhenTheRatingPromptTookItsPlaceTheMapDoesNotStartTheLevel) {
    LevelScene* map = ArriveFrom(3, true, 4);
    // The prompt's answer (AppReview::OpenRatingPopup's callback) when it opened.
    map->levelButton = true;
    // The field is set after the map has opened and still stops the popup, so the map must look at
    // it when the delay ends and not when the delay starts.
    h.RunFor(2);
    EXPECT_TRUE(map->currentPopups.empty());
    EXPECT_NEAR(AvatarAt(map).x, map->AvatarSpot(*ButtonAt(4)).x, 0.5f) << "the walk itself still runs";
    // The float moves the avatar up and down, so the height gets the wider tolerance and x the
    // narrow one.
    EXPECT_NEAR(AvatarAt(map).y, map->AvatarSpot(*ButtonAt(4)).y, 14) << "and floats there";
}

// ---- a press on a level ----

class LevelPressTest : public MenuFixture {
protected:
    // Calls the button's handler without a tap, then gives one step for the popup to open. The
    // name is empty when nothing opened.
    std::string Press(LevelButton* button, LevelScene* map) {
        button->OnButtonPressed();
        h.Step();
        return TopName(map);
    }
};

TEST_F(LevelPressTest, APlayableLevelOpensItsStartPopup) {
    Prefs::SetInt(Keys::next_level, 3);
    // A value other than 0, so that the reset on opening the start popup can be seen.
    Prefs::SetInt(Keys::CurrentGameMode, 7);
    LevelScene* map = OpenMap();
    ASSERT_TRUE(h.TapOn("Canvas/ScrollView/Content/Levels/Level2"));
    h.RunFor(0.3);
    ASSERT_EQ(TopName(map), "StartGamePopup");
    EXPECT_EQ(TopPopup(map)->GetComponent<StartGamePopup>()->numLevel, 2) << "a played level can be played again";
    EXPECT_EQ(Prefs::GetInt(Keys::CurrentGameMode), 0);
}

TEST_F(LevelPressTest, ALockedLevelTakesNoPress) {
    Prefs::SetInt(Keys::next_level, 3);
    LevelScene* map = OpenMap();
    ASSERT_TRUE(h.TapOn("Canvas/ScrollView/Content/Levels/Level4"));
    h.RunFor(0.3);
    // The tap above was made on the button, so the empty list means that the lock refused it.
    EXPECT_TRUE(map->currentPopups.empty());
}

TEST_F(LevelPressTest, WithoutLivesTheLivesPopupOpensUnlessInfiniteLivesRun) {
    Prefs::SetInt(Keys::next_level, 3);
    Prefs::SetInt(Keys::Data_Lives, 0);
    LevelScene* map = OpenMap();
    EXPECT_EQ(Press(ButtonAt(3), map), "BuyLivesPopup");
    map->CloseCurrentPopup();
    h.RunFor(0.6);
    // The lives stored as 0 are not raised by the test; the running period alone changes the
    // answer to the same press.
    CountDownMeterManager::instance->ActivateInfiniteLives(1.0f);
    EXPECT_EQ(Press(ButtonAt(3), map), "StartGamePopup") << "an infinite-lives period lets the player in";
}

TEST_F(LevelPressTest, ALevelTheGameDoesNotHaveIsSaidSo) {
    // Level 201 is the third world's first; the game has 200 levels.
    Prefs::SetInt(Keys::next_level, 201);
    Prefs::SetInt(Keys::CurrentStory, 3);
    Prefs::SetInt(Keys::CurrentStoryFirstOpen, 1);
    LevelScene* map = OpenMap();
    ASSERT_EQ(ButtonAt(1)->numLevel, 201);
    ASSERT_EQ(Press(ButtonAt(1), map), "AlertPopup");
    EXPECT_EQ(TopPopup(map)->GetComponent<AlertPopup>()->bodyText->text(), "This level does not exist.");
}

TEST_F(LevelPressTest, TheFeatureBannerHoldsThePresses) {
    Prefs::SetInt(Keys::next_level, 3);
    LevelScene* map = OpenMap();
    auto* banner = Engine::FindObjectOfType<SlotTutorialManager>();
    ASSERT_NE(banner, nullptr);
    banner->isTutorialRunning = true;
    // The press is dropped and not kept for later: once the banner is done, it takes a second
    // press to open the popup.
    EXPECT_EQ(Press(ButtonAt(3), map), "");
    banner->isTutorialRunning = false;
    EXPECT_EQ(Press(ButtonAt(3), map), "StartGamePopup");
}

TEST_F(LevelPressTest, TheSkipItOfferOpensOverTheMapWithTheRequestsCallback) {
    LevelScene* map = OpenMap();
    int answers = 0;
    // The event is static and is raised here as any other part of the game could raise it. The
    // callback only counts, so 1 at the end shows that the popup holds this very callback and that
    // nothing called it earlier.
    SkipItToggleHandler::OnOpenSkipItPopup.Invoke([&answers](bool, bool) { ++answers; });
    h.Step();
    ASSERT_EQ(TopName(map), "SkipitPopup");
    auto* offer = TopPopup(map)->GetComponent<SkipItPopup>();
    ASSERT_TRUE(offer->savedcallback);
    offer->savedcallback(true, true);
    EXPECT_EQ(answers, 1);

    // Once the map is gone it no longer answers.
    h.world().LoadSceneNow("HomeScene");
    h.Step();
    // The event outlives the map's scene, so the map has to stop listening when it goes; otherwise
    // this call would reach a destroyed scene.
    SkipItToggleHandler::OnOpenSkipItPopup.Invoke([](bool, bool) {});
    h.Step();
    EXPECT_EQ(Home()->currentPopups.size(), 0u);
}

}  // namespace
