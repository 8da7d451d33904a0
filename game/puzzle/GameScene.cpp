/*
 * Runs one puzzle level: builds its pieces, turns presses into pops, blasts and falls, and keeps
 * the score. Start loads the configuration and the level; ResetLevelData, which a restart also
 * uses, builds the board. Update sends a press to DestroyBlock or DestroyBooster, which empty
 * cells, add score and start ApplyGravityAsync for the fall, the refill and the end test.
 * tileEntities, blockers and tilePositions share the index x + y * width. board_ mirrors the kinds
 * of the objects in tileEntities, and boardPieces_ remembers which object each kind was read from,
 * so a change of piece must reach all three.
 */
#include "game/puzzle/GameScene.h"

#include <algorithm>

#include "game/core/AnimatedButton.h"
#include "game/core/CanvasScalerHandler.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyMissionManager.h"
#include "game/features/SkipItPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/InGameSettingsPopup.h"
#include "game/puzzle/LevelGoalsPopup.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/ProgressBar.h"
#include "game/puzzle/RegenLevelPopup.h"
#include "game/puzzle/ScoreText.h"
#include "game/puzzle/SortingLayers.h"
#include "game/puzzle/TileEntity.h"
#include "game/puzzle/TileParticles.h"
#include "game/puzzle/WinPopup.h"
#include "game/services/BuyBoostersPopup.h"
#include "game/services/BuyShopPopup.h"
#include "game/services/Purchaser.h"
#include "platform/data/DateTime.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Format.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Random.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace Ostrevan::Game::Scenes {

namespace {

using namespace Ostrevan::Game::Common;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Core::ObjectPool;

// Seconds of real time between a pop and the fall, and between the fall and the end test.
constexpr float kFallDelay = 0.1f;
// Counted from the fall, so the end step of a settling comes 0.1 + 0.5 = 0.6 seconds after its
// pop.
constexpr float kSettleDelay = 0.5f;
// Points shown over a collected item (the score itself does not change).
constexpr int kCollectableShownScore = 100;
// Draws of the match search before it gives up.
constexpr int kMatchSearchDraws = 100;
// Background tiles: their colour and their scale against a piece.
constexpr Engine::Color kBackgroundTileColor{52 / 255.0f, 65 / 255.0f, 75 / 255.0f, 1.0f};
constexpr float kBackgroundTileScale = 0.55f;
// Below every piece: a piece's order is the board's height minus its row, so the lowest row still
// has order 1.
constexpr int kBackgroundTileOrder = -2;
// Above the pieces as long as the board has at most 10 rows, because the top row's order equals
// the board's height.
constexpr int kIceOrder = 11;

// Without a mission manager the report is dropped, so the level also plays in a scene that has
// none.
void Report(eMissionType type, eBlockType blockType = eBlockType::NONE) {
    if (DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get())
        missions->CheckMissionProgress(type, blockType, 0);
}

// The mission kind of a destroyed piece.
eBlockType MissionBlockOf(BlockType type) {
    switch (type) {
        case BlockType::Block1:
            return eBlockType::BLUE;
        case BlockType::Block2:
            return eBlockType::GREEN;
        case BlockType::Block3:
            return eBlockType::ORANGE;
        case BlockType::Block4:
            return eBlockType::PURPLE;
        case BlockType::Block5:
            return eBlockType::RED;
        case BlockType::Block6:
            return eBlockType::YELLOW;
        // Balls, stones, items and gaps have no mission colour and are reported as NONE.
        default:
            return eBlockType::NONE;
    }
}

// Accepts null and objects without an animator, so callers can pass whatever a cell holds.
void SetTrigger(Engine::Object* object, const std::string& trigger) {
    if (!object) return;
    if (auto* animator = object->GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
}

void SetSortingOrder(Engine::Object* piece, int order) {
    if (!piece) return;
    if (auto* sprite = piece->GetComponent<Engine::SpriteRenderer>()) sprite->SetSortingOrder(order);
}

// Plays the break effect of a piece at a world point.
void PlayFragments(Engine::Object* effect, Engine::Vec3 at) {
    // Null is the normal case for a piece that has no break effect, such as a special block, so
    // callers pass the pool's answer on unchecked.
    if (!effect) return;
    effect->transform().SetPosition(at);
    auto* particles = effect->GetComponent<Ostrevan::Game::UI::TileParticles>();
    if (Engine::ParticleSystem* fragments = particles ? particles->fragmentParticles.get() : nullptr) fragments->Play();
}

void SetScale(Engine::Object* object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, scale});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The scene's life

void GameScene::Awake() {
    // The first scene to wake keeps the instance; a second one does not replace it while it is
    // set.
    if (!instance) instance = this;
    // Pieces, ice and the background tiles draw on the board's own layer (a scene built without
    // the game's content defines it here).
    if (!Engine::SortingLayer::Exists(kGameLayer)) DefineSortingLayers();
}

void GameScene::OnEnable() {
    enabledPurchaseToken_ =
        Purchaser::PurchaseSuccessful.Subscribe(this, [this] { thingsToDoWhenPurchaseSuccessful(); });
}

void GameScene::OnDisable() {
    Purchaser::PurchaseSuccessful.Unsubscribe(enabledPurchaseToken_);
    // OnDestroy unsubscribes with this token once more, so it is cleared here rather than left
    // pointing at a subscription that has ended.
    enabledPurchaseToken_ = 0;
}

void GameScene::Start() {
    // 1-2: the camera, this scene's own copy of the configuration, and the chosen level.
    mainCamera = Engine::Camera::main();
    Engine::Result<GameConfiguration> config = GameConfiguration::Load();
    if (!config) {
        // A refusal ends Start before the board is built, the sounds are lent and the later
        // subscriptions are made. OnDestroy still runs its whole clean-up then, with an empty list
        // of lent sounds.
        RefuseLevel(config.error());
        return;
    }
    // Held by value, so SetLevelData can change the default tile score for this scene alone.
    gameConfig = std::move(*config);
    const VarnockManager* manager = VarnockManager::instance.get();
    // Without a manager there is no chosen level, and level 0 is asked for.
    Engine::Result<Level> loaded = Level::Load(manager ? manager->lastSelectedLevel : 0);
    if (!loaded) {
        RefuseLevel(loaded.error());
        return;
    }
    level = std::move(*loaded);

    // 3: the collection goals, for the log.
    for (const auto& goal : level.goals) {
        if (const auto* block = dynamic_cast<const CollectBlockGoal*>(goal.get()))
            Engine::Log::Info("Goals - " + std::string(Engine::EnumName(block->blockType)) + " Amount - " +
                              std::to_string(block->amount));
        else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(goal.get()))
            Engine::Log::Info("Goals - " + std::string(Engine::EnumName(blocker->blockerType)) + " Amount - " +
                              std::to_string(blocker->amount));
    }

    // 4: the header.
    if (CurrentLevel) CurrentLevel->SetText(std::to_string(level.id));
    if (UserName) UserName->SetText(Prefs::GetString(Keys::User_Name));

    // 5: play statistics; the in-level regenerate offer counts its uses per level from here.
    Prefs::SetInt(Keys::Data_Level_Normal_Played, Engine::SaturatingAdd(Prefs::GetInt(Keys::Data_Level_Normal_Played), 1));
    Prefs::SetInt(Keys::Data_Level_Normal_Played_Total,
                  Engine::SaturatingAdd(Prefs::GetInt(Keys::Data_Level_Normal_Played_Total), 1));
    Prefs::SetInt(Keys::IAP_ResetPool_Count, 0);

