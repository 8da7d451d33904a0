#include "platform/data/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/data/DateTime.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

// The type of a stored value, kept beside it so that a key read as another type gives nothing.
enum Kind : int { KindInt = 0, KindFloat = 1, KindText = 2 };

bool IsCorrupt(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

struct Failure {
    int rc = SQLITE_OK;
    std::string message;
};

// Runs one statement to its end with the busy retries; the first column of the first row (if
// any) goes to firstRow.
Failure Run(sqlite3* db, const char* sql, int retries, std::string* firstRow = nullptr) {
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            bool first = true;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                if (first && firstRow) {
                    const unsigned char* text = sqlite3_column_text(statement, 0);
                    *firstRow = text ? reinterpret_cast<const char*>(text) : "";
                }
                first = false;
            }
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        rc = rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db);
        std::string message = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        if (rc == SQLITE_OK) return {};
        if (IsBusy(rc) && attempt < retries) continue;
        return {rc, std::string(sql) + ": " + message};
    }
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Moves the database and its -wal and -shm aside; returns the new name of the database.
Result<std::string> MoveAside(const std::string& path) {
    std::string stamp = DateTime::UtcNow().ToString("yyyyMMdd'T'HHmmss'Z'");
    std::string target = path + ".corrupt-" + stamp;
    for (int n = 1; Exists(target) || Exists(target + "-wal"); ++n)
        target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0 && errno != ENOENT)
        return Err("cannot move " + path + " to " + target + ": " + std::strerror(errno));
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        std::string to = target + suffix;
        if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
            return Err("cannot move " + from + " to " + to + ": " + std::strerror(errno));
    }
    return target;
}

}  // namespace

struct SqlitePrefsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, has, set, remove, removeAll}) sqlite3_finalize(s);
    }
};

namespace {

Failure OpenConnection(const std::string& path, const SqlitePrefsStore::Options& options, sqlite3** out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        Failure f{db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close(db);
        return f;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
    *out = db;
    return {};
}

}  // namespace

Result<std::unique_ptr<SqlitePrefsStore>> SqlitePrefsStore::Open(const std::string& path) {
    return Open(path, Options{});
}

Result<std::unique_ptr<SqlitePrefsStore>> SqlitePrefsStore::Open(const std::string& path, const Options& options) {
    // One attempt: open, switch to WAL, create the table, check the file, prepare statements.
    // A connection that found the file corrupt is handed back still open: closing it could
    // delete the -wal and -shm files, which must be moved aside with the database instead.
    auto attempt = [&](std::unique_ptr<SqlitePrefsStore>& store, sqlite3*& corruptDb) -> Failure {
        sqlite3* db = nullptr;
        if (Failure f = OpenConnection(path, options, &db); f.rc != SQLITE_OK) return f;
        auto fail = [&](Failure f) {
            if (IsCorrupt(f.rc))
                corruptDb = db;
            else
                sqlite3_close(db);
            return f;
        };
        const int retries = options.busyRetries;
        std::string mode;
        if (Failure f = Run(db, "PRAGMA journal_mode=WAL", retries, &mode); f.rc != SQLITE_OK) return fail(f);
        if (mode != "wal") Log::InfoParts("preferences store ", path, " runs in journal mode ", mode);
        for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0",
                                "PRAGMA journal_size_limit=4194304",
                                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                                "kind INTEGER NOT NULL, value) WITHOUT ROWID"}) {
            if (Failure f = Run(db, sql, retries); f.rc != SQLITE_OK) return fail(f);
        }
        std::string check;
        if (Failure f = Run(db, "PRAGMA quick_check", retries, &check); f.rc != SQLITE_OK) return fail(f);
        if (check != "ok") return fail({SQLITE_CORRUPT, "integrity check: " + check});

        auto statements = std::make_unique<Statements>();
        struct {
            sqlite3_stmt** slot;
            const char* sql;
        } const prepared[] = {
            {&statements->get, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&statements->has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&statements->set, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
            {&statements->remove, "DELETE FROM prefs WHERE key = ?1"},
            {&statements->removeAll, "DELETE FROM prefs"},
        };
        for (const auto& p : prepared) {
            if (sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr) != SQLITE_OK) {
                Failure f{sqlite3_extended_errcode(db), std::string(p.sql) + ": " + sqlite3_errmsg(db)};
                statements.reset();
                return fail(f);
            }
        }
        store.reset(new SqlitePrefsStore(path, options, db, std::move(statements)));
        return {};
    };

    std::unique_ptr<SqlitePrefsStore> store;
    sqlite3* corruptDb = nullptr;
    Failure f = attempt(store, corruptDb);
    if (f.rc == SQLITE_OK) return store;
    if (!IsCorrupt(f.rc)) return Err("cannot open preferences store " + path + ": " + f.message);

    Result<std::string> moved = MoveAside(path);
    sqlite3_close(corruptDb);
    if (!moved) return Err("preferences store " + path + " is corrupt (" + f.message + ") and " + moved.error());
    Log::ErrorParts("preferences store ", path, " is corrupt (", f.message, "); moved it to ", *moved,
                    " and started a fresh store");
    corruptDb = nullptr;
    f = attempt(store, corruptDb);
    sqlite3_close(corruptDb);
    if (f.rc == SQLITE_OK) return store;
    return Err("cannot open preferences store " + path + ": " + f.message);
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, Options options, sqlite3* db,
                                   std::unique_ptr<Statements> statements)
    : path_(std::move(path)), options_(options), db_(db), statements_(std::move(statements)) {
    StartCheckpointer();
}

