#pragma once
// The templates of the popups around a level and of the common alert: each builder makes the
// popup's object (named as its template) under its parent, with its panel, labels, icons and
// buttons wired to the popup's handlers, and the opening and closing animations every popup has.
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
#include "platform/engine/Object.h"

namespace Game {

Engine::Object* BuildAlertPopup(Engine::Object* parent);
Engine::Object* BuildStartGamePopup(Engine::Object* parent);
Engine::Object* BuildNoMovesOrTimePopup(Engine::Object* parent);
Engine::Object* BuildRegenLevelPopup(Engine::Object* parent);
Engine::Object* BuildBoosterAwardPopup(Engine::Object* parent);
Engine::Object* BuildInGameSettingsPopup(Engine::Object* parent);
Engine::Object* BuildExitGamePopup(Engine::Object* parent);

// One goal of the start popup: the goal's picture and the amount to collect (a GoalUiElement).
Engine::Object* BuildStartGoalElement(Engine::Object* parent);

}  // namespace Game