    // 6-7: the limit and fall-speed perks the player bought.
    const bool stepAndTime = Prefs::GetInt(Keys::IAP_Game_StepTime) == 1;
    // The single perk and the combined one do not add up: a limit of 20 moves becomes 25 with
    // either or both. The raise is made on the loaded level here and not in ResetLevelData, so a
    // restart plays with 25 again and not with 30.
    if (level.limitType == LimitType::Moves && (Prefs::GetInt(Keys::IAP_Game_Step) == 1 || stepAndTime))
        level.limit = Engine::SaturatingAdd(level.limit, 5);
    if (level.limitType == LimitType::Time && (Prefs::GetInt(Keys::IAP_Game_Time) == 1 || stepAndTime))
        level.limit = Engine::SaturatingAdd(level.limit, 30);
    if (Prefs::GetInt(Keys::IAP_Fallspeed) > 0) blockFallSpeed = Prefs::GetFloat(Keys::IAP_Fallspeed_Settings);

    // 8: the board and the stocks.
    ResetLevelData();
    // Must follow ResetLevelData, because the background tiles are laid out from the tilePositions
    // that BuildBoard fills.
    CreateBackgroundTiles();
    SetPurchasableBoostersData();
    LoadHints();
    LoadFreeze();

    // 9: the level's effects, lent to the sound manager while the scene lives.
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) {
        lentSounds_.clear();
        // Only clips whose name the manager does not know yet are lent. OnDestroy removes exactly
        // this list, so a sound that the manager already had stays with it when the level ends.
        for (const Engine::AudioClipPtr& clip : gameSounds)
            if (clip && !sounds->nameToSound.count(clip->name())) lentSounds_.push_back(clip);
        sounds->AddSounds(lentSounds_);
    }

    // 10: refreshes after purchases and booster wins, and the Skip'It offer over the level.
    buyBoostersToken_ = BuyBoostersPopup::OnBuyBoosters.Subscribe(this, [this] { SetPurchasableBoostersData(); });
    // A second subscription to the same event, beside the one from OnEnable: this one lasts until
    // the scene is destroyed, also while the component is disabled, and it refreshes the booster
    // buttons.
    purchaseToken_ = Purchaser::PurchaseSuccessful.Subscribe(this, [this] { SetPurchasableBoostersData(); });
    skipItToken_ = SkipItToggleHandler::OnOpenSkipItPopup.Subscribe(
        this, [this](std::function<void(bool, bool)> callback) { SkipItToggleHandler_OnOpenSkipItPopup(callback); });
}

void GameScene::OnDestroy() {
    BuyBoostersPopup::OnBuyBoosters.Unsubscribe(buyBoostersToken_);
    Purchaser::PurchaseSuccessful.Unsubscribe(purchaseToken_);
    Purchaser::PurchaseSuccessful.Unsubscribe(enabledPurchaseToken_);
    SkipItToggleHandler::OnOpenSkipItPopup.Unsubscribe(skipItToken_);
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->RemoveSounds(lentSounds_);
    lentSounds_.clear();
}

void GameScene::RefuseLevel(const std::string& error) {
    Engine::Log::Error(error);
    OpenPopup(
        PopupTable::AlertPopup,
        [this](Ostrevan::Game::Popups::AlertPopup* alert) {
            if (!alert) return;
            alert->SetTitle("Error");
            alert->SetText("This level could not be loaded.");
            // The way out hangs on the alert's closing: when it closes, the scene changes to the
            // level map, since there is no board to go back to.
            alert->onClose.Subscribe(this, [this] {
                auto* transition = GetComponent<Ostrevan::Core::SceneTransition>();
                // The level scene's object may carry no transition of its own, so one is added
                // when it is needed.
                if (!transition) transition = gameObject()->AddComponent<Ostrevan::Core::SceneTransition>();
                transition->scene = "LevelScene";
                transition->PerformTransition();
            });
        },
        true);
}

// ---------------------------------------------------------------------------------------------
// Level load and board build

void GameScene::ResetLevelData() {
    // 0: what ran for the previous board stops (countdown, freeze, the end of the level).
    StopLevelRoutines();

    // 1: a level starts for the daily missions.
    if (DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get())
        missions->CheckMissionifCumulativeOrPunctual();

    // 2: the hint and freeze buttons at rest.
    StopFreezePulse();
    StopHintPulse();

    // 3: the state of play. A booster waiting to be placed is dropped with the old board.
    hintUsedOncePerLevel = false;
    freezeUsedOncePerLevel = false;
    currentlyAwardingBoosters = false;
    gameStarted = false;
    gameFinished = false;
    // No stock is lost here: the stock goes down only when the booster is placed on a cell.
    if (boosterMode) {
        boosterMode = false;
        currentBoosterButton = nullptr;
        FadeOutInGameBoosterOverlay();
    }
    firstTry = Prefs::GetInt(Keys::FirstTry) == 1;
    // Both counters must be reset before BuildBoard, which counts the items that the level itself
    // places. With item goals of 2 and 3, 5 are needed; if the board starts with 2, refills may
    // bring 3 more.
    generatedCollectables = 0;
    neededCollectables = 0;
    for (const auto& goal : level.goals)
        if (const auto* collect = dynamic_cast<const CollectBlockGoal*>(goal.get()))
            if (collect->blockType == BlockType::Collectable) neededCollectables = Engine::SaturatingAdd(neededCollectables, collect->amount);

    // 4: the tally and the display.
    gameState.Reset();
    // The display is optional, and so is each of its parts; the level builds without them.
    if (Ostrevan::Game::UI::GameUi* ui = gameUi.get()) {
        if (ui->limitText) ui->limitText->SetText("");
        if (ui->scoreText) ui->scoreText->SetText(std::to_string(gameState.score));
        if (ui->progressBar) ui->progressBar->Fill(level.score1, level.score2, level.score3);
        if (ui->goalScoreProgressBar && ui->goalScoreProgressBar->scoreGoalProgressBar)
            ui->goalScoreProgressBar->scoreGoalProgressBar->SetFillAmount(0);
    }

    // 5-9: the board.
    BuildBoard();

    // 10: the goals; the popup starts play when it closes.
    const auto goals = level.goals;
    OpenPopup(
        PopupTable::LevelGoalsPopup,
        [goals](Ostrevan::Game::Popups::LevelGoalsPopup* popup) {
            // The callback works on its own copy of the goal list, so it does not reach back into
            // the level when the popup opens.
            if (popup) popup->SetGoals(goals);
        },
        true);
}

