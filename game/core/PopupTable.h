#pragma once
// The table of the game's popups: every popup template's name with the class its object carries.
// The registry registers each entry's template once, and every caller names a popup through it:
//
//   scene->OpenPopup(PopupTable::AlertPopup, [](AlertPopup* alert) { alert->SetTitle("Error"); });
//   CountDownMeterManager::OpenPopup(PopupTable::BuyShopPopup);   // over the current scene
//
// so a popup's name is spelled in one place, and the opened-callback gets the entry's class. A
// request for a popup always has the form "Popups/<name>" (PopupName::path).
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostrevan::Core {

class Popup;

// The name of a popup template, typed by the popup class its object carries.
template <class T>
struct PopupName {
    using Class = T;
    std::string_view name;

    // The request form of the name, "Popups/<name>".
    std::string path() const { return "Popups/" + std::string(name); }
    // Every popup's name is also the name of a Popup, for code that opens any popup.
    constexpr operator PopupName<Popup>() const requires(!std::is_same_v<T, Popup>) { return {name}; }
};

}  // namespace Ostrevan::Core

// The popup classes, in their subsystems' folders.
class AdsPopup;
class BuyBonusPopup;
class BuyBoostersPopup;
class BuyCoinsPopup;
class BuyFreezePopUp;
class BuyHintsPopUp;
class BuyLivesPopup;
class ClaimRewardPopUp;
class CoinBankPopup;
class DailyFreeGiftPopup;
class DailyMissionPopUp;
class DailyRewardPopUp;
class IAPStackPopUp;
class PiggyBankPopup;
class RewardPopup;
class SkipItPopup;
class SkipItTutorial;
class SpinPopup;
class VipInfoPopUp;
class mGameControl;
class mLottoHandler;
namespace Ostrevan::Game::Popups {
class AlertPopup;
class BoosterAwardPopup;
class BuyShopPopup;
class ExitGamePopup;
class InGameSettingsPopup;
class LevelGoalsPopup;
class LosePopup;
class NoMovesOrTimePopup;
class PrivacyPolicy;
class RateAppPopup;
class RegenLevelPopup;
class SettingsPopup;
class StartGamePopup;
class StoryPopup;
class WinPopup;
}  // namespace Ostrevan::Game::Popups

