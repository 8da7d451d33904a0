// The "GameScene" scene: the board's object with its pools, the camera, the backdrop, and the
// in-level display on two canvases ("BackgroundCanvas" under "Canvas").
//
// Layout (canvas units; the canvas is 1920 tall on both profiles, 1080 wide on the phone and 1440
// on the tablet). The display keeps to a band at the top (the top bar, dropped clear of the notch
// by NotchHandler, and the info strip below it) and one at the bottom (the booster tray, kept
// above the bottom inset by RescaleUIFromBottom); the board lies between them, centred on
// kLevelLocation, and the display never covers a cell.
#include <string>
#include <tuple>

#include "game/content/Boot.h"
#include "game/content/GameSceneContent.h"
#include "game/content/PopupKit.h"
#include "game/content/Widgets.h"
#include "game/content/art/ArtPaths.h"
#include "game/core/CanvasScalerHandler.h"
#include "game/core/Loader.h"
#include "game/core/NotchHandler.h"
#include "game/core/ObjectPool.h"
#include "game/core/RescaleUIFromBottom.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/BackGroundGame.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/FreezeBombHandler.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/ProgressBar.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UITweens.h"

namespace Game::Content {

namespace {

using Engine::Color;
using Engine::Object;
using Engine::Vec2;
using Engine::Vec3;
using Engine::UI::FontStyle;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::TextAnchor;
using Kit::kDarkInk;
using Kit::kLight;
using Kit::kSoftInk;
using Ostrevan::Core::AnimatedButton;
using Ostrevan::Core::ObjectPool;
using Ostrevan::Game::Scenes::GameScene;

constexpr Vec2 kCentre{0.5f, 0.5f};

// ---- layout numbers (canvas units) ----

constexpr float kBarWidth = 1060;
constexpr float kTopBarHeight = 290;
// NotchHandler drops the top bar's pivot to 298 below the top edge on a phone with a bottom inset
// and to 212 elsewhere; the panel's top lies this far above that point (96 below the edge on such
// a phone, 10 elsewhere).
constexpr float kPivotBelowTop = 202;
// The strip under the top bar (level, name, settings, shop), centred this far below the bar's
// centre.
constexpr float kStripHeight = 70;
constexpr float kStripOffset = kTopBarHeight / 2 + 4 + kStripHeight / 2;
constexpr float kTrayHeight = 190;
// The tray's centre above the bottom edge: on a screen with a bottom inset, above the inset.
constexpr float kTrayLift = 10 + kTrayHeight / 2;

float TopBarDrop() {
    const bool notchedPhone =
        Engine::Screen::safeArea().y > 0 && CanvasScalerHandler::GetDeviceModelType() == DeviceModelType::Mobile;
    return notchedPhone ? 298.0f : 212.0f;
}
// The top bar's centre below the top edge, and the strip's.
float TopBarCentre() { return TopBarDrop() - kPivotBelowTop + kTopBarHeight / 2; }
float StripCentre() { return TopBarCentre() + kStripOffset; }
// The three cards of the top bar (limit, goals, score), from the bar's centre.
constexpr float kCardsY = 46;
constexpr float kCardHeight = 170;

// ---- small builders (the rest come from the popup kit) ----

// A button whose picture sits on a child ("Body") so that the scene may scale and pulse the button
// itself (the hint and freeze buttons) while its press squashes only the picture.
AnimatedButton* PulsingButton(const std::string& name, Object* parent, std::string_view sprite, Vec2 position,
                              Vec2 size) {
    RectTransform* root = Kit::Rect(name, parent, position, size);
    RectTransform* body = Widgets::Fill("Body", root->gameObject());
    Widgets::Picture(body, sprite);
    auto* animator = root->gameObject()->AddComponent<Engine::Animator>();
    animator->SetRealTime(true);
    animator->AddState("Normal");
    animator->AddState(
        "Pressed", Engine::AnimationClip{.build = [](Object& o) -> Engine::TweenHandle {
            Object* picture = o.Find("Body");
            if (!picture) return {};
            return Engine::Tweens::CreateSequence(picture)
                .Append(Engine::Tweens::Scale(picture->transform(), Vec3{1.08f, 0.9f, 1}, 0.06f))
                .Append(
                    Engine::Tweens::Scale(picture->transform(), Vec3{1, 1, 1}, 0.09f).SetEase(Engine::Ease::OutBack));
        }});
    animator->SetDefaultState("Normal");
    animator->AddTransition({.to = "Pressed", .trigger = "Pressed"});
    animator->AddTransition({.from = "Pressed", .to = "Normal", .atEnd = true});
    return root->gameObject()->AddComponent<AnimatedButton>();
}

// A state of an animator driven by the int parameter "State".
void StateOn(Engine::Animator* animator, int value, const std::string& state) {
    animator->AddTransition(
        {.to = state, .conditions = {{"State", Engine::AnimatorConditionMode::Equals, static_cast<float>(value)}}});
}

// ---- the board's object ----

ObjectPool* Pool(Object* root, const std::string& name, std::string_view templateName, int initialSize) {
    auto* pool = Object::Create(name, root)->AddComponent<ObjectPool>();
    pool->template_ = GameSceneTemplate(templateName);
    pool->initialSize = initialSize;
    return pool;
}

// How many copies each pool makes when it starts: enough for a full 9 x 9 board and its first
// refills; pools grow on demand.
int PiecePoolSize(Ostrevan::Game::Common::PieceKind kind) {
    using Ostrevan::Game::Common::PieceKind;
    if (Ostrevan::Game::Common::IsColour(kind)) return 24;
    switch (kind) {
        case PieceKind::Empty:
            return 8;
        case PieceKind::Collectable:
            return 4;
        case PieceKind::HorizontalBomb:
        case PieceKind::VerticalBomb:
        case PieceKind::Dynamite:
            return 3;
        case PieceKind::ColorBomb:
            return 2;
        default:  // balls and stones
            return 6;
    }
}
int EffectPoolSize(Ostrevan::Game::Common::PieceKind kind) {
    using Ostrevan::Game::Common::PieceKind;
    if (Ostrevan::Game::Common::IsColour(kind)) return 6;
    return kind == PieceKind::Collectable || kind == PieceKind::Dynamite || kind == PieceKind::ColorBomb ? 2 : 3;
}

// Every pool of the game's table, named after its kind ("Block1Pool", "Block1ParticlesPool"), the
// pieces' pools first, then the effects'.
void BuildPools(Object* root, Ostrevan::Game::Common::GamePools& pools) {
    using namespace Ostrevan::Game::Common;
    for (const PieceKindPools& entry : kPieceKinds)
        pools.*entry.pieces =
            Pool(root, std::string(entry.name) + "Pool", PieceTemplateName(entry.name), PiecePoolSize(entry.kind));
    pools.icePool = Pool(root, std::string(kIceName) + "Pool", PieceTemplateName(kIceName), 12);
    for (const PieceKindPools& entry : kPieceKinds)
        if (entry.effects)
            pools.*entry.effects = Pool(root, std::string(entry.name) + "ParticlesPool", EffectTemplateName(entry.name),
                                        EffectPoolSize(entry.kind));
    pools.iceParticlesPool = Pool(root, std::string(kIceName) + "ParticlesPool", EffectTemplateName(kIceName), 4);
    pools.boosterSpawnParticlesPool =
        Pool(root, std::string(kBoosterSpawnName) + "ParticlesPool", EffectTemplateName(kBoosterSpawnName), 2);
}

void BuildCamera(GameScene& scene) {
    Object* camera = Object::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 0, -10});
    auto* view = camera->AddComponent<Engine::Camera>();
    view->SetBackgroundColor({0.1f, 0.12f, 0.22f, 1});
    // Until the board is built the camera shows a 9-column board's width.
    float zoom = 1.3f;
    if (const auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get())
        zoom = manager->gameConfig.GetZoomLevel();
    view->SetOrthographicSize(CameraSizeFor(9, zoom));
    scene.mainCamera = view;
}