void GameScene::BuildBoard() {
    // 5: every piece and effect back in its pool.
    GamePools* pools = gamePools.get();
    if (pools) {
        // Pools are gathered from the children, inactive ones too, and from the pool fields. A
        // pool held by a field but placed elsewhere in the scene is therefore reset as well, and
        // none is reset twice.
        std::vector<ObjectPool*> all = pools->gameObject()->GetComponentsInChildren<ObjectPool>(true);
        for (ObjectPool* pool : pools->AllPools())
            if (std::find(all.begin(), all.end(), pool) == all.end()) all.push_back(pool);
        for (ObjectPool* pool : all) pool->Reset();
    }
    // The old pieces are already back in their pools, so only the references are dropped. The
    // board value catches up by itself at the next call of board(), which compares the objects
    // cell by cell.
    tileEntities.clear();
    blockers.clear();
    tilePositions.clear();

    // 6: a piece for every tile, row by row from the top.
    const int width = level.width, height = level.height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(x + y * width);
            // A level with fewer tiles than cells gives null for the rest, which leaves those
            // cells without a piece.
            const LevelTile* tile = index < level.tiles.size() ? level.tiles[index].get() : nullptr;
            TileEntity* piece = pools ? pools->GetTileEntity(level, tile) : nullptr;
            if (!piece) {
                // The empty slot is needed: without it every later piece would sit one index too
                // early, and cells would no longer match x + y * width.
                tileEntities.push_back(nullptr);
                continue;
            }
            piece->Spawn();
            // The piece size comes from the sprites themselves, and the last piece with a sprite
            // decides it. That is why the board is centred in a second pass, when the size is
            // final.
            if (auto* sprite = piece->GetComponent<Engine::SpriteRenderer>(); sprite && sprite->sprite()) {
                const Engine::Vec2 size = sprite->sprite()->SizeInUnits();
                blockWidth = size.x;
                blockHeight = size.y;
            }
            // A provisional place: the second pass sets x and y again and keeps only z. The y is
            // negative because row 0 is the top row.
            piece->transform().SetPosition(
                {(blockWidth + horizontalSpacing) * x, -(blockHeight + verticalSpacing) * y, 0});
            tileEntities.push_back(piece->gameObject());
            // Upper rows draw over lower ones: on a board of 9 rows the top row gets order 9 and
            // the bottom row order 1.
            SetSortingOrder(piece->gameObject(), height - y);
            if (const auto* block = dynamic_cast<const Block*>(piece); block && block->type == BlockType::Collectable)
                ++generatedCollectables;
        }
    }

    // 7: the board centred on x 0 and on the height of levelLocation.
    const float boardWidth = (blockWidth + horizontalSpacing) * static_cast<float>(width - 1);
    const float boardHeight = (blockHeight + verticalSpacing) * static_cast<float>(height - 1);
    const float centreY = levelLocation ? levelLocation->transform().position().y : 0.0f;
    for (int index = 0; index < static_cast<int>(tileEntities.size()); ++index) {
        const int x = index % width, y = index / width;
        // Board width and height run between the centres of the outer pieces. With 7 columns 1.2
        // apart the width is 7.2, so x runs from -3.6 in column 0 to 3.6 in column 6.
        const Engine::Vec2 at{(blockWidth + horizontalSpacing) * x - boardWidth / 2,
                              -(blockHeight + verticalSpacing) * y + boardHeight / 2 + centreY};
        if (Engine::Object* piece = tileEntities[index])
            piece->transform().SetPosition({at.x, at.y, piece->transform().position().z});
        // Stored for holes too, because falling and new pieces take their target from this list.
        tilePositions.push_back(at);
    }

    // 8: the ice, kept by cell.
    for (int index = 0; index < static_cast<int>(tileEntities.size()); ++index) {
        const LevelTile* tile = level.tiles[index].get();
        Engine::Object* ice = nullptr;
        if (tile && tile->blockerType == BlockerType::Ice && pools && pools->icePool) {
            ice = pools->icePool->GetObject();
            if (ice) {
                ice->transform().SetPosition({tilePositions[index].x, tilePositions[index].y, 0});
                SetSortingOrder(ice, kIceOrder);
            }
        }
        // One entry for each cell, null where there is no ice, so that blockers can be read with
        // the same index as the pieces.
        blockers.push_back(ice);
    }

    // 9: the camera fits the board's width.
    if (Engine::Camera* camera = mainCamera.get()) {
        const float tablet = CanvasScalerHandler::GetDeviceModelType() == DeviceModelType::Tablet ? 1.3f : 1.0f;
        const float aspect = static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width());
        // The orthographic size is half the height of the view, so half the wanted width is
        // multiplied by height over width. For a board width of 7.2, a zoom of 1 and a phone
        // screen of 1080 by 1920, that is 7.2 * 1.78 * 0.5, about 6.4.
        camera->SetOrthographicSize(boardWidth * gameConfig.GetZoomLevel() * tablet * aspect * 0.5f);
    }
}

void GameScene::CreateBackgroundTiles() {
    // The tiles belong to no pool and survive a restart, so a second call must not lay another set
    // over the first.
    if (backgroundTilesMade_) return;
    backgroundTilesMade_ = true;
    Engine::Object* tiles = Engine::Object::Create("BackgroundTiles");
    for (int index = 0; index < static_cast<int>(tilePositions.size()); ++index) {
        const auto* tile = dynamic_cast<const BlockTile*>(level.tiles[index].get());
        // Only a gap of the level's design goes without a background. Cells that start with a
        // special block get one like any other.
        if (tile && tile->type == BlockType::Empty) continue;
        Engine::Object* background = Engine::Object::Create("Background", tiles);
        auto* sprite = background->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(backgroundSprite);
        sprite->SetColor(kBackgroundTileColor);
        sprite->SetSortingLayerName(kGameLayer);
        sprite->SetSortingOrder(kBackgroundTileOrder);
        background->transform().SetPosition({tilePositions[index].x, tilePositions[index].y, 0});
        SetScale(background, kBackgroundTileScale);
    }
}

void GameScene::SetPurchasableBoostersData() {
    BuyBoosterButton* buttons[] = {buyBooster1Button.get(), buyBooster2Button.get(), buyBooster3Button.get(),
                                   buyBooster4Button.get()};
    for (int type = 0; type < kBoosterTypeCount; ++type) {
        // The button is picked by the value of the booster type, so the array above must keep the
        // enum's order.
        BuyBoosterButton* button = buttons[type];
        if (!button) continue;
        const auto offered = level.availableBoosters.find(static_cast<BoosterType>(type));
        if (offered != level.availableBoosters.end() && offered->second)
            button->UpdateAmount(Prefs::GetInt(Keys::Data_Boosters(type)));
        else
            button->gameObject()->SetActive(false);
    }
    LoadHints();
    LoadFreeze();
}

// Builds again from the level already loaded. Start's other work is not repeated, so the play
// statistics do not count a replay.
void GameScene::RestartGame() { ResetLevelData(); }

void GameScene::OpenPopupByName(const std::string& popupName, std::function<void(Engine::Object*)> onOpened,
                                bool darkenBackground) {
    BaseScene::OpenPopupByName(popupName, std::move(onOpened), darkenBackground);
    isPopUpOpen = true;
}

void GameScene::ClosePopup() {
    BaseScene::ClosePopup();
    // A flag, not a count: with two popups open, closing the upper one lets the countdown and
    // the freeze run again under the lower one (the frame's input still looks at the stack).
    isPopUpOpen = false;
}

// The button works as a switch: with any popup open it closes the current one, whichever that is,
// and opens the settings only over the bare level.
void GameScene::OnSettingsButtonPressed() {
    if (!currentPopups.empty())
        CloseCurrentPopup();
    else
        OpenPopup(PopupTable::InGameSettingsPopup, nullptr, true);
}

void GameScene::OnShopButtonPressed() {
    if (!currentPopups.empty())
        CloseCurrentPopup();
    else
        OpenPopup(PopupTable::BuyShopPopup, nullptr, true);
}

void GameScene::SkipItToggleHandler_OnOpenSkipItPopup(std::function<void(bool, bool)> callback) {
    OpenPopup(
        PopupTable::SkipitPopup,
        [callback](SkipItPopup* popup) {
            // The popup keeps the callback of whoever asked for the offer and so can answer it
            // later; the scene itself does not wait for the answer.
            if (popup) popup->savedcallback = callback;
        },
        true);
}

void GameScene::SetLevelData(LimitType limitType, int limit, int penalty, int score1, int score2, int score3,
                             int tileScore) {
    // Replaces all goals by one score goal at the third threshold. Only the data change here: the
    // pieces and the display stay as they are until ResetLevelData runs.
    level.goals.clear();
    level.limitType = limitType;
    level.limit = limit;
    level.penalty = penalty;
    level.score1 = score1;
    level.score2 = score2;
    level.score3 = score3;
    goalsRandom->score = score3;
    level.goals.push_back(goalsRandom);
    gameConfig.defaultTileScore = tileScore;
}

