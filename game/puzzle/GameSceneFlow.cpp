// The level scene's flow: play starts when the goals popup closes, the limit (moves or seconds)
// counts down, every settling asks whether the level is won or the limit has run out, and the
// end of the level runs from there: progress and stars, the award of the remaining moves or the
// firing of the remaining special blocks, the win popup; or the continue offer, and the lose
// popup when the player gives up. Also the two power-ups of the tray, hint and freeze, with the
// pulses that draw the player's eye to them.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/AnimatedButton.h"
#include "game/core/LivesSystem.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyMissionManager.h"
#include "game/puzzle/AppReview.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/BoosterAwardPopup.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/TileEntity.h"
#include "game/puzzle/WinPopup.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AttributionEvents.h"
#include "game/services/BuyFreezePopUp.h"
#include "game/services/BuyHintsPopUp.h"
#include "game/services/InitAds.h"
#include "platform/data/DateTime.h"
#include "platform/data/Format.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Scenes {

namespace {

using namespace Ostrevan::Game::Common;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Game::Popups::LosePopup;
using Ostrevan::Game::Popups::WinPopup;

// The levels after which the rating prompt is offered.
constexpr int kAppReviewLevels[] = {5, 15, 35, 60, 80};

// Real-time waits of the end of a level.
constexpr float kAwardNoticeDelay = 1.0f;   // before the award notice opens
constexpr float kAwardStepDelay = 0.25f;    // between two awarded special blocks
constexpr float kFiringStepDelay = 0.5f;    // between two special blocks going off
constexpr float kPenaltyStepDelay = 0.1f;   // between two steps of a penalty
constexpr float kCountdownStep = 1.0f;      // one second of the time limit

// The hint and freeze buttons: their scale at rest and how far and how fast a pulse swells them.
constexpr float kButtonRestScale = 0.75f;
constexpr float kPulseScale = 1.15f;
constexpr float kPulseTime = 0.5f;

constexpr const char* kStateParameter = "State";

std::string Stage(int levelId) { return Engine::Format("level_{0}", levelId); }

void Report(eMissionType type) {
    if (DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get())
        missions->CheckMissionProgress(type, eBlockType::NONE, 0);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* t = label.get()) t->SetText(text);
}

void SetActive(const Engine::Ref<Engine::Object>& object, bool active) {
    if (Engine::Object* o = object.get()) o->SetActive(active);
}

void SetState(const Engine::Ref<Engine::Animator>& animator, int state) {
    if (Engine::Animator* a = animator.get()) a->SetInt(kStateParameter, state);
}

void SetScale(Engine::Object* object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, scale});
}