void BuildBackdrop() {
    Object* holder = Object::Create("BackGroundGame");
    Object* picture = Object::Create("MainBG", holder);
    picture->transform().SetLocalPosition({0, 0, 10});
    auto* sprite = picture->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSortingLayerName(kBackdropLayer);
    auto* backdrop = holder->AddComponent<Ostrevan::Game::Scenes::BackGroundGame>();
    for (std::string_view path : Art::kBackdrops) backdrop->BG.push_back(Engine::Sprites::Get(path));
    backdrop->BGWater.push_back(Engine::Sprites::Get(Art::kBackdrops[3]));
    backdrop->MainBG = sprite;
}

// ---- the display ----

struct Display {
    GameScene* scene = nullptr;
    Ostrevan::Game::UI::GameUi* ui = nullptr;
};

void BuildStarBar(Object* topBar, Ostrevan::Game::UI::GameUi& ui) {
    RectTransform* barRect = Kit::Rect("ProgressBar", topBar, {0, -94}, {900, 70});
    auto* bar = barRect->gameObject()->AddComponent<Ostrevan::Game::UI::ProgressBar>();
    Widgets::Picture(Kit::Rect("Track", barRect->gameObject(), {0, 0}, {880, 42}), Art::kProgressBar)->raycastTarget =
        false;
    // The fill's pivot is its left end: the star markers are placed from it.
    RectTransform* fillRect = Kit::Rect("Fill", barRect->gameObject(), {-430, 0}, {860, 26});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetAnchoredPosition({-430, 0});
    bar->progressBarImage = Kit::BarFill(fillRect);
    Engine::Ref<Ostrevan::Game::UI::ProgressStar>* stars[3] = {&bar->star1Image, &bar->star2Image, &bar->star3Image};
    for (int i = 0; i < 3; ++i) {
        Image* image = Kit::Icon("Star" + std::to_string(i + 1), barRect->gameObject(), Art::kStarOff,
                                 {-430 + 860 * (i + 1) / 3.0f - 10, 0}, {70, 70});
        auto* star = image->gameObject()->AddComponent<Ostrevan::Game::UI::ProgressStar>();
        star->image = image;
        star->onSprite = Engine::Sprites::Get(Art::kStarOn);
        star->offSprite = Engine::Sprites::Get(Art::kStarOff);
        *stars[i] = star;
    }
    ui.progressBar = bar;
}