// ---------------------------------------------------------------------------------------------
// The frame: taps, placement, the idle search

bool GameScene::IsPlaying() const { return gameStarted && !gameFinished && !currentlyAwardingBoosters; }

void GameScene::Update() {
    // 1: no play, no pulses.
    if (!IsPlaying()) {
        // The pulses are stopped from here because play can end in several places, and none of
        // them then has to remember it.
        if (hintTween.IsActive()) StopHintPulse();
        if (freezeTween.IsActive()) StopFreezePulse();
        return;
    }
    // 2: a popup over the level holds the board.
    if (!currentPopups.empty()) return;
    // 3: a stock booster waits for its cell.
    if (boosterMode) {
        // While a booster waits, the idle timers stand still and no group is searched for, so no
        // suggestion appears and the board is not renewed under the player's choice.
        if (Engine::Input::GetMouseButtonDown(0)) PlaceBoosterUnderPointer();
        return;
    }
    // 4: the idle timers and the periodic search for a group, then the press.
    accTime += Engine::Time::deltaTime();
    showHintTime += Engine::Time::deltaTime();
    if (accTime >= timeBetweenMatchSuggestions) {
        accTime = 0;
        // The search runs without the highlight perk too, because it also finds out that nothing
        // can be popped and then renews the board. The perk only decides whether the group is
        // animated.
        HighlightRandomMatch(Prefs::GetInt(Keys::IAP_Highlight) > 0);
    }
    UpdateIdlePulses();
    if (!Engine::Input::GetMouseButtonDown(0)) return;

    hintUsedOncePerLevel = false;
    freezeUsedOncePerLevel = false;
    // Any press counts as activity, also one that hits no piece. Clearing suggestedMatch lets the
    // next search pick a new group.
    accTime = 0;
    showHintTime = 0;
    suggestedMatch = false;
    StopHintPulse();
    // A suggested piece may have been popped since and lie inactive in its pool, so only pieces
    // still shown are reset.
    for (Engine::Object* piece : suggestedMatchBlocks)
        if (piece && piece->activeInHierarchy()) SetTrigger(piece, "Reset");

    // A press during a settling is a press like any other: the board pops at once, and what
    // falls still moving is already in its new cell.
    Engine::Object* piece = PieceUnderPointer();
    if (!piece) return;
    const int cell = CellIndexOf(piece);
    // An iced piece cannot be tapped. Its ice breaks when it goes with a group tapped elsewhere or
    // is caught in a blast.
    if (cell < 0 || board().Iced(cell)) return;
    if (IsSpecial(board().At(cell)))
        DestroyBooster(piece->GetComponent<TileEntity>());
    else if (auto* entity = piece->GetComponent<TileEntity>())
        DestroyBlock(entity);
}

Engine::Object* GameScene::PieceUnderPointer() const {
    Engine::Camera* camera = mainCamera.get();
    if (!camera) return nullptr;
    const Engine::Vec2 screen = Engine::Input::mousePosition();
    const Engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // A ray without direction tests just the one point under the pointer.
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
    if (!hit) return nullptr;
    Engine::Object* object = hit.collider->gameObject();
    // Other colliders may lie under the pointer; only objects tagged as blocks count as pieces.
    return object->CompareTag("Block") ? object : nullptr;
}

void GameScene::PlaceBoosterUnderPointer() {
    BuyBoosterButton* button = currentBoosterButton.get();
    // A press that hits no piece falls through to the end: it cancels the placement and costs
    // nothing.
    if (Engine::Object* piece = PieceUnderPointer(); piece && button) {
        const int cell = CellIndexOf(piece);
        if (cell >= 0) {
            // An iced cell or a special block takes nothing; the booster still waits.
            if (board().Iced(cell) || IsSpecial(board().At(cell))) return;
            // The old piece must be returned before the cell is overwritten, since PutInCell does
            // not give back what it replaces.
            ReturnToPool(piece);
            EmptyCell(cell);
            const BoosterType type = button->boosterType;
            // Marked as placed by the player, which DestroyTileEntity later needs for the mission
            // reports. The cell is filled again at once, so placing starts no fall and calls no
            // PerformMove.
            CreateBooster(type, cell, true);
            const std::string key = Keys::Data_Boosters(static_cast<int>(type));
            // The button starts this mode only with a stock above 0, so a stock of 1 ends at 0 and
            // the button then shows its offer to buy.
            const int stock = Prefs::GetInt(key) - 1;
            Prefs::SetInt(key, stock);
            ++countUsedBoosters;
            ++usedBoosters[static_cast<size_t>(type)];
            button->UpdateAmount(stock);
        }
    }
    boosterMode = false;
    FadeOutInGameBoosterOverlay();
}

// ---------------------------------------------------------------------------------------------
// The board value, group search, destruction and scoring

const Board& GameScene::board() const {
    const int width = std::max(level.width, 0), height = std::max(level.height, 0);
    // A new size starts a fresh value and forgets all remembered objects, so that every cell
    // holding a piece is read again below.
    if (board_.width() != width || board_.height() != height) {
        board_ = Board(width, height);
        boardPieces_.assign(static_cast<size_t>(board_.cells()), nullptr);
    }
    // Only cells whose object changed are read again: the scene's own changes keep both in step,
    // so this finds what was put into tileEntities from elsewhere.
    for (int cell = 0; cell < board_.cells(); ++cell) {
        const size_t at = static_cast<size_t>(cell);
        const Engine::Object* piece = at < tileEntities.size() ? tileEntities[at] : nullptr;
        // Objects are compared by address alone. A piece whose kind changed while it stayed in its
        // cell would not be noticed, so a change of kind has to come with another object or an
        // explicit Set.
        if (piece != boardPieces_[at]) {
            board_.Set(cell, PieceKindOf(piece));
            boardPieces_[at] = piece;
        }
        // Ice has no remembered copy and is read again for every cell on each call, so blockers
        // decides: ice cleared only in the board value would come back here.
        board_.SetIce(cell, at < blockers.size() && blockers[at]);
    }
    return board_;
}

Board& GameScene::LiveBoard() {
    // Brings the value up to date before handing it out for changes. Whoever changes a kind
    // through it must also change tileEntities and boardPieces_, or the next board() call works
    // from objects that no longer match.
    board();
    return board_;
}

int GameScene::CellIndexOf(const Engine::Object* piece) const {
    // Null must be refused first: empty cells hold null too, and the search would return the first
    // hole.
    if (!piece) return -1;
    for (size_t i = 0; i < tileEntities.size(); ++i)
        if (tileEntities[i] == piece) return static_cast<int>(i);
    return -1;
}

void GameScene::GetMatches(Engine::Object* piece, std::vector<Engine::Object*>& matches) {
    const int cell = CellIndexOf(piece);
    if (cell < 0) return;
    for (int member : board().Group(cell)) {
        Engine::Object* other = tileEntities[static_cast<size_t>(member)];
        // Adds to what the caller's list already holds, without doubles, so several groups can be
        // collected in one list.
        if (std::find(matches.begin(), matches.end(), other) == matches.end()) matches.push_back(other);
    }
}

