// The game as a process against a preferences store it cannot have: another program holding it
// locked while a level is won and the game is killed, signalled or quits; a start blocked by such
// a lock (or by a special file) that a signal must still end; a store the player may not write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameProcess.h"
#include "data/StoreLocker.h"
#include "data/TempFolder.h"
#include "data/Unprivileged.h"
#include "platform/data/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestApp::GameProcess;
using TestApp::LinesWith;

// A data folder holding a store as the game leaves it (WAL mode, the table made).
std::string MakeDataFolder(const TestData::TempFolder& folder) {
    const std::string data = folder / "data";
    fs::create_directories(data);
    auto store = Engine::SqlitePrefsStore::Open(data + "/prefs.db");
    EXPECT_TRUE(store.ok()) << store.error();
    return data;
}

int64_t Stored(const std::string& data, const std::string& key) {
    return TestData::RawQuery(data + "/prefs.db", ("SELECT value FROM prefs WHERE key = '" + key + "'").c_str());
}

const char* const kLeftInJournal = "could not reach the store before closing";
const char* const kReplayed = "by an earlier run are saved now";

// A level is won while another program holds the store; the game ends with the level's progress
// waiting for the lock (it is in the journal), the lock goes, and the next start saves it.
TEST(LockedStoreProcess, WritesWaitingWhenTheGameEndsUnderALockAreSavedAtTheNextStart) {
    struct Case {
        const char* name;
        int signal;  // 0: the game quits by itself when the bot is done
    };
    const Case cases[] = {
        {"killed (SIGKILL)", SIGKILL},
        {"terminated (SIGTERM)", SIGTERM},
        {"interrupted (SIGINT)", SIGINT},
        {"quitting after its last level", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData::TempFolder folder;
        const std::string data = MakeDataFolder(folder);
        TestData::StoreLocker locker(data + "/prefs.db", TestData::kTakeTheLock);
        ASSERT_TRUE(locker.locked());
        bool quitInOrder = false;  // not killed, nor ended by its signal watch
        {
            GameProcess game({"--autoplay", "--levels", "1-1", "--seed", "1", "--data-dir", data}, folder.Path());
            if (c.signal) {
                // The won level's progress (its best score is written last) waits in the journal: end
                // the game then.
                ASSERT_TRUE(TestApp::WaitForText(data + "/prefs.db.pending", "level_score_1", 120s)) << game.Err();
                game.Signal(c.signal);
                ASSERT_TRUE(game.Wait(10s)) << "still running after the signal";
                if (c.signal != SIGKILL) {
                    EXPECT_LE(game.EndedAfterSignal(), 1000ms) << "a signal ends the game within a second";
                }
            } else {
                ASSERT_TRUE(game.Wait(120s)) << "the game did not end";
                EXPECT_EQ(game.ExitCode(), 0) << game.Err();
                EXPECT_EQ(LinesWith(game.Out(), " unsaved"), 1u) << "the level line: " << game.Out();
            }
            quitInOrder = game.ExitCode() >= 0;
        }
        EXPECT_EQ(Stored(data, "next_level"), -1) << "nothing reached the locked store";
        // A game that quit in order says at its end how many writes it leaves in the journal.
        const std::string log = GameProcess::Read(data + "/brambix.log");
        if (quitInOrder) {
            EXPECT_EQ(LinesWith(log, kLeftInJournal), 1u) << log;
        } else if (c.signal == SIGKILL) {
            EXPECT_EQ(LinesWith(log, kLeftInJournal), 0u) << log;
        }
        ASSERT_TRUE(locker.Release());

        GameProcess next({"--headless", "--frames", "2", "--data-dir", data}, folder.Path());
        ASSERT_TRUE(next.Wait(60s));
        EXPECT_EQ(next.ExitCode(), 0) << next.Err();
        EXPECT_EQ(LinesWith(next.Err(), kReplayed), 1u) << next.Err();
        EXPECT_EQ(Stored(data, "next_level"), 2) << "the won level's progress landed";
        EXPECT_GE(Stored(data, "level_stars_1"), 1);
        EXPECT_GT(Stored(data, "level_score_1"), 0);
        EXPECT_EQ(Stored(data, "other"), 9) << "and the lock holder's own write";
        EXPECT_EQ(fs::file_size(data + "/prefs.db.pending"), 0u);
    }
}

// SIGTERM and SIGINT end the game within a second also while its start is stuck: on a store
// another program holds locked against opening it, or on a FIFO in place of a file it reads.
TEST(LockedStoreProcess, ASignalEndsTheGameWithinASecondAlsoDuringABlockedStart) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TestData::StoreLocker>(const std::string& data)> block;
    };
    const Case cases[] = {
        {"the store locked against opening by another program",
         [](const std::string& data) {
             // A store in rollback-journal mode under an exclusive lock: the switch to WAL waits.
             return std::make_unique<TestData::StoreLocker>(
                 data + "/prefs.db",
                 "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                 "NULL, value) WITHOUT ROWID; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 0, 9);");
         }},
        {"a FIFO in place of the settings file",
         [](const std::string& data) {
             EXPECT_EQ(mkfifo((data + "/settings.json").c_str(), 0600), 0);
             return std::unique_ptr<TestData::StoreLocker>();
         }},
        {"nothing in the way (the game runs)", [](const std::string&) { return std::unique_ptr<TestData::StoreLocker>(); }},
    };
    for (const Case& c : cases) {
        for (int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(c.name) + (signal == SIGTERM ? ", SIGTERM" : ", SIGINT"));
            TestData::TempFolder folder;
            const std::string data = folder / "data";
            fs::create_directories(data);
            auto locker = c.block(data);
            GameProcess game({"--headless", "--data-dir", data}, folder.Path());
            std::this_thread::sleep_for(700ms);
            ASSERT_TRUE(game.Running()) << "the game ended by itself: " << game.Err();
            game.Signal(signal);
            ASSERT_TRUE(game.Wait(10s)) << "still running after the signal";
            EXPECT_LE(game.EndedAfterSignal(), 1000ms) << game.Err();
        }
    }
}

