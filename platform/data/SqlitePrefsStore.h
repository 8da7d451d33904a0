#pragma once
// The preferences store of the app: one SQLite database in the data folder.
//
// Durability: WAL journal with synchronous=NORMAL, one autocommit statement per write. A write
// that has returned is in the WAL file, so it survives a crash or a kill of the game; a power
// loss may drop the last writes but leaves the store consistent. A write costs no fsync on the
// calling (main) thread: automatic checkpoints are off, and a background thread with its own
// connection checkpoints (PASSIVE) every few seconds, when Save asks, and at close.
//
// A busy or locked database (another connection writing) is waited for (busy timeout, then
// retries), never taken for a broken one. Only when SQLite reports the file as corrupt or as not
// a database, on open, on the schema step or on the quick integrity check, is the file (with its
// -wal and -shm) moved aside to "<file>.corrupt-<timestamp>", an error logged naming both paths,
// and a fresh store started. Any other failure to open is returned as an error.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/data/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    struct Options {
        // How often the background thread moves the WAL into the database file.
        std::chrono::milliseconds checkpointInterval{3000};
        // How long one statement waits for a lock held by another connection...
        std::chrono::milliseconds busyTimeout{2000};
        // ...and how many more times a statement is retried after such a wait.
        int busyRetries = 4;
    };

    static Result<std::unique_ptr<SqlitePrefsStore>> Open(const std::string& path);
    static Result<std::unique_ptr<SqlitePrefsStore>> Open(const std::string& path, const Options& options);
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

    const std::string& Path() const { return path_; }

private:
    struct Statements;
    SqlitePrefsStore(std::string path, Options options, sqlite3* db, std::unique_ptr<Statements> statements);

    Result<void> Write(sqlite3_stmt* statement, const char* operation);
    // Steps a read statement to its first row; false when there is none (or on error, logged).
    bool ReadRow(sqlite3_stmt* statement, const char* operation);
    void StartCheckpointer();
    void CheckpointLoop(sqlite3* db);

    std::string path_;
    Options options_;
    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
    std::mutex mutex_;  // guards db_ and the statements

    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stop_ = false;
    bool saveRequested_ = false;
};

}  // namespace Engine