void GameScene::DestroyBlock(TileEntity* tapped) {
    if (!tapped) return;
    Engine::Object* tappedObject = tapped->gameObject();
    const int tappedCell = CellIndexOf(tappedObject);
    const std::vector<int> group = tappedCell >= 0 ? board().Group(tappedCell) : std::vector<int>{};
    // A miss ends here: it is counted and shown on the piece, but nothing falls and PerformMove is
    // not called.
    if (group.empty()) {
        ++missClicks;
        SetTrigger(tappedObject, "NoMatches");
        PlayEffectSound("CubePressError");
        return;
    }
    countDestroyBlocks += static_cast<int>(group.size());
    ++countClicks;

    // Member by member (as Board::PopGroup does on the value): its ice, the obstacles beside it,
    // then the member.
    const Engine::Vec3 tappedAt = tappedObject->transform().position();
    // Remembers the whole group for DestroyConnectedStones, which hands it to the obstacle search
    // of each member. It is cleared after the loop so that no later search sees an old group.
    poppingGroup_ = group;
    int score = 0;
    for (int cell : group) {
        Engine::Object* member = tileEntities[static_cast<size_t>(cell)];
        // The group is a list of cells fixed before the first member goes, so a cell may already
        // be empty when its turn comes.
        if (!member) continue;
        // Tile scores come from the configuration: the sum stops at the int's limits.
        if (board().Iced(cell)) score = Engine::SaturatingAdd(score, DestroyIce(member, cell));
        // An obstacle leaves its cell as soon as it is destroyed, so one that touches two members
        // scores once. With three blocks at 10 points and one stone at 20 beside two of them, the
        // sum is 50.
        score = Engine::SaturatingAdd(score, DestroyConnectedStones(cell));
        score = Engine::SaturatingAdd(score, DestroyTileEntity(member->GetComponent<TileEntity>(), cell, true));
    }
    poppingGroup_.clear();

    // Uses the position saved before the loop, because the tapped piece is back in its pool by
    // now.
    ShowScoreText(score, tappedAt.x, tappedAt.y);
    UpdateScore(score);
    if (!level.canBoostersSpawn) CreateBooster(static_cast<int>(group.size()), tappedCell);
    PerformMove(true);
    StartCoroutine(ApplyGravityAsync());
}

int GameScene::DestroyIce(Engine::Object* piece, int cellIndex) {
    // Returns 0 for a cell off the board or without ice, so the call is harmless there. The piece
    // under the ice is left alone; the callers destroy it separately.
    if (cellIndex < 0 || cellIndex >= static_cast<int>(blockers.size()) || !blockers[cellIndex]) return 0;
    const int score = gameConfig.GetBlockerScore(BlockerType::Ice);
    ReturnToPool(blockers[cellIndex]);
    ++gameState.collectedBlockers[BlockerType::Ice];
    // The list and the board value are cleared together, so the cell counts as free of ice for the
    // steps that follow in the same pop.
    blockers[cellIndex] = nullptr;
    LiveBoard().SetIce(cellIndex, false);
    if (GamePools* pools = gamePools.get(); pools && pools->iceParticlesPool)
        PlayFragments(pools->iceParticlesPool->GetObject(),
                      piece ? piece->transform().position()
                            : Engine::Vec3{tilePositions[cellIndex].x, tilePositions[cellIndex].y, 0});
    PlayEffectSound("IceBreak");
    Report(eMissionType::BREAK_BLOCK, eBlockType::ICE);
    return score;
}

int GameScene::DestroyConnectedStones(int cellIndex) {
    int score = 0;
    for (int cell : board().ObstaclesBeside(cellIndex, poppingGroup_))
        if (Engine::Object* obstacle = tileEntities[static_cast<size_t>(cell)])
            score = Engine::SaturatingAdd(score, DestroyTileEntity(obstacle->GetComponent<TileEntity>(), cell, true));
    return score;
}

// Takes one piece off the board and returns its points without adding them; the caller sums them
// and calls UpdateScore once. Everything that reads the piece, such as its type, score and
// position, comes before it goes back to its pool, where it can be reused at once.
int GameScene::DestroyTileEntity(TileEntity* piece, int cellIndex, bool playSound) {
    if (!piece) return 0;
    const auto* block = dynamic_cast<const Block*>(piece);
    if (block) ++gameState.collectedBlocks[block->type];
    const int score = gameConfig.GetScore(piece);
    if (GamePools* pools = gamePools.get()) PlayFragments(pools->GetParticles(piece), piece->transform().position());

    if (block) {
        // Balls and stones are heard whatever playSound says; the flag silences only the other
        // blocks, as DestroyBooster does for the pieces in its blast.
        if (block->type == BlockType::Ball)
            PlayEffectSound("Ball");
        else if (block->type == BlockType::Stone || block->type == BlockType::Stone2)
            PlayEffectSound("Stone");
        else if (playSound)
            PlayEffectSound("CubePress");
        // A ball is reported even after the level has ended, while the other blocks count for the
        // missions only until then.
        if (block->type == BlockType::Ball)
            Report(eMissionType::EXPLODE);
        else if (!gameFinished)
            Report(eMissionType::BREAK_BLOCK, MissionBlockOf(block->type));
    }
    // Special blocks earned by popping a group are not reported; only those placed from the stock
    // are. After the end of the level the report for the particular type stops, but the general
    // booster report still goes out.
    if (const auto* booster = dynamic_cast<const Booster*>(piece); booster && booster->placedByUser) {
        if (!gameFinished) {
            switch (booster->type) {
                case BoosterType::HorizontalBomb:
                    Report(eMissionType::HORIZONTAL_BOOSTER);
                    break;
                case BoosterType::VerticalBomb:
                    Report(eMissionType::VERTICAL_BOOSTER);
                    break;
                case BoosterType::Dynamite:
                    Report(eMissionType::USE_BOMBS);
                    break;
                case BoosterType::ColorBomb:
                    Report(eMissionType::COLOR_BOMB_BOOSTER);
                    break;
            }
        }
        Report(eMissionType::BOOSTER);
    }

    piece->Explode();
    Engine::Object* object = piece->gameObject();
    // The cell is emptied only if it still holds this very piece, so a piece that is elsewhere
    // cannot wipe out another one.
    if (cellIndex >= 0 && cellIndex < static_cast<int>(tileEntities.size()) && tileEntities[cellIndex] == object)
        EmptyCell(cellIndex);
    ReturnToPool(object);
    return score;
}

void GameScene::ShowScoreText(int score, float x, float y) {
    Ostrevan::Core::ObjectPool* pool = scoreTextPool.get();
    Engine::Object* label = pool ? pool->GetObject() : nullptr;
    if (!label) return;
    Engine::UI::Canvas* onCanvas = canvas.get();
    if (onCanvas) label->SetParent(onCanvas->gameObject(), false);
    auto* rising = label->GetComponent<Ostrevan::Game::UI::ScoreText>();
    // Uses the label's own text reference when it is set and otherwise searches its children.
    Engine::UI::Text* text =
        rising && rising->text ? rising->text.get() : label->GetComponentInChildren<Engine::UI::Text>();
    if (text) text->SetText(Engine::Format("+{0}", score));
    Engine::Camera* camera = mainCamera.get();
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(label);
    if (camera && rect && onCanvas) {
        const Engine::Vec3 viewport = camera->WorldToViewportPoint({x, y, 0});
        const Engine::UI::RectTransform* canvasRect = Engine::UI::RectTransform::Of(onCanvas->gameObject());
        const float w = canvasRect ? canvasRect->rect().width : 0, h = canvasRect ? canvasRect->rect().height : 0;
        // The viewport runs from 0 to 1 from the lower left corner, while the label is placed from
        // the canvas centre. On a canvas 1080 wide, a viewport x of 0.75 gives 810 - 540 = 270.
        rect->SetAnchoredPosition({viewport.x * w - w / 2, viewport.y * h - h / 2});
    }
    if (rising) rising->StartAnimation();
}

