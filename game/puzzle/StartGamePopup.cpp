/*
 * Fills the level start popup and runs its buttons. LoadLevelData reads the level and its stored
 * stars, builds the goal display, then starts RefreshBoosterButtons, which schedules itself again
 * after each run until OnDestroy cancels it. The loaded level is shared state: the refresh takes
 * the offered boosters from it, and Play hands numLevel to the manager, so LoadLevelData has to
 * run before either means anything. The four booster handlers all go through OpenBoosterOffer.
 */
#include "game/puzzle/StartGamePopup.h"

#include <string>

#include "game/core/BaseScene.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GoalUi.h"
#include "game/services/BuyBoostersPopup.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

namespace Keys = Ostrevan::Game::Common::Keys;
using Ostrevan::Game::Common::BoosterType;
using Ostrevan::Game::Common::CollectBlockerGoal;
using Ostrevan::Game::Common::CollectBlockGoal;
using Ostrevan::Game::Common::Level;
using Ostrevan::Game::Common::ReachScoreGoal;

namespace {
// The name of the delayed call that reads the booster stocks again.
constexpr const char* kRefreshBoosters = "RefreshBoosterButtons";
constexpr float kBoosterRefreshInterval = 1.0f;
}  // namespace

void StartGamePopup::LoadLevelData(int levelNum) {
    numLevel = levelNum;
    if (Engine::Result<Level> loaded = Level::Load(levelNum); loaded) {
        level = std::move(*loaded);
    } else {
        Engine::Log::Error(loaded.error());
        // A level that fails to load is logged and replaced by a default one, so the steps below
        // still have an object to read and nothing stays from an earlier level.
        level = Level{};
    }

    const int stars = Engine::Prefs::GetInt(Keys::level_stars_(levelNum));
    // A stored value outside 1 to 3 lights no star at all: 2 lights the first two, but 4 lights
    // none rather than three.
    const int lit = stars >= 1 && stars <= 3 ? stars : 0;
    Engine::Ref<Engine::UI::Image>* starImages[] = {&star1Image, &star2Image, &star3Image};
    for (int i = 0; i < lit; ++i)
        if (Engine::UI::Image* image = starImages[i]->get()) image->SetSprite(enabledStarSprite);

    if (Engine::Object* group = goalGroup.get(); group && goalTemplate) {
        // Elements of an earlier fill go first.
        for (Engine::Object* old : group->children()) Engine::Destroy(old);
        for (const auto& goal : level.goals) {
            // Only the two collection goals get an element; a score goal is shown by the texts
            // below.
            if (!dynamic_cast<CollectBlockGoal*>(goal.get()) && !dynamic_cast<CollectBlockerGoal*>(goal.get()))
                continue;
            Engine::Object* element = Engine::Instantiate(goalTemplate, group);
            if (auto* ui = element ? element->GetComponent<Ostrevan::Game::UI::GoalUiElement>() : nullptr)
                ui->Fill(goal);
        }
    }

    // The first score goal found supplies the amount, and any later one is ignored.
    const ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : level.goals)
        if ((scoreGoal = dynamic_cast<const ReachScoreGoal*>(goal.get()))) break;
    if (scoreGoal) {
        if (auto* t = goalText.get()) t->gameObject()->SetActive(false);
        if (auto* t = scoreGoalAmountText.get()) t->SetText(std::to_string(scoreGoal->score));
    } else {
        // Without a score goal its title and amount are hidden, and goalText is left as it is.
        if (auto* t = scoreGoalTitleText.get()) t->gameObject()->SetActive(false);
        if (auto* t = scoreGoalAmountText.get()) t->gameObject()->SetActive(false);
    }

    if (auto* t = levelText.get()) t->SetText("Level " + std::to_string(levelNum));

    // Drops a refresh still pending from an earlier fill; otherwise each call would add another
    // chain repeating every second.
    CancelInvoke(kRefreshBoosters);
    RefreshBoosterButtons();
}

void StartGamePopup::RefreshBoosterButtons() {
    BuyBoosterButton* buttons[] = {buyBooster1Button.get(), buyBooster2Button.get(), buyBooster3Button.get(),
                                   buyBooster4Button.get()};
    for (int type = 0; type < 4; ++type) {
        BuyBoosterButton* button = buttons[type];
        if (!button) continue;
        // The loop index is the BoosterType value, the button's position and the stock's key
        // number at once, so the three orders must agree. A booster missing from the map counts as
        // not offered.
        const auto allowed = level.availableBoosters.find(static_cast<BoosterType>(type));
        const bool offered = allowed != level.availableBoosters.end() && allowed->second;
        button->gameObject()->SetActive(offered);
        if (offered) button->UpdateAmount(Engine::Prefs::GetInt(Keys::Data_Boosters(type)));
    }
    Invoke([this] { RefreshBoosterButtons(); }, kBoosterRefreshInterval, kRefreshBoosters);
}

// The pending call captures this, so it must not outlive the popup.
void StartGamePopup::OnDestroy() { CancelInvoke(kRefreshBoosters); }

void StartGamePopup::OnPlayButtonPressed() {
    // The choice is recorded before the transition starts, so it is already in place when the next
    // scene loads.
    if (auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get()) manager->lastSelectedLevel = numLevel;
    if (auto* transition = GetComponent<Ostrevan::Core::SceneTransition>()) transition->PerformTransition();
}

void StartGamePopup::OnCloseButtonPressed() { Close(); }

void StartGamePopup::OnBooster1ButtonPressed() { OpenBoosterOffer(buyBooster1Button.get()); }
void StartGamePopup::OnBooster2ButtonPressed() { OpenBoosterOffer(buyBooster2Button.get()); }
void StartGamePopup::OnBooster3ButtonPressed() { OpenBoosterOffer(buyBooster3Button.get()); }
void StartGamePopup::OnBooster4ButtonPressed() { OpenBoosterOffer(buyBooster4Button.get()); }

void StartGamePopup::OpenBoosterOffer(BuyBoosterButton* button) {
    if (currentlyAwardingBoosters) return;
    Ostrevan::Core::BaseScene* scene = parentScene.get();
    if (!scene) return;
    Engine::Ref<BuyBoosterButton> offered = button;
    scene->OpenPopup(PopupTable::BuyBoostersPopup, [offered](BuyBoostersPopup* popup) {
        if (popup) popup->SetBooster(offered.get(), false);
    });
}

}  // namespace Ostrevan::Game::Popups
