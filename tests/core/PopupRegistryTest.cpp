// The game's popup registry: every one of the 38 names opens a popup of the class its callers
// expect, titled stand-ins open with a pop, close with their button and animate out in real time.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/content/PopupRegistry.h"
#include "game/content/art/GameArt.h"
#include "game/core/BaseScene.h"
#include "game/core/CountDownMeterManager.h"
#include "game/features/ClaimRewardPopUp.h"
#include "game/features/DailyFreeGiftPopup.h"
#include "game/features/DailyMissionPopUp.h"
#include "game/features/DailyRewardPopUp.h"
#include "game/features/RewardPopup.h"
#include "game/features/SkipItPopup.h"
#include "game/features/SkipItTutorial.h"
#include "game/features/SpinPopup.h"
#include "game/features/mGameControl.h"
#include "game/features/mLottoHandler.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/BoosterAwardPopup.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/InGameSettingsPopup.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/PrivacyPolicy.h"
#include "game/puzzle/RateAppPopup.h"
#include "game/puzzle/RegenLevelPopup.h"
#include "game/puzzle/SettingsPopup.h"
#include "game/puzzle/StartGamePopup.h"
#include "game/puzzle/StoryPopup.h"
#include "game/puzzle/WinPopup.h"
#include "game/services/AdsPopup.h"
#include "game/services/BuyBonusPopup.h"
#include "game/services/BuyBoostersPopup.h"
#include "game/services/BuyCoinsPopup.h"
#include "game/services/BuyFreezePopUp.h"
#include "game/services/BuyHintsPopUp.h"
#include "game/services/BuyLivesPopup.h"
#include "game/services/BuyShopPopup.h"
#include "game/services/CoinBankPopup.h"
#include "game/services/IAPStackPopUp.h"
#include "game/services/PiggyBankPopup.h"
#include "game/services/VipInfoPopUp.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace {

using namespace Ostrevan::Game::Popups;
using Ostrevan::Core::BaseScene;
using Ostrevan::Core::Popup;

// Each class gives its own plain function with the same signature, which lets a table row hold "is
// it this class" as a function pointer.
template <class T>
bool Carries(Engine::Object* o) {
    return o->GetComponent<T>() != nullptr;
}

// A popup's name and the check for the class it must carry. The name has no "Popups/" in front;
// the test adds that when it opens one.
struct Entry {
    const char* name;
    bool (*carries)(Engine::Object*);
};

// Names and classes do not map one to one. RewardPopup and RewardPopup_MREC share a class, as do
// SpinBonusPopup and SpinPopup, and some names differ from their class, such as UnlockFreezePopUp,
// which carries BuyFreezePopUp. A new popup needs a row here as well as in the registry, or the
// counts below fail.
const Entry kEntries[] = {
    {"AdsPopup", Carries<AdsPopup>},
    {"StoryPopup", Carries<StoryPopup>},
    {"AlertPopup", Carries<AlertPopup>},
    {"BoosterAwardPopup", Carries<BoosterAwardPopup>},
    {"BuyBonusPopup", Carries<BuyBonusPopup>},
    {"BuyCoinsPopup", Carries<BuyCoinsPopup>},
    {"BuyBoostersPopup", Carries<BuyBoostersPopup>},
    {"BuyLivesPopup", Carries<BuyLivesPopup>},
    {"BuyShopPopup", Carries<BuyShopPopup>},
    {"ClaimReward", Carries<ClaimRewardPopUp>},
    {"CoinBankPopup", Carries<CoinBankPopup>},
    {"DailyFreeGiftPopup", Carries<DailyFreeGiftPopup>},
    {"DailyMissions", Carries<DailyMissionPopUp>},
    {"DailyReward", Carries<DailyRewardPopUp>},
    {"ExitGamePopup", Carries<ExitGamePopup>},
    {"InGameSettingsPopup", Carries<InGameSettingsPopup>},
    {"UnlockFreezePopUp", Carries<BuyFreezePopUp>},
    {"UnlockHintsPopUp", Carries<BuyHintsPopUp>},
    {"LevelGoalsPopup", Carries<LevelGoalsPopup>},
    {"LosePopup", Carries<LosePopup>},
    {"LottoPopup", Carries<mLottoHandler>},
    {"NoMovesOrTimePopup", Carries<NoMovesOrTimePopup>},
    {"WinPopup", Carries<WinPopup>},
    {"PiggyBankPopup", Carries<PiggyBankPopup>},
    {"PrivacyPolicySetting", Carries<PrivacyPolicy>},
    {"RateAppPopup", Carries<RateAppPopup>},
    {"RegenLevelPopup", Carries<RegenLevelPopup>},
    {"RewardPopup", Carries<RewardPopup>},
    {"RewardPopup_MREC", Carries<RewardPopup>},
    {"SkipItTutorial", Carries<SkipItTutorial>},
    {"SettingsPopup", Carries<SettingsPopup>},
    {"SkipitPopup", Carries<SkipItPopup>},
    {"SlotHandlerPopup", Carries<mGameControl>},
    {"SpinBonusPopup", Carries<SpinPopup>},
    {"SpinPopup", Carries<SpinPopup>},
    {"StackPacks", Carries<IAPStackPopUp>},
    {"StartGamePopup", Carries<StartGamePopup>},
    {"VipInfoPopUp", Carries<VipInfoPopUp>},
};

