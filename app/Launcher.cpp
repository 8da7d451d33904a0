#include "app/Launcher.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/content/Boot.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace App {
namespace {

std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brambix";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brambix";
    return ".brambix";
}

}  // namespace

int Run(const LaunchOptions& options) {
    namespace fs = std::filesystem;
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "brambix: cannot create the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, ec);
    Engine::Log::SetFile(dataDir + "/brambix.log");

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
    Engine::Log::SetFile("");
    return 0;
}

}  // namespace App
