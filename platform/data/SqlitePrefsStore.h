#pragma once
// The preferences store of the app: one SQLite database in the data folder.
//
// Durability: WAL journal with synchronous=NORMAL, one autocommit statement per write. A write
// that has returned is in the WAL file (or in the side journal below), so it survives a crash or
// a kill of the game; a power loss may drop the last writes but leaves the store consistent. A
// write costs no fsync on the calling (main) thread: automatic checkpoints are off, and a
// background thread with its own connection checkpoints (PASSIVE) every few seconds, when Save
// asks, and at close.
//
// A store another program holds locked never stalls the main thread: its connection has no busy
// handler, so SQLite never waits there. A write that meets a lock or a busy store, or a store
// that cannot be written (a read-only file, a full disk), is kept: in memory, in order, and
// appended to the side journal "<file>.pending" (one record per write, no fsync). Writes made
// while others are kept join them, so the order holds. A background writer with its own
// connection waits for the lock and lands what is kept in one transaction, noting in the
// database the last journal record it applied, and empties the journal once nothing is kept.
// Reads see the newest value at once: what is kept first, then the database. At open, records of
// the journal that an earlier run left (a kill, a quit under a lock) and that the database has
// not applied are kept again and landed like new writes. Close waits a bounded time for what is
// kept, then leaves it in the journal and says so in one line. A store that cannot be written is
// said once per store in the log (and CannotWrite turns true for the player's notice), never once
// per write; a full disk is tried again every few seconds, a file SQLite had to open read-only
// (the player may not write it) at the next start.
//
// Opening (at start) waits for a short lock (busy timeout, then retries), and a busy or locked
// database is never taken for a broken one. Only when SQLite reports the file as corrupt or as not
// a database, on open, on the schema step or on the quick integrity check, is the file (with its
// -wal and -shm) moved aside to "<file>.corrupt-<timestamp>" (Files::MoveAside's names), an error
// logged naming both paths, and a fresh store started. The database, its -wal and -shm must be
// regular files or absent: anything else (a FIFO, a device, a folder) is refused with an error
// without being opened; a journal that is no regular file is left alone with one line, and the
// store runs without it. A new database file is made with mode 0600 (its -wal and -shm follow).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/data/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    struct Options {
        // How often the background thread moves the WAL into the database file.
        std::chrono::milliseconds checkpointInterval{3000};
        // Opening the store: how long one statement waits for a lock held by another connection...
        std::chrono::milliseconds busyTimeout{2000};
        // ...and how many more times a statement is retried after such a wait.
        int busyRetries = 4;
        // The background writer waits this long for a lock in one go (in steps of 5 ms, given up
        // at once when the store closes), then tries again.
        std::chrono::milliseconds writerWait{200};
        // The pause between two attempts on a store that could not be written.
        std::chrono::milliseconds unwritableRetry{2000};
        // How long the destructor waits for kept writes (Close takes its own limit).
        std::chrono::milliseconds closeWait{2000};
    };

    static Result<std::unique_ptr<SqlitePrefsStore>> Open(const std::string& path);
    static Result<std::unique_ptr<SqlitePrefsStore>> Open(const std::string& path, const Options& options);
    // Closes with the options' close wait, unless Close ran.
    ~SqlitePrefsStore() override;

    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<int> GetInt(const std::string& key) override;
    std::optional<float> GetFloat(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;
    Result<void> SetInt(const std::string& key, int value) override;
    Result<void> SetFloat(const std::string& key, float value) override;
    Result<void> SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    Result<void> DeleteKey(const std::string& key) override;
    Result<void> DeleteAll() override;
    Result<void> Save() override;
    size_t PendingWrites() override;
    bool CannotWrite() override;

    // Waits up to `limit` for the kept writes to land (less when a store that cannot be written
    // refuses them once more); returns how many are still kept.
    size_t Flush(std::chrono::milliseconds limit);
    // Waits up to `limit` for the kept writes, then stops the background threads and closes the
    // database; what is still kept stays in the journal, with one line saying how many writes and
    // why. Later calls on the store change nothing (writes are refused, reads find nothing).
    void Close(std::chrono::milliseconds limit);

    const std::string& Path() const { return path_; }
    const std::string& JournalPath() const { return journalPath_; }

    // How many times SQLite has gone to sleep in its busy wait (a connection of any store waiting
    // for a lock) on the calling thread, and on every thread.
    static uint64_t BusyWaitsOnThisThread();
    static uint64_t BusyWaitsOnAllThreads();

private:
    // One write: kind 'i' int, 'f' float, 's' text, 'd' delete the key, 'a' delete every key.
    struct Op {
        Op() = default;
        Op(char kind, std::string key) : kind(kind), key(std::move(key)) {}
        uint64_t seq = 0;  // its number in the journal
        char kind = 0;
        std::string key;
        int intValue = 0;
        float floatValue = 0;
        std::string text;
    };
    // What the kept writes say of a key: nothing (read the database), absent, or a value.
    struct Overlay {
        bool kept = false;
        const Op* op = nullptr;  // null when the key is deleted
    };
    struct Statements;
    enum class Landing { Landed, Busy, Unwritable };

    SqlitePrefsStore(std::string path, Options options, sqlite3* db, std::unique_ptr<Statements> statements);
    void Start();

    static sqlite3_stmt* Bind(Statements& statements, const Op& op);
    Result<void> Put(Op op);
    void Keep(Op op, bool journal);
    void Landed(uint64_t upTo);
    Overlay Lookup(const std::string& key) const;
    void NoteUnwritable(const std::string& reason);
    void NoteLocked();

    // The side journal.
    void LoadJournal();
    void AppendToJournal(const Op& op);
    void CompactJournal();
    void ClearJournal();
    void JournalFailed(const std::string& why);

    // Steps a read statement to its first row; false when there is none (or on error, logged).
    bool ReadRow(sqlite3_stmt* statement, const char* operation);
    void StartCheckpointer();
    void CheckpointLoop(sqlite3* db);
    void WriterLoop();
    Landing LandOnWriter(const std::vector<Op>& batch, std::string& why);
    static int WriterBusyWait(void* self, int attempts);

    std::string path_;
    std::string journalPath_;
    Options options_;
    sqlite3* db_;
    std::unique_ptr<Statements> statements_;

    // Guards db_, the statements, the kept writes, the journal and the flags below.
    mutable std::mutex mutex_;
    std::list<Op> kept_;  // in journal order
    std::unordered_map<std::string, std::list<Op>::iterator> latest_;  // the newest kept write of a key
    bool deleteAllKept_ = false;
    uint64_t nextSeq_ = 1;
    bool openedReadOnly_ = false;  // SQLite opened the file read-only: writes wait for the next start
    bool closed_ = false;
    int journalFd_ = -1;
    bool journalUsable_ = true;
    uint64_t journalBytes_ = 0;
    uint64_t compactAt_ = 256 * 1024;
    std::string waitingFor_;  // why writes are kept (for the closing line)
    bool lockedSaid_ = false;
    bool readLockSaid_ = false;
    std::atomic<bool> cannotWrite_{false};

    std::thread writer_;
    std::condition_variable writerWake_;
    std::condition_variable landed_;
    bool writerStop_ = false;
    std::atomic<bool> closing_{false};  // the writer's busy wait gives up
    std::chrono::steady_clock::time_point retryAt_{};
    uint64_t attemptsStarted_ = 0;       // batches the writer has taken
    uint64_t lastUnwritableAttempt_ = 0;  // the last of them the store refused
    sqlite3* writerDb_ = nullptr;
    std::unique_ptr<Statements> writerStatements_;

    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stop_ = false;
    bool saveRequested_ = false;
};

}  // namespace Engine
