#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/AutoplayPolicy.h"
#include "app/Launcher.h"
#include "game/core/LivesSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/Level.h"
#include "platform/data/Format.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace App {
namespace {

using Ostrevan::Game::Common::Level;
using Ostrevan::Game::Common::LimitType;
using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::GameScene;

constexpr float kFrame = 1.0f / 60.0f;
// The wall clock of an autoplay run starts here (2026-01-01 00:00:00 UTC) unless --clock says
// otherwise, so that nothing tied to the date changes a run from one day to the next.
constexpr int64_t kAutoplayClockMicros = 1767225600LL * 1000000;
// A popup is answered once it has shown this long (its opening animation is over), and a tap on
// it that changed nothing is repeated after the second interval.
constexpr int kPopupShownFrames = 30;
constexpr int kPopupRetapFrames = 60;
// Frames to wait for the level to be left after the end popup is answered, or for a scene fade
// to end, before the bot moves on regardless.
constexpr int kLeaveFrames = 900;

// The level's file: its limit, read once before the run.
struct LevelFile {
    int limit = 0;
    bool timeLimit = false;
};

// The popups that close by themselves: the bot waits for them.
bool ClosesByItself(std::string_view name) {
    return name == "LevelGoalsPopup" || name == "BoosterAwardPopup" || name == "RegenLevelPopup";
}

Engine::Object* FindDescendant(Engine::Object* root, std::string_view name) {
    if (!root) return nullptr;
    for (Engine::Object* child : root->children()) {
        if (!child->activeInHierarchy()) continue;
        if (child->name() == name) return child;
        if (Engine::Object* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

int StarsFor(const Level& level, int score) {
    if (score >= level.score3) return 3;
    if (score >= level.score2) return 2;
    if (score < level.score1) return 0;
    return 1;
}

// Removes the temporary data folder at the end of the run, however it ends.
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The bot: a state machine stepped after every frame.
class Bot {
public:
    Bot(const AutoplayOptions& options, std::vector<LevelFile> files) : options_(options), files_(std::move(files)) {}

    const std::vector<LevelResult>& results() const { return results_; }
    bool finished() const { return state_ == State::Done; }

    // Looks at the game after a frame and acts; true once every level has been played.
    bool Tick() {
        if (pendingRelease()) return false;
        switch (state_) {
            case State::Between:
                TickBetween();
                break;
            case State::Playing:
                TickPlaying();
                break;
            case State::Done:
                break;
        }
        return state_ == State::Done;
    }

private:
    enum class State { Between, Playing, Done };

    int total() const { return static_cast<int>(files_.size()) * options_.runs; }
    int LevelOf(int index) const { return options_.levelsFrom + index / options_.runs; }
    int RunOf(int index) const { return 1 + index % options_.runs; }
    const LevelFile& FileOf(int index) const { return files_[static_cast<size_t>(index / options_.runs)]; }

    // Waits until no scene fade or load is under way (and, after a level, until it has been
    // left), then starts the next level.
    void TickBetween() {
        ++waitFrames_;
        ++frames_;
        if (AnswerLocalDialogs()) return;
        const std::string& scene = Engine::SceneManager::GetActiveSceneName();
        const bool calm = !Ostrevan::Core::Transition::canvasObject && !Engine::SceneManager::IsLoadPending() &&
                          !scene.empty() && scene != "LoadingScene";
        const bool left = !mustLeave_ || scene != "GameScene";
        if ((calm && left) || (waitFrames_ > kLeaveFrames && !scene.empty() && scene != "LoadingScene")) StartNext();
    }

    void StartNext() {
        if (next_ >= total()) {
            state_ = State::Done;
            return;
        }
        current_ = LevelResult{};
        current_.level = LevelOf(next_);
        current_.run = RunOf(next_);
        current_.limit = FileOf(next_).limit;
        current_.timeLimit = FileOf(next_).timeLimit;
        budget_ = options_.frameBudget > 0
                      ? options_.frameBudget
                      : static_cast<int>((30.0 + current_.limit * (current_.timeLimit ? 1.5 : 3.0)) / kFrame);
        ++next_;
        frames_ = playFrames_ = popupFrames_ = 0;
        lastAnswer_ = -kPopupRetapFrames;
        decided_ = recorded_ = false;
        releaseAt_.reset();
        lastPopup_ = nullptr;

        // Lives are refilled for free: a measuring bot does not wait for them.
        if (VarnockManager* manager = VarnockManager::instance.get()) {
            Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Lives, manager->gameConfig.maxLives);
            if (auto* lives = manager->livesSystem.get()) lives->StopCountdown();
            manager->lastSelectedLevel = current_.level;
        }
        // The level starts from its own seed, whatever ran before it.
        Engine::Random::InitState(LevelSeed(options_.seed, current_.level, current_.run));
        if (Engine::World* world = Engine::World::current()) world->LoadSceneNow("GameScene");
        state_ = State::Playing;
    }

    void Finish(bool stuck) {
        current_.stuck = stuck;
        if (stuck) current_.won = false;
        current_.unsaved = Engine::Prefs::PendingWrites() > 0;
        results_.push_back(current_);
        if (options_.onResult) options_.onResult(current_);
        state_ = State::Between;
        waitFrames_ = 0;
        mustLeave_ = !stuck;
    }

    // What the level has used so far: moves made, or whole seconds of running clock.
    int UsedSoFar(const GameScene& scene, int remaining) const {
        if (current_.timeLimit)
            return std::clamp(static_cast<int>(std::floor(playFrames_ * static_cast<double>(kFrame) + 1e-6)), 0,
                              scene.level.limit);
        return std::clamp(scene.level.limit - remaining, 0, scene.level.limit);
    }

    void TickPlaying() {
        ++frames_;
        GameScene* scene = GameScene::instance.get();
        if (!scene) {
            if (frames_ > budget_) Finish(true);
            return;
        }
        if (scene->gameStarted && !scene->gameFinished && !scene->isPopUpOpen && !scene->timerIsFreezed) ++playFrames_;
        if (!decided_ && scene->gameStarted && scene->gameFinished) {
            // Decided: taken now, before the remaining moves are awarded or special blocks go off.
            decided_ = true;
            current_.won = scene->achivedGoal;
            current_.used = UsedSoFar(*scene, current_.won ? scene->currentLimitBackUp : scene->currentLimit);
        }
        current_.score = scene->gameState.score;
        if (frames_ > budget_) {
            if (!decided_) current_.used = UsedSoFar(*scene, scene->currentLimit);
            Finish(true);
            return;
        }

        if (AnswerLocalDialogs()) return;
        if (!scene->currentPopups.empty()) {
            AnswerPopup(*scene);
            return;
        }
        lastPopup_ = nullptr;
        if (!IsBoardSettled(*scene)) return;
        const std::optional<AutoplayTap> tap = ChooseTap(*scene);
        if (!tap) return;
        Engine::Camera* camera = scene->mainCamera.get();
        Engine::Object* piece = scene->tileEntities[static_cast<size_t>(tap->cell)];
        if (!camera || !piece) return;
        const Engine::Vec3 screen = camera->WorldToScreenPoint(piece->transform().position());
        Tap({screen.x, screen.y});
    }

    void AnswerPopup(GameScene& scene) {
        Engine::Object* popup = scene.currentPopups.back().get();
        if (!popup) return;
        if (popup != lastPopup_) {
            lastPopup_ = popup;
            popupFrames_ = 0;
        }
        if (++popupFrames_ < kPopupShownFrames || frames_ - lastAnswer_ < kPopupRetapFrames) return;
        const std::string& name = popup->name();
        if (ClosesByItself(name)) return;
        if (name == "NoMovesOrTimePopup") {
            // A player who never pays gives up.
            Answer(popup, {"NoThanksButton"});
        } else if (name == "WinPopup" || name == "LosePopup") {
            Record(scene, name == "WinPopup");
            // Goes on to the level map, and from there to the next level; the win popup's ways on
            // show once its wheel has stopped.
            if (Answer(popup, {"MapButton"})) Finish(false);
        } else if (name == "RewardPopup" || name == "RewardPopup_MREC") {
            // Takes the reward as it comes without a video of its own choosing: the single prize of
            // the special layout, or accepting (a video that follows is declined); at level 10
            // the close button when that is all there is.
            Answer(popup, {"NoThanksButtonSpecial", "AcceptButton", "CloseButton"});
        } else {
            // Anything else (an alert, a shop, a tutorial) is closed.
            Answer(popup, {"CloseButton", "OkButton"});
        }
    }

    // The result of the level, taken once, when its end popup shows.
    void Record(GameScene& scene, bool won) {
        if (recorded_) return;
        recorded_ = true;
        current_.won = won;
        if (!decided_) {
            decided_ = true;
            current_.used = UsedSoFar(scene, scene.currentLimit);
        }
        current_.score = scene.gameState.score;
        current_.stars = current_.won ? StarsFor(scene.level, current_.score) : 0;
    }

    // Taps the first of the buttons that shows; false when none does.
    bool Answer(Engine::Object* popup, std::initializer_list<std::string_view> buttons) {
        for (std::string_view button : buttons) {
            if (TapButton(popup, button)) {
                Engine::Log::Info("autoplay: " + popup->name() + " answered with " + std::string(button));
                return true;
            }
        }
        return false;
    }

    // The local stand-ins of the ad and store services show their screens on a canvas of their
    // own, above everything: a video or an interstitial is closed at once (declined), a purchase
    // cancelled. True while one is being answered.
    bool AnswerLocalDialogs() {
        Engine::Object* dialogs = Engine::Object::FindByName("LocalDialogs");
        if (!dialogs) return false;
        struct Dialog {
            std::string_view name, button;
        };
        for (const Dialog dialog : {Dialog{"FullScreenAd", "Close"}, Dialog{"PurchaseDialog", "Cancel"}}) {
            Engine::Object* shown = FindDescendant(dialogs, dialog.name);
            if (!shown) continue;
            if (frames_ - lastAnswer_ >= kPopupRetapFrames) {
                Engine::Log::Info("autoplay: " + std::string(dialog.name) + " answered with " + std::string(dialog.button));
                TapButton(shown, dialog.button);
            }
            return true;
        }
        return false;
    }

    bool TapButton(Engine::Object* popup, std::string_view name) {
        Engine::Object* button = FindDescendant(popup, name);
        const Engine::UI::RectTransform* rect = button ? Engine::UI::RectTransform::Of(button) : nullptr;
        if (!rect) return false;
        Engine::UI::Canvas::ForceUpdateCanvases();
        const Engine::Rect r = rect->WorldRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
        lastAnswer_ = frames_;
        return true;
    }

    // A press now and its release after the next frame, at a point in profile pixels.
    void Tap(Engine::Vec2 at) {
        Engine::Input::InjectPointer({Engine::PointerEventType::Press, at, 0, {}});
        releaseAt_ = at;
    }
    bool pendingRelease() {
        if (!releaseAt_) return false;
        Engine::Input::InjectPointer({Engine::PointerEventType::Release, *releaseAt_, 0, {}});
        releaseAt_.reset();
        return true;
    }

    const AutoplayOptions& options_;
    std::vector<LevelFile> files_;
    std::vector<LevelResult> results_;
    State state_ = State::Between;
    int next_ = 0;
    LevelResult current_;
    int budget_ = 0, frames_ = 0, playFrames_ = 0, waitFrames_ = 0, popupFrames_ = 0, lastAnswer_ = 0;
    bool decided_ = false, recorded_ = false, mustLeave_ = false;
    std::optional<Engine::Vec2> releaseAt_;
    const Engine::Object* lastPopup_ = nullptr;
};

}  // namespace

uint64_t LevelSeed(uint64_t seed, int level, int run) {
    // splitmix64 steps over the three numbers.
    auto mix = [](uint64_t x) {
        x += 0x9e3779b97f4a7c15ULL;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    };
    return mix(mix(mix(seed) ^ static_cast<uint64_t>(level)) ^ static_cast<uint64_t>(run));
}

std::string FormatResult(const LevelResult& r) {
    std::string line = "level " + std::to_string(r.level) + " run " + std::to_string(r.run) +
                       (r.won ? " won " : " lost ") + (r.timeLimit ? "seconds " : "moves ") + std::to_string(r.used) +
                       "/" + std::to_string(r.limit) + " score " + std::to_string(r.score) + " stars " +
                       std::to_string(r.stars);
    if (r.stuck) line += " stuck";
    if (r.unsaved) line += " unsaved";
    return line;
}

std::string FormatSummary(const AutoplaySummary& s) {
    const double winrate = s.levels > 0 ? 100.0 * s.won / s.levels : 0.0;
    const double rate = s.seconds > 0 ? s.levels / s.seconds : 0.0;
    char text[160];
    std::snprintf(text, sizeof text, "summary levels %d won %d winrate %.1f%% levels/s %.2f", s.levels, s.won, winrate,
                  rate);
    return text;
}

Engine::Result<AutoplayReport> RunAutoplay(const AutoplayOptions& options) {
    if (options.levelsFrom < 1 || options.levelsTo < options.levelsFrom || options.runs < 1)
        return Engine::Err("autoplay needs levels A-B with 1 <= A <= B and 1 run or more");
    Engine::Paths::SetAssetsFolder(options.assetsDir.empty() ? BRAMBIX_SOURCE_ASSETS : options.assetsDir);
    std::vector<LevelFile> files;
    for (int level = options.levelsFrom; level <= options.levelsTo; ++level) {
        Engine::Result<Level> loaded = Level::Load(level);
        if (!loaded) return Engine::Err("level " + std::to_string(level) + " cannot be read: " + loaded.error());
        files.push_back({loaded->limit, loaded->limitType == LimitType::Time});
    }

    TemporaryFolder temporary;
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brambix-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return Engine::Err("no temporary data folder can be made: " + pattern);
        temporary.path = pattern;
        dataDir = pattern;
    }

    LaunchOptions launch;
    launch.profile = options.profile;
    launch.headless = options.headless;
    launch.screenshot = options.screenshot;
    launch.seed = options.seed;
    launch.dataDir = dataDir;
    launch.assetsDir = options.assetsDir;
    launch.scene = "LevelScene";
    launch.clockUtcMicros = options.clockUtcMicros.value_or(kAutoplayClockMicros);
    launch.autoplay = true;

    Bot bot(options, std::move(files));
    const auto started = std::chrono::steady_clock::now();
    AutoplaySummary timing;
    std::optional<std::chrono::steady_clock::time_point> frameStart;
    // The game's own log lines stay in its log file: standard error is for the bot's errors.
    Engine::Log::SetStderr(false);
    const int code = RunWith(launch, [&] {
        const bool done = bot.Tick();
        const auto now = std::chrono::steady_clock::now();
        if (frameStart) {
            const double frame = std::chrono::duration<double>(now - *frameStart).count();
            ++timing.frames;
            timing.frameSeconds += frame;
            timing.slowestFrameSeconds = std::max(timing.slowestFrameSeconds, frame);
        }
        frameStart = now;
        return done;
    });
    Engine::Log::SetStderr(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (code != 0) return Engine::Err("the game stopped with an error");
    if (!bot.finished()) return Engine::Err("the run was interrupted before every level was played");

    AutoplayReport report;
    report.summary = timing;
    report.results = bot.results();
    report.summary.levels = static_cast<int>(report.results.size());
    report.summary.won = static_cast<int>(
        std::count_if(report.results.begin(), report.results.end(), [](const LevelResult& r) { return r.won; }));
    report.summary.seconds = seconds;
    return report;
}

int RunAutoplayCommand(const LaunchOptions& options) {
    AutoplayOptions autoplay;
    autoplay.levelsFrom = options.levelsFrom;
    autoplay.levelsTo = options.levelsTo;
    autoplay.runs = options.runs;
    autoplay.seed = options.seed.value_or(1);
    autoplay.dataDir = options.dataDir;
    autoplay.assetsDir = options.assetsDir;
    autoplay.profile = options.profile;
    autoplay.headless = options.headless;
    autoplay.screenshot = options.screenshot;
    autoplay.clockUtcMicros = options.clockUtcMicros;
    // Each line is flushed as it is printed, so that a run that is stopped keeps every line so far.
    autoplay.onResult = [](const LevelResult& result) {
        std::printf("%s\n", FormatResult(result).c_str());
        std::fflush(stdout);
    };
    Engine::Result<AutoplayReport> report = RunAutoplay(autoplay);
    if (!report) {
        std::fflush(stdout);
        std::fprintf(stderr, "brambix: %s\n", report.error().c_str());
        return 1;
    }
    std::printf("%s\n", FormatSummary(report->summary).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace App
