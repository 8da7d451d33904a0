// The built game killed in the middle of the daily missions, then started again on the same data
// folder. The first run makes progress on two missions (the developer build's --report stands in
// for the board), claims one through the popup (--popup, --tap) and is killed with SIGKILL once
// the reward is in the wallet; nothing is saved on the way out. The second run finds the same
// progress, adds to it, and finds the claimed mission claimed: its claim button opens nothing and
// pays nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MissionsWorld.h"
#include "data/TempFolder.h"
#include "game/features/DailyRewardManager.h"
#include "platform/data/Json.h"
#include "platform/data/SqlitePrefsStore.h"

namespace {

using namespace MissionsTest;
namespace fs = std::filesystem;

constexpr int kFirstMissionReward = 40;
// The daily reward's last claim, an hour before the first run: at level 30 its calendar would
// otherwise open over the home scene by itself.
constexpr const char* kRewardClaimedToday = "2026-03-10T09:00:00.0000000+00:00";


// Starts the built game with the arguments; its output goes to a file of the folder.
pid_t Start(const std::vector<std::string>& args, const fs::path& output) {
    std::vector<std::string> all = {BRAMBIX_APP_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("TZ", "UTC", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (std::FILE* out = std::freopen(output.c_str(), "a", stdout)) (void)out;
        dup2(fileno(stdout), fileno(stderr));
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// An int of the game's store read while the game runs (a reader beside the game's own writer).
std::optional<int> ReadInt(const fs::path& db, const char* key) {
    sqlite3* handle = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(handle);
    return value;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Stored {
    int coins = 0;
    MissionIndexPerDay day;
};

// What the store holds once the game is gone: the coins and day 10 of the plan.
Stored ReadStore(const fs::path& db) {
    Stored s;
    auto store = Engine::SqlitePrefsStore::Open(db.string());
    EXPECT_TRUE(store.ok()) << (store ? "" : store.error());
    if (!store) return s;
    s.coins = (*store)->GetInt(Keys::Data_Currency_Coins).value_or(-1);
    auto plan = Engine::Json::Parse<MissionIndexForMonth>((*store)->GetString("MissionsList").value_or(""), "MissionsList");
    EXPECT_TRUE(plan.ok()) << (plan ? "" : plan.error());
    if (plan && plan->Day(10)) s.day = *plan->Day(10);
    return s;
}

std::vector<std::string> Common(const fs::path& f, const char* clock) {
    return {"--headless",    "--data-dir", (f / "data").string(), "--assets", (f / "assets").string(),
            "--clock",       clock,        "--seed",                   "1",        "--scene",
            "HomeScene"};
}

const std::string kCell = "Canvas/DailyMissions/Panel/Views/Calendar/Dates/Cell10/DateObject/Button";
const std::string kClaim = "Canvas/DailyMissions/Panel/Views/Missions/List/Content/Mission1/ClaimButton";
const std::string kCollect = "Canvas/ClaimReward/Panel/Buttons/ContinueButton";

TEST(MissionsKill, AKilledGameComesBackWithItsProgressAndClaimAndPaysNothingTwice) {
    TestData::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path f(folder.Path());
    WriteAssets(f / "assets", DefaultCatalogue());
    fs::create_directories(f / "data");
    const fs::path db = f / "data" / "prefs.db";
    {
        // The player has reached level 30, where missions count, and has had today's daily reward.
        auto store = Engine::SqlitePrefsStore::Open(db.string());
        ASSERT_TRUE(store.ok()) << store.error();
        ASSERT_TRUE((*store)->SetInt(Keys::next_level, DailyMissionManager::kFirstLevel).ok());
        ASSERT_TRUE((*store)->SetString(DailyRewardManager::LAST_REWARD_TIME, kRewardClaimedToday).ok());
        ASSERT_TRUE((*store)->SetInt(DailyRewardManager::LAST_REWARD, 1).ok());
    }

    // First run: five blue blocks (the first mission done), one hint (the second under way), the
    // first mission claimed and collected; killed once the coins are in.
    std::vector<std::string> first = Common(f, "2026-03-10T10:00:00Z");
    for (int i = 0; i < 5; ++i) first.insert(first.end(), {"--report", "BREAK_BLOCK:BLUE"});
    first.insert(first.end(), {"--report", "USE_HINTS", "--popup", "DailyMissions", "--tap", kCell, "--tap", kClaim,
                               "--tap", kCollect});
    const pid_t run = Start(first, f / "first.txt");
    ASSERT_GT(run, 0);
    bool paid = false;
    for (int i = 0; i < 1200 && !paid; ++i) {
        paid = ReadInt(db, Keys::Data_Currency_Coins) == kStartCoins + kFirstMissionReward;
        if (!paid) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(run, SIGKILL);
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(paid) << ReadFile(f / "first.txt");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the first run was killed, not ended";

    const Stored afterKill = ReadStore(db);
    EXPECT_EQ(afterKill.coins, kStartCoins + kFirstMissionReward);
    EXPECT_EQ(afterKill.day.missionValues, (std::vector<int>{5, 1, 0}));
    EXPECT_EQ(afterKill.day.colleced, (std::vector<bool>{true, false, false}));

    // Second run, twenty minutes later: one more hint, and the same claim tried again.
    std::vector<std::string> second = Common(f, "2026-03-10T10:20:00Z");
    second.insert(second.end(), {"--report", "USE_HINTS", "--popup", "DailyMissions", "--tap", kCell, "--tap", kClaim,
                                 "--tap", kCollect, "--frames", "900"});
    const pid_t again = Start(second, f / "second.txt");
    ASSERT_GT(again, 0);
    waitpid(again, &status, 0);
    const std::string output = ReadFile(f / "second.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("--tap: " + kClaim), std::string::npos) << output;
    EXPECT_NE(output.find("--tap: nothing to tap at \"" + kCollect + "\""), std::string::npos)
        << "the claimed mission's button opens no claim\n"
        << output;

    const Stored afterRestart = ReadStore(db);
    EXPECT_EQ(afterRestart.coins, kStartCoins + kFirstMissionReward) << "nothing paid twice";
    EXPECT_EQ(afterRestart.day.missionValues, (std::vector<int>{5, 2, 0})) << "the hints go on from the first run's";
    EXPECT_EQ(afterRestart.day.colleced, (std::vector<bool>{true, false, false}));
}

}  // namespace
