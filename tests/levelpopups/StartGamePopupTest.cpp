// The start popup of a level chosen on the map: stars won so far, the goals, the level's number,
// the booster buttons the level offers with stocks read again every second, the booster offer,
// and Play going to the level.
#include <gtest/gtest.h>

#include <array>

#include "LevelFixture.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/StartGamePopup.h"
#include "game/services/BuyBoostersPopup.h"
#include "platform/render/Sprites.h"

namespace {

using namespace LevelPopupsTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Game::Popups::StartGamePopup;
using Ostrevan::Game::UI::BuyBoosterButton;

// The level that the tests open the popup for: level 7 is the moves level's file again.
constexpr int kLevel7 = 7;

// The base fixture supplies the scene and the assets; this one adds a level 7 to them and a single
// way of opening the popup. The tests go through OpenStart, so the level is loaded and a frame has
// run before they read a field.
class StartGamePopupTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The base SetUp has to run first, since the level is added to the assets it prepares. The
        // level has 30 moves and collection goals, which is why the goal test expects two elements
        // and no score for it.
        Assets().Level(kLevel7, LevelJson(kLevel7, "Moves", 30, kCollectGoals, false));
    }

    StartGamePopup* OpenStart(int levelNumber) {
        // The level number is handed over in the callback of the opening itself, so the popup has
        // its level before the frame stepped below. A test that skips the callback would be
        // looking at a popup without level data.
        StartGamePopup* start =
            Open(PopupTable::StartGamePopup, [levelNumber](StartGamePopup* p) { p->LoadLevelData(levelNumber); });
        h.Step();
        return start;
    }

    // Whether the level display's booster buttons show a stock yet (their display is built with
    // the level's display; until then a stock cannot be read off them).
    static bool BoosterButtonsShowStocks() {
        // A throwaway button is given its own text, told to show 7 and read back. Asking a
        // separate object keeps the answer independent of the popup under test, whose buttons may
        // be hidden or hold another stock.
        Engine::Object* probe = Engine::UI::CreateObject("Probe");
        auto* button = probe->AddComponent<BuyBoosterButton>();
        Engine::Object* label = Engine::UI::CreateObject("Amount", probe);
        button->amountText = label->AddComponent<Engine::UI::Text>();
        button->UpdateAmount(7);
        const bool shows = button->amountText->text() == "7";
        // The text belongs to a child of the probe, so the comparison is stored before the probe
        // is destroyed.
        Engine::Destroy(probe);
        return shows;
    }

    static std::array<BuyBoosterButton*, 4> Buttons(StartGamePopup* s) {
        // The order matters: the stock test uses the position in this array as the booster's type,
        // so index 0 is booster 1. An entry is null when the popup has no such button, and that
        // test asserts against it before use.
        return {s->buyBooster1Button.get(), s->buyBooster2Button.get(), s->buyBooster3Button.get(),
                s->buyBooster4Button.get()};
    }
};

TEST_F(StartGamePopupTest, LightsTheStarsWonSoFar) {
    const Engine::SpritePtr on = Engine::Sprites::Get(Game::Art::kStarOn);
    // The value 4 lies beyond the three stars and checks that such a stored count lights none of
    // them instead of all three.
    for (int stored : {0, 1, 2, 3, 4}) {
        Prefs::SetInt(Keys::level_stars_(kLevel7), stored);
        StartGamePopup* start = OpenStart(kLevel7);
        ASSERT_NE(start, nullptr);
        const int lit = stored <= 3 ? stored : 0;
        const Engine::Ref<Engine::UI::Image>* stars[] = {&start->star1Image, &start->star2Image, &start->star3Image};
        // Both sides are compared as booleans, so a star wrongly lit fails as well as one left
        // dark. With 2 stored, i = 0 and 1 must carry the lit sprite and i = 2 must not.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((*stars[i])->sprite() == on, i < lit) << stored << " stored, star " << i + 1;
        start->Close();
        // The closing gets time to finish before the next count opens the popup again.
        h.RunFor(0.7);
    }
}

TEST_F(StartGamePopupTest, ShowsTheLevelsNumberAndGoals) {
    struct Case {
        const char* name;
        int level;
        size_t elements;
        bool collectTitle, scoreTitle;
        const char* score;  // null: hidden
    };
    const Case cases[] = {
        {"collection goals", kLevel7, 2, true, false, nullptr},
        {"a score goal", kTimeLevel, 0, false, true, "5000"},
    };
    for (const Case& c : cases) {
        StartGamePopup* start = OpenStart(c.level);
        ASSERT_NE(start, nullptr) << c.name;
        EXPECT_EQ(start->numLevel, c.level) << c.name;
        EXPECT_EQ(start->level.id, c.level) << c.name;
        EXPECT_EQ(start->levelText->text(), "Level " + std::to_string(c.level)) << c.name;
        EXPECT_EQ(start->goalGroup->GetComponentsInChildren<Ostrevan::Game::UI::GoalUiElement>().size(), c.elements)
            << c.name;
        // This loop has nothing to visit for the score goal, whose element count was just checked
        // to be 0; it tests only the collection goals.
        for (auto* element : start->goalGroup->GetComponentsInChildren<Ostrevan::Game::UI::GoalUiElement>())
            EXPECT_NE(element->currentGoal, nullptr) << c.name << ": each element is given its goal";
        EXPECT_EQ(start->goalText->gameObject()->activeSelf(), c.collectTitle) << c.name;
        EXPECT_EQ(start->scoreGoalTitleText->gameObject()->activeSelf(), c.scoreTitle) << c.name;
        EXPECT_EQ(start->scoreGoalAmountText->gameObject()->activeSelf(), c.score != nullptr) << c.name;
        if (c.score) {
            EXPECT_EQ(start->scoreGoalAmountText->text(), c.score) << c.name;
        }
        start->Close();
        h.RunFor(0.7);
    }
}