SqlitePrefsStore::~SqlitePrefsStore() {
    {
        std::lock_guard lock(checkpointMutex_);
        stop_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
    statements_.reset();
    sqlite3_close(db_);
}

void SqlitePrefsStore::StartCheckpointer() {
    sqlite3* db = nullptr;
    if (Failure f = OpenConnection(path_, options_, &db); f.rc != SQLITE_OK) {
        Log::ErrorParts("preferences store ", path_, ": no background checkpoints: ", f.message);
        return;
    }
    Run(db, "PRAGMA synchronous=NORMAL", options_.busyRetries);
    Run(db, "PRAGMA wal_autocheckpoint=0", options_.busyRetries);
    checkpointer_ = std::thread([this, db] { CheckpointLoop(db); });
}

void SqlitePrefsStore::CheckpointLoop(sqlite3* db) {
    bool reported = false;
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWake_.wait_for(lock, options_.checkpointInterval, [this] { return stop_ || saveRequested_; });
        saveRequested_ = false;
        const bool last = stop_;
        lock.unlock();
        // PASSIVE never waits for the main connection; what it cannot copy now goes next time.
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && !IsBusy(rc) && !reported) {
            Log::ErrorParts("preferences store ", path_, ": checkpoint failed: ", sqlite3_errmsg(db));
            reported = true;
        }
        lock.lock();
        if (last) break;
    }
    lock.unlock();
    sqlite3_close(db);
}

Result<void> SqlitePrefsStore::Write(sqlite3_stmt* statement, const char* operation) {
    for (int attempt = 0;; ++attempt) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            return Ok();
        }
        std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        if (IsBusy(rc) && attempt < options_.busyRetries) continue;
        sqlite3_clear_bindings(statement);
        return Err("preferences store " + path_ + ": " + operation + ": " + message);
    }
}

bool SqlitePrefsStore::ReadRow(sqlite3_stmt* statement, const char* operation) {
    for (int attempt = 0;; ++attempt) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;  // the caller reads the row, then resets
        if (rc == SQLITE_DONE) {
            sqlite3_reset(statement);
            return false;
        }
        std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        if (IsBusy(rc) && attempt < options_.busyRetries) continue;
        Log::ErrorParts("preferences store ", path_, ": ", operation, ": ", message);
        return false;
    }
}

namespace {

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::optional<int> SqlitePrefsStore::GetInt(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->get;
    BindKey(s, key);
    std::optional<int> value;
    if (ReadRow(s, "GetInt")) {
        if (sqlite3_column_int(s, 0) == KindInt) value = sqlite3_column_int(s, 1);
        sqlite3_reset(s);
    }
    sqlite3_clear_bindings(s);
    return value;
}

std::optional<float> SqlitePrefsStore::GetFloat(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->get;
    BindKey(s, key);
    std::optional<float> value;
    if (ReadRow(s, "GetFloat")) {
        if (sqlite3_column_int(s, 0) == KindFloat) {
            // SQLite keeps a NaN as NULL.
            value = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                             : static_cast<float>(sqlite3_column_double(s, 1));
        }
        sqlite3_reset(s);
    }
    sqlite3_clear_bindings(s);
    return value;
}

std::optional<std::string> SqlitePrefsStore::GetString(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->get;
    BindKey(s, key);
    std::optional<std::string> value;
    if (ReadRow(s, "GetString")) {
        if (sqlite3_column_int(s, 0) == KindText) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        }
        sqlite3_reset(s);
    }
    sqlite3_clear_bindings(s);
    return value;
}

Result<void> SqlitePrefsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->set;
    BindKey(s, key);
    sqlite3_bind_int(s, 2, KindInt);
    sqlite3_bind_int(s, 3, value);
    return Write(s, "SetInt");
}

Result<void> SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->set;
    BindKey(s, key);
    sqlite3_bind_int(s, 2, KindFloat);
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    return Write(s, "SetFloat");
}

Result<void> SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->set;
    BindKey(s, key);
    sqlite3_bind_int(s, 2, KindText);
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return Write(s, "SetString");
}

bool SqlitePrefsStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->has;
    BindKey(s, key);
    bool found = ReadRow(s, "HasKey");
    if (found) sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

Result<void> SqlitePrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    BindKey(statements_->remove, key);
    return Write(statements_->remove, "DeleteKey");
}

Result<void> SqlitePrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    return Write(statements_->removeAll, "DeleteAll");
}

Result<void> SqlitePrefsStore::Save() {
    {
        std::lock_guard lock(checkpointMutex_);
        saveRequested_ = true;
    }
    checkpointWake_.notify_all();
    return Ok();
}

}  // namespace Engine