void BuildGoalPanel(Object* topBar, Ostrevan::Game::UI::GameUi& ui) {
    Kit::Card("GoalsCard", topBar, {0, kCardsY}, {470, kCardHeight});
    RectTransform* panel = Kit::Rect("GoalPanel", topBar, {0, kCardsY}, {470, kCardHeight});
    Object* p = panel->gameObject();

    RectTransform* goalsHeader = Kit::Rect("GoalHeadline", p, {0, 56}, {440, 40});
    Kit::Line("Title", goalsHeader->gameObject(), "Goals", 32, kSoftInk, {0, 0}, {440, 40});
    ui.goalHeadline = goalsHeader->gameObject();

    // The score goal: its target and a bar that fills towards it, with a tick once it is reached.
    RectTransform* scoreHeader = Kit::Rect("ScoreGoalHeadline", p, {0, 48}, {440, 64});
    Object* sh = scoreHeader->gameObject();
    Kit::Line("Title", sh, "Reach", 30, kSoftInk, {-112, 14}, {200, 38}, TextAnchor::MiddleRight);
    ui.scoreGoalAmountText = Kit::Line("Amount", sh, "0", 36, kDarkInk, {112, 14}, {200, 40}, TextAnchor::MiddleLeft);
    RectTransform* scoreBar = Kit::Rect("ScoreGoalBar", sh, {0, -16}, {400, 22});
    auto* goalBar = scoreBar->gameObject()->AddComponent<Ostrevan::Game::UI::GoalScoreProgressBar>();
    Widgets::Picture(Kit::Rect("Track", scoreBar->gameObject(), {0, 0}, {400, 22}), Art::kProgressBar)->raycastTarget =
        false;
    goalBar->scoreGoalProgressBar = Kit::BarFill(Kit::Rect("Fill", scoreBar->gameObject(), {0, 0}, {390, 14}));
    Image* goalTick = Kit::Icon("Tick", scoreBar->gameObject(), Art::kTick, {214, 4}, {44, 44});
    goalTick->gameObject()->SetActive(false);
    goalBar->tickImage = goalTick;
    ui.goalScoreProgressBar = goalBar;
    ui.scoreGoalHeadline = sh;

    RectTransform* gridRect = Kit::Rect("Goals", p, {0, -34}, {450, 98});
    auto* grid = gridRect->gameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->SetCellSize({86, 98});
    grid->SetSpacing({14, 0});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    grid->SetConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    auto* goals = p->AddComponent<Ostrevan::Game::UI::GoalUi>();
    goals->group = grid;
    ui.goalUi = goals;
}

