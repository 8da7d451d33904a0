#pragma once
// The level scene's component. It loads the chosen level, lays the board out as sprites in world
// space, sizes the camera to it, shows the level goals and then runs play: taps and pops, the
// fall and refill, special blocks and the player's boosters, the limit and the end of the level,
// hint and freeze. The scene's template sets the first group of fields (pools, display, spacing);
// the rest is run-time state.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseScene.h"
#include "game/core/GameConfiguration.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardTypes.h"
#include "game/puzzle/GameState.h"
#include "game/puzzle/Goal.h"
#include "game/puzzle/Level.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprite.h"

namespace Engine {
class Camera;
class Animator;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Ostrevan::Core {
class ObjectPool;
class AnimatedButton;
}  // namespace Ostrevan::Core

namespace Ostrevan::Game::Common {
class GamePools;
class TileEntity;
}  // namespace Ostrevan::Game::Common

namespace Ostrevan::Game::UI {
class GameUi;
class BuyBoosterButton;
}  // namespace Ostrevan::Game::UI

namespace Ostrevan::Game::Scenes {

class GameScene : public Ostrevan::Core::BaseScene {
public:
    using TileEntity = Ostrevan::Game::Common::TileEntity;
    using BoosterType = Ostrevan::Game::Common::BoosterType;
    using BuyBoosterButton = Ostrevan::Game::UI::BuyBoosterButton;

    // The live level scene.
    static inline Engine::Ref<GameScene> instance;

    static constexpr float timeBetweenMatchSuggestions = 2.0f;
    static constexpr float endGamePopupDelay = 0.45f;
    // Idle seconds (with more than pulseLimit moves or seconds left) before the hint button pulses;
    // at pulseLimit or less the freeze button pulses instead.
    static constexpr float hintPulseDelay = 5.0f;
    static constexpr int pulseLimit = 10;

    // ---- set by the scene's template ----
    Engine::Ref<Engine::Component> ADShowGame;
    Engine::Ref<Ostrevan::Game::Common::GamePools> gamePools;
    Engine::Ref<Ostrevan::Game::UI::GameUi> gameUi;
    Engine::Template goalTemplate;
    Engine::Ref<Ostrevan::Core::ObjectPool> scoreTextPool;
    float blockFallSpeed = 0.3f;
    float horizontalSpacing = 0;
    float verticalSpacing = 0;
    Engine::Ref<Engine::Object> levelLocation;  // its world y is the board's vertical centre
    Engine::SpritePtr backgroundSprite;
    Engine::Color backgroundColor;
    std::vector<std::shared_ptr<Engine::AudioClip>> gameSounds;

    // ---- run-time state ----
    Ostrevan::Game::Common::Level level;
    // The live piece of every cell by cell index (null: a hole), the ice of every cell (null: none)
    // and the world position of every cell. Pieces are pooled children of the scene and never
    // destroyed while it lives, so these plain links cannot outlive their targets.
    std::vector<Engine::Object*> tileEntities;
    std::vector<Engine::Object*> blockers;
    std::vector<Engine::Vec2> tilePositions;
    Engine::Ref<BuyBoosterButton> buyBooster1Button, buyBooster2Button, buyBooster3Button, buyBooster4Button;
    Engine::Ref<Engine::UI::Image> ingameBoosterPanel;
    Engine::Ref<Engine::UI::Text> ingameBoosterText;
    Engine::Ref<Engine::UI::Text> CurrentLevel, UserName;
    Ostrevan::Game::Common::GameState gameState;
    Ostrevan::Game::Common::GameConfiguration gameConfig;
    bool gameStarted = false, gameFinished = false;
    float accTime = 0, showHintTime = 0;
    float blockWidth = 0, blockHeight = 0;
    bool suggestedMatch = false;
    std::vector<Engine::Object*> suggestedMatchBlocks;
    int currentLimit = 0;
    int currentLimitBackUp = 0;
    int extraLimit = 0;
    int countBuyBoosters = 0;
    std::array<int, 4> buyBoosters{};
    int countUsedBoosters = 0;
    std::array<int, 4> usedBoosters{};
    std::array<int, 8> DestroyBlocks{};
    int countDestroyBlocks = 0, missClicks = 0, countClicks = 0;
    bool currentlyAwardingBoosters = false;
    Engine::RoutineHandle countdownRoutine;
    bool boosterMode = false;
    Engine::Ref<BuyBoosterButton> currentBoosterButton;
    bool applyingPenalty = false;
    int ingameBoosterBgTweenId = 0;
    int generatedCollectables = 0, neededCollectables = 0;
    Engine::Ref<Engine::Camera> mainCamera;
    std::shared_ptr<Ostrevan::Game::Common::ReachScoreGoal> goalsRandom =
        std::make_shared<Ostrevan::Game::Common::ReachScoreGoal>();
    bool achivedGoal = false;
    bool firstTry = false;
    int noOfHintsAvailabele = 0;
    Engine::Ref<Engine::UI::Text> hintsLabel;
    float freezeTimerForSec = 10;
    bool timerIsFreezed = false;
    int noOfFreezeAvailabele = 0;
    Engine::Ref<Ostrevan::Core::AnimatedButton> freezeButton;
    Engine::Ref<Engine::UI::Text> freezeLabel;
    Engine::Ref<Engine::Object> FreezeEffect, FreezeClock;
    Engine::Ref<Engine::UI::Text> freezeTime;
    Engine::Ref<Engine::UI::Image> freeTimerIffect;
    Engine::Ref<Engine::Animator> freezeAnimator, timerFreezeImage;
    bool oncePerLevel = false, isHintIsShow = false;
    Engine::Ref<Engine::Object> highlightButton;  // the hint button
    bool isPopUpOpen = false;
    Engine::TweenHandle freezeTween, hintTween;
    bool hintUsedOncePerLevel = false, freezeUsedOncePerLevel = false;
    bool isNewLevelPlayedForRewards = false;

