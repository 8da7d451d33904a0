/*
 * Builds the two menu screens in code: the home screen with its title and buttons, and a scrolling
 * map of level buttons. Each scene builder makes a canvas, lays a safe-area layer over the
 * backdrop or the map for the controls, and writes the objects it made into the scene component it
 * was given. Presses go to handlers on that component, on a level button or on the side bar, or to
 * a SceneTransition on the button itself. The map's avatar is only a registered template here, so
 * its registration has to run before the map is built.
 */
#include "game/content/MenuScenes.h"

#include <string>

#include "game/content/PopupKit.h"
#include "game/content/Widgets.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/MapPage.h"
#include "game/core/DoRotate.h"
#include "game/core/NotchHandler.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/features/SlotTutorialManager.h"
#include "game/puzzle/HomeScene.h"
#include "game/puzzle/LevelAvatar.h"
#include "game/puzzle/LevelButton.h"
#include "game/puzzle/LevelHelper.h"
#include "game/puzzle/LevelScene.h"
#include "game/services/AdsBar.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace Game::Content {
namespace {

using Engine::Vec2;
using Engine::UI::RectTransform;
using Ostrevan::Core::AnimatedButton;
using Ostrevan::Core::SceneTransition;
using Ostrevan::Game::Scenes::HomeScene;
using Ostrevan::Game::Scenes::LevelAvatar;
using Ostrevan::Game::Scenes::LevelButton;
using Ostrevan::Game::Scenes::LevelHelper;
using Ostrevan::Game::Scenes::LevelScene;
namespace Page = Game::Art::MapPage;

// A button fades to a scene through the SceneTransition on its object.
void GoesTo(AnimatedButton* button, const std::string& scene) {
    // The transition sits on the button's own object, so each button carries its own destination
    // and two buttons never share one.
    auto* transition = button->gameObject()->AddComponent<SceneTransition>();
    transition->scene = scene;
    button->onClick().Subscribe(transition, [transition] { transition->PerformTransition(); });
}

// The scene's canvas with its backdrop (when given), and the safe-area layer that holds the
// controls.
Engine::Object* SafeLayer(Engine::Object* canvas) {
    // The layer fills the canvas and NotchHandler is put on that same rectangle, so controls must
    // be made under the returned object, not under the canvas, to follow it.
    RectTransform* area = Widgets::Fill("SafeArea", canvas);
    area->gameObject()->AddComponent<NotchHandler>();
    return area->gameObject();
}

// ---- the home scene ----

constexpr Vec2 kRoundButton{170, 170};

}  // namespace