// A store the player may not write: the game plays on, says so once in its log however much it
// writes, marks the autoplay's level lines " unsaved" and leaves the progress in the journal; the
// next start after the file is writable again saves it.
TEST(LockedStoreProcess, AReadOnlyStoreIsSaidOnceAndTheProgressWaitsForTheNextStart) {
    TestData::TempFolder folder;
    const std::string data = MakeDataFolder(folder);
    ASSERT_EQ(chmod((data + "/prefs.db").c_str(), 0444), 0);
    TestData::GiveToUnprivileged(folder.Path());
    {
        GameProcess game({"--autoplay", "--levels", "1-2", "--seed", "1", "--data-dir", data}, folder.Path(), true);
        ASSERT_TRUE(game.Wait(120s)) << "the game did not end";
        EXPECT_EQ(game.ExitCode(), 0) << game.Err();
        EXPECT_EQ(LinesWith(game.Out(), " unsaved"), 2u) << game.Out();
    }
    const std::string log = GameProcess::Read(data + "/brambix.log");
    EXPECT_EQ(LinesWith(log, "cannot be written ("), 1u) << log;
    EXPECT_EQ(LinesWith(log, kLeftInJournal), 1u) << log;
    EXPECT_EQ(Stored(data, "next_level"), -1);

    ASSERT_EQ(chmod((data + "/prefs.db").c_str(), 0600), 0);
    GameProcess next({"--headless", "--frames", "2", "--data-dir", data}, folder.Path(), true);
    ASSERT_TRUE(next.Wait(60s));
    EXPECT_EQ(next.ExitCode(), 0) << next.Err();
    EXPECT_EQ(Stored(data, "next_level"), 3) << "both won levels' progress landed: " << next.Err();
    EXPECT_EQ(fs::file_size(data + "/prefs.db.pending"), 0u);
}

}  // namespace
