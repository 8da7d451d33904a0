// The player's state across separate runs of the game on one data folder with the real
// preferences store: a first run spends coins, loses lives and starts infinite lives; a second
// run, started later on the wall clock, finds the balances, the regenerated lives and the rest of
// the entitlement; the built game started later still finds the entitlement over and the lives
// full. Also the built game's answer to a configuration it cannot run with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "game/content/Boot.h"
#include "game/core/CoinsSystem.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/LivesSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/VarnockManager.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/data/SqlitePrefsStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "support/TempFolder.h"

namespace {

using Ostrevan::Game::Common::VarnockManager;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;


// Runs the game in a child process as the app starts it from the given command line (data folder,
// --clock), with the body acting on the booted game; the child's exit code is the body's.
int RunGameProcess(const std::vector<std::string>& args, const std::function<int(Engine::World&)>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 99;
        {
            auto options = App::ParseCommandLine(args);
            if (!options || !options->clockUtcMicros) _exit(98);
            setenv("TZ", "UTC", 1);
            tzset();
            Engine::Log::SetStderr(false);
            Engine::Paths::SetDataFolder(options->dataDir);
            Engine::Paths::SetAssetsFolder(BRAMBIX_SOURCE_ASSETS);
            auto store = Engine::SqlitePrefsStore::Open(options->dataDir + "/prefs.db");
            if (!store) _exit(97);
            Engine::Prefs::Use(std::move(*store));
            Engine::Clock::UseManual(*options->clockUtcMicros);
            Engine::Random::InitState(1);
            {
                Engine::World world;
                if (!Game::RegisterGame()) _exit(97);
                world.LoadSceneNow("LoadingScene");
                code = VarnockManager::instance ? body(world) : 96;
                world.SendApplicationQuit();
            }
            Engine::Prefs::Use(nullptr);
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::map<std::string, std::string> ReadReport(const std::filesystem::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// Runs the built game; returns its exit code and what it wrote to stdout and stderr.
int RunBuiltGame(const std::string& args, std::string& output) {
    const std::string command = std::string("TZ=UTC SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + BRAMBIX_APP_BINARY +
                                " " + args + " 2>&1";
    std::fflush(nullptr);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> chunk{};
    output.clear();
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Restart, TheNextRunFindsBalancesRegeneratedLivesAndTheRestOfTheEntitlement) {
    TestSupport::TempFolder data("brambix-restart");
    const std::string dir = data.Path().string();

    // First run, 10:00: coins 200 - 150, lives 5 - 3 (the next life due at 10:30), then infinite
    // lives for 2 hours (to 12:00). The player closes the game at once.
    const int first = RunGameProcess(
        {"--headless", "--data-dir", dir, "--clock", "2026-03-02T10:00:00Z"}, [](Engine::World&) {
            VarnockManager& manager = *VarnockManager::instance;
            manager.coinsSystem->SpendCoins(150);
            for (int i = 0; i < 3; ++i) manager.livesSystem->RemoveLife();
            CountDownMeterManager::instance->ActivateInfiniteLives(2);
            return 0;
        });
    ASSERT_EQ(first, 0);

    // Second run, 11:15: the life due at 10:30 came and 45 minutes of the next one passed.
    const std::filesystem::path report = data.Path() / "report.txt";
    const int second = RunGameProcess(
        {"--headless", "--data-dir", dir, "--clock", "2026-03-02T11:15:00Z"}, [&](Engine::World& world) {
            world.Step(1.0f / 60);  // the managers start and count in the first frame
            VarnockManager& manager = *VarnockManager::instance;
            std::ofstream out(report);
            out << "coins=" << manager.coinsSystem->GetCoins() << "\n"
                << "lives=" << Prefs::GetInt(Keys::Data_Lives) << "\n"
                << "counting=" << manager.livesSystem->runningCountdown << "\n"
                << "nextLifeIn=" << static_cast<int>(manager.livesSystem->timeSpan.TotalSeconds()) << "\n"
                << "infinite=" << CountDownMeterManager::instance->infiniteLivesActive << "\n"
                << "timer=" << CountDownMeterManager::instance->timer << "\n"
                << "expiration=" << Prefs::GetString(Keys::InfiniteLivesExpiration) << "\n"
                << "launches=" << Prefs::GetInt(Keys::DataUser_GameOpened_Total) << "\n";
            return 0;
        });
    ASSERT_EQ(second, 0);
    auto seen = ReadReport(report);
    EXPECT_EQ(seen["coins"], "50");
    EXPECT_EQ(seen["lives"], "4");
    EXPECT_EQ(seen["counting"], "1");
    EXPECT_EQ(seen["nextLifeIn"], "900");
    EXPECT_EQ(seen["infinite"], "1");
    EXPECT_EQ(seen["timer"], "00:44:59") << "45 minutes left less the first frame";
    EXPECT_EQ(seen["expiration"], "03/02/2026 12:00:00");
    EXPECT_EQ(seen["launches"], "2");

    // The built game at 13:00: the entitlement is over and the lives are full again.
    std::string output;
    const int third = RunBuiltGame("--headless --frames 3 --data-dir " + dir + " --clock 2026-03-02T13:00:00Z", output);
    ASSERT_EQ(third, 0) << output;
    auto store = Engine::SqlitePrefsStore::Open(dir + "/prefs.db");
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_FALSE((*store)->HasKey(Keys::InfiniteLivesExpiration));
    EXPECT_EQ((*store)->GetInt(Keys::Data_Lives), 5);
    EXPECT_EQ((*store)->GetInt(Keys::Data_Currency_Coins), 50);
    EXPECT_EQ((*store)->GetInt(Keys::DataUser_GameOpened_Total), 3);
}

TEST(Restart, TheBuiltGameRefusesAConfigurationItCannotRunWith) {
    TestSupport::TempFolder data("brambix-restart");
    const std::filesystem::path assets = data.Path() / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy_file(std::filesystem::path(BRAMBIX_SOURCE_ASSETS) / "settings.json", assets / "settings.json");
    struct Case {
        const char* name;
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {"no lives", R"({"maxLives": 0, "timeToNextLife": 1800})",
         "brambix: game_configuration: /maxLives: the game needs at least 1 life (got 0)\n"},
        {"lives that never come back", R"({"maxLives": 5, "timeToNextLife": 0})",
         "brambix: game_configuration: /timeToNextLife: a life must take more than 0 seconds to come back (got 0)\n"},
    };
    for (const Case& c : cases) {
        std::ofstream(assets / "game_configuration.json") << c.json;
        std::string output;
        const int code = RunBuiltGame("--headless --frames 5 --data-dir " + (data.Path() / "data").string() +
                                          " --assets " + assets.string(),
                                      output);
        EXPECT_EQ(code, 1) << c.name << ": " << output;
        EXPECT_EQ(output, c.line) << c.name;
    }
}

}  // namespace
