#include "game/content/PopupRegistry.h"

#include <string>

#include "game/content/LevelPopupTemplates.h"
#include "game/content/PlaceholderPopup.h"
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

namespace Game {
namespace {

using namespace Ostrevan::Game::Popups;

class Registry {
public:
    // A popup's own template.
    void Add(const std::string& name, Engine::TemplateBuilder builder) {
        if (auto added = data_->Add({name, std::move(builder)}); !added && error_.empty()) error_ = added.error();
    }
    // A stand-in, made for the name (see PlaceholderPopup.h).
    void Add(const std::string& name, Engine::TemplateBuilder (*placeholder)(std::string)) {
        Add(name, placeholder(name));
    }

    Engine::Result<std::shared_ptr<Ostrevan::Core::PopData>> Finish() {
        if (!error_.empty()) return Engine::Err(error_);
        return data_;
    }

private:
    std::shared_ptr<Ostrevan::Core::PopData> data_ = std::make_shared<Ostrevan::Core::PopData>();
    std::string error_;
};

}  // namespace

Engine::Result<std::shared_ptr<Ostrevan::Core::PopData>> MakePopupRegistry() {
    Registry popups;
    // One line per template. A popup's own screen replaces its Placeholder<...> here with its
    // builder (a function making the popup object under its parent).
    popups.Add("AdsPopup", Placeholder<AdsPopup>);
    popups.Add("StoryPopup", Placeholder<StoryPopup>);
    popups.Add("AlertPopup", BuildAlertPopup);
    popups.Add("BoosterAwardPopup", BuildBoosterAwardPopup);
    popups.Add("BuyBonusPopup", Placeholder<BuyBonusPopup>);
    popups.Add("BuyCoinsPopup", Placeholder<BuyCoinsPopup>);
    popups.Add("BuyBoostersPopup", Placeholder<BuyBoostersPopup>);
    popups.Add("BuyLivesPopup", Placeholder<BuyLivesPopup>);
    popups.Add("BuyShopPopup", Placeholder<BuyShopPopup>);
    popups.Add("ClaimReward", Placeholder<ClaimRewardPopUp>);
    popups.Add("CoinBankPopup", Placeholder<CoinBankPopup>);
    popups.Add("DailyFreeGiftPopup", Placeholder<DailyFreeGiftPopup>);
    popups.Add("DailyMissions", Placeholder<DailyMissionPopUp>);
    popups.Add("DailyReward", Placeholder<DailyRewardPopUp>);
    popups.Add("ExitGamePopup", BuildExitGamePopup);
    popups.Add("InGameSettingsPopup", BuildInGameSettingsPopup);
    popups.Add("UnlockFreezePopUp", Placeholder<BuyFreezePopUp>);
    popups.Add("UnlockHintsPopUp", Placeholder<BuyHintsPopUp>);
    popups.Add("LevelGoalsPopup", Placeholder<LevelGoalsPopup>);
    popups.Add("LosePopup", LevelEndPlaceholder<LosePopup>);
    popups.Add("LottoPopup", Placeholder<mLottoHandler>);
    popups.Add("NoMovesOrTimePopup", BuildNoMovesOrTimePopup);
    popups.Add("WinPopup", LevelEndPlaceholder<WinPopup>);
    popups.Add("PiggyBankPopup", Placeholder<PiggyBankPopup>);
    popups.Add("PrivacyPolicySetting", Placeholder<PrivacyPolicy>);
    popups.Add("RateAppPopup", Placeholder<RateAppPopup>);
    popups.Add("RegenLevelPopup", BuildRegenLevelPopup);
    popups.Add("RewardPopup", Placeholder<RewardPopup>);
    popups.Add("RewardPopup_MREC", Placeholder<RewardPopup>);
    popups.Add("SkipItTutorial", Placeholder<SkipItTutorial>);
    popups.Add("SettingsPopup", Placeholder<SettingsPopup>);
    popups.Add("SkipitPopup", Placeholder<SkipItPopup>);
    popups.Add("SlotHandlerPopup", Placeholder<mGameControl>);
    popups.Add("SpinBonusPopup", Placeholder<SpinPopup>);
    popups.Add("SpinPopup", Placeholder<SpinPopup>);
    popups.Add("StackPacks", Placeholder<IAPStackPopUp>);
    popups.Add("StartGamePopup", BuildStartGamePopup);
    popups.Add("VipInfoPopUp", Placeholder<VipInfoPopUp>);
    return popups.Finish();
}

}  // namespace Game