void GameScene::UpdateScore(int score) {
    // The tally comes first and does not depend on the display, so the score is right even in a
    // scene without one.
    gameState.score = Engine::SaturatingAdd(gameState.score, score);
    Ostrevan::Game::UI::GameUi* ui = gameUi.get();
    if (!ui) return;
    if (ui->scoreText) ui->scoreText->SetText(std::to_string(gameState.score));
    if (ui->progressBar) ui->progressBar->UpdateProgressBar(gameState.score);
    if (Ostrevan::Game::UI::GoalScoreProgressBar* bar = ui->goalScoreProgressBar.get()) {
        bar->UpdateGoalProgressBar(gameState.score);
        // The tick is only ever switched on here; a score below the goal leaves it as it is.
        if (gameState.score >= bar->goalScore && bar->tickImage) bar->tickImage->gameObject()->SetActive(true);
    }
}

Engine::Object* GameScene::CreateBlock(Engine::Object* piece) {
    // Takes nothing from a pool: it calls Spawn on a piece already taken and hands the same object
    // back, null included.
    if (piece)
        if (auto* entity = piece->GetComponent<TileEntity>()) entity->Spawn();
    return piece;
}

// This test and the ones below ask the object itself and not the board value, so they also work
// for pieces that are in no cell. Null counts as a hole and answers false.
bool GameScene::IsColorBlock(Engine::Object* piece) const { return IsColour(PieceKindOf(piece)); }

bool GameScene::IsBoosterBlock(Engine::Object* piece) const { return IsSpecial(PieceKindOf(piece)); }

bool GameScene::IsEmptyBlock(Engine::Object* piece) const { return PieceKindOf(piece) == PieceKind::Empty; }

bool GameScene::IsStoneBlock(Engine::Object* piece) const { return PieceKindOf(piece) == PieceKind::Stone; }

bool GameScene::IsStone2Block(Engine::Object* piece) const { return PieceKindOf(piece) == PieceKind::Stone2; }

bool GameScene::IsValidTileEntity(int x, int y) const {
    return x >= 0 && y >= 0 && x < level.width && y < level.height;
}

void GameScene::ReturnToPool(Engine::Object* object) {
    if (!object) return;
    auto* pooled = object->GetComponent<Ostrevan::Core::PooledObject>();
    if (ObjectPool* pool = pooled ? pooled->pool.get() : nullptr)
        pool->ReturnObject(object);
    else
        object->SetActive(false);
}

void GameScene::PlayEffectSound(const std::string& soundName) const {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->PlaySound(soundName, false);
}

// ---------------------------------------------------------------------------------------------
// Gravity, refill, collectables, no moves

Engine::Routine GameScene::ApplyGravityAsync() {
    // Settlings overlap when the board is popped again while it settles: each one lets the board
    // fall 0.1 s after its pop, and the end step (items, then the end test) runs once, in the
    // latest settling, so that it sees the board after every pop and every fall.
    const int serial = ++settlingSerial_;
    co_await Engine::Wait::RealSeconds(kFallDelay);
    ApplyGravity();
    co_await Engine::Wait::RealSeconds(kSettleDelay);
    // A later pop has raised the serial, so this settling leaves the end step to that one. With
    // pops at 0 and 0.3 seconds, the falls come at 0.1 and 0.4; the first settling stops here at
    // 0.6 and the second does the end step at 0.9.
    if (serial != settlingSerial_) co_return;
    CheckForCollectables();
    CheckEndGame();
}

// Puts a piece in a cell in all three records and gives it its row's drawing order. On a board 7
// wide and 9 high, cell 17 lies in row 2 and gets order 7. The index is not checked, and the
// object that was there before is simply forgotten.
void GameScene::PutInCell(Engine::Object* piece, int cellIndex) {
    tileEntities[cellIndex] = piece;
    Board& live = LiveBoard();
    if (cellIndex < live.cells()) {
        live.Set(cellIndex, PieceKindOf(piece));
        boardPieces_[static_cast<size_t>(cellIndex)] = piece;
    }
    SetSortingOrder(piece, level.height - cellIndex / level.width);
}

// Clears the three records only. The object still has to be returned to its pool by the caller,
// and ice on the cell stays.
void GameScene::EmptyCell(int cellIndex) {
    tileEntities[cellIndex] = nullptr;
    Board& live = LiveBoard();
    if (cellIndex < live.cells()) {
        live.Set(cellIndex, PieceKind::Hole);
        boardPieces_[static_cast<size_t>(cellIndex)] = nullptr;
    }
}

void GameScene::DropInto(Engine::Object* piece, int cellIndex) {
    const Engine::Vec2 to = tilePositions[cellIndex];
    // The piece can be popped while it is still moving, so the end of the move checks that it
    // exists and is shown before it triggers the landing.
    Engine::Ref<Engine::Object> moving = piece;
    Engine::Tweens::Move(piece->transform(), {to.x, to.y, piece->transform().position().z}, blockFallSpeed)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([moving] {
            if (moving && moving->activeInHierarchy()) SetTrigger(moving.get(), "Falling");
        });
}

void GameScene::ApplyGravity() {
    const int width = level.width, height = level.height;
    // Without a full set of cells there is nothing to let fall, and the indexes below would run
    // past the list.
    if (static_cast<int>(tileEntities.size()) < width * height) return;
    Board& live = LiveBoard();

    // The fall: the board value says which piece goes where; the pieces follow.
    for (const Board::Move& move : live.Fall()) {
        // Fall has already changed the board value, so only the two object lists are brought in
        // line here, without PutInCell or EmptyCell. The moves are followed in the order given, as
        // a cell left by one piece may be the target of a later one.
        Engine::Object* piece = tileEntities[move.from];
        tileEntities[move.from] = nullptr;
        boardPieces_[static_cast<size_t>(move.from)] = nullptr;
        tileEntities[move.to] = piece;
        boardPieces_[static_cast<size_t>(move.to)] = piece;
        SetSortingOrder(piece, height - move.to / width);
        DropInto(piece, move.to);
    }

    // The refill: new pieces stacked above each column drop into its holes above the first stone.
    std::vector<Engine::Object*> fresh;
    // Refill asks for a piece whenever it fills a hole and needs only its kind back. The objects
    // are kept in the order they were asked for, which is how fresh[i] belongs to drops[i] below.
    const std::vector<Board::Drop> drops = live.Refill([this, &fresh] {
        Engine::Object* piece = CreateNewBlock();
        if (piece) fresh.push_back(piece);
        return PieceKindOf(piece);
    });
    for (size_t i = 0; i < drops.size() && i < fresh.size(); ++i) {
        const Board::Drop& drop = drops[i];
        Engine::Object* piece = fresh[i];
        const Engine::Vec2 top = tilePositions[drop.cell % width];
        // The start is measured from the column's top cell: with the top at y 4, rows 1.2 apart
        // and rowsAbove 2, the piece starts at 6.4. Pieces stacked this way enter one above the
        // other and do not overlap.
        piece->transform().SetPosition({top.x, top.y + (blockHeight + verticalSpacing) * drop.rowsAbove, 0});
        DropInto(piece, drop.cell);
        tileEntities[drop.cell] = piece;
        boardPieces_[static_cast<size_t>(drop.cell)] = piece;
    }
    // Every piece above the first stone of a refilled column draws in its row's order.
    for (int x = 0; x < width; ++x) {
        // Columns that received no new piece are skipped; the pieces that fell in them got their
        // order in the fall above.
        if (std::none_of(drops.begin(), drops.end(), [&](const Board::Drop& d) { return d.cell % width == x; }))
            continue;
        // Stops at the first stone, since the refill reaches no further down. The new pieces get
        // their drawing order only here.
        for (int y = 0; y < height && !IsStone(live.At(x, y)); ++y)
            if (Engine::Object* piece = tileEntities[x + y * width]) SetSortingOrder(piece, height - y);
    }
}

