// The SQLite preferences store on disk: writes that returned survive a kill of the game, a
// corrupt file is moved aside for a fresh store, a locked one is waited for, and the background
// checkpoint moves the log into the database file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "data/TempFolder.h"
#include "platform/data/SqlitePrefsStore.h"
#include "platform/engine/Log.h"

namespace {

using Engine::SqlitePrefsStore;
using namespace std::chrono_literals;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// prefix + number (spelled out this way because g++ 12 at -O2 warns falsely on
// "literal" + std::string temporaries).
std::string Numbered(const char* prefix, uint32_t n) { return std::string(prefix).append(std::to_string(n)); }

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

// Writes keys in a child process, acknowledging each write after it returned; the parent kills
// the child with SIGKILL in the middle of the stream.
[[noreturn]] void WriteUntilKilled(const std::string& path, int ackFd, SqlitePrefsStore::Options options) {
    auto store = SqlitePrefsStore::Open(path, options);
    if (!store.ok()) _exit(3);
    for (uint32_t i = 0;; ++i) {
        const std::string key = Numbered("k", static_cast<uint32_t>(i));
        Engine::Result<void> written;
        switch (i % 3) {
            case 0: written = (*store)->SetInt(key, static_cast<int>(i)); break;
            case 1: written = (*store)->SetFloat(key, static_cast<float>(i) + 0.5f); break;
            default: written = (*store)->SetString(key, Numbered("value ", static_cast<uint32_t>(i))); break;
        }
        if (!written.ok()) _exit(4);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

TEST(SqlitePrefsStore, EveryReturnedWriteSurvivesSigkill) {
    struct Case {
        const char* name;
        std::chrono::milliseconds checkpointInterval;
        int rounds;
    };
    const Case cases[] = {{"checkpoint every 3 s", 3000ms, 1}, {"checkpoint every millisecond", 1ms, 3}};
    for (const Case& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            TestData::TempFolder folder;
            const std::string path = folder / "prefs.db";
            SqlitePrefsStore::Options options;
            options.checkpointInterval = c.checkpointInterval;

            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(fds[0]);
                WriteUntilKilled(path, fds[1], options);
            }
            close(fds[1]);
            const uint32_t killAfter = 150 + static_cast<uint32_t>(round) * 97;
            int64_t last = -1;
            uint32_t ack = 0;
            bool killed = false;
            while (read(fds[0], &ack, sizeof ack) == sizeof ack) {
                last = ack;
                if (!killed && ack >= killAfter) {
                    kill(child, SIGKILL);
                    killed = true;  // acknowledgements already in the pipe still count
                }
            }
            close(fds[0]);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
            ASSERT_GE(last, killAfter);

            auto reopened = SqlitePrefsStore::Open(path);
            ASSERT_TRUE(reopened.ok()) << reopened.error();
            SqlitePrefsStore& store = **reopened;
            for (uint32_t i = 0; i <= static_cast<uint32_t>(last); ++i) {
                const std::string key = Numbered("k", static_cast<uint32_t>(i));
                switch (i % 3) {
                    case 0: ASSERT_EQ(store.GetInt(key), static_cast<int>(i)) << key; break;
                    case 1: ASSERT_EQ(store.GetFloat(key), static_cast<float>(i) + 0.5f) << key; break;
                    default: ASSERT_EQ(store.GetString(key), Numbered("value ", static_cast<uint32_t>(i))) << key; break;
                }
            }
            EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.corrupt").empty());
        }
    }
}

TEST(SqlitePrefsStore, KeepsValuesAcrossReopen) {
    TestData::TempFolder folder;
    const std::string path = folder / "prefs.db";
    {
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store.ok()) << store.error();
        ASSERT_TRUE((*store)->SetInt("Data_Currency_Coins", 250).ok());
        ASSERT_TRUE((*store)->SetString("next_life_time", "5249371234567890123").ok());
        ASSERT_TRUE((*store)->SetFloat("IAP_Fallspeed_Settings", 0.2f).ok());
        ASSERT_TRUE((*store)->SetInt("gone", 1).ok());
        ASSERT_TRUE((*store)->DeleteKey("gone").ok());
    }
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ((*store)->GetInt("Data_Currency_Coins"), 250);
    EXPECT_EQ((*store)->GetString("next_life_time"), "5249371234567890123");
    EXPECT_EQ((*store)->GetFloat("IAP_Fallspeed_Settings"), 0.2f);
    EXPECT_FALSE((*store)->HasKey("gone"));
}

// Makes a healthy store file holding enough keys to span several pages, then closes it.
void MakeHealthyStore(const std::string& path) {
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE((*store)->SetString(Numbered("level_stars_", static_cast<uint32_t>(i)), std::string(100, 'x')).ok());
}

