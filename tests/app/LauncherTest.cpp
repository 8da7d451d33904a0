// The launcher's process-wide set-up (log file, preferences store, services, signal and
// fatal-error handlers) is undone however a run ends, so nothing global is left pointing at a run
// that is over.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "support/TempFolder.h"
#include "game/core/VarnockManager.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/data/SqlitePrefsStore.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"
#include "support/Harness.h"

namespace {

using Ostrevan::Game::Common::VarnockManager;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using SignalHandler = void (*)(int);
SignalHandler CurrentHandler(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST(Launcher, EveryEarlyReturnUndoesTheGlobalSetUp) {
    struct Case {
        const char* name;
        void (*change)(App::LaunchOptions&);
    };
    const Case cases[] = {
        {"no such device profile", [](App::LaunchOptions& o) { o.profile = "watch"; }},
        {"no such scene, after the game is registered", [](App::LaunchOptions& o) { o.scene = "NoSuchScene"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folder;
        App::LaunchOptions options;
        options.headless = true;
        options.frames = 1;
        options.dataDir = folder / "data";
        c.change(options);
        const SignalHandler interrupt = CurrentHandler(SIGINT), terminate = CurrentHandler(SIGTERM);

        ASSERT_EQ(App::Run(options), 1);

        EXPECT_FALSE(Engine::Sdk::Services::installed());
        EXPECT_EQ(dynamic_cast<Engine::SqlitePrefsStore*>(&Engine::Prefs::Store()), nullptr)
            << "the run's preferences store is closed";
        Engine::Log::Info("a line after the run");
        EXPECT_EQ(ReadFile(folder / "data/brambix.log").find("a line after the run"), std::string::npos)
            << "the run's log file is closed";
        EXPECT_EQ(CurrentHandler(SIGINT), interrupt);
        EXPECT_EQ(CurrentHandler(SIGTERM), terminate);

        // A configuration the game cannot run with, met later in this process, is logged: no
        // handler of the ended run (holding its dead world) is called.
        TestSupport::Harness h;
        std::filesystem::create_directories(h.tempDir() / "empty-assets");
        Engine::Paths::SetAssetsFolder((h.tempDir() / "empty-assets").string());
        Engine::Object::Create("GameManager")->AddComponent<VarnockManager>();
        EXPECT_TRUE(h.Logged("game_configuration"));
        EXPECT_FALSE(VarnockManager::instance);
    }
}

}  // namespace