// Fills the home scene from back to front: backdrop, then the safe layer with its rows. Positions
// are given for an object's middle, measured from the anchor on its parent.
void BuildHomeContent(HomeScene& home) {
    Engine::Object* canvas = Widgets::SceneCanvas("Canvas");
    home.canvas = canvas->GetComponent<Engine::UI::Canvas>();
    // The backdrop is not a raycast target, so it takes no presses.
    Widgets::Picture(Widgets::Fill("Background", canvas), Art::kBackdrops[0])->raycastTarget = false;
    Engine::Object* safe = SafeLayer(canvas);
    // The balances' bars come with the shop's bars; their place is kept along the top.
    Widgets::Place("TopBar", safe, {0.5f, 1}, {0, -60}, {1000, 120});

    // The row begins where the balances' place ends: TopBar covers 0 to 120 below the top edge,
    // and this one, 260 high around 250, covers 120 to 380.
    Engine::Object* top = Widgets::Place("TopRow", safe, {0.5f, 1}, {0, -250}, {1000, 260})->gameObject();
    // The empty off icon means this button gets no SpriteSwapper; sound and music pass both icons
    // because theirs change with the setting.
    AnimatedButton* settings = Kit::SwitchButton("SettingsButton", top, Kit::Colour::Orange, "Settings", Art::kSettings,
                                                 "", {-390, 20}, kRoundButton);
    AnimatedButton* sound = Kit::SwitchButton("SoundButton", top, Kit::Colour::Blue, "Sound", Art::kSoundOn,
                                              Art::kSoundOff, {190, 20}, kRoundButton);
    AnimatedButton* music = Kit::SwitchButton("MusicButton", top, Kit::Colour::Blue, "Music", Art::kMusicOn,
                                              Art::kMusicOff, {390, 20}, kRoundButton);
    // The scene keeps these two so that it can reach their icons; the other buttons need only
    // their handlers.
    home.soundButton = sound;
    home.musicButton = music;
    Kit::Bind(settings, &home, &HomeScene::OnSettingsButtonPressed);
    Kit::Bind(sound, &home, &HomeScene::OnSoundButtonPressed);
    Kit::Bind(music, &home, &HomeScene::OnMusicButtonPressed);

    // The title: the bramble berry and the game's name.
    Engine::Object* title = Widgets::Place("Logo", safe, {0.5f, 0.5f}, {0, 290}, {1000, 620})->gameObject();
    Kit::Icon("Berry", title, Art::kCollectable, {0, 120}, {360, 360});
    Widgets::Label("Title", title, "Brambix", 190, Widgets::kLight, Kit::kCentre, {0, -150}, {1000, 240});
    Kit::Caption("Subtitle", title, "Berry Block Puzzle", 64, Kit::kGold, {0, -280}, {900, 90});

    // Play and the row below it are both anchored to the bottom edge, so their distance stays the
    // same on taller screens: the row reaches up to 450 and Play starts at 545.
    AnimatedButton* play = Widgets::Button("PlayButton", safe, Art::kButtonGreen, "Play", {0.5f, 0}, {0, 660},
                                           {620, 230}, 120);
    GoesTo(play, "LevelScene");

    Engine::Object* bottom = Widgets::Place("BottomRow", safe, {0.5f, 0}, {0, 320}, {1000, 260})->gameObject();
    Kit::Bind(Kit::SwitchButton("DailyRewardButton", bottom, Kit::Colour::Purple, "Daily Bonus", Art::kGift, "",
                                {-170, 20}, kRoundButton),
              &home, &HomeScene::OpenDailyRewardPopUp);
    Kit::Bind(Kit::SwitchButton("DailyMissionsButton", bottom, Kit::Colour::Orange, "Missions", Art::kMissions, "",
                                {170, 20}, kRoundButton),
              &home, &HomeScene::OpenDailyMissionsPopUp);
}

// ---- the level map ----

