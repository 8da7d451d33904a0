#pragma once
// The popups' templates: one builder per popup whose screen is built, each in its own file here
// named after the popup (AlertPopupTemplate.cpp builds "AlertPopup"), made with the popup kit
// (PopupKit.h). The registry (PopupRegistry.cpp) lists them against the popup table; the other
// entries of the table are stand-ins (Kit::Placeholder) until their screens are built.
//
// Names and child positions the popups rely on:
//   AlertPopup          Panel/Title (titleText), Panel/Body (bodyText), Panel/OkButton, Panel/CloseButton
//   StartGamePopup      a SceneTransition to "GameScene" on the popup's object; Panel/PlayButton,
//                       Panel/CloseButton, Panel/Boosters/Booster1..Booster4 (BuyBoosterButton)
//   NoMovesOrTimePopup  Panel/CoinGroup/PlayButton, Panel/RvGroup/RVButton, Panel/NoThanksButton,
//                       Panel/CoinsButton (the balance; opens the shop)
//   InGameSettingsPopup children in order: Panel, SoundButton, MusicButton, ReplayButton,
//                       ResetPoolButton (the fifth, hidden), ExitButton, CloseButton; each switch's
//                       second child is its icon with the SpriteSwapper
//   ExitGamePopup       a SceneTransition to "LevelScene"; Panel/ExitButton, Panel/ResumeButton,
//                       Panel/CloseButton
//   DailyMissions       Panel/Timer/Time (timeDisplay), Panel/CloseButton; Panel/Views/Calendar (MonthHandler):
//                       Title (monthName), Dates/Cell01..Cell42 (DateHandler, Sunday to Saturday), each
//                       with DateObject/Button, Date, Highlight, Claimed, Video; UnlockButton with Price;
//                       Panel/Views/Missions: List/Viewport.. rows "Mission1".."Mission3" under
//                       List/Content (MissionHolderHandler: StageMission, MileStoneMission, Description,
//                       ProgressBar/Fill, ProgressBar/Progress, Done, Sub* for the second goal, Reward,
//                       ClaimButton/Label), CalendarButton
//   ClaimReward         Panel/Reward (rewardImage), Panel/Info, Panel/Buttons/ContinueButton,
//                       Panel/Buttons/DoubleButton (twoXReward)
//   DailyReward         Panel/Days (the tiles "Day1".."Day6", each with ClaimButton, Lock, Claimed,
//                       Collected), Panel/Day7 (also GreyButton), Panel/Timer/Time, Panel/UnlockButton/Price,
//                       Panel/CloseButton; RewardPanel/Panel with Rewards, Description,
//                       Unclaimed/DoubleButton, Unclaimed/ClaimButton, Claimed/CollectButton, CloseButton;
//                       WeekPanel/Panel with Rewards, Unclaimed/ContinueButton, Claimed/CollectButton;
//                       developer builds: Debug/DayButton, HourButton, ResetButton
//   SettingsPopup       Panel/Rows (a column) with Avatars (the ToggleGroup; Girl, Boy), Sound/Switch,
//                       Music/Switch, Notifications/Switch (sliders of 0 and 1), FallSpeed (DownButton,
//                       Value, UpButton), PromoCode (the InputField), SaveButton, More/HelpButton,
//                       More/InfoButton, More/ResetProgressButton, Links/PrivacyButton, Links/TermsButton;
//                       Panel/CloseButton
//   StoryPopup          Panel/Worlds/Content/World1..World10 (the cards: Glimpse, Star, Badge with Shadow,
//                       Face and Label, Name, Levels); the badges of worlds 2 to 10 are `Levels`;
//                       Panel/CloseButton
//   WinPopup            a SceneTransition to "LevelScene" on the popup's object; Panel/Ribbon/LevelText,
//                       Panel/ScoreText, Panel/Goals, Panel/Star1..Star3 (each with Particles and
//                       WhiteParticles), Panel/Reward/Wheel (the PickerWheelGame: PickerWheel/Circle
//                       holds Disc, Lines, Pieces; PickerWheel/Hub, PickerWheel/Pointer), shown when
//                       the wheel stops Panel/PanelButtons/ReplayButton and Panel/PanelButtons/MapButton
//                       (continue: the transition's ShowRV; its RvIcon), Panel/Coins, Panel/SkipIts
//   LosePopup           a SceneTransition on the popup's object; Panel/Ribbon/LevelText, Panel/ScoreText,
//                       Panel/Goals, Panel/RetryBoosterPanel (Timer/TimerText, RetryButton),
//                       Panel/LevelSkip (CurrentLevel, NextLevel, LevelSkipTickets, SkipLevelButton),
//                       Panel/ReplayButton, Panel/MapButton
//   RewardPopup_MREC,   Panel/Coins, Panel/SkipIts, Panel/BodyText, Panel/ShowSkipIt/SkipItSlider,
//   RewardPopup         Panel/SimpleButtons/AcceptButton, .../DoubleButton, .../NoThanksButton,
//                       Panel/SpecialButtons/AcceptButtonSpecial, .../NoThanksButtonSpecial (the ad
//                       variant only, as Panel/MrecSlot/LoadingText and Panel/RemoveAdsButton),
//                       Panel/CloseButton (hidden until the owner shows it)
#include "platform/engine/Object.h"

namespace Game {

Engine::Object* BuildAlertPopup(Engine::Object* parent);
Engine::Object* BuildBoosterAwardPopup(Engine::Object* parent);
Engine::Object* BuildClaimReward(Engine::Object* parent);
Engine::Object* BuildDailyMissions(Engine::Object* parent);
Engine::Object* BuildDailyRewardPopUp(Engine::Object* parent);
Engine::Object* BuildExitGamePopup(Engine::Object* parent);
Engine::Object* BuildInGameSettingsPopup(Engine::Object* parent);
Engine::Object* BuildLevelGoalsPopup(Engine::Object* parent);
Engine::Object* BuildNoMovesOrTimePopup(Engine::Object* parent);
Engine::Object* BuildRegenLevelPopup(Engine::Object* parent);
Engine::Object* BuildSettingsPopup(Engine::Object* parent);
Engine::Object* BuildStartGamePopup(Engine::Object* parent);
Engine::Object* BuildStoryPopup(Engine::Object* parent);
Engine::Object* BuildWinPopup(Engine::Object* parent);
Engine::Object* BuildLosePopup(Engine::Object* parent);
// The reward popup's two variants (RewardPopupTemplate.cpp): with the MREC slot and without.
Engine::Object* BuildRewardPopupMrec(Engine::Object* parent);
Engine::Object* BuildRewardPopup(Engine::Object* parent);

// One goal of the start popup: the goal's picture and the amount to collect (a GoalUiElement).
Engine::Object* BuildStartGoalElement(Engine::Object* parent);

}  // namespace Game
