/*
 * Pairs each popup name with the builder that makes it, and hands out the result only when the
 * whole popup table is covered. MakePopupRegistry passes the entries one by one to a local
 * Registry, which wraps each builder in a class check and stores it in a shared PopData. Building
 * happens later, when a template is used, so a wrong class shows up then and not here. Finish has
 * to be the last call, because it compares what was added with the table.
 */
#include "game/content/PopupRegistry.h"

#include <string>

#include "game/content/PopupKit.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/core/PopupTable.h"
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
#include "platform/engine/Log.h"

namespace Game {
namespace {

// Gathers templates and at most one error message. A failed Add does not stop the ones after it;
// the failure comes out of Finish.
class Registry {
public:
    // An entry of the popup table with its template. Each copy the template makes is checked to
    // carry the entry's class, so a registration cannot hand callers a popup of another class.
    template <class T>
    void Add(const Ostrevan::Core::PopupName<T>& popup, Engine::TemplateBuilder builder) {
        // An owned copy of the name, which the closure below captures by value, so the check can
        // still name the popup long after this call has returned.
        std::string name(popup.name);
        Engine::TemplateBuilder checked = [name, builder = std::move(builder)](Engine::Object* parent) {
            Engine::Object* made = builder(parent);
            // A null from the builder is passed on without a message. The component test runs on
            // each object made, so a mismatch is logged every time the template is used.
            if (made && !made->GetComponent<T>())
                Engine::Log::Error("the popup template \"" + name + "\" makes no popup of its table entry's class");
            return made;
        };
        // The name is still intact here because the closure took a copy of it. Only the first
        // refusal is recorded, so a later one does not overwrite it.
        if (auto added = data_->Add({name, std::move(checked)}); !added && error_.empty()) error_ = added.error();
    }
    // An entry whose screen is not built yet: its stand-in (Kit::Placeholder).
    template <class T>
    void Add(const Ostrevan::Core::PopupName<T>& popup) {
        Add(popup, Kit::Placeholder(popup));
    }

    // The registry, once it holds a template for every entry of the table.
    Engine::Result<std::shared_ptr<Ostrevan::Core::PopData>> Finish() {
        // With two entries missing, only the one earlier in table order is named. An error already
        // recorded by Add also wins over a gap found here.
        for (const auto& entry : PopupTable::kAll)
            if (!data_->Find(std::string(entry.name)) && error_.empty())
                error_ = "the popup \"" + std::string(entry.name) + "\" of the popup table has no template";
        if (!error_.empty()) return Engine::Err(error_);
        // The result shares ownership, so the registry data outlives this local builder object.
        return data_;
    }

private:
    // Created with the object and not replaced afterwards, so Add and Finish use it without a null
    // check.
    std::shared_ptr<Ostrevan::Core::PopData> data_ = std::make_shared<Ostrevan::Core::PopData>();
    // Empty means that nothing has failed so far.
    std::string error_;
};

}  // namespace

Engine::Result<std::shared_ptr<Ostrevan::Core::PopData>> MakePopupRegistry() {
    Registry popups;
    // One line per entry of the popup table. A popup whose screen is built names its template
    // (game/content/popups/<Name>Template.cpp); the others stand in until then.
    popups.Add(PopupTable::AdsPopup);
    popups.Add(PopupTable::StoryPopup, BuildStoryPopup);
    popups.Add(PopupTable::AlertPopup, BuildAlertPopup);
    popups.Add(PopupTable::BoosterAwardPopup, BuildBoosterAwardPopup);
    popups.Add(PopupTable::BuyBonusPopup);
    popups.Add(PopupTable::BuyCoinsPopup);
    popups.Add(PopupTable::BuyBoostersPopup);
    popups.Add(PopupTable::BuyLivesPopup);
    popups.Add(PopupTable::BuyShopPopup);
    popups.Add(PopupTable::ClaimReward, BuildClaimReward);
    popups.Add(PopupTable::CoinBankPopup);
    popups.Add(PopupTable::DailyFreeGiftPopup);
    popups.Add(PopupTable::DailyMissions, BuildDailyMissions);
    popups.Add(PopupTable::DailyReward, BuildDailyRewardPopUp);
    popups.Add(PopupTable::ExitGamePopup, BuildExitGamePopup);
    popups.Add(PopupTable::InGameSettingsPopup, BuildInGameSettingsPopup);
    popups.Add(PopupTable::UnlockFreezePopUp);
    popups.Add(PopupTable::UnlockHintsPopUp);
    popups.Add(PopupTable::LevelGoalsPopup, BuildLevelGoalsPopup);
    popups.Add(PopupTable::LosePopup, BuildLosePopup);
    popups.Add(PopupTable::LottoPopup);
    popups.Add(PopupTable::NoMovesOrTimePopup, BuildNoMovesOrTimePopup);
    popups.Add(PopupTable::WinPopup, BuildWinPopup);
    popups.Add(PopupTable::PiggyBankPopup);
    popups.Add(PopupTable::PrivacyPolicySetting);
    popups.Add(PopupTable::RateAppPopup);
    popups.Add(PopupTable::RegenLevelPopup, BuildRegenLevelPopup);
    popups.Add(PopupTable::RewardPopup, BuildRewardPopup);
    popups.Add(PopupTable::RewardPopup_MREC, BuildRewardPopupMrec);
    popups.Add(PopupTable::SkipItTutorial);
    popups.Add(PopupTable::SettingsPopup, BuildSettingsPopup);
    popups.Add(PopupTable::SkipitPopup);
    popups.Add(PopupTable::SlotHandlerPopup);
    popups.Add(PopupTable::SpinBonusPopup);
    popups.Add(PopupTable::SpinPopup);
    popups.Add(PopupTable::StackPacks);
    popups.Add(PopupTable::StartGamePopup, BuildStartGamePopup);
    popups.Add(PopupTable::VipInfoPopUp);
    // An entry added after this point would already have been reported as having no template.
    return popups.Finish();
}

}  // namespace Game