namespace {

// Also the size of the star holder, which is centred on the button, so the star spots are offsets
// from the button's middle.
constexpr Vec2 kLevelButton{170, 170};
constexpr float kLevelFontSize = 62;
// The three stars in a smile under the button.
constexpr Vec2 kStarSpots[] = {{-52, -74}, {0, -90}, {52, -74}};
// Equal to the step of 52 between the spots, so neighbouring stars meet side to side without
// covering each other.
constexpr float kStarSize = 52;
// The scroll view's height in canvas units (both profiles' canvases are 1920 high): the page
// starts with its bottom edge at the view's.
constexpr float kViewHeight = 1920;

// Makes one avatar under the given parent. The signature is that of a template builder, since it
// is only reached through the registered template.
Engine::Object* BuildAvatar(Engine::Object* parent) {
    RectTransform* rect = Engine::UI::CreateRect("Avatar", parent);
    rect->SetSizeDelta({150, 186});
    // Its point stands on the spot, so the pin rises above the level.
    rect->SetPivot({0.5f, 0});
    // The pin fills the whole object and is made first, so the portrait lies on top of it, 16
    // above the middle.
    Engine::Object* avatar = rect->gameObject();
    Widgets::Picture(Widgets::Fill("Pin", avatar), Art::kAvatarPin)->raycastTarget = false;
    Engine::UI::Image* picture = Kit::Icon("Picture", avatar, Art::kAvatarGirl, {0, 16}, {120, 120});
    // The component gets both portraits and the image that shows one of them; until the image is
    // changed it shows the girl.
    auto* component = avatar->AddComponent<LevelAvatar>();
    component->girlAvatarSprite = Engine::Sprites::Get(Art::kAvatarGirl);
    component->boyAvatarSprite = Engine::Sprites::Get(Art::kAvatarBoy);
    component->avatarImage = picture;
    return avatar;
}

// Builds one level button from a zero-based index: index 0 becomes "Level1" with number 1, index
// 99 becomes "Level100". Its children are stacked in the order they are made: shine, face, number,
// stars.
LevelButton* BuildLevelButton(Engine::Object* levels, int index) {
    // The anchor is the middle of the page's bottom edge, so LevelY counts upwards from the bottom
    // of the page.
    RectTransform* rect = Widgets::Place("Level" + std::to_string(index + 1), levels, {0.5f, 0},
                                         {static_cast<float>(Page::LevelX(index)), static_cast<float>(Page::LevelY(index))},
                                         kLevelButton);
    Engine::Object* o = rect->gameObject();
    // The shine turns slowly round the current level, outside its face.
    Engine::UI::Image* shine = Kit::Icon("Shine", o, Art::kMapShine, {0, 0}, {280, 280});
    auto* turn = shine->gameObject()->AddComponent<DoRotate>();
    turn->zRot = -360;
    turn->time = 8;
    // Starts hidden, and is handed to the LevelButton below as its shineAnimation to switch on. At
    // 280 across it stands out 55 on each side of the 170 face.
    shine->gameObject()->SetActive(false);
    RectTransform* faceRect = Widgets::Fill("Face", o);
    // Every button starts with the locked face and three unlit stars; the sprites for the other
    // looks are handed to the component below.
    Engine::UI::Image* face = Widgets::Picture(faceRect, Art::kLevelButtonLocked);
    Engine::UI::Text* number =
        Kit::Line("Number", o, std::to_string(index + 1), kLevelFontSize, Kit::kDarkInk, {0, 5}, {94, 80});
    // Three digits are wider than one, so the number may shrink from 62 down to 37.2 to stay in
    // its 94 wide box.
    Kit::FitOneLine(*number);
    Engine::Object* stars = Kit::Rect("Stars", o, {0, 0}, kLevelButton)->gameObject();
    Engine::Object* star[3];
    for (int i = 0; i < 3; ++i)
        star[i] = Kit::Icon("Star" + std::to_string(i + 1), stars, Art::kStarOff, kStarSpots[i], {kStarSize, kStarSize})
                      ->gameObject();

    // Added once the children exist, so each field can be filled with a finished object.
    auto* button = o->AddComponent<LevelButton>();
    button->numLevel = index + 1;
    button->currentButtonSprite = Engine::Sprites::Get(Art::kLevelButtonCurrent);
    button->playedButtonSprite = Engine::Sprites::Get(Art::kLevelButtonPlayed);
    button->lockedButtonSprite = Engine::Sprites::Get(Art::kLevelButtonLocked);
    button->yellowStarSprite = Engine::Sprites::Get(Art::kStarOn);
    button->buttonImage = face;
    button->numLevelText = number;
    button->star1 = star[0];
    button->star2 = star[1];
    button->star3 = star[2];
    button->shineAnimation = shine->gameObject();
    Kit::Bind(Widgets::AnimatedButtonOn(o), button, &LevelButton::OnButtonPressed);
    return button;
}

// The page: the world's scenery tiles stacked up, the path in them, and the 100 level buttons on it.
Engine::Object* BuildPage(Engine::Object* view, int world) {
    // Anchored at the view's middle with its pivot on its own bottom edge, then moved down half
    // the view's height (960). That puts the page's bottom on the view's bottom, with the first
    // levels in sight.
    RectTransform* content = Engine::UI::CreateRect("Content", view);
    content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    content->SetPivot({0.5f, 0});
    content->SetSizeDelta({static_cast<float>(Page::kTileWidth), static_cast<float>(Page::kPageHeight)});
    content->SetAnchoredPosition({0, -kViewHeight / 2});
    Engine::Object* page = content->gameObject();

    Engine::Object* scenery = Widgets::Fill("Scenery", page)->gameObject();
    // A tile is placed by its middle, hence the half: tile 0 is centred half a tile up and tile 1
    // one and a half, so they stack without gaps from the page's bottom.
    for (int i = 0; i < Page::kTiles; ++i) {
        RectTransform* tile =
            Widgets::Place("Tile" + std::to_string(i + 1), scenery, {0.5f, 0},
                           {0, static_cast<float>((i + 0.5) * Page::kTileHeight)},
                           {static_cast<float>(Page::kTileWidth), static_cast<float>(Page::kTileHeight)});
        Widgets::Picture(tile, Art::MapTile(world, i))->raycastTarget = false;
    }
    // Made after the scenery, so the buttons lie over the tiles.
    Engine::Object* levels = Widgets::Fill("Levels", page)->gameObject();
    for (int i = 0; i < Ostrevan::Game::Scenes::kLevelsPerWorld; ++i) BuildLevelButton(levels, i);
    // The helper is added last, when all the level buttons are already its object's children.
    levels->AddComponent<LevelHelper>();
    return page;
}

}  // namespace

