#include "app/Launcher.h"

#include <SDL.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "game/content/Boot.h"
#include "game/core/GameIdentity.h"
#include "game/core/GameSettings.h"
#include "game/core/VarnockManager.h"
#include "platform/data/AppIdentity.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/data/Settings.h"
#include "platform/data/SqlitePrefsStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MixerAudio.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/net/Http.h"
#include "platform/render/Screen.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/UiDialogs.h"
#include "platform/ui/Font.h"
#include "platform/window/DrawPhase.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SoftwareRenderer.h"

namespace App {
namespace {

std::atomic<bool> g_stop{false};

// How long after SIGINT or SIGTERM the game may take to quit in order before the process ends
// regardless, so that a signal always ends the game within a second.
constexpr auto kSignalGrace = std::chrono::milliseconds(600);
// At quit, how long the preferences store may take to land writes that wait for it (a lock held
// by another program); what is left stays in its journal. After a signal nothing is waited for.
constexpr auto kQuitStoreWait = std::chrono::milliseconds(2000);

// SIGINT and SIGTERM for one run: the handler raises g_stop, which the frame loop looks at every
// frame, and the game quits in order (what waits for the preferences store is in its journal
// already). Where the main thread cannot look (a start stuck in a system call or a wait), a watch
// thread ends the process with the signal's default action once kSignalGrace has passed. The
// handlers are installed first thing in the run, before any file is opened, and the previous ones
// are back when the run ends.
class SignalWatch {
public:
    SignalWatch() {
        g_stop = false;
        signal_ = 0;
        sem_init(&wake_, 0, 0);
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
        thread_ = std::thread([this] { Watch(); });
    }
    ~SignalWatch() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        sem_post(&wake_);
        thread_.join();
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
        sem_destroy(&wake_);
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    static void OnSignal(int signal) {
        g_stop = true;
        int none = 0;
        if (signal_.compare_exchange_strong(none, signal)) sem_post(&wake_);  // both async-signal-safe
    }

    void Watch() {
        while (sem_wait(&wake_) != 0 && errno == EINTR) {
        }
        std::unique_lock lock(mutex_);
        if (finished_ || done_.wait_for(lock, kSignalGrace, [this] { return finished_; })) return;
        const int signal = signal_.load();
        std::fprintf(stderr, "brambix: the game did not end within %lld ms of signal %d; it ends now\n",
                     static_cast<long long>(kSignalGrace.count()), signal);
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        std::_Exit(128 + signal);
    }

