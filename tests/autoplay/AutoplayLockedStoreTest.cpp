// A level won by the bot while another program holds the preferences store locked: the level
// plays as usual, its line says " unsaved", its progress lands once the lock is released, and the
// main thread never enters SQLite's busy wait (the background writer does the waiting).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "data/StoreLocker.h"
#include "platform/data/SqlitePrefsStore.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using Engine::SqlitePrefsStore;

TEST(AutoplayLockedStore, AWonLevelsProgressLandsOnceTheLockGoesAndTheMainThreadNeverWaits) {
    TestSupport::Harness h;
    const std::string data = (h.tempDir() / "data").string();
    const std::string path = data + "/prefs.db";
    fs::create_directories(data);
    ASSERT_TRUE(SqlitePrefsStore::Open(path).ok());  // the store as the game leaves it
    TestData::StoreLocker locker(path, TestData::kTakeTheLock);
    ASSERT_TRUE(locker.locked());

    App::AutoplayOptions options;
    options.levelsFrom = options.levelsTo = 1;
    options.seed = 1;
    options.dataDir = data;
    std::vector<App::LevelResult> seen;
    bool released = false;
    options.onResult = [&](const App::LevelResult& r) {
        seen.push_back(r);
        released = locker.Release();  // the other program lets go once the level is over
    };
    const uint64_t mainWaits = SqlitePrefsStore::BusyWaitsOnThisThread();
    const uint64_t allWaits = SqlitePrefsStore::BusyWaitsOnAllThreads();
    auto report = App::RunAutoplay(options);
    ASSERT_TRUE(report.ok()) << report.error();
    ASSERT_EQ(seen.size(), 1u);
    const App::LevelResult& r = seen[0];
    ASSERT_TRUE(released);
    ASSERT_TRUE(r.won) << App::FormatResult(r);
    EXPECT_FALSE(r.stuck) << App::FormatResult(r);
    EXPECT_TRUE(r.unsaved) << "the progress had not reached the store: " << App::FormatResult(r);

    EXPECT_EQ(SqlitePrefsStore::BusyWaitsOnThisThread(), mainWaits) << "the main thread entered SQLite's busy wait";
    EXPECT_GT(SqlitePrefsStore::BusyWaitsOnAllThreads(), allWaits) << "the background writer waited for the lock";

    auto stored = [&](const std::string& key) {
        return TestData::RawQuery(path, ("SELECT value FROM prefs WHERE key = '" + key + "'").c_str());
    };
    EXPECT_EQ(stored("next_level"), 2);
    EXPECT_EQ(stored("level_stars_1"), r.stars);
    EXPECT_EQ(stored("level_score_1"), r.score);
    EXPECT_EQ(stored("other"), 9) << "the lock holder's own write stays";
    EXPECT_EQ(fs::file_size(path + ".pending"), 0u) << "the journal is emptied once nothing waits";
    EXPECT_TRUE(h.Logged("is locked by another program"));
    EXPECT_FALSE(h.Logged("could not reach the store before closing"));
}

}  // namespace