    // ---- level load and board build ----
    void ResetLevelData();
    void CreateBackgroundTiles();
    void SetPurchasableBoostersData();
    void RestartGame();
    void OpenPopupByName(const std::string& popupName, std::function<void(Engine::Object*)> onOpened,
                         bool darkenBackground) override;
    void ClosePopup() override;
    void OnSettingsButtonPressed();
    void OnShopButtonPressed();
    void SkipItToggleHandler_OnOpenSkipItPopup(std::function<void(bool, bool)> callback);
    void SetLevelData(Ostrevan::Game::Common::LimitType limitType, int limit, int penalty, int score1, int score2,
                      int score3, int tileScore);

    // ---- tap, group search, destruction, scoring ----
    void GetMatches(Engine::Object* piece, std::vector<Engine::Object*>& matches);
    void DestroyBlock(TileEntity* tapped);
    int DestroyIce(Engine::Object* piece, int cellIndex);
    int DestroyConnectedStones(int cellIndex);
    int DestroyTileEntity(TileEntity* piece, int cellIndex, bool playSound);
    void ShowScoreText(int score, float x, float y);
    void UpdateScore(int score);
    Engine::Object* CreateBlock(Engine::Object* piece);
    bool IsColorBlock(Engine::Object* piece) const;
    bool IsBoosterBlock(Engine::Object* piece) const;
    bool IsEmptyBlock(Engine::Object* piece) const;
    bool IsStoneBlock(Engine::Object* piece) const;
    bool IsStone2Block(Engine::Object* piece) const;
    bool IsValidTileEntity(int x, int y) const;

    // ---- gravity, refill, collectables, no moves ----
    Engine::Routine ApplyGravityAsync();
    void ApplyGravity();
    Engine::Object* CreateNewBlock();
    void CheckForCollectables();
    void HighlightRandomMatch(bool showEffect);
    Engine::Routine RegenerateLevel();

    // ---- special blocks and the player's boosters ----
    void CreateBooster(int groupSize, int cellIndex);
    void CreateBooster(BoosterType type, int cellIndex, bool placedByUser);
    void CreateBooster(Engine::Object* booster, int cellIndex);
    Ostrevan::Core::ObjectPool* GetBoosterPool(BoosterType type) const;
    void DestroyBooster(TileEntity* special);
    void DestroyBoosterRecursive(TileEntity* special, std::vector<Engine::Object*>& hit,
                                 std::vector<Engine::Object*>& used);
    void OnBooster1ButtonPressed();
    void OnBooster2ButtonPressed();
    void OnBooster3ButtonPressed();
    void OnBooster4ButtonPressed();
    void OnBoosterButtonPressed(BuyBoosterButton* button);
    void EnableBoosterMode(BuyBoosterButton* button);
    void FadeInInGameBoosterOverlay();
    void FadeOutInGameBoosterOverlay();

    // ---- limits and the end of the level ----
    void StartGame();
    void UpdateLimitText();
    void PerformMove(bool updateLimits);
    Engine::Routine StartCountdown();
    void CheckEndGame();
    void EndGame();
    Engine::Routine AwardBoosters();
    Engine::Routine DestoyRemainingBoosters();
    Engine::Routine OpenWinPopupAsync();
    Engine::Routine OpenNoMovesOrTimePopupAsync();
    void OpenWinPopup();
    void OpenNoMovesOrTimePopup();
    void OpenLosePopup();
    void Continue();
    void ApplyPenalty();
    Engine::Routine AnimateLimitDown(int penalty);
    void ClearDataAfterSendEvent();
    void AppReviewOpen();