namespace PopupTable {

template <class T>
using Entry = const Ostrevan::Core::PopupName<T>;

// One line per popup: the template's name, typed by its class.
inline constexpr Entry<::AdsPopup> AdsPopup{"AdsPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::StoryPopup> StoryPopup{"StoryPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::AlertPopup> AlertPopup{"AlertPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::BoosterAwardPopup> BoosterAwardPopup{"BoosterAwardPopup"};
inline constexpr Entry<::BuyBonusPopup> BuyBonusPopup{"BuyBonusPopup"};
inline constexpr Entry<::BuyCoinsPopup> BuyCoinsPopup{"BuyCoinsPopup"};
inline constexpr Entry<::BuyBoostersPopup> BuyBoostersPopup{"BuyBoostersPopup"};
inline constexpr Entry<::BuyLivesPopup> BuyLivesPopup{"BuyLivesPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::BuyShopPopup> BuyShopPopup{"BuyShopPopup"};
inline constexpr Entry<::ClaimRewardPopUp> ClaimReward{"ClaimReward"};
inline constexpr Entry<::CoinBankPopup> CoinBankPopup{"CoinBankPopup"};
inline constexpr Entry<::DailyFreeGiftPopup> DailyFreeGiftPopup{"DailyFreeGiftPopup"};
inline constexpr Entry<::DailyMissionPopUp> DailyMissions{"DailyMissions"};
inline constexpr Entry<::DailyRewardPopUp> DailyReward{"DailyReward"};
inline constexpr Entry<Ostrevan::Game::Popups::ExitGamePopup> ExitGamePopup{"ExitGamePopup"};
inline constexpr Entry<Ostrevan::Game::Popups::InGameSettingsPopup> InGameSettingsPopup{"InGameSettingsPopup"};
inline constexpr Entry<::BuyFreezePopUp> UnlockFreezePopUp{"UnlockFreezePopUp"};
inline constexpr Entry<::BuyHintsPopUp> UnlockHintsPopUp{"UnlockHintsPopUp"};
inline constexpr Entry<Ostrevan::Game::Popups::LevelGoalsPopup> LevelGoalsPopup{"LevelGoalsPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::LosePopup> LosePopup{"LosePopup"};
inline constexpr Entry<::mLottoHandler> LottoPopup{"LottoPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::NoMovesOrTimePopup> NoMovesOrTimePopup{"NoMovesOrTimePopup"};
inline constexpr Entry<Ostrevan::Game::Popups::WinPopup> WinPopup{"WinPopup"};
inline constexpr Entry<::PiggyBankPopup> PiggyBankPopup{"PiggyBankPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::PrivacyPolicy> PrivacyPolicySetting{"PrivacyPolicySetting"};
inline constexpr Entry<Ostrevan::Game::Popups::RateAppPopup> RateAppPopup{"RateAppPopup"};
inline constexpr Entry<Ostrevan::Game::Popups::RegenLevelPopup> RegenLevelPopup{"RegenLevelPopup"};
inline constexpr Entry<::RewardPopup> RewardPopup{"RewardPopup"};
inline constexpr Entry<::RewardPopup> RewardPopup_MREC{"RewardPopup_MREC"};
inline constexpr Entry<::SkipItTutorial> SkipItTutorial{"SkipItTutorial"};
inline constexpr Entry<Ostrevan::Game::Popups::SettingsPopup> SettingsPopup{"SettingsPopup"};
inline constexpr Entry<::SkipItPopup> SkipitPopup{"SkipitPopup"};
inline constexpr Entry<::mGameControl> SlotHandlerPopup{"SlotHandlerPopup"};
inline constexpr Entry<::SpinPopup> SpinBonusPopup{"SpinBonusPopup"};
inline constexpr Entry<::SpinPopup> SpinPopup{"SpinPopup"};
inline constexpr Entry<::IAPStackPopUp> StackPacks{"StackPacks"};
inline constexpr Entry<Ostrevan::Game::Popups::StartGamePopup> StartGamePopup{"StartGamePopup"};
inline constexpr Entry<::VipInfoPopUp> VipInfoPopUp{"VipInfoPopUp"};

// Every entry above, for code that goes through all popups (the registry's check, --popup,
// the screenshots).
inline constexpr Ostrevan::Core::PopupName<Ostrevan::Core::Popup> kAll[] = {
    AdsPopup,
    StoryPopup,
    AlertPopup,
    BoosterAwardPopup,
    BuyBonusPopup,
    BuyCoinsPopup,
    BuyBoostersPopup,
    BuyLivesPopup,
    BuyShopPopup,
    ClaimReward,
    CoinBankPopup,
    DailyFreeGiftPopup,
    DailyMissions,
    DailyReward,
    ExitGamePopup,
    InGameSettingsPopup,
    UnlockFreezePopUp,
    UnlockHintsPopUp,
    LevelGoalsPopup,
    LosePopup,
    LottoPopup,
    NoMovesOrTimePopup,
    WinPopup,
    PiggyBankPopup,
    PrivacyPolicySetting,
    RateAppPopup,
    RegenLevelPopup,
    RewardPopup,
    RewardPopup_MREC,
    SkipItTutorial,
    SettingsPopup,
    SkipitPopup,
    SlotHandlerPopup,
    SpinBonusPopup,
    SpinPopup,
    StackPacks,
    StartGamePopup,
    VipInfoPopUp,
};

// The entry of a name ("WinPopup"), if the table holds it.
constexpr std::optional<Ostrevan::Core::PopupName<Ostrevan::Core::Popup>> Find(std::string_view name) {
    for (const auto& entry : kAll)
        if (entry.name == name) return entry;
    return std::nullopt;
}

}  // namespace PopupTable