// The top bar: the limit, the goals and the score on one panel, the star bar under them, and the
// strip with the level, the player's name and the shop under the panel.
Object* BuildTopBar(Object* canvas, Display& d) {
    RectTransform* top = Widgets::Place("TopBar", canvas, {0.5f, 1}, {0, 0}, {kBarWidth, kTopBarHeight});
    // The pivot is where NotchHandler puts the bar; the panel hangs from there.
    top->SetPivot({0.5f, 1 - kPivotBelowTop / kTopBarHeight});
    top->SetAnchoredPosition({0, -TopBarDrop()});
    top->gameObject()->AddComponent<NotchHandler>();
    Object* t = top->gameObject();
    auto* ui = t->AddComponent<Ostrevan::Game::UI::GameUi>();
    d.ui = ui;
    Widgets::Picture(Widgets::Fill("Panel", t), Art::kPanel)->raycastTarget = false;

    // The limit.
    Kit::Card("LimitCard", t, {-385, kCardsY}, {240, kCardHeight});
    ui->limitTitleText = Kit::Line("LimitTitle", t, "Moves", 32, kSoftInk, {-385, kCardsY + 54}, {230, 40});
    ui->limitText = Kit::Line("Limit", t, "", 86, kDarkInk, {-385, kCardsY - 14}, {230, 100});
    // Frost over the limit while a freeze holds it.
    Image* frost = Kit::Icon("LimitFrost", t, Art::kIce, {-385, kCardsY}, {236, kCardHeight - 4}, false);
    frost->SetColor({1, 1, 1, 0});
    auto* frostAnimator = frost->gameObject()->AddComponent<Engine::Animator>();
    frostAnimator->AddState("Clear", Engine::AnimationClip{.build = [](Object& o) -> Engine::TweenHandle {
                                if (auto* i = o.GetComponent<Image>()) i->SetColor(i->color().WithAlpha(0));
                                return {};
                            }});
    frostAnimator->AddState("Frozen", Engine::AnimationClip{.build = [](Object& o) -> Engine::TweenHandle {
                                auto* i = o.GetComponent<Image>();
                                if (!i) return {};
                                return Engine::UI::UITweens::Fade(*i, 0.9f, 0.3f);
                            }});
    frostAnimator->AddState("Thaw", Engine::AnimationClip{.build = [](Object& o) -> Engine::TweenHandle {
                                auto* i = o.GetComponent<Image>();
                                if (!i) return {};
                                return Engine::UI::UITweens::Fade(*i, 0.0f, 0.5f);
                            }});
    frostAnimator->SetDefaultState("Clear");
    StateOn(frostAnimator, 0, "Clear");
    StateOn(frostAnimator, 1, "Frozen");
    StateOn(frostAnimator, 2, "Thaw");
    d.scene->timerFreezeImage = frostAnimator;

    // The score.
    Kit::Card("ScoreCard", t, {385, kCardsY}, {240, kCardHeight});
    Kit::Line("ScoreTitle", t, "Score", 32, kSoftInk, {385, kCardsY + 54}, {230, 40});
    ui->scoreText = Kit::Line("Score", t, "0", 60, kDarkInk, {385, kCardsY - 10}, {230, 84});

    BuildGoalPanel(t, *ui);
    BuildStarBar(t, *ui);

    // The strip: level and name on a pill, the shop at its right (the settings button on the
    // background canvas takes the left).
    Image* pill =
        Widgets::Picture(Kit::Rect("InfoStrip", t, {0, -kStripOffset}, {720, kStripHeight}), Art::kProgressBar);
    pill->raycastTarget = false;
    Object* strip = pill->gameObject();
    // "Level" ends where the number begins, whatever the number's width.
    Kit::Line("LevelTitle", strip, "Level", 36, {0.86f, 0.82f, 1, 1}, {-226, 2}, {170, 56}, TextAnchor::MiddleRight);
    d.scene->CurrentLevel =
        Kit::Line("LevelNumber", strip, "", 42, Kit::kGold, {-56, 2}, {150, 56}, TextAnchor::MiddleLeft);
    ui->userName = Kit::Line("Greeting", strip, std::string(Ostrevan::Game::UI::GameUi::kUserNameLabel), 24,
                             {0.86f, 0.82f, 1, 1}, {170, 15}, {340, 30}, TextAnchor::MiddleCenter, FontStyle::Normal);
    d.scene->UserName = Kit::Line("PlayerName", strip, "", 30, kLight, {170, -14}, {340, 36});
    AnimatedButton* shop =
        Widgets::Button("ShopButton", t, Art::kShop, "", kCentre, {478, -kStripOffset}, {kStripHeight, kStripHeight});
    Kit::Bind(shop, d.scene, &GameScene::OnShopButtonPressed);
    return t;
}