    static inline sem_t wake_;
    static inline std::atomic<int> signal_{0};
    struct sigaction previousInt_ {}, previousTerm_ {};
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// Runs frames of a fixed dt until the frame count, a quit request, a signal or the caller's
// after-frame check ends the run.
void RunFixed(Engine::World& world, int frames, const std::function<bool()>& afterFrame) {
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; !g_stop && !world.quitRequested() && (frames < 0 || frame < frames); ++frame) {
        world.Step(dt);
        if (afterFrame && afterFrame()) break;
    }
}

// One piece of the run's process-wide set-up (the log file, the preferences store, the services,
// the signal and fatal-error handlers), undone when the run ends however it ends, so that nothing
// global is left pointing at a run that is over.
class Undo {
public:
    explicit Undo(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~Undo() { Now(); }
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;
    // Undoes it at once (the quitting sequence orders some pieces before others).
    void Now() {
        if (auto undo = std::exchange(undo_, {})) undo();
    }

private:
    std::function<void()> undo_;
};

}  // namespace

int Run(const LaunchOptions& options) { return RunWith(options, {}); }

int RunWith(const LaunchOptions& options, const std::function<bool()>& afterFrame) {
    SignalWatch signals;
    // The game's name and identifiers, and the rules of its settings, before anything reads them.
    Engine::AppIdentity::Use(Game::Identity());
    Game::DefineSettings();

    Engine::Paths::SetDataFolder(options.dataDir);
    auto dataDir = Engine::Paths::DataFolder();
    if (!dataDir) {
        std::fprintf(stderr, "brambix: %s\n", dataDir.error().c_str());
        return 1;
    }
    Engine::Paths::SetAssetsFolder(options.assetsDir.empty() ? BRAMBIX_SOURCE_ASSETS : options.assetsDir);
    Engine::Log::SetFile(*dataDir + "/brambix.log");
    Undo logFile([] { Engine::Log::SetFile(""); });
    auto store = Engine::SqlitePrefsStore::Open(*dataDir + "/prefs.db");
    if (!store) {
        std::fprintf(stderr, "brambix: the preferences store cannot be opened: %s\n", store.error().c_str());
        return 1;
    }
    // Writes that wait for the store (a lock held by another program) get a bounded time at
    // quit; after a signal none, so that the game ends within a second.
    Engine::SqlitePrefsStore* sqliteStore = store->get();
    Engine::Prefs::Use(std::move(*store));
    Undo prefs([sqliteStore] {
        sqliteStore->Close(g_stop ? std::chrono::milliseconds(0) : kQuitStoreWait);
        Engine::Prefs::Use(nullptr);
    });
    Engine::Settings::Load();
    if (const std::string& font = Engine::Settings::Text(Engine::SettingKeys::FontPath); !font.empty())
        if (auto set = Engine::UI::Fonts::SetFontPath(font); !set)
            Engine::Log::Info("the font of the settings cannot be used (" + set.error() + "); the default font stays");
    // The local stand-ins of the store, ads and the other platform services, with their screens
    // drawn over the game.
    Engine::Sdk::Services::InstallLocal(std::make_unique<Engine::Sdk::UiDialogs>());
    Undo services([] {
        Engine::Sdk::Services::Reset();
        Engine::Net::Http::Use(nullptr);
    });

    bool offscreen = options.headless || !options.screenshot.empty();
    if (offscreen)
        Engine::Clock::UseManual(options.clockUtcMicros.value_or(Engine::Clock::UtcMicros()));
    else
        Engine::Clock::UseSystem(options.clockUtcMicros.value_or(0));
    Engine::Random::InitState(options.seed.value_or(static_cast<uint64_t>(Engine::Clock::UtcMicros())));

    Engine::DeviceProfile profile;
    if (!Engine::DeviceProfile::ByName(options.profile, profile)) {
        std::fprintf(stderr, "brambix: no device profile named \"%s\"\n", options.profile.c_str());
        return 1;
    }
    Engine::Screen::SetProfile(profile);

    // The back end: none when headless, a software surface for a screenshot, else the window.
    const bool screenshot = !options.screenshot.empty();
    const bool headless = options.headless && !screenshot;
    std::unique_ptr<Engine::SoftwareRenderer> offscreenTarget;
    std::unique_ptr<Engine::GameWindow> window;
    if (screenshot) {
        auto made = Engine::SoftwareRenderer::Create(profile.width, profile.height);
        if (!made) {
            std::fprintf(stderr, "brambix: %s\n", made.error().c_str());
            return 1;
        }
        offscreenTarget = std::move(*made);
    } else if (!headless) {
        auto opened = Engine::GameWindow::Open(profile, Engine::WindowOptions{.title = Game::Identity().name});
        if (!opened) {
            std::fprintf(stderr, "brambix: %s; try --headless or --screenshot FILE\n", opened.error().c_str());
            return 1;
        }
        window = std::move(*opened);
    }

    // Sound plays in the window; headless and screenshot runs (and machines without an audio
    // device) keep the silent back end, which keeps the same play state.
    if (window) Engine::OpenAudioDevice();
    Undo sound([] { Engine::Audio::Use(nullptr); });

    auto worldOwner = std::make_unique<Engine::World>(Engine::WorldOptions{.headless = headless});
    Engine::World& world = *worldOwner;
    std::unique_ptr<Engine::DrawPhase> drawing;
    if (offscreenTarget)
        drawing = std::make_unique<Engine::DrawPhase>(
            world, [&](const Engine::DrawList& list) { return offscreenTarget->Draw(list); });
    else if (window)
        drawing = std::make_unique<Engine::DrawPhase>(
            world, [&](const Engine::DrawList& list) { return window->Present(list); });

    // A game configuration the game cannot run with ends the run with exit code 1 and its one line.
    // The handler holds this run's locals, so it goes before they do.
    std::optional<std::string> fatal;
    Ostrevan::Game::Common::VarnockManager::SetFatalErrorHandler([&](const std::string& message) {
        if (!fatal) fatal = message;
        world.RequestQuit();
    });
    Undo fatalHandler([] { Ostrevan::Game::Common::VarnockManager::SetFatalErrorHandler({}); });
    auto finish = [&](int code) {
        fatalHandler.Now();
        if (fatal) {
            std::fprintf(stderr, "brambix: %s\n", fatal->c_str());
            return 1;
        }
        return code;
    };

    Game::SetLaunchRequest({options.scene, options.level, options.popup, options.reports, options.taps});
    if (auto registered = Game::RegisterGame(); !registered) {
        std::fprintf(stderr, "brambix: %s\n", registered.error().c_str());
        return 1;
    }
    if (!options.scene.empty() && !Engine::SceneManager::Exists(options.scene)) {
        std::fprintf(stderr, "brambix: no scene named \"%s\"\n", options.scene.c_str());
        return 1;
    }
    world.LoadSceneNow("LoadingScene");
    if (fatal) {
        drawing.reset();
        prefs.Now();
        logFile.Now();
        return finish(1);
    }

    if (window) {
        Engine::FrameLoop loop(world, drawing.get(), *window);
        loop.Run(options.frames, [&] { return g_stop.load() || (afterFrame && afterFrame()); });
    } else {
        RunFixed(world, options.frames, afterFrame);
    }

    int code = 0;
    if (offscreenTarget) {
        // The surface holds the last frame drawn; a run of no frames draws the first one now.
        if (drawing->framesDrawn() == 0) drawing->DrawNow();
        if (auto saved = offscreenTarget->ReadPixels().SavePNG(options.screenshot); !saved) {
            std::fprintf(stderr, "brambix: cannot write the screenshot: %s\n", saved.error().c_str());
            code = 1;
        }
    }
    // Quitting: the quit notices, then everything goes in order (the world before the sound
    // device and the window it may still use).
    world.SendApplicationQuit();
    services.Now();
    drawing.reset();
    worldOwner.reset();
    sound.Now();
    window.reset();
    prefs.Now();
    logFile.Now();
    return finish(code);
}

}  // namespace App
