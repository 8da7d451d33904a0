#include "app/Launcher.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/content/Boot.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/data/Settings.h"
#include "platform/data/SqlitePrefsStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/net/Http.h"
#include "platform/sdk/Services.h"

namespace App {
namespace {

std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

}  // namespace

int Run(const LaunchOptions& options) {
    Engine::Paths::SetDataFolder(options.dataDir);
    auto dataDir = Engine::Paths::DataFolder();
    if (!dataDir) {
        std::fprintf(stderr, "brambix: %s\n", dataDir.error().c_str());
        return 1;
    }
    Engine::Paths::SetAssetsFolder(options.assetsDir.empty() ? BRAMBIX_SOURCE_ASSETS : options.assetsDir);
    Engine::Log::SetFile(*dataDir + "/brambix.log");
    auto store = Engine::SqlitePrefsStore::Open(*dataDir + "/prefs.db");
    if (!store) {
        std::fprintf(stderr, "brambix: the preferences store cannot be opened: %s\n", store.error().c_str());
        return 1;
    }
    Engine::Prefs::Use(std::move(*store));
    Engine::Settings::Load();
    Engine::Sdk::Services::InstallLocal();

    bool offscreen = options.headless || !options.screenshot.empty();
    if (offscreen)
        Engine::Clock::UseManual(options.clockUtcMicros.value_or(Engine::Clock::UtcMicros()));
    else
        Engine::Clock::UseSystem(options.clockUtcMicros.value_or(0));
    Engine::Random::InitState(options.seed.value_or(static_cast<uint64_t>(Engine::Clock::UtcMicros())));

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Engine::World world(Engine::WorldOptions{.headless = true});
    Game::SetLaunchRequest({options.scene, options.level});
    Game::RegisterGame();
    if (!options.scene.empty() && !Engine::SceneManager::Exists(options.scene)) {
        std::fprintf(stderr, "brambix: no scene named \"%s\"\n", options.scene.c_str());
        return 1;
    }
    world.LoadSceneNow("LoadingScene");

    const float dt = 1.0f / 60.0f;
    int frame = 0;
    while (!g_stop && !world.quitRequested() && (options.frames < 0 || frame < options.frames)) {
        world.Step(dt);
        ++frame;
    }
    world.SendApplicationQuit();
    Engine::Sdk::Services::Reset();
    Engine::Net::Http::Use(nullptr);
    Engine::Prefs::Use(nullptr);
    Engine::Log::SetFile("");
    return 0;
}

}  // namespace App