void BuildBoosterButton(Object* tray, GameScene& scene, int index, float x,
                        Engine::Ref<Ostrevan::Game::UI::BuyBoosterButton>& field, void (GameScene::*pressed)()) {
    using Ostrevan::Game::Common::BoosterType;
    const auto type = static_cast<BoosterType>(index);
    AnimatedButton* button = Widgets::Button("BuyBooster" + std::to_string(index + 1) + "Button", tray,
                                             Art::kButtonPurple, "", kCentre, {x, 2}, {136, 136});
    Object* b = button->gameObject();
    Kit::Icon("Icon", b, Art::kBoosterIcons[index], {0, 4}, {104, 104});
    auto* booster = b->AddComponent<Ostrevan::Game::UI::BuyBoosterButton>();
    booster->boosterType = type;
    Text* amount = Kit::Badge("Amount", b, Art::kButtonRed, "0", {46, -46}, {62, 52}, 32);
    booster->amountGroup = amount->gameObject()->parent();
    booster->amountText = amount;
    Text* more = Kit::Badge("More", b, Art::kButtonGreen, "+", {46, -46}, {62, 52}, 40);
    booster->moreGroup = more->gameObject()->parent();
    booster->moreGroup->SetActive(false);
    field = booster;
    Kit::Bind(button, &scene, pressed);
}