// Fixture that puts the game's real registry behind a bare scene, so the tests open popups by the
// same route as the game does.
class PopupRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Game::Art::RegisterGameArt().ok());
        auto registry = Game::MakePopupRegistry();
        // The result is dereferenced on the next line, so a failed registry has to stop here, with
        // its error as the message.
        ASSERT_TRUE(registry.ok()) << registry.error();
        data = *registry;
        // Scenes find their templates through this host. Without it a request to open a popup
        // loads the first scene instead and opens nothing.
        Engine::Object::Create("CountDownMeterManager")->AddComponent<CountDownMeterManager>()->popUps = data;
        Engine::UI::EventSystem::EnsureExists();
        Engine::Object* canvasObject = Engine::UI::CreateCanvas("Canvas");
        scene = Engine::Object::Create("Scene")->AddComponent<BaseScene>();
        // Popups and their backdrops are placed on this canvas, so it is set before a test opens
        // one.
        scene->canvas = canvasObject->GetComponent<Engine::UI::Canvas>();
        h.Step();
    }

    TestSupport::Harness h;
    // Shared with the host, so a test can count the templates without going through it.
    std::shared_ptr<Ostrevan::Core::PopData> data;
    BaseScene* scene = nullptr;
};

TEST_F(PopupRegistryTest, EveryNameOpensAPopupOfTheExpectedClass) {
    // This guards the test's own table: a row dropped from it would otherwise leave a popup
    // unchecked without a sign.
    ASSERT_EQ(std::size(kEntries), 38u);
    EXPECT_EQ(data->allPopUps.size(), 38u) << "no template beyond the 38 names";
    for (const Entry& e : kEntries) {
        // Cleared on each round, so a popup that fails to open shows as null and not as the one
        // before it.
        Popup* opened = nullptr;
        // The callback runs before OpenPopup returns, so the pointer can be checked on the next
        // line. The first round asks for "Popups/AdsPopup".
        scene->OpenPopup<Popup>(std::string("Popups/") + e.name, [&](Popup* p) { opened = p; });
        ASSERT_NE(opened, nullptr) << e.name;
        Engine::Object* o = opened->gameObject();
        EXPECT_EQ(o->name(), e.name) << "a template's object is named as the template";
        EXPECT_TRUE(e.carries(o)) << e.name;
        EXPECT_EQ(scene->currentPanels.back()->name(), std::string(e.name) + "_Dark_BG");
        auto* animator = o->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr) << e.name;
        // Real time keeps the pop and the closing animation moving when a paused level has set the
        // time scale to 0.
        EXPECT_TRUE(animator->realTime()) << e.name;
        EXPECT_TRUE(animator->HasState("Close")) << e.name;
        // No frame has been stepped since opening, so the popup must already be in this state when
        // it is placed.
        EXPECT_EQ(animator->GetCurrentStateName(), "Open") << e.name << ": it opens with a pop";
    }
    // Nothing is closed in the loop, so the popups lie on top of one another and the stack holds
    // one entry for each name.
    EXPECT_EQ(scene->currentPopups.size(), 38u);
}

TEST_F(PopupRegistryTest, ThePopupTableNamesTheSamePopupsAndFindsThemByName) {
    // Comparing two sets finds a name missing from either side. A set hides repeats, so the size
    // check below is what finds a name listed twice.
    std::set<std::string> table, pinned;
    for (const auto& entry : PopupTable::kAll) table.insert(std::string(entry.name));
    for (const Entry& e : kEntries) pinned.insert(e.name);
    EXPECT_EQ(table, pinned);
    EXPECT_EQ(std::size(PopupTable::kAll), table.size()) << "each name once";
    EXPECT_EQ(PopupTable::Find("SkipitPopup")->name, PopupTable::SkipitPopup.name);
    EXPECT_EQ(PopupTable::SkipitPopup.path(), "Popups/SkipitPopup");
    EXPECT_FALSE(PopupTable::Find("SkipItPopup")) << "names are matched exactly";
}

// A screen position at the centre of an object's rectangle.
Engine::Vec2 CentreOf(Engine::Object* o) {
    // The popup may have been placed in this same frame, so its layout is settled before its
    // rectangle is read for a tap.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Rect r = Engine::UI::RectTransform::Of(o)->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST_F(PopupRegistryTest, AStandInIsTitledWithItsNameAndItsCloseButtonClosesItWhilePaused) {
    scene->OpenPopup(PopupTable::BuyShopPopup);
    // A Ref and not a plain pointer: the test asks about the popup after it is destroyed, when a
    // Ref reads as false and a pointer would dangle.
    Engine::Ref<Engine::Object> shop = scene->currentPopups.back();
    EXPECT_EQ(shop->Find("Panel/Title")->GetComponent<Engine::UI::Text>()->text(), "BuyShopPopup");
    h.RunFor(0.4);  // the opening pop is over
    EXPECT_NEAR(shop->transform().localScale().x, 1.0f, 1e-3f);

    // Game time stands still from here on, so the tap, the button's press and the closing all have
    // to run on real time.
    Engine::Time::SetTimeScale(0);
    h.Tap(CentreOf(shop->Find("Panel/CloseButton")));
    h.RunFor(0.2);  // the button's 0.15 s
    // The popup leaves the stack as soon as it closes, while its object lives on to play the
    // closing animation checked next.
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_EQ(shop->GetComponent<Engine::Animator>()->GetCurrentStateName(), "Close");
    // This outlasts the half second for which a popup with an animator stays after it closes.
    h.RunFor(0.6);
    EXPECT_FALSE(shop);
}

}  // namespace
