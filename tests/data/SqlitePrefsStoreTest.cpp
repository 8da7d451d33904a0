// The SQLite preferences store on disk: writes that returned survive a kill of the game, a
// corrupt file is moved aside for a fresh store, a lock held by another program is waited for by
// a background writer (never the main thread) while reads see the newest values, the side journal
// keeps what waits across a kill or a quit, a store that cannot be written keeps the writes and
// says so once, special files are refused, and the background checkpoint moves the log into the
// database file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <thread>

#include "data/SpecialFiles.h"
#include "data/StoreLocker.h"
#include "data/TempFolder.h"
#include "data/Unprivileged.h"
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

using TestData::kTakeTheLock;
using TestData::RawQuery;

// A store file as the game leaves it (WAL mode, the table made), closed again.
void MakeEmptyStore(const std::string& path) {
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
}

size_t LinesLoggedWith(const std::string& fragment) {
    size_t n = 0;
    for (const Engine::LogLine& line : Engine::Log::Captured())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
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
        bool locked;  // another program holds the store locked while the writes are made
    };
    const Case cases[] = {{"checkpoint every 3 s", 3000ms, 1, false},
                          {"checkpoint every millisecond", 1ms, 3, false},
                          {"under a lock held by another program, released after the kill", 3000ms, 2, true}};
    for (const Case& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            TestData::TempFolder folder;
            const std::string path = folder / "prefs.db";
            SqlitePrefsStore::Options options;
            options.checkpointInterval = c.checkpointInterval;
            std::unique_ptr<TestData::StoreLocker> locker;
            if (c.locked) {
                MakeEmptyStore(path);
                locker = std::make_unique<TestData::StoreLocker>(path, kTakeTheLock);
                ASSERT_TRUE(locker->locked());
            }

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
            if (locker) {
                ASSERT_TRUE(locker->Release());
                EXPECT_GT(std::filesystem::file_size(path + ".pending"), 0u) << "the kept writes are in the journal";
            }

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
            if (locker) {
                // Replayed from the journal into the database itself, which then empties it.
                store.Close(10s);
                EXPECT_GE(RawQuery(path, "SELECT count(*) FROM prefs WHERE key GLOB 'k*'"), last + 1);
                EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs WHERE key = 'other'"), 1);
                EXPECT_EQ(std::filesystem::file_size(path + ".pending"), 0u);
            }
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

// What a store reads back for a key, whatever the type it was written as.
struct Read {
    std::optional<int> i;
    std::optional<float> f;
    std::optional<std::string> s;
    bool has = false;
    bool operator==(const Read&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Read& r) {
    out << "{has " << r.has;
    if (r.i) out << ", int " << *r.i;
    if (r.f) out << ", float " << *r.f;
    if (r.s) out << ", text \"" << *r.s << "\"";
    return out << "}";
}
Read ReadKey(SqlitePrefsStore& store, const std::string& key) {
    return {store.GetInt(key), store.GetFloat(key), store.GetString(key), store.HasKey(key)};
}
Read Int(int v) { return {v, {}, {}, true}; }
Read Float(float v) { return {{}, v, {}, true}; }
Read Text(std::string v) { return {{}, {}, std::move(v), true}; }
const Read kAbsent{};

// Short waits, so that a test does not sit in the writer's wait for long.
SqlitePrefsStore::Options QuickWriter() {
    SqlitePrefsStore::Options options;
    options.writerWait = 20ms;
    options.unwritableRetry = 50ms;
    return options;
}

TEST(SqlitePrefsStore, WritesThatMeetALockAreKeptInOrderAndLandOnceItGoes) {
    using Writes = std::function<void(SqlitePrefsStore&)>;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before;  // text keys stored before the lock
        Writes writes;
        std::vector<std::pair<std::string, Read>> expected;
        Read other = Int(9);  // the lock holder's own write, committed before the kept writes land
    };
    const Case cases[] = {
        {"one write of each kind, and a delete",
         {{"gone", "x"}},
         [](SqlitePrefsStore& s) {
             ASSERT_TRUE(s.SetInt("next_level", 12).ok());
             ASSERT_TRUE(s.SetFloat("IAP_Fallspeed_Settings", 0.25f).ok());
             ASSERT_TRUE(s.SetString("next_life_time", "5249371234567890123").ok());
             ASSERT_TRUE(s.DeleteKey("gone").ok());
         },
         {{"next_level", Int(12)}, {"IAP_Fallspeed_Settings", Float(0.25f)},
          {"next_life_time", Text("5249371234567890123")}, {"gone", kAbsent}}},
        {"one key written over and over: the last value",
         {},
         [](SqlitePrefsStore& s) {
             for (int coins = 1; coins <= 500; ++coins) ASSERT_TRUE(s.SetInt("Data_Currency_Coins", coins).ok());
         },
         {{"Data_Currency_Coins", Int(500)}}},
        {"a key written as another type",
         {{"level_stars_3", "2"}},
         [](SqlitePrefsStore& s) {
             ASSERT_TRUE(s.SetInt("level_stars_3", 3).ok());
             ASSERT_TRUE(s.SetString("level_stars_3", "three").ok());
         },
         {{"level_stars_3", Text("three")}}},
        {"delete all between writes",
         {{"old", "1"}, {"older", "2"}},
         [](SqlitePrefsStore& s) {
             ASSERT_TRUE(s.SetInt("before", 1).ok());
             ASSERT_TRUE(s.DeleteAll().ok());
             ASSERT_TRUE(s.SetInt("after", 2).ok());
         },
         {{"old", kAbsent}, {"older", kAbsent}, {"before", kAbsent}, {"after", Int(2)}},
         kAbsent},
        {"keys and texts with any bytes",
         {},
         [](SqlitePrefsStore& s) {
             ASSERT_TRUE(s.SetString(std::string("a\nkey \0 9 i", 11), std::string("x\n1 2 3 s\0\xff", 12)).ok());
             ASSERT_TRUE(s.SetString("empty", "").ok());
         },
         {{std::string("a\nkey \0 9 i", 11), Text(std::string("x\n1 2 3 s\0\xff", 12))}, {"empty", Text("")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData::TempFolder folder;
        const std::string path = folder / "prefs.db";
        {
            auto store = SqlitePrefsStore::Open(path);
            ASSERT_TRUE(store.ok()) << store.error();
            for (const auto& [key, value] : c.before) ASSERT_TRUE((*store)->SetString(key, value).ok());
        }
        TestData::StoreLocker locker(path, kTakeTheLock);
        ASSERT_TRUE(locker.locked());
        auto opened = SqlitePrefsStore::Open(path, QuickWriter());
        ASSERT_TRUE(opened.ok()) << opened.error();
        SqlitePrefsStore& store = **opened;

        const uint64_t mainWaits = SqlitePrefsStore::BusyWaitsOnThisThread();
        const uint64_t allWaits = SqlitePrefsStore::BusyWaitsOnAllThreads();
        c.writes(store);
        if (HasFatalFailure()) return;
        // Reads see the newest values at once, while the database does not hold them yet.
        for (const auto& [key, read] : c.expected) EXPECT_EQ(ReadKey(store, key), read) << key;
        EXPECT_GT(store.PendingWrites(), 0u);
        EXPECT_GT(std::filesystem::file_size(store.JournalPath()), 0u);
        EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs WHERE key = 'other'"), 0) << "the lock is held";
        // The background writer waits for the lock; the main thread never does.
        for (int i = 0; i < 1000 && SqlitePrefsStore::BusyWaitsOnAllThreads() == allWaits; ++i)
            std::this_thread::sleep_for(5ms);
        EXPECT_GT(SqlitePrefsStore::BusyWaitsOnAllThreads(), allWaits) << "the writer waited for the lock";

        ASSERT_TRUE(locker.Release());
        EXPECT_EQ(store.Flush(10s), 0u);
        EXPECT_EQ(std::filesystem::file_size(store.JournalPath()), 0u) << "emptied once nothing waits";
        EXPECT_EQ(SqlitePrefsStore::BusyWaitsOnThisThread(), mainWaits) << "the main thread entered the busy wait";
        opened->reset();

        auto reopened = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(reopened.ok()) << reopened.error();
        for (const auto& [key, read] : c.expected) EXPECT_EQ(ReadKey(**reopened, key), read) << key;
        EXPECT_EQ(ReadKey(**reopened, "other"), c.other) << "the kept writes land after the lock holder's";
    }
}

// Makes writes while another program holds the store locked, and closes the store without
// waiting for them: they stay in the journal, as a quit under a lock leaves them.
void WriteUnderALockAndClose(const std::string& path, const std::function<void(SqlitePrefsStore&)>& writes) {
    TestData::StoreLocker locker(path, kTakeTheLock);
    auto store = SqlitePrefsStore::Open(path, QuickWriter());
    ASSERT_TRUE(store.ok()) << store.error();
    writes(**store);
    (*store)->Close(0ms);
}

// A quit (or a kill) while the store is locked leaves the kept writes in the journal; the next
// open replays those the database has not applied, in order, up to the last whole record, and
// writes made later go after that record.
TEST(SqlitePrefsStore, TheJournalLeftByAnEarlierRunIsReplayedUpToItsLastWholeRecord) {
    struct Case {
        const char* name;
        std::function<void(std::string& journal)> damage;
        std::vector<std::pair<std::string, Read>> expected;
        bool dropLine;
    };
    const std::vector<std::pair<std::string, Read>> all = {
        {"a", Int(1)}, {"b", Text("two")}, {"c", Float(3.5f)}, {"a2", Int(4)}};
    const std::vector<std::pair<std::string, Read>> withoutLast = {
        {"a", Int(1)}, {"b", Text("two")}, {"c", Float(3.5f)}, {"a2", kAbsent}};
    const Case cases[] = {
        {"whole", [](std::string&) {}, all, false},
        {"cut short in its last record", [](std::string& j) { j.resize(j.size() - 7); }, withoutLast, true},
        {"a changed byte in its last record",
         [](std::string& j) { j[j.rfind('\n', j.size() - 2) + 1 + 8] = 'b'; },  // "4 i 2 1 a24": "a2" -> "b2"
         withoutLast, true},
        {"bytes after its last record", [](std::string& j) { j += "17 i 1 1 x"; }, all, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData::TempFolder folder;
        const std::string path = folder / "prefs.db";
        MakeEmptyStore(path);
        Engine::Log::StartCapture();
        WriteUnderALockAndClose(path, [](SqlitePrefsStore& store) {
            ASSERT_TRUE(store.SetInt("a", 1).ok());
            ASSERT_TRUE(store.SetString("b", "two").ok());
            ASSERT_TRUE(store.SetFloat("c", 3.5f).ok());
            ASSERT_TRUE(store.SetInt("a2", 4).ok());
        });
        Engine::Log::StopCapture();
        EXPECT_EQ(LinesLoggedWith("4 writes could not reach the store before closing"), 1u);
        std::string journal = ReadAll(path + ".pending");
        c.damage(journal);
        WriteAll(path + ".pending", journal);

        Engine::Log::StartCapture();
        WriteUnderALockAndClose(path, [&](SqlitePrefsStore& store) {
            for (const auto& [key, read] : c.expected) EXPECT_EQ(ReadKey(store, key), read) << key;
            ASSERT_TRUE(store.SetInt("later", 5).ok());
        });
        Engine::Log::StopCapture();
        EXPECT_EQ(LinesLoggedWith("are no whole record; they are dropped"), c.dropLine ? 1u : 0u);

        auto store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store.ok()) << store.error();
        ASSERT_EQ((*store)->Flush(10s), 0u);
        for (const auto& [key, read] : c.expected) EXPECT_EQ(ReadKey(**store, key), read) << key;
        EXPECT_EQ((*store)->GetInt("later"), 5) << "the write made after the damaged record";
        store->reset();
        EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'later'"), 5) << "in the database";
        EXPECT_EQ(std::filesystem::file_size(path + ".pending"), 0u);
    }
}

// Under a long lock the game writes the same keys again and again (some for every block a tap
// destroys): the journal is rewritten from the newest write of each key, so it stays small, and
// it still replays every key's last value.
TEST(SqlitePrefsStore, UnderALongLockTheJournalStaysSmallAndStillReplaysTheLastValues) {
    TestData::TempFolder folder;
    const std::string path = folder / "prefs.db";
    MakeEmptyStore(path);
    uintmax_t largest = 0;
    WriteUnderALockAndClose(path, [&](SqlitePrefsStore& store) {
        for (int i = 0; i < 40000; ++i) {
            ASSERT_TRUE(store.SetInt(Numbered("Data_Goal_", static_cast<uint32_t>(i % 20)), i).ok());
            if (i % 1000 == 0) largest = std::max(largest, std::filesystem::file_size(path + ".pending"));
        }
        ASSERT_TRUE(store.SetString("next_life_time", std::string(300, 'x')).ok());
    });
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, 512u * 1024) << "about 1.6 MB of records were written";
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    ASSERT_EQ((*store)->Flush(10s), 0u);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ((*store)->GetInt(Numbered("Data_Goal_", static_cast<uint32_t>(k))), 39980 + k) << k;
    EXPECT_EQ((*store)->GetString("next_life_time"), std::string(300, 'x'));
}

// The database notes the last journal record it applied, so that a journal whose emptying was
// lost (a power cut after the writes landed) never brings an older value back.
TEST(SqlitePrefsStore, AJournalWhoseWritesLandedAlreadyNeverOverridesNewerValues) {
    TestData::TempFolder folder;
    const std::string path = folder / "prefs.db";
    MakeEmptyStore(path);
    WriteUnderALockAndClose(path, [](SqlitePrefsStore& store) { ASSERT_TRUE(store.SetInt("next_level", 4).ok()); });
    const std::string stale = ReadAll(path + ".pending");
    ASSERT_FALSE(stale.empty());
    {
        auto store = SqlitePrefsStore::Open(path);  // replays next_level = 4
        ASSERT_TRUE(store.ok()) << store.error();
        ASSERT_EQ((*store)->Flush(10s), 0u);
        ASSERT_TRUE((*store)->SetInt("next_level", 5).ok());
    }
    WriteAll(path + ".pending", stale);
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ((*store)->PendingWrites(), 0u);
    EXPECT_EQ((*store)->GetInt("next_level"), 5);
    EXPECT_EQ(std::filesystem::file_size(path + ".pending"), 0u);
}

// A store that cannot be written at all keeps what the game writes (reads see it, the journal
// holds it), says so once however many writes are made, and lands everything once it can be
// written: a full disk in the same run, once space is back; a read-only file at the next start
// after the player made it writable. Run in a child process: the read-only file needs a process
// without root's rights, the full disk a file size limit of its own.
TEST(SqlitePrefsStore, AStoreThatCannotBeWrittenKeepsTheWritesSaysSoOnceAndLandsThemLater) {
    struct Case {
        const char* name;
        std::function<bool(const std::string& path)> spoil;  // in the child, before the store opens
        std::function<bool()> afterOpen;                      // in the child, with the store open
        std::function<bool()> mend;                           // in the child; false: at the next start
    };
    auto fileSizeLimit = [](bool low) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = low ? 2048 : limit.rlim_max;  // 2048: no WAL frame fits
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    const Case cases[] = {
        {"a read-only file", [](const std::string& path) { return chmod(path.c_str(), 0444) == 0; },
         [] { return true; }, [] { return false; }},
        {"a full disk (a file size limit the WAL cannot grow past)",
         [](const std::string&) { return signal(SIGXFSZ, SIG_IGN) != SIG_ERR; },
         [&] { return fileSizeLimit(true); }, [&] { return fileSizeLimit(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData::TempFolder folder;
        const std::string path = folder / "prefs.db";
        {
            auto store = SqlitePrefsStore::Open(path);
            ASSERT_TRUE(store.ok()) << store.error();
            ASSERT_TRUE((*store)->SetInt("Data_Currency_Coins", 100).ok());
        }
        TestData::GiveToUnprivileged(folder.Path());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Exit codes say which step failed.
            if (!TestData::DropRoot() || !c.spoil(path)) _exit(10);
            Engine::Log::SetStderr(false);
            Engine::Log::StartCapture();
            auto opened = SqlitePrefsStore::Open(path, QuickWriter());
            if (!opened.ok()) _exit(11);
            SqlitePrefsStore& store = **opened;
            if (!c.afterOpen()) _exit(12);
            for (int coins = 101; coins <= 400; ++coins)
                if (!store.SetInt("Data_Currency_Coins", coins).ok()) _exit(13);
            if (!store.SetString("next_life_time", "5249371234567890123").ok()) _exit(13);
            store.Flush(200ms);  // the writer tries, and fails
            if (store.GetInt("Data_Currency_Coins") != 400) _exit(14);
            if (!store.CannotWrite() || store.PendingWrites() == 0) _exit(15);
            if (LinesLoggedWith("cannot be written") != 1) _exit(16);
            if (Engine::Log::Captured().size() > 2) _exit(17);  // nothing said per write
            const bool mended = c.mend();
            if (mended && store.Flush(10s) != 0) _exit(18);
            if (!mended && store.Flush(10ms) == 0) _exit(19);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the step that failed, by exit code";

        // The next start, the file writable again.
        ASSERT_EQ(chmod(path.c_str(), 0600), 0);
        {
            auto store = SqlitePrefsStore::Open(path);
            ASSERT_TRUE(store.ok()) << store.error();
            EXPECT_FALSE((*store)->CannotWrite());
            EXPECT_EQ((*store)->Flush(10s), 0u);
        }
        EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Data_Currency_Coins'"), 400);
        EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs WHERE key = 'next_life_time'"), 1);
        EXPECT_EQ(std::filesystem::file_size(path + ".pending"), 0u);
    }
}

// A FIFO, a device or a folder in the place of the database or its -wal or -shm is refused with an
// error naming it, without waiting on it and without touching it; one in the place of the journal
// is left alone with one line, and the store runs (writes that wait are kept in memory).
TEST(SqlitePrefsStore, SpecialFilesInPlaceOfTheStoresFilesAreRefusedWithoutBlocking) {
    for (const TestData::SpecialFile& kind : TestData::kSpecialFiles) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(std::string(kind.name) + " as prefs.db" + suffix);
            TestData::TempFolder folder;
            const std::string path = folder / "prefs.db";
            if (*suffix) MakeEmptyStore(path);
            kind.make(path + suffix);
            if (HasFatalFailure()) return;
            auto store = SqlitePrefsStore::Open(path);
            ASSERT_FALSE(store.ok());
            EXPECT_NE(store.error().find(path + suffix + " " + kind.said), std::string::npos) << store.error();
            EXPECT_TRUE(kind.still(path + suffix));
            EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.corrupt").empty());
        }
        SCOPED_TRACE(std::string(kind.name) + " as the journal");
        TestData::TempFolder folder;
        const std::string path = folder / "prefs.db";
        MakeEmptyStore(path);
        kind.make(path + ".pending");
        if (HasFatalFailure()) return;
        TestData::StoreLocker locker(path, kTakeTheLock);
        Engine::Log::StartCapture();
        auto store = SqlitePrefsStore::Open(path, QuickWriter());
        ASSERT_TRUE(store.ok()) << store.error();
        ASSERT_TRUE((*store)->SetInt("next_level", 3).ok());
        EXPECT_EQ((*store)->GetInt("next_level"), 3);
        ASSERT_TRUE(locker.Release());
        EXPECT_EQ((*store)->Flush(10s), 0u);
        Engine::Log::StopCapture();
        EXPECT_EQ(LinesLoggedWith(path + ".pending " + kind.said), 1u);
        EXPECT_TRUE(kind.still(path + ".pending"));
    }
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