// The freeze button and what shows a freeze: the burst that sets it off (freezeAnimator, whose
// "State" 1 ends by starting the freeze), the countdown dial over the button while it runs, and
// the frost over the screen.
void BuildFreeze(Object* tray, Object* canvas, GameScene& scene) {
    AnimatedButton* freeze = PulsingButton("FreezeButton", tray, Art::kButtonBlue, {392, 2}, {180, 180});
    Object* f = freeze->gameObject();
    Kit::Icon("Icon", f->Find("Body"), Art::kFreeze, {0, 6}, {138, 138});
    scene.freezeLabel = Kit::Badge("Count", f->Find("Body"), Art::kButtonRed, "0", {60, -60}, {82, 68}, 42);
    f->transform().SetLocalScale({0.75f, 0.75f, 1});
    scene.freezeButton = freeze;
    Kit::Bind(freeze, &scene, &GameScene::OnFreezeButtonPressed);

    RectTransform* bombRect = Widgets::Fill("FreezeBomb", f);
    Object* bomb = bombRect->gameObject();
    bomb->AddComponent<Ostrevan::Game::Scenes::FreezeBombHandler>();
    Image* burst = Kit::Icon("Burst", bomb, Art::kFreeze, {0, 6}, {138, 138});
    burst->SetColor({1, 1, 1, 0});
    auto* animator = bomb->AddComponent<Engine::Animator>();
    constexpr float kBurstTime = 0.55f;
    animator->AddState("Idle");
    Engine::Ref<Ostrevan::Game::Scenes::FreezeBombHandler> handler =
        bomb->GetComponent<Ostrevan::Game::Scenes::FreezeBombHandler>();
    animator->AddState(
        "Activate",
        Engine::AnimationClip{
            .build = [](Object& o) -> Engine::TweenHandle {
                Object* b = o.Find("Burst");
                auto* image = b ? b->GetComponent<Image>() : nullptr;
                if (!image) return {};
                b->transform().SetLocalScale({0.8f, 0.8f, 1});
                b->transform().SetLocalEulerAngles({0, 0, 0});
                image->SetColor(image->color().WithAlpha(1));
                return Engine::Tweens::CreateSequence(b)
                    .Append(Engine::Tweens::Scale(b->transform(), 2.2f, kBurstTime).SetEase(Engine::Ease::OutCubic))
                    .Join(Engine::Tweens::LocalRotate(b->transform(), Vec3{0, 0, -120}, kBurstTime))
                    .Join(Engine::UI::UITweens::Fade(*image, 0, kBurstTime).SetEase(Engine::Ease::InQuad));
            },
            .length = kBurstTime,
            .events = {{kBurstTime, [handler] {
                            if (auto* h = handler.get()) h->ActivatePower();
                        }}}});
    animator->AddState("Done");
    animator->SetDefaultState("Idle");
    StateOn(animator, 0, "Idle");
    StateOn(animator, 1, "Activate");
    StateOn(animator, 2, "Done");
    scene.freezeAnimator = animator;

    // The dial counting the freeze down, over the button.
    RectTransform* clockRect = Kit::Rect("FreezeClock", tray, {392, 2}, {138, 138});
    Object* clock = clockRect->gameObject();
    Kit::Icon("Dial", clock, Art::kLevelButtonPlayed, {0, 0}, {138, 138});
    auto* sweep = Kit::Rect("Sweep", clock, {0, 0}, {110, 110})->gameObject()->AddComponent<Image>();
    sweep->SetColor({0.8f, 0.95f, 1, 0.55f});
    sweep->SetType(Image::Type::Filled);
    sweep->SetFillMethod(Image::FillMethod::Radial360);
    sweep->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    sweep->SetFillAmount(0);
    sweep->raycastTarget = false;
    scene.freeTimerIffect = sweep;
    scene.freezeTime = Kit::Line("Seconds", clock, "10", 56, kLight, {0, 0}, {130, 84});
    clock->SetActive(false);
    scene.FreezeClock = clock;

    // Frost over everything while the freeze runs; presses pass through it.
    RectTransform* frostRect = Widgets::Fill("FreezeEffect", canvas);
    Object* frost = frostRect->gameObject();
    auto* tint = frost->AddComponent<Image>();
    tint->SetColor({0.7f, 0.92f, 1, 0.14f});
    tint->raycastTarget = false;
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        Image* flake = Widgets::Picture(
            Widgets::Place("Flake" + std::to_string(i + 1), frost, corners[i],
                           {corners[i].x > 0 ? -70.0f : 70.0f, corners[i].y > 0 ? -70.0f : 70.0f}, {160, 160}),
            Art::kFreeze);
        flake->SetColor({1, 1, 1, 0.45f});
        flake->raycastTarget = false;
    }
    frost->SetActive(false);
    scene.FreezeEffect = frost;
}