TEST(SqlitePrefsStore, MovesACorruptFileAsideAndStartsAFreshStore) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
        std::vector<std::string> movedSuffixes;  // besides the database itself
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& path) { WriteAll(path, Garbage(8192, 1)); }, {}},
        {"garbage with its -wal and -shm",
         [](const std::string& path) {
             WriteAll(path, Garbage(8192, 2));
             WriteAll(path + "-wal", Garbage(4096, 3));
             WriteAll(path + "-shm", Garbage(32768, 4));
         },
         {"-wal", "-shm"}},
        {"overwritten header",
         [](const std::string& path) {
             MakeHealthyStore(path);
             std::string bytes = ReadAll(path);
             ASSERT_GT(bytes.size(), 100u);
             bytes.replace(0, 100, std::string(100, 'Z'));
             WriteAll(path, bytes);
         },
         {}},
        {"truncated file",
         [](const std::string& path) {
             MakeHealthyStore(path);
             std::filesystem::resize_file(path, 4096 + 1000);
         },
         {}},
        {"overwritten pages",
         [](const std::string& path) {
             MakeHealthyStore(path);
             std::string bytes = ReadAll(path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 2 * 4096, Garbage(2 * 4096, 5));
             WriteAll(path, bytes);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData::TempFolder folder;
        const std::string path = folder / "prefs.db";
        c.damage(path);
        if (HasFatalFailure()) return;
        const std::string damaged = ReadAll(path);

        Engine::Log::StartCapture();
        auto store = SqlitePrefsStore::Open(path);
        Engine::Log::StopCapture();
        ASSERT_TRUE(store.ok()) << store.error();

        std::vector<std::string> moved = FilesStartingWith(folder.Path(), "prefs.db.corrupt-");
        ASSERT_FALSE(moved.empty());
        const std::string movedPath = folder / moved[0];
        EXPECT_EQ(ReadAll(movedPath), damaged);
        for (const std::string& suffix : c.movedSuffixes)
            EXPECT_TRUE(std::filesystem::exists(movedPath + suffix)) << suffix;

        bool logged = false;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.level == Engine::LogLevel::Error && line.text.find(path + " ") != std::string::npos &&
                line.text.find(movedPath) != std::string::npos)
                logged = true;
        EXPECT_TRUE(logged) << "no error line naming " << path << " and " << movedPath;

        // The fresh store is empty and works, now and after reopening.
        EXPECT_FALSE((*store)->HasKey("level_stars_1"));
        ASSERT_TRUE((*store)->SetInt("Data_Lives", 5).ok());
        store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ((*store)->GetInt("Data_Lives"), 5);
        EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.corrupt-"), moved);  // nothing moved again
    }
}

TEST(SqlitePrefsStore, WaitsForAWriterHoldingTheLock) {
    TestData::TempFolder folder;
    const std::string path = folder / "prefs.db";
    SqlitePrefsStore::Options options;
    options.busyTimeout = 50ms;  // short waits, so that the retries are exercised too
    options.busyRetries = 100;
    auto store = SqlitePrefsStore::Open(path, options);
    ASSERT_TRUE(store.ok()) << store.error();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    Exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('other', 0, 9);");
    std::thread release([other] {
        std::this_thread::sleep_for(300ms);
        Exec(other, "COMMIT");
    });
    const auto start = std::chrono::steady_clock::now();
    Engine::Result<void> written = (*store)->SetInt("mine", 1);
    const auto waited = std::chrono::steady_clock::now() - start;
    release.join();
    sqlite3_close(other);

    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_GE(waited, 200ms);
    EXPECT_EQ((*store)->GetInt("mine"), 1);
    EXPECT_EQ((*store)->GetInt("other"), 9);
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.corrupt").empty());
}

TEST(SqlitePrefsStore, OpensAFileLockedForAShortTimeWithoutMovingIt) {
    TestData::TempFolder folder;
    const std::string path = folder / "prefs.db";
    // Another program holds an exclusive lock on a store in rollback-journal mode, which keeps
    // even readers out until it commits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    Exec(other, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;");
    Exec(other, "BEGIN EXCLUSIVE; INSERT INTO prefs(key, kind, value) VALUES('Data_Lives', 0, 4);");
    std::thread release([other] {
        std::this_thread::sleep_for(300ms);
        Exec(other, "COMMIT");
    });
    Engine::Log::StartCapture();
    auto store = SqlitePrefsStore::Open(path);
    Engine::Log::StopCapture();
    release.join();
    sqlite3_close(other);

    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ((*store)->GetInt("Data_Lives"), 4);
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.corrupt").empty());
    EXPECT_FALSE(Engine::Log::CapturedContains("corrupt"));
}

TEST(SqlitePrefsStore, ReturnsOtherOpenFailuresWithoutMovingAnything) {
    TestData::TempFolder folder;
    std::filesystem::create_directory(folder / "a-folder");
    const std::string cases[] = {folder / "missing/prefs.db", folder / "a-folder"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Engine::Log::StartCapture();
        auto store = SqlitePrefsStore::Open(path);
        Engine::Log::StopCapture();
        ASSERT_FALSE(store.ok());
        EXPECT_NE(store.error().find(path), std::string::npos) << store.error();
        EXPECT_FALSE(Engine::Log::CapturedContains("corrupt"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "a-folder.corrupt").empty());
}

TEST(SqlitePrefsStore, BackgroundCheckpointMovesWritesIntoTheDatabaseFile) {
    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        bool save;
    };
    const Case cases[] = {{"on the timer", 20ms, false}, {"when Save asks", 3600s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData::TempFolder folder;
        const std::string path = folder / "prefs.db";
        SqlitePrefsStore::Options options;
        options.checkpointInterval = c.interval;
        auto store = SqlitePrefsStore::Open(path, options);
        ASSERT_TRUE(store.ok()) << store.error();
        ASSERT_TRUE((*store)->SetInt("Data_Currency_Coins", 4242).ok());
        if (c.save) {
            ASSERT_TRUE((*store)->Save().ok());
        }

        // The database file alone (without its log) must hold the write once checkpointed.
        std::optional<int> found;
        for (int attempt = 0; attempt < 100 && !found; ++attempt) {
            std::this_thread::sleep_for(20ms);
            const std::string copy = folder / "copy.db";
            std::filesystem::remove(copy);
            std::filesystem::copy_file(path, copy);
            auto copied = SqlitePrefsStore::Open(copy);
            ASSERT_TRUE(copied.ok()) << copied.error();
            found = (*copied)->GetInt("Data_Currency_Coins");
        }
        EXPECT_EQ(found, 4242);
    }
}

}  // namespace