Engine::Object* GameScene::CreateNewBlock() {
    // Draws 0 to 99, so a collectableChance of 5 is met by 0 to 4, that is in 5 of 100 draws.
    const int r = Engine::Random::Range(0, 100);
    BlockTile tile;
    tile.type = BlockType::RandomBlock;
    // When few moves are left, the missing items are no longer left to chance: each new piece is
    // an item until the needed number has been made. Both branches count what they make, so
    // refills stop bringing items once the goals can be met.
    if (generatedCollectables < neededCollectables && level.limitType == LimitType::Moves && currentLimit <= 9) {
        tile.type = BlockType::Collectable;
        ++generatedCollectables;
        Engine::Log::Error("Spawn because of the patch");
    } else if (generatedCollectables < neededCollectables && r < level.collectableChance) {
        tile.type = BlockType::Collectable;
        ++generatedCollectables;
    }
    GamePools* pools = gamePools.get();
    // The tile is a throwaway that sends the new piece down the same path as the level's own
    // tiles, so a random block draws from the level's colours here too.
    TileEntity* piece = pools ? pools->GetTileEntity(level, &tile) : nullptr;
    return piece ? CreateBlock(piece->gameObject()) : nullptr;
}

void GameScene::CheckForCollectables() {
    const int width = level.width, height = level.height;
    if (static_cast<int>(tileEntities.size()) < width * height) return;
    std::vector<Engine::Object*> collected;
    // CollectItems takes the items out of the board value, and the loop takes the same cells out
    // of both object lists. The objects are kept aside so that their effects can still play.
    for (int cell : LiveBoard().CollectItems()) {
        collected.push_back(tileEntities[cell]);
        tileEntities[cell] = nullptr;
        boardPieces_[static_cast<size_t>(cell)] = nullptr;
        Report(eMissionType::COLLECT);
    }
    // Nothing collected: nothing to refresh and no further settling (it would repeat forever).
    if (collected.empty()) return;
    for (Engine::Object* item : collected) {
        // Items bypass DestroyTileEntity, so they are counted for the goals here.
        ++gameState.collectedBlocks[BlockType::Collectable];
        const Engine::Vec3 at = item->transform().position();
        ShowScoreText(kCollectableShownScore, at.x, at.y);
        auto* entity = item->GetComponent<TileEntity>();
        if (GamePools* pools = gamePools.get()) PlayFragments(pools->GetParticles(entity), at);
        PlayEffectSound("Collectable");
        if (entity) entity->Explode();
        ReturnToPool(item);
    }
    PerformMove(false);
    // The holes left by the items need a fall and a refill of their own. That settling looks for
    // items again, and the chain ends as soon as none is found.
    StartCoroutine(ApplyGravityAsync());
}

void GameScene::HighlightRandomMatch(bool showEffect) {
    // A suggestion stands until the next press, so repeated searches do not animate one group
    // after another.
    if (suggestedMatch) return;
    suggestedMatchBlocks.clear();
    const Board& now = board();
    const int cells = std::min(now.cells(), static_cast<int>(tileEntities.size()));
    // Holes are drawn again without counting; a board of holes alone has nothing to find.
    const bool anyPiece = cells > 0 && now.AnyPiece();
    for (int draws = 0; anyPiece;) {
        const int cell = Engine::Random::Range(0, cells);
        if (now.At(cell) == PieceKind::Hole) continue;
        // The hundredth piece drawn ends the search, so at most 99 cells are tested for a group.
        if (++draws >= kMatchSearchDraws) break;
        if (!IsColour(now.At(cell))) continue;
        const std::vector<int> group = now.Group(cell);
        // One member free of ice is enough, since the group can be tapped there. A group wholly
        // under ice cannot be tapped and is not suggested.
        if (std::any_of(group.begin(), group.end(), [&now](int member) { return !now.Iced(member); })) {
            for (int member : group) suggestedMatchBlocks.push_back(tileEntities[static_cast<size_t>(member)]);
            break;
        }
    }
    if (suggestedMatchBlocks.empty()) {
        OpenPopup(PopupTable::RegenLevelPopup, nullptr, true);
        // The popup and the renewal start together; the renewal waits 2 seconds, so the player
        // sees the notice before the pieces change.
        StartCoroutine(RegenerateLevel());
        return;
    }
    if (showEffect)
        for (Engine::Object* member : suggestedMatchBlocks) SetTrigger(member, "SuggestedMatch");
    suggestedMatch = true;
}