// The tray at the bottom: the four player boosters, the hint and the freeze.
void BuildTray(Object* canvas, Display& d) {
    RectTransform* trayRect =
        Widgets::Place("BottomBar", canvas, kCentre, {0, -960 + kTrayLift}, {kBarWidth, kTrayHeight});
    Object* tray = trayRect->gameObject();
    auto* keep = canvas->AddComponent<RescaleUIFromBottom>();
    keep->bottomUIElement = tray;
    keep->positionFromBottomPercentage = kTrayLift / 1920.0f;
    Widgets::Picture(Widgets::Fill("Panel", tray), Art::kPanel)->raycastTarget = false;

    GameScene& scene = *d.scene;
    BuildBoosterButton(tray, scene, 0, -426, scene.buyBooster1Button, &GameScene::OnBooster1ButtonPressed);
    BuildBoosterButton(tray, scene, 1, -276, scene.buyBooster2Button, &GameScene::OnBooster2ButtonPressed);
    BuildBoosterButton(tray, scene, 2, -126, scene.buyBooster3Button, &GameScene::OnBooster3ButtonPressed);
    BuildBoosterButton(tray, scene, 3, 24, scene.buyBooster4Button, &GameScene::OnBooster4ButtonPressed);

    AnimatedButton* hint = PulsingButton("HintButton", tray, Art::kButtonOrange, {226, 2}, {180, 180});
    Object* h = hint->gameObject();
    Kit::Icon("Icon", h->Find("Body"), Art::kHint, {0, 8}, {138, 138});
    scene.hintsLabel = Kit::Badge("Count", h->Find("Body"), Art::kButtonRed, "0", {60, -60}, {82, 68}, 42);
    h->transform().SetLocalScale({0.75f, 0.75f, 1});
    scene.highlightButton = h;
    Kit::Bind(hint, &scene, &GameScene::OnHintButtonPressed);

    BuildFreeze(tray, canvas, scene);
}

// The overlay while a stock booster waits to be placed: the display darkens (the board stays
// clear) and a line says what to do. Both fade in through their canvas groups; the panel
// blocks presses on the display only once it has faded in.
void BuildBoosterOverlay(Object* canvas, GameScene& scene) {
    RectTransform* panelRect = Widgets::Fill("IngameBoosterPanel", canvas);
    Object* panel = panelRect->gameObject();
    auto* catcher = panel->AddComponent<Image>();
    catcher->SetColor({0, 0, 0, 0});
    auto* group = panel->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    // The shades cover the display's two bands, from the screen's edges to the board's side of the
    // bars, and reach past the sides whatever the screen's width.
    const float topBand = StripCentre() + kStripHeight / 2 + 6;
    const float bottomBand = Engine::Screen::safeArea().y + kTrayLift + kTrayHeight / 2 + 6;
    for (auto [name, edge, height] :
         {std::tuple{"TopShade", 1.0f, topBand}, std::tuple{"BottomShade", 0.0f, bottomBand}}) {
        RectTransform* shade = Widgets::Place(name, panel, {0.5f, edge}, {0, 0}, {4000, height});
        shade->SetPivot({0.5f, edge});
        shade->SetAnchoredPosition({0, 0});
        auto* dim = shade->gameObject()->AddComponent<Image>();
        dim->SetColor({0.05f, 0.03f, 0.12f, 0.72f});
        dim->raycastTarget = false;
    }
    // A darker band behind the line that says what to do.
    RectTransform* band = Widgets::Place("TextBand", panel, {0.5f, 1}, {0, -TopBarCentre()}, {4000, 130});
    auto* bandImage = band->gameObject()->AddComponent<Image>();
    bandImage->SetColor({0.05f, 0.03f, 0.12f, 0.6f});
    bandImage->raycastTarget = false;
    scene.ingameBoosterPanel = catcher;

    Text* line = Widgets::Label("IngameBoosterText", canvas, "Tap a block to place your booster", 52, kLight, {0.5f, 1},
                                {0, -TopBarCentre()}, {1000, 120}, FontStyle::Bold, false);
    auto* lineGroup = line->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    lineGroup->SetAlpha(0);
    lineGroup->SetBlocksRaycasts(false);
    scene.ingameBoosterText = line;
}