// Must succeed before BuildLevelMapContent runs, which looks the avatar up by the same name. The
// result is passed on for the caller to check.
Engine::Result<void> RegisterMapTemplates() { return Engine::Templates::Register(kMapAvatarTemplate, BuildAvatar); }

// Builds the map in two layers, the scrolling page below and the fixed controls above, so the
// controls stay put while the page moves.
void BuildLevelMapContent(LevelScene& map) {
    Engine::Object* canvas = Widgets::SceneCanvas("Canvas");
    map.canvas = canvas->GetComponent<Engine::UI::Canvas>();
    RectTransform* viewRect = Widgets::Fill("ScrollView", canvas);
    Engine::Object* view = viewRect->gameObject();
    // A press anywhere on the page starts a drag of it.
    view->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color::Clear());
    // The view is its own viewport and moves only up and down.
    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewRect);
    // A stored story below 1, such as 0, shows world 1, so the tiles are always asked for with a
    // world of at least 1.
    const int story = Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::CurrentStory);
    Engine::Object* page = BuildPage(view, story < 1 ? 1 : story);
    scroll->SetContent(Engine::UI::RectTransform::Of(page));
    map.scrollRect = scroll;
    map.scrollView = page;
    map.avatarTemplate = Engine::Templates::Find(kMapAvatarTemplate);

    Engine::Object* safe = SafeLayer(canvas);
    Widgets::Place("TopBar", safe, {0.5f, 1}, {0, -60}, {1000, 120});
    // The six feature bars, placed along the sides by the features that fill them; the banner that
    // points at a newly opened one is their parent.
    Engine::Object* bars = Widgets::Fill("FeatureBars", safe)->gameObject();
    bars->AddComponent<SlotTutorialManager>();
    const char* const barNames[] = {"PiggyBankBar", "CoinBankBar", "DailyLoginBar", "SlotsBar", "LottoBar", "MissionBar"};
    // The first three go down the left side and the rest down the right, at heights 360, 160 and
    // -40. For example, index 4 is on the right at 160. Bars are 170 high, so 30 stays free
    // between them.
    for (int i = 0; i < 6; ++i) {
        const bool left = i < 3;
        Widgets::Place(barNames[i], bars, {left ? 0.0f : 1.0f, 0.5f},
                       {left ? 90.0f : -90.0f, 360.0f - (i % 3) * 200.0f}, {150, 170});
    }

    AnimatedButton* back =
        Kit::SwitchButton("BackButton", safe, Kit::Colour::Blue, "Home", Art::kHome, "", {0, 0}, {150, 150});
    // SwitchButton anchors to the parent's middle, so the button is moved to the bottom left
    // corner. The anchors are set first because the position is measured from them; it mirrors the
    // AdsBar on the right.
    auto* backRect = RectTransform::Of(back->gameObject());
    backRect->SetAnchors({0, 0}, {0, 0});
    backRect->SetAnchoredPosition({120, 170});
    GoesTo(back, "HomeScene");

    Engine::Object* side = Widgets::Place("AdsBar", safe, {1, 0}, {-120, 170}, {150, 150})->gameObject();
    auto* bar = side->AddComponent<AdsBar>();
    AnimatedButton* worlds =
        Kit::SwitchButton("StoryButton", side, Kit::Colour::Purple, "Worlds", Art::kWorlds, "", {0, 0}, {150, 150});
    Engine::UI::Image* pointer = Kit::Icon("WorldTutorial", side, Art::kPointer, {-20, 170}, {110, 130});
    pointer->transform().SetLocalEulerAngles({0, 0, 180});
    // Moves the pointer up 24 from where it stands in half a second, then back, without end.
    Engine::Tweens::LocalMoveY(pointer->transform(), pointer->transform().localPosition().y + 24, 0.5f)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutSine);
    // The bar's fields are filled before its handler is bound to the button.
    bar->levelScene = &map;
    bar->ObjStory = worlds->gameObject();
    bar->worldSelectionTutorialObj = pointer->gameObject();
    Kit::Bind(worlds, bar, &AdsBar::OnButtonPressed_Story);
}

}  // namespace Game::Content