// Swells a button to 1.15 times its scale and back, without end.
Engine::TweenHandle Pulse(Engine::Object* button) {
    if (!button) return {};
    const Engine::Vec3 from = button->transform().localScale();
    return Engine::Tweens::Scale(button->transform(), from * kPulseScale, kPulseTime)
        .SetEase(Engine::Ease::InOutQuad)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

LivesSystem* Lives() {
    VarnockManager* manager = VarnockManager::instance.get();
    return manager ? manager->livesSystem.get() : nullptr;
}

// The object holding the level display's goal markers, or null.
Engine::Object* GoalGroupOf(Ostrevan::Game::UI::GameUi* ui) {
    Ostrevan::Game::UI::GoalUi* goals = ui ? ui->goalUi.get() : nullptr;
    Engine::UI::GridLayoutGroup* grid = goals ? goals->group.get() : nullptr;
    return grid ? grid->gameObject() : nullptr;
}

void AddOne(const char* key) { Prefs::SetInt(key, Engine::SaturatingAdd(Prefs::GetInt(key), 1)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Limits

void GameScene::StartGame() {
    // 1-2: the limit, its title, and the countdown of a time level.
    currentLimit = level.limit;
    UpdateLimitText();
    Ostrevan::Game::UI::GameUi* ui = gameUi.get();
    if (level.limitType == LimitType::Moves) {
        if (ui) SetText(ui->limitTitleText, "Moves");
    } else {
        if (ui) SetText(ui->limitTitleText, "Time");
        RunCountdown();
    }
    // 3: the goal panel; play runs from here.
    if (ui) ui->SetGoals(level.goals, goalTemplate);
    gameStarted = true;
    // 4-5: the medium rectangle is prepared, the start is reported.
    if (InitAds* ads = InitAds::Instance.get()) ads->LoadMRECAdAtLevelStart();
    AnalyticsEvents::NewProgressivEvent(AnalyticsEvents::ProgressionStatus::Started, "Levels", Stage(level.id));
    Engine::Log::Error(Engine::Format("gameStarted {0}", level.id));
}

void GameScene::UpdateLimitText() {
    Ostrevan::Game::UI::GameUi* ui = gameUi.get();
    if (!ui) return;
    if (level.limitType == LimitType::Moves)
        SetText(ui->limitText, std::to_string(currentLimit));
    else
        SetText(ui->limitText, Engine::Format("{0:D2}:{1:D2}", currentLimit / 60, currentLimit % 60));
}

void GameScene::PerformMove(bool updateLimits) {
    if (currentlyAwardingBoosters) return;
    // A freeze holds the moves as it holds the time.
    if (!timerIsFreezed && level.limitType == LimitType::Moves && updateLimits) {
        currentLimit = std::max(currentLimit - 1, 0);
        UpdateLimitText();
    }
    if (Ostrevan::Game::UI::GameUi* ui = gameUi.get(); ui && ui->goalUi) ui->goalUi->UpdateGoals(gameState);
}

void GameScene::RunCountdown() {
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
    countdownRoutine = StartCoroutine(StartCountdown());
}

Engine::Routine GameScene::StartCountdown() {
    // The first second is taken at once: a 60-second level shows 59 when play starts and ends
    // 60 seconds of unpaused play later.
    while (true) {
        if (currentLimit <= 0) {
            CheckEndGame();
            co_return;
        }
        if (timerIsFreezed || isPopUpOpen) {
            co_await Engine::Wait::NextFrame();
            continue;
        }
        --currentLimit;
        UpdateLimitText();
        co_await Engine::Wait::RealSeconds(kCountdownStep);
    }
}

// ---------------------------------------------------------------------------------------------
// The end test and the end of play

void GameScene::CheckEndGame() {
    if (currentlyAwardingBoosters || gameFinished) return;
    const bool allMet = std::all_of(level.goals.begin(), level.goals.end(),
                                    [this](const std::shared_ptr<Goal>& goal) { return goal->IsComplete(gameState); });
    if (currentLimit == 0) EndGame();
    if (allMet) {
        // The win.
        Engine::Log::Error("Game Over " + Engine::DateTime::Now().ToString());
        EndGame();
        achivedGoal = true;
        if (Prefs::GetInt(Keys::CurrentGameMode) == 0) {
            int reached = Prefs::GetInt(Keys::next_level);
            if (reached == 0) reached = 1;
            VarnockManager* manager = VarnockManager::instance.get();
            if (reached == level.id) {
                Prefs::SetInt(Keys::next_level, Engine::SaturatingAdd(level.id, 1));
                if (manager) manager->unlockedNextLevel = true;
            } else if (manager) {
                manager->unlockedNextLevel = false;
            }
        }
        currentLimitBackUp = currentLimit;
        if (level.limitType == LimitType::Moves && level.awardBoostersWithRemainingMoves && currentLimit > 0)
            endOfLevelRoutine_ = StartCoroutine(AwardBoosters());
        else
            endOfLevelRoutine_ = StartCoroutine(DestoyRemainingBoosters());
    } else if (gameFinished) {
        // The limit ran out first.
        achivedGoal = false;
        endOfLevelRoutine_ = StartCoroutine(OpenNoMovesOrTimePopupAsync());
    }
}

void GameScene::EndGame() {
    gameFinished = true;
    Engine::Log::Error(Engine::Format("gameFinished {0}", level.id));
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
}

void GameScene::StopLevelRoutines() {
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
    if (endOfLevelRoutine_) StopCoroutine(endOfLevelRoutine_);
    endOfLevelRoutine_ = {};
    if (freezeRoutine_) {
        StopCoroutine(freezeRoutine_);
        freezeRoutine_ = {};
        EndFreeze();
    }
    if (applyingPenalty) applyingPenalty = false;
}

int GameScene::FirstBoosterCell() const { return board().FirstSpecial(); }

int GameScene::DrawAwardCell() const {
    // Only a hole or a colour block can take an awarded special block. The board is looked over
    // first: one made only of fixed pieces, items and special blocks offers no cell, and drawing
    // there would never end.
    const Board& now = board();
    const auto takes = [&now](int cell) { return now.At(cell) == PieceKind::Hole || IsColour(now.At(cell)); };
    const int cells = std::min(now.cells(), static_cast<int>(tileEntities.size()));
    bool anyCell = false;
    for (int cell = 0; cell < cells && !anyCell; ++cell) anyCell = takes(cell);
    if (!anyCell) return -1;
    while (true) {
        const int cell = Engine::Random::Range(0, cells);
        if (takes(cell)) return cell;
    }
}

Engine::Routine GameScene::AwardBoosters() {
    // 1: the notice.
    co_await Engine::Wait::RealSeconds(kAwardNoticeDelay);
    OpenPopup(PopupTable::BoosterAwardPopup, nullptr, true);
    co_await Engine::Wait::RealSeconds(Ostrevan::Game::Popups::kBoosterAwardNoticeTime);

    // 2: from here taps, booster buttons, moves, chains and the end test are off.
    Engine::Log::Error("currentlyAwardingBoosters");
    currentlyAwardingBoosters = true;

    // 3: each remaining move becomes a special block on a hole or a colour block; a board with
    // no such cell ends the award of moves there.
    while (currentLimit > 0) {
        const int cell = DrawAwardCell();
        if (cell < 0) break;
        if (Engine::Object* piece = tileEntities[cell]) ReturnToPool(piece);
        EmptyCell(cell);
        CreateBooster(level.awardedBoosterType, cell, false);
        PlayEffectSound("BoosterAward");
        --currentLimit;
        UpdateLimitText();
        co_await Engine::Wait::RealSeconds(kAwardStepDelay);
    }

    // 4: every special block goes off, the first in cell order each time (caught ones do not go
    // off while awarding; no move is counted).
    co_await FireRemainingBoosters();

    // 5: the win popup at once.
    OpenWinPopup();
}

Engine::Routine GameScene::DestoyRemainingBoosters() {
    // The remaining special blocks go off in cell order; these chain, and each counts a move.
    co_await FireRemainingBoosters();
    co_await OpenWinPopupAsync();
}

Engine::Routine GameScene::FireRemainingBoosters() {
    // A special block that its own blast leaves in place would be found again for ever, so the
    // firing stops at it.
    Engine::Object* previous = nullptr;
    for (int cell = FirstBoosterCell(); cell >= 0; cell = FirstBoosterCell()) {
        Engine::Object* special = tileEntities[cell];
        if (special == previous) break;
        previous = special;
        DestroyBooster(special->GetComponent<TileEntity>());
        co_await Engine::Wait::RealSeconds(kFiringStepDelay);
    }
}

Engine::Routine GameScene::OpenWinPopupAsync() {
    co_await Engine::Wait::RealSeconds(endGamePopupDelay);
    OpenWinPopup();
}

Engine::Routine GameScene::OpenNoMovesOrTimePopupAsync() {
    co_await Engine::Wait::RealSeconds(endGamePopupDelay);
    OpenNoMovesOrTimePopup();
}

// ---------------------------------------------------------------------------------------------
// The end popups

void GameScene::OpenWinPopup() {
    OpenPopup(
        PopupTable::WinPopup,
        [this](WinPopup* popup) {
            // 1-3: the statistics, and the wheel (the replay table for a level won before).
            Engine::Log::Error("Open PopUp " + Engine::DateTime::Now().ToString());
            AddOne(Keys::Data_Level_Normal_Win);
            AddOne(Keys::Data_Level_Normal_Win_Total);
            bool isPlayed = true;
            if (Prefs::GetInt(Keys::Data_Level_Normal_Last) < level.id) {
                Prefs::SetInt(Keys::Data_Level_Normal_Last, level.id);
                isPlayed = false;
            }
            if (popup) popup->StartCoroutine(popup->StartSpin(isPlayed));

            // 4: the stars, stored only upward.
            const int score = gameState.score;
            const std::string starsKey = Keys::level_stars_(level.id);
            const int stored = Prefs::GetInt(starsKey);
            int stars = 0;
            if (score >= level.score3) {
                stars = 3;
                Prefs::SetInt(starsKey, 3);
            } else if (score >= level.score2) {
                stars = 2;
                if (stored <= 2) Prefs::SetInt(starsKey, 2);
            } else if (score < level.score1) {
                stars = 0;
            } else {
                stars = 1;
                if (stored <= 1) Prefs::SetInt(starsKey, 1);
            }
            if (popup) popup->SetStars(stars);

            // 5-6: the level, and the best score (a first win counts for the rewards and the
            // first-win attribution events).
            if (popup) popup->SetLevel(level.id);
            const std::string bestKey = Keys::level_score_(level.id);
            const int best = Prefs::GetInt(bestKey);
            if (best <= 0) {
                isNewLevelPlayedForRewards = true;
                if (level.id % 10 == 0) {
                    Engine::Log::Info("level 10");
                    AttributionEvents::SendAttributionEvent(AttributionEvents::every10level);
                }
                if (level.id % 20 == 0) {
                    Engine::Log::Info("level 20");
                    AttributionEvents::SendAttributionEvent(AttributionEvents::every20level);
                }
            }
            if (best < score) Prefs::SetInt(bestKey, score);

            // 7: the score and the goal markers.
            if (popup) {
                popup->SetScore(score);
                popup->SetGoals(GoalGroupOf(gameUi.get()));
            }

            // 8-10: the events of a win.
            if (level.id == 1 && Prefs::GetInt(Keys::tutorial_done) == 0) {
                AnalyticsEvents::NewCustomEvent("tutorial_completed");
                Prefs::SetInt(Keys::tutorial_done, 1);
            }
            AnalyticsEvents::NewProgressivEvent(AnalyticsEvents::ProgressionStatus::Completed, "Levels",
                                                Stage(level.id));
            AnalyticsEvents::NewCustomEvent("level_completed", Stage(level.id));
            if (auto milestone = AttributionEvents::MilestoneEvent(level.id))
                AttributionEvents::SendAttributionEvent(*milestone);

            // 11.
            ClearDataAfterSendEvent();
        },
        true);
}

void GameScene::OpenNoMovesOrTimePopup() {
    OpenPopup(
        PopupTable::NoMovesOrTimePopup,
        [this](Ostrevan::Game::Popups::NoMovesOrTimePopup* popup) {
            if (popup) popup->SetGameScene(this);
        },
        true);
    AnalyticsEvents::NewCustomEvent(
        level.limitType == LimitType::Moves ? "PopUp_OutOfMoves_Displayed" : "PopUp_OutOfTime_Displayed",
        {{"level", std::to_string(level.id)}});
}

void GameScene::OpenLosePopup() {
    if (LivesSystem* lives = Lives()) lives->RemoveLife();
    AnalyticsEvents::NewProgressivEvent(AnalyticsEvents::ProgressionStatus::Failed, "Levels", Stage(level.id));
    OpenPopup(
        PopupTable::LosePopup,
        [this](LosePopup* popup) {
            if (popup) {
                popup->SetLevel(level.id);
                popup->SetScore(gameState.score);
                popup->SetGoals(GoalGroupOf(gameUi.get()));
            }
            AddOne(Keys::Data_Level_Normal_Lose);
            AddOne(Keys::Data_Level_Normal_Lose_Total);
            ClearDataAfterSendEvent();
        },
        true);
}

void GameScene::Continue() {
    // The remaining limit is replaced, not added to.
    gameFinished = false;
    if (level.limitType == LimitType::Moves) {
        currentLimit = gameConfig.numExtraMoves;
        UpdateLimitText();
    } else {
        currentLimit = gameConfig.numExtraTime;
        UpdateLimitText();
        RunCountdown();
    }
}

void GameScene::ApplyPenalty() {
    if (applyingPenalty || level.penalty <= 0) return;
    applyingPenalty = true;
    StartCoroutine(AnimateLimitDown(level.penalty));
}

Engine::Routine GameScene::AnimateLimitDown(int penalty) {
    const bool timeLevel = level.limitType != LimitType::Moves;
    if (timeLevel && countdownRoutine) {
        StopCoroutine(countdownRoutine);
        countdownRoutine = {};
    }
    // On a time level the countdown takes its first second at once when it starts again.
    const int end = currentLimit - penalty + (timeLevel ? 1 : 0);
    while (currentLimit > end && currentLimit > 0) {
        co_await Engine::Wait::RealSeconds(kPenaltyStepDelay);
        --currentLimit;
        UpdateLimitText();
    }
    if (timeLevel) RunCountdown();
    applyingPenalty = false;
}

void GameScene::ClearDataAfterSendEvent() {
    countDestroyBlocks = 0;
    missClicks = 0;
    countClicks = 0;
    extraLimit = 0;
    countBuyBoosters = 0;
    countUsedBoosters = 0;
    buyBoosters.fill(0);
    usedBoosters.fill(0);
}

void GameScene::AppReviewOpen() {
    if (std::find(std::begin(kAppReviewLevels), std::end(kAppReviewLevels), level.id) == std::end(kAppReviewLevels))
        return;
    const std::string key = Keys::Data_AppReview_Level_(level.id);
    if (Prefs::GetInt(key) != 0) return;
    if (AppReview* review = AppReview::Instance.get()) review->OpenRating();
    Prefs::SetInt(key, 1);
}

// ---------------------------------------------------------------------------------------------
// Hint and freeze

void GameScene::LoadHints() {
    noOfHintsAvailabele = Prefs::GetInt(Keys::Game_Hints);
    SetText(hintsLabel, Prefs::GetInt(Keys::InfiniteHint) == 1 ? "∞" : std::to_string(noOfHintsAvailabele));
}

void GameScene::LoadFreeze() {
    SetActive(FreezeEffect, false);
    SetActive(FreezeClock, false);
    noOfFreezeAvailabele = Prefs::GetInt(Keys::Game_Freeze);
    SetText(freezeLabel, Prefs::GetInt(Keys::InfiniteFreeze) == 1 ? "∞" : std::to_string(noOfFreezeAvailabele));
}

void GameScene::thingsToDoWhenPurchaseSuccessful() {
    LoadFreeze();
    LoadHints();
}

void GameScene::UpdateIdlePulses() {
    if (currentLimit <= pulseLimit) {
        // Little left: the freeze is the help on offer.
        if (hintTween.IsActive()) StopHintPulse();
        if (!freezeTween.IsActive()) {
            StartFreezePulse();
            showHintTime = 0;
        }
    } else if (showHintTime >= hintPulseDelay) {
        if (!hintTween.IsActive()) StartHintPulse();
        showHintTime = 0;
    }
}

void GameScene::StartHintPulse() { hintTween = Pulse(highlightButton.get()); }

void GameScene::StartFreezePulse() { freezeTween = Pulse(freezeButton ? freezeButton->gameObject() : nullptr); }

void GameScene::StopHintPulse() {
    hintTween.Kill();
    SetScale(highlightButton.get(), kButtonRestScale);
}

void GameScene::StopFreezePulse() {
    freezeTween.Kill();
    SetScale(freezeButton ? freezeButton->gameObject() : nullptr, kButtonRestScale);
}

void GameScene::OnHintButtonPressed() {
    // Only while play runs: not under the goals popup, after the end, or during the award.
    if (!IsPlaying()) return;
    StopHintPulse();
    // The press that worked the button already cleared the last suggestion; a fresh search runs.
    suggestedMatch = false;
    if (Prefs::GetInt(Keys::InfiniteHint) == 1) {
        HighlightRandomMatch(true);
    } else if (noOfHintsAvailabele != 0) {
        Report(eMissionType::USE_HINTS);
        HighlightRandomMatch(true);
        --noOfHintsAvailabele;
        SetText(hintsLabel, std::to_string(noOfHintsAvailabele));
        Prefs::SetInt(Keys::Game_Hints, noOfHintsAvailabele);
    } else if (!currentPopups.empty()) {
        CloseCurrentPopup();
    } else {
        OpenPopup(PopupTable::UnlockHintsPopUp, nullptr, true);
    }
}

void GameScene::OnFreezeButtonPressed() {
    if (!IsPlaying()) return;
    StopFreezePulse();
    const bool infinite = Prefs::GetInt(Keys::InfiniteFreeze) == 1;
    if (!infinite && noOfFreezeAvailabele <= 0) {
        if (!currentPopups.empty())
            CloseCurrentPopup();
        else
            OpenPopup(PopupTable::UnlockFreezePopUp, nullptr, true);
        return;
    }
    if (!infinite) Report(eMissionType::FREEZE);
    // The burst plays and, at its end, starts the freeze (FreezeBombHandler::ActivatePower).
    SetState(freezeAnimator, 1);
}

void GameScene::ActivateFreezeEffect() {
    if (Prefs::GetInt(Keys::InfiniteFreeze) != 1) {
        --noOfFreezeAvailabele;
        SetText(freezeLabel, std::to_string(noOfFreezeAvailabele));
        Prefs::SetInt(Keys::Game_Freeze, noOfFreezeAvailabele);
    }
    // One freeze runs at a time: a second one starts its seconds afresh.
    if (freezeRoutine_) StopCoroutine(freezeRoutine_);
    freezeRoutine_ = StartCoroutine(timerWillStopForSomeSec());
}

Engine::Routine GameScene::timerWillStopForSomeSec() {
    // 1: the freeze shows.
    float elapsed = 0;
    if (Ostrevan::Core::AnimatedButton* button = freezeButton.get()) button->interactable = false;
    SetActive(FreezeEffect, true);
    SetActive(FreezeClock, true);
    SetState(timerFreezeImage, 1);
    // 2: its seconds count only while no popup is open over the level.
    while (elapsed < freezeTimerForSec) {
        if (!isPopUpOpen) elapsed += Engine::Time::unscaledDeltaTime();
        SetText(freezeTime, std::to_string(static_cast<int>(freezeTimerForSec - elapsed)));
        if (Engine::UI::Image* fill = freeTimerIffect.get()) fill->SetFillAmount(elapsed / freezeTimerForSec);
        timerIsFreezed = true;
        co_await Engine::Wait::Until([this] { return !isPopUpOpen; });
    }
    // 3: the limit runs again.
    freezeRoutine_ = {};
    EndFreeze();
}

void GameScene::EndFreeze() {
    timerIsFreezed = false;
    if (Ostrevan::Core::AnimatedButton* button = freezeButton.get()) button->interactable = true;
    SetActive(FreezeEffect, false);
    SetActive(FreezeClock, false);
    SetState(freezeAnimator, 0);
    SetState(timerFreezeImage, 2);
}

}  // namespace Ostrevan::Game::Scenes