    // ---- hint and freeze ----
    void LoadHints();
    void LoadFreeze();
    void thingsToDoWhenPurchaseSuccessful();
    void OnHintButtonPressed();
    void OnFreezeButtonPressed();
    void ActivateFreezeEffect();
    Engine::Routine timerWillStopForSomeSec();

    // Cell index of a piece object in tileEntities, or -1.
    int CellIndexOf(const Engine::Object* piece) const;

    // The board as its rules see it: the kind of piece in every cell and the ice over it, always
    // in step with tileEntities and blockers (what is put into those lists from elsewhere is read
    // back here). The bot and the tests read the board through it.
    const Ostrevan::Game::Common::Board& board() const;

    // Steps 5 to 9 of the board build: every piece back to its pool, a piece and its ice for every
    // tile, the board centred on levelLocation and the camera sized to it.
    void BuildBoard();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The level file (or the configuration) could not be read: the player is told and sent back
    // to the level map when the alert closes.
    void RefuseLevel(const std::string& error);
    // The piece object with the tag "Block" under the pointer, or null.
    Engine::Object* PieceUnderPointer() const;
    // The placement rule of a stock booster, for a press in placement mode.
    void PlaceBoosterUnderPointer();
    // Puts a piece into a cell's slot and gives it that cell's sorting order; EmptyCell leaves a
    // hole. Both keep the board value in step.
    void PutInCell(Engine::Object* piece, int cellIndex);
    void EmptyCell(int cellIndex);
    // The board value, brought in step, for the scene's own changes.
    Ostrevan::Game::Common::Board& LiveBoard();
    // Animates a piece into a cell over blockFallSpeed, ending with its "Falling" trigger.
    void DropInto(Engine::Object* piece, int cellIndex);
    // Sends a piece or an effect back to the pool recorded on it.
    static void ReturnToPool(Engine::Object* object);
    void PlayEffectSound(const std::string& soundName) const;
    // Play is running: started, not finished, not awarding the remaining moves.
    bool IsPlaying() const;

    // ---- the flow's own helpers (GameSceneFlow.cpp) ----
    // Starts the countdown of a time level, stopping the one that runs: exactly one countdown
    // ever runs, and countdownRoutine holds it.
    void RunCountdown();
    // Stops what runs for the level on the board: the countdown, the freeze and the end of the
    // level (award, firing, the popups' delays). A new build starts from a still board.
    void StopLevelRoutines();
    // The idle pulses of the hint and freeze buttons (a step of the frame while playing).
    void UpdateIdlePulses();
    void StartHintPulse();
    void StartFreezePulse();
    void StopHintPulse();
    void StopFreezePulse();
    // The end of a freeze: the limit runs again and the button, frost and dial go back.
    void EndFreeze();
    // The first special block on the board in cell-index order, or -1.
    int FirstBoosterCell() const;
    // Sets off every special block on the board, the first in cell order each time, one every
    // kFiringStepDelay; stops at one whose own blast leaves it in place.
    Engine::Routine FireRemainingBoosters();
    // A cell the award may turn into a special block (a hole or a colour block), drawn uniformly;
    // -1 when the board has none.
    int DrawAwardCell() const;

    // Listeners: the store's purchase event while enabled, and the three events the level start
    // listens to until the scene goes.
    Engine::ListenerToken enabledPurchaseToken_ = 0;
    Engine::ListenerToken purchaseToken_ = 0, buyBoostersToken_ = 0, skipItToken_ = 0;
    // The clips lent to the sound manager (only names it did not hold already, so that taking
    // them back never removes the game's own effects).
    std::vector<Engine::AudioClipPtr> lentSounds_;
    // The group being popped: the obstacle pass of one member leaves the other members (adjacent
    // stones or balls of one group) to their own turn, so each is destroyed and scored once.
    std::vector<int> poppingGroup_;
    bool backgroundTilesMade_ = false;
    // The board value and, by cell, the piece object its kind was read from: a cell whose object
    // changed behind the scene's back is read again.
    mutable Ostrevan::Game::Common::Board board_;
    mutable std::vector<const Engine::Object*> boardPieces_;
    // Numbers the settlings, so that of overlapping ones only the latest runs the end step.
    int settlingSerial_ = 0;
    int overlayTweenIds_ = 0;
    // The freeze that runs, and the end of the level that runs (the award or the firing of the
    // remaining special blocks and the delays before the end popups).
    Engine::RoutineHandle freezeRoutine_, endOfLevelRoutine_;
};

}  // namespace Ostrevan::Game::Scenes
