#pragma once
// The contents of the home scene and the level map (MenuScenes.cpp): their canvases, controls and,
// for the map, its page of levels. SceneTemplates.cpp makes each scene's root with its component
// and Loader, then calls these.
//
// Names the scenes' code and tests rely on:
//   HomeScene   Canvas/SafeArea/TopRow/SettingsButton, SoundButton, MusicButton (each switch's
//               second child is its icon with the SpriteSwapper); Canvas/SafeArea/PlayButton (a
//               SceneTransition to "LevelScene"); Canvas/SafeArea/BottomRow/DailyRewardButton,
//               DailyMissionsButton; Canvas/SafeArea/TopBar (the place of the balances)
//   LevelScene  Canvas/ScrollView (the ScrollRect and its viewport) / Content (scrollView) with
//               Scenery (the world's tiles) and Levels (the LevelHelper; Level1..Level100, each
//               with Shine, Face, Number, Stars/Star1..Star3); the avatar "Avatar" is made under
//               Content at start. Canvas/SafeArea/BackButton (a SceneTransition to "HomeScene"),
//               Canvas/SafeArea/AdsBar/StoryButton (the world chooser) and WorldTutorial,
//               Canvas/SafeArea/FeatureBars (the SlotTutorialManager) holding the empty places
//               PiggyBankBar, CoinBankBar, DailyLoginBar, SlotsBar, LottoBar and MissionBar,
//               Canvas/SafeArea/TopBar
#include "platform/engine/Object.h"
#include "platform/engine/Result.h"

namespace Ostrevan::Game::Scenes {
class HomeScene;
class LevelScene;
}  // namespace Ostrevan::Game::Scenes

namespace Game::Content {

// The name of the avatar's template on the map.
inline constexpr const char* kMapAvatarTemplate = "Map/Avatar";

// Registers the map's avatar template.
Engine::Result<void> RegisterMapTemplates();

void BuildHomeContent(Ostrevan::Game::Scenes::HomeScene& home);
// The map's page shows the world of "CurrentStory" (its scenery; the buttons number themselves).
void BuildLevelMapContent(Ostrevan::Game::Scenes::LevelScene& map);

}  // namespace Game::Content