TEST_F(StartGamePopupTest, ShowsOnlyTheBoostersTheLevelOffersAndTheirStocksFollowWithinASecond) {
    // The stock is stored before the popup opens, so the 3 must come from the first reading and
    // not from the refresh.
    Prefs::SetInt(Keys::Data_Boosters(0), 3);
    StartGamePopup* start = OpenStart(kLevel7);
    ASSERT_NE(start, nullptr);
    const auto buttons = Buttons(start);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_EQ(buttons[i]->gameObject()->activeSelf(), i != 2) << "booster " << i + 1 << " (Dynamite is off)";
        EXPECT_EQ(static_cast<int>(buttons[i]->boosterType), i);
    }
    // Stock texts are compared only when a button can draw them. The checks of visibility and of
    // the running refresh do not depend on this and are made either way.
    const bool readable = BoosterButtonsShowStocks();
    if (readable) {
        EXPECT_EQ(buttons[0]->amountText->text(), "3");
    }

    // A purchase while the popup is open.
    Prefs::SetInt(Keys::Data_Boosters(0), 8);
    // Booster 3 gets a stock too, so that a refresh which showed a button merely because its stock
    // is above zero would be caught.
    Prefs::SetInt(Keys::Data_Boosters(2), 4);
    // Slightly more than one refresh period, so at least one new reading falls inside it.
    h.RunFor(1.05);
    if (readable) {
        EXPECT_EQ(buttons[0]->amountText->text(), "8");
    }
    EXPECT_FALSE(buttons[2]->gameObject()->activeSelf()) << "a booster the level does not offer stays hidden";
    EXPECT_TRUE(start->IsInvoking()) << "the stocks are read again every second";

    // The reference is taken before closing because it turns false once the popup is destroyed,
    // which a raw pointer could not tell. The 1.5 seconds are longer than a refresh period, so a
    // tick that outlived the popup would have its chance to run.
    Engine::Ref<StartGamePopup> gone = start;
    start->Close();
    h.RunFor(1.5);
    EXPECT_FALSE(gone) << "the refresh ends with the popup";
}

TEST_F(StartGamePopupTest, ABoosterButtonOpensItsOfferUnlessBoostersAreBeingAwarded) {
    StartGamePopup* start = OpenStart(kLevel7);
    ASSERT_NE(start, nullptr);
    h.RunFor(0.4);
    // The same button is tapped twice and only this flag differs, so the missing offer in the
    // first half is due to the flag and not to a tap that missed.
    start->currentlyAwardingBoosters = true;
    TapOn("Canvas/StartGamePopup/Panel/Boosters/Booster2");
    h.RunFor(0.3);
    EXPECT_EQ(OpenPopupNames(), (std::vector<std::string>{"StartGamePopup"}));

    start->currentlyAwardingBoosters = false;
    TapOn("Canvas/StartGamePopup/Panel/Boosters/Booster2");
    h.RunFor(0.3);
    ASSERT_EQ(OpenPopupNames(), (std::vector<std::string>{"StartGamePopup", "BuyBoostersPopup"}));
    auto* offer = level->currentPopups.back()->GetComponent<BuyBoostersPopup>();
    ASSERT_NE(offer, nullptr);
    // The offer must point back to the very button that was tapped, not just to one of the four.
    EXPECT_EQ(offer->buyBoosterButton.get(), start->buyBooster2Button.get());
    ExpectStacksTrue("the booster offer");
}

TEST_F(StartGamePopupTest, PlaySelectsTheLevelAndGoesToIt) {
    // Starting from another level makes the 7 below proof that Play stored it. The choice is
    // checked 0.2 seconds after the tap and the scene a second later.
    VarnockManager::instance->lastSelectedLevel = 1;
    ASSERT_NE(OpenStart(kLevel7), nullptr);
    h.RunFor(0.4);
    TapOn("Canvas/StartGamePopup/Panel/PlayButton");
    h.RunFor(0.2);
    EXPECT_EQ(VarnockManager::instance->lastSelectedLevel, kLevel7);
    h.RunFor(1.0);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "GameScene");
}

}  // namespace