Engine::Routine GameScene::RegenerateLevel() {
    co_await Engine::Wait::RealSeconds(2.0);
    const int width = level.width, height = level.height;
    // The board is checked after the wait and not before it, because it may have changed in the
    // meantime.
    if (static_cast<int>(tileEntities.size()) < width * height || tilePositions.size() < tileEntities.size()) co_return;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const int cell = x + y * width;
            // Only coloured blocks are replaced. Special blocks, stones, items and ice stay, and
            // each new piece takes its cell directly, so no fall is needed.
            if (!IsColour(board().At(cell))) continue;
            ReturnToPool(tileEntities[cell]);
            EmptyCell(cell);
            Engine::Object* fresh = CreateNewBlock();
            if (!fresh) continue;
            PutInCell(fresh, cell);
            fresh->transform().SetPosition({tilePositions[cell].x, tilePositions[cell].y, 0});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Special blocks and the player's boosters

void GameScene::CreateBooster(int groupSize, int cellIndex) {
    std::vector<std::pair<BoosterType, int>> candidates;
    // Collects every type whose required size the group reaches and then keeps only those with the
    // largest. If line bombs need 5 and dynamite 7, a group of 8 gives dynamite, a group of 6
    // draws one of the line bombs, and a group of 4 gives nothing.
    for (const auto& [type, needed] : gameConfig.boosterNeededMatches)
        if (needed <= groupSize) candidates.emplace_back(type, needed);
    if (candidates.empty()) return;
    int largest = candidates.front().second;
    for (const auto& candidate : candidates) largest = std::max(largest, candidate.second);
    std::erase_if(candidates, [largest](const std::pair<BoosterType, int>& c) { return c.second != largest; });
    const BoosterType type = candidates[Engine::Random::Range(0, static_cast<int>(candidates.size()))].first;
    ObjectPool* pool = GetBoosterPool(type);
    Engine::Object* special = pool ? pool->GetObject() : nullptr;
    if (!special) return;
    // A reused special block may have been placed by the player before: this one was not.
    if (auto* booster = special->GetComponent<Booster>()) booster->placedByUser = false;
    CreateBooster(special, cellIndex);
}

void GameScene::CreateBooster(BoosterType type, int cellIndex, bool placedByUser) {
    ObjectPool* pool = GetBoosterPool(type);
    Engine::Object* special = pool ? pool->GetObject() : nullptr;
    if (!special) return;
    CreateBlock(special);
    if (auto* booster = special->GetComponent<Booster>()) booster->placedByUser = placedByUser;
    CreateBooster(special, cellIndex);
}

void GameScene::CreateBooster(Engine::Object* booster, int cellIndex) {
    // The last step shared by both ways of making a special block. The cell must have been emptied
    // before, as PutInCell overwrites it.
    if (!booster || cellIndex < 0 || cellIndex >= static_cast<int>(tileEntities.size())) return;
    const Engine::Vec2 at = tilePositions[cellIndex];
    booster->transform().SetPosition({at.x, at.y, 0});
    PutInCell(booster, cellIndex);
    GamePools* pools = gamePools.get();
    Engine::Object* effect =
        pools && pools->boosterSpawnParticlesPool ? pools->boosterSpawnParticlesPool->GetObject() : nullptr;
    if (!effect) return;
    // The effect object comes from a pool and is used many times, so the component is added only
    // when it is not there yet.
    if (!effect->GetComponent<Ostrevan::Core::AutoKillPooled>()) effect->AddComponent<Ostrevan::Core::AutoKillPooled>();
    effect->transform().SetPosition(booster->transform().position());
    Engine::ParticleSystem::PlayAll(effect);
}

Ostrevan::Core::ObjectPool* GameScene::GetBoosterPool(BoosterType type) const {
    const int value = static_cast<int>(type);
    GamePools* pools = gamePools.get();
    // A value outside the enum's range gives null, and both callers then create nothing.
    return pools && value >= 0 && value < kBoosterTypeCount ? pools->PoolOf(PieceOf(type)) : nullptr;
}

void GameScene::DestroyBooster(TileEntity* special) {
    if (!special) return;
    std::vector<Engine::Object*> hit, used;
    const Engine::Vec3 at = special->transform().position();
    // The whole blast is worked out before the first piece is destroyed, so that every special
    // block in the chain sees the board as it stood at the tap.
    DestroyBoosterRecursive(special, hit, used);
    int score = 0;
    for (Engine::Object* piece : hit) {
        const int cell = CellIndexOf(piece);
        // A piece that is no longer in a cell is skipped and scores nothing.
        if (cell < 0) continue;
        if (board().Iced(cell)) score = Engine::SaturatingAdd(score, DestroyIce(piece, cell));
        // A blast destroys exactly what its patterns hit: unlike a popped group, it does not
        // search for obstacles beside each piece.
        score = Engine::SaturatingAdd(score, DestroyTileEntity(piece->GetComponent<TileEntity>(), cell, false));
    }
    ShowScoreText(score, at.x, at.y);
    UpdateScore(score);
    PerformMove(true);
    StartCoroutine(ApplyGravityAsync());
}

void GameScene::DestroyBoosterRecursive(TileEntity* special, std::vector<Engine::Object*>& hit,
                                        std::vector<Engine::Object*>& used) {
    auto* booster = dynamic_cast<Booster*>(special);
    if (!booster) return;
    Engine::Object* object = booster->gameObject();
    const int cell = CellIndexOf(object);
    if (cell < 0) {
        // Off the board it hits nothing; it still shows that it went off.
        if (std::find(used.begin(), used.end(), object) == used.end()) used.push_back(object);
        // The index passed on is -1 here, so the effect has to cope with a piece that has no cell.
        booster->ShowFx(gamePools.get(), this, cell);
        return;
    }
    // The chain is the board value's; each special block resolves its own pattern (drawing a
    // colour bomb's colour) and plays its effect as it goes off.
    const auto cellsOf = [this](const std::vector<Engine::Object*>& pieces) {
        std::vector<int> cells;
        // Pieces outside the board have no cell and drop out of the list.
        for (Engine::Object* piece : pieces)
            if (const int at = CellIndexOf(piece); at >= 0) cells.push_back(at);
        return cells;
    };
    const auto resolve = [this, &cellsOf](int at) {
        auto* goingOff = tileEntities[static_cast<size_t>(at)]->GetComponent<Booster>();
        // Resolve runs before ShowFx, so anything drawn while resolving is settled when the effect
        // plays.
        const std::vector<int> pattern = cellsOf(goingOff->Resolve(this, at));
        goingOff->ShowFx(gamePools.get(), this, at);
        return pattern;
    };
    // The lists already filled by the caller are the starting point of the chain, and both are
    // written back as objects below. No piece leaves its cell in between, so cells and objects
    // still match.
    std::vector<int> hitCells = cellsOf(hit), usedCells = cellsOf(used);
    board().Chain(cell, !currentlyAwardingBoosters, resolve, hitCells, usedCells);
    const auto piecesOf = [this](const std::vector<int>& cells) {
        std::vector<Engine::Object*> pieces;
        for (int at : cells) pieces.push_back(tileEntities[static_cast<size_t>(at)]);
        return pieces;
    };
    hit = piecesOf(hitCells);
    used = piecesOf(usedCells);
}

void GameScene::OnBooster1ButtonPressed() { OnBoosterButtonPressed(buyBooster1Button.get()); }
void GameScene::OnBooster2ButtonPressed() { OnBoosterButtonPressed(buyBooster2Button.get()); }
void GameScene::OnBooster3ButtonPressed() { OnBoosterButtonPressed(buyBooster3Button.get()); }
void GameScene::OnBooster4ButtonPressed() { OnBoosterButtonPressed(buyBooster4Button.get()); }

void GameScene::OnBoosterButtonPressed(BuyBoosterButton* button) {
    // The buttons work only while play runs (not during the goals popup, the end of the level or
    // the award of the remaining moves).
    if (!button || !IsPlaying()) return;
    // The stock is only looked at here; it is spent when the booster lands on a cell.
    const int stock = Prefs::GetInt(Keys::Data_Boosters(static_cast<int>(button->boosterType)));
    if (stock > 0) {
        EnableBoosterMode(button);
        return;
    }
    // The popup's callback holds a checked reference and not the bare pointer.
    Engine::Ref<BuyBoosterButton> opener = button;
    OpenPopup(
        PopupTable::BuyBoostersPopup,
        [opener](BuyBoostersPopup* popup) {
            if (popup) popup->SetBooster(opener.get(), true);
        },
        true);
}

void GameScene::EnableBoosterMode(BuyBoosterButton* button) {
    boosterMode = true;
    currentBoosterButton = button;
    FadeInInGameBoosterOverlay();
}

void GameScene::FadeInInGameBoosterOverlay() {
    Engine::UI::CanvasGroup* panel =
        ingameBoosterPanel ? ingameBoosterPanel->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    Engine::UI::CanvasGroup* text =
        ingameBoosterText ? ingameBoosterText->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> panelRef = panel, textRef = text;
    // Each fade-in gets an id of its own, so that the fade-out can stop exactly this one.
    ingameBoosterBgTweenId = ++overlayTweenIds_;
    Engine::Tweens::Value(this, 0.0f, 1.0f, 0.4f,
                          [panelRef, textRef](float alpha) {
                              if (panelRef) panelRef->SetAlpha(alpha);
                              if (textRef) textRef->SetAlpha(alpha);
                          })
        .SetId(ingameBoosterBgTweenId)
        .OnComplete([panelRef] {
            // The panel starts to catch touches only when it is fully shown, 0.4 seconds after the
            // start.
            if (panelRef) panelRef->SetBlocksRaycasts(true);
        });
}

void GameScene::FadeOutInGameBoosterOverlay() {
    // The fade-in must be stopped first. Left running, it would raise the alpha against this fade
    // and, at its end, make the panel block touches after the mode is over.
    Engine::Tweens::Kill(ingameBoosterBgTweenId);
    Engine::UI::CanvasGroup* panel =
        ingameBoosterPanel ? ingameBoosterPanel->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    Engine::UI::CanvasGroup* text =
        ingameBoosterText ? ingameBoosterText->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> panelRef = panel, textRef = text;
    Engine::Tweens::Value(this, 1.0f, 0.0f, 0.2f, [panelRef, textRef](float alpha) {
        if (panelRef) panelRef->SetAlpha(alpha);
        if (textRef) textRef->SetAlpha(alpha);
    }).OnComplete([panelRef] {
        // Touches are let through again only when the panel is gone, 0.2 seconds after the start.
        if (panelRef) panelRef->SetBlocksRaycasts(false);
    });
}

}  // namespace Ostrevan::Game::Scenes