// The settings button, alone on the canvas below the display, where the in-level settings popup
// can lift it above itself. It is a direct child of its canvas, placed against the screen's top, so
// it lands in the same spot under "Canvas".
void BuildBackgroundCanvas(GameScene& scene) {
    Object* canvas = Widgets::SceneCanvas("BackgroundCanvas", 0);
    AnimatedButton* settings = Widgets::Button("SettingsButton", canvas, Art::kSettings, "", {0.5f, 1},
                                               {-478, -StripCentre()}, {kStripHeight, kStripHeight});
    Kit::Bind(settings, &scene, &GameScene::OnSettingsButtonPressed);
}

}  // namespace

float CameraSizeFor(int columns, float zoom) {
    Engine::SpritePtr piece = Engine::Sprites::Find(Art::kBlocks[0]);
    const float width = piece ? piece->SizeInUnits().x : 1.2f;
    const float span = (width + kCellSpacing) * static_cast<float>(columns - 1);
    const float tablet = CanvasScalerHandler::GetDeviceModelType() == DeviceModelType::Tablet ? 1.3f : 1.0f;
    const float aspect = static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width());
    return span * zoom * tablet * aspect * 0.5f;
}

void BuildGameSceneContent() {
    DefineSortingLayers();
    Object* root = Object::Create("GameScene");
    // The game manager first: the backdrop reads the selected level from it.
    root->AddComponent<Ostrevan::Game::Common::Loader>()->gameManager = Engine::Templates::Find(kGameManagerTemplate);

    // The pools are made before the scene's component, so that they fill before the board is
    // built (components start in the order they were made).
    auto* pools = root->AddComponent<Ostrevan::Game::Common::GamePools>();
    BuildPools(root, *pools);
    ObjectPool* scores = Pool(root, "ScoreTextPool", kScoreTextTemplate, 4);

    Object* location = Object::Create("LevelLocation", root);
    location->transform().SetLocalPosition(kLevelLocation);

    auto* scene = root->AddComponent<GameScene>();
    scene->gamePools = pools;
    scene->goalTemplate = GameSceneTemplate(kGoalElementTemplate);
    scene->scoreTextPool = scores;
    scene->blockFallSpeed = kBlockFallSpeed;
    scene->horizontalSpacing = kCellSpacing;
    scene->verticalSpacing = kCellSpacing;
    scene->levelLocation = location;
    scene->backgroundSprite = Engine::Sprites::Get(Art::kBackgroundTile);
    scene->backgroundColor = {52 / 255.0f, 65 / 255.0f, 75 / 255.0f, 1};
    for (std::string_view sound : kLevelSounds)
        if (Engine::AudioClipPtr clip = Engine::AudioClips::Get(sound)) scene->gameSounds.push_back(clip);

    BuildCamera(*scene);
    BuildBackdrop();

    BuildBackgroundCanvas(*scene);
    Object* canvas = Widgets::SceneCanvas("Canvas", 10);
    scene->canvas = canvas->GetComponent<Engine::UI::Canvas>();
    Display display{scene, nullptr};
    BuildTopBar(canvas, display);
    BuildTray(canvas, display);
    BuildBoosterOverlay(canvas, *scene);
    scene->gameUi = display.ui;
}

}  // namespace Game::Content
