#include "platform/data/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/data/Files.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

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

// The store cannot take writes now, whatever the write: a read-only file or folder, a full disk,
// an input/output error. The write is kept and tried again later.
bool IsUnwritable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Every connection of the store goes through this VFS: the system's own, with its sleep counted,
// so that the time SQLite spends in its busy wait is seen per thread.
std::atomic<uint64_t> g_busyWaits{0};
thread_local uint64_t t_busyWaits = 0;
sqlite3_vfs* g_systemVfs = nullptr;

int CountedSleep(sqlite3_vfs*, int microseconds) {
    ++t_busyWaits;
    ++g_busyWaits;
    return g_systemVfs->xSleep(g_systemVfs, microseconds);
}

const char* CountingVfs() {
    static const char* const name = [] {
        static sqlite3_vfs vfs;
        g_systemVfs = sqlite3_vfs_find(nullptr);
        vfs = *g_systemVfs;  // the same files, locks and mode of operation (pAppData included)
        vfs.pNext = nullptr;
        vfs.zName = "brambix-prefs";
        vfs.xSleep = CountedSleep;
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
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

// Moves the database and its -wal and -shm aside; returns the new name of the database.
Result<std::string> MoveAside(const std::string& path) {
    const std::string target = Files::AsideName(path, {"-wal", "-shm"});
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

// SQLite gives a -wal and -shm it makes the mode of the database file, so a run on a read-only
// database leaves read-only ones behind; once the database may be written again, they follow it,
// or the store would stay read-only for good.
void FollowTheDatabasesMode(const std::string& path) {
    struct stat db {};
    if (::stat(path.c_str(), &db) != 0 || !S_ISREG(db.st_mode) || ::access(path.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        struct stat st {};
        if (::lstat(companion.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == db.st_uid &&
            ::access(companion.c_str(), W_OK) != 0)
            ::chmod(companion.c_str(), db.st_mode & 0777);
    }
}

// A new database file is private to the player (SQLite gives its -wal and -shm the same mode).
void CreatePrivate(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;  // there already, or the folder is missing: the open reports it
    ::fchmod(fd, 0600);
    ::close(fd);
}

// The side journal: one line per write,
//   "<seq> <kind> <key length> <value length> <key><value> <checksum>\n"
// with the value as decimal text (int), the float's bits in 8 hex digits, or the text itself,
// and the checksum (FNV-1a, 16 hex digits) over everything before it. Keys and texts may hold any
// bytes; a record cut short by a crash, or damaged, ends the journal.
uint64_t Checksum(std::string_view bytes) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

char Hex(unsigned v) { return "0123456789abcdef"[v & 15]; }

std::string HexOf(uint64_t v, int digits) {
    std::string s(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = Hex(static_cast<unsigned>(v));
    return s;
}

template <class T>
bool ParseNumber(std::string_view text, T& out, int base = 10) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads a decimal field ended by a space at `at`, moving past it.
bool ReadField(std::string_view bytes, size_t& at, uint64_t& out) {
    const size_t space = bytes.find(' ', at);
    if (space == std::string_view::npos || space - at > 20) return false;
    if (!ParseNumber(bytes.substr(at, space - at), out)) return false;
    at = space + 1;
    return true;
}

// The longest key or text the journal takes back (SQLite's own limit on a text is 1e9 bytes).
constexpr uint64_t kMaxJournalField = 1ULL << 30;
// The journal is read back whole at open up to this size; what lies beyond is ignored.
constexpr size_t kMaxJournalRead = 16u << 20;

}  // namespace

struct SqlitePrefsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* applied = nullptr;  // the background writer's only

    ~Statements() {
        for (sqlite3_stmt* s : {get, has, set, remove, removeAll, applied}) sqlite3_finalize(s);
    }
};

namespace {

std::string EncodeRecord(uint64_t seq, char kind, const std::string& key, int intValue, float floatValue,
                         const std::string& text) {
    std::string value;
    if (kind == 'i') value = std::to_string(intValue);
    if (kind == 'f') {
        uint32_t bits = 0;
        std::memcpy(&bits, &floatValue, sizeof bits);
        value = HexOf(bits, 8);
    }
    if (kind == 's') value = text;
    std::string record = std::to_string(seq);
    record.push_back(' ');
    record.push_back(kind);
    record.append(" ").append(std::to_string(key.size())).append(" ").append(std::to_string(value.size()));
    record.append(" ").append(key).append(value);
    const uint64_t sum = Checksum(record);
    record.append(" ").append(HexOf(sum, 16)).push_back('\n');
    return record;
}

// The statements that write, on a connection (the main one, or the background writer's).
bool PrepareWrites(sqlite3* db, sqlite3_stmt** set, sqlite3_stmt** remove,
                   sqlite3_stmt** removeAll, std::string& why) {
    struct {
        sqlite3_stmt** slot;
        const char* sql;
    } const prepared[] = {
        {set, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {remove, "DELETE FROM prefs WHERE key = ?1"},
        {removeAll, "DELETE FROM prefs"},
    };
    for (const auto& p : prepared) {
        if (sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr) != SQLITE_OK) {
            why = std::string(p.sql) + ": " + sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

Failure OpenConnection(const std::string& path, std::chrono::milliseconds busyTimeout, sqlite3** out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             CountingVfs());
    if (rc != SQLITE_OK) {
        Failure f{db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close(db);
        return f;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
    *out = db;
    return {};
}

}  // namespace

uint64_t SqlitePrefsStore::BusyWaitsOnThisThread() { return t_busyWaits; }
uint64_t SqlitePrefsStore::BusyWaitsOnAllThreads() { return g_busyWaits.load(); }

Result<std::unique_ptr<SqlitePrefsStore>> SqlitePrefsStore::Open(const std::string& path) {
    return Open(path, Options{});
}

Result<std::unique_ptr<SqlitePrefsStore>> SqlitePrefsStore::Open(const std::string& path, const Options& options) {
    // A FIFO, a device or a folder in the place of one of the database's files would block the
    // open or be written through; none is opened.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (Result<void> regular = Files::CheckRegularOrAbsent(path + suffix); !regular)
            return Err("cannot open preferences store " + path + ": " + regular.error());
    }
    CreatePrivate(path);
    FollowTheDatabasesMode(path);

    // One attempt: open, switch to WAL, create the table, check the file, prepare statements.
    // A connection that found the file corrupt is handed back still open: closing it could
    // delete the -wal and -shm files, which must be moved aside with the database instead.
    auto attempt = [&](std::unique_ptr<SqlitePrefsStore>& store, sqlite3*& corruptDb) -> Failure {
        sqlite3* db = nullptr;
        if (Failure f = OpenConnection(path, options.busyTimeout, &db); f.rc != SQLITE_OK) return f;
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
        std::string why;
        bool ok = sqlite3_prepare_v3(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1,
                                     SQLITE_PREPARE_PERSISTENT, &statements->get, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v3(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                     &statements->has, nullptr) == SQLITE_OK;
        if (!ok) why = sqlite3_errmsg(db);
        if (ok) ok = PrepareWrites(db, &statements->set, &statements->remove, &statements->removeAll, why);
        if (!ok) {
            Failure f{sqlite3_extended_errcode(db), why};
            statements.reset();
            return fail(f);
        }
        store.reset(new SqlitePrefsStore(path, options, db, std::move(statements)));
        return {};
    };

    std::unique_ptr<SqlitePrefsStore> store;
    sqlite3* corruptDb = nullptr;
    Failure f = attempt(store, corruptDb);
    if (f.rc != SQLITE_OK) {
        if (!IsCorrupt(f.rc)) return Err("cannot open preferences store " + path + ": " + f.message);
        Result<std::string> moved = MoveAside(path);
        sqlite3_close(corruptDb);
        if (!moved)
            return Err("preferences store " + path + " is corrupt (" + f.message + ") and " + moved.error());
        Log::ErrorParts("preferences store ", path, " is corrupt (", f.message, "); moved it to ", *moved,
                        " and started a fresh store");
        CreatePrivate(path);
        corruptDb = nullptr;
        f = attempt(store, corruptDb);
        sqlite3_close(corruptDb);
        if (f.rc != SQLITE_OK) return Err("cannot open preferences store " + path + ": " + f.message);
    }
    store->Start();
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, Options options, sqlite3* db,
                                   std::unique_ptr<Statements> statements)
    : path_(std::move(path)),
      journalPath_(path_ + ".pending"),
      options_(options),
      db_(db),
      statements_(std::move(statements)) {}

void SqlitePrefsStore::Start() {
    // From here on the main thread never waits in SQLite for a lock: a write that meets one is
    // kept for the background writer.
    sqlite3_busy_timeout(db_, 0);
    // SQLite opens a file it may not write read-only, and its connections in this process stay
    // so (they share the WAL index) even once the file is made writable: what the game writes is
    // kept, in the journal, for the next start.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        openedReadOnly_ = true;
        NoteUnwritable("the file is read-only");
    }
    LoadJournal();
    StartCheckpointer();
    writer_ = std::thread([this] { WriterLoop(); });
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(options_.closeWait); }

void SqlitePrefsStore::Close(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
    }
    Flush(limit);
    closing_ = true;
    {
        std::lock_guard lock(mutex_);
        writerStop_ = true;
    }
    writerWake_.notify_all();
    if (writer_.joinable()) writer_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        stop_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();

    std::lock_guard lock(mutex_);
    closed_ = true;
    if (!kept_.empty()) {
        const std::string where = journalUsable_ ? "they are kept in " + journalPath_ + " and saved at the next start"
                                                 : "they cannot be kept (" + journalPath_ + " cannot be written) and are lost";
        Log::ErrorParts("preferences store ", path_, ": ", kept_.size(), kept_.size() == 1 ? " write" : " writes",
                        " could not reach the store before closing (", waitingFor_, "); ", where);
    }
    kept_.clear();
    latest_.clear();
    writerStatements_.reset();
    sqlite3_close(writerDb_);
    writerDb_ = nullptr;
    statements_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    if (journalFd_ >= 0) ::close(journalFd_);
    journalFd_ = -1;
}

size_t SqlitePrefsStore::Flush(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (kept_.empty()) return 0;
    // A store that could not be written is tried once more now; when that fails too, there is
    // nothing to wait for.
    retryAt_ = Clock::now();
    writerWake_.notify_all();
    const uint64_t startedBefore = attemptsStarted_;
    landed_.wait_for(lock, limit, [&] {
        return kept_.empty() || writerStop_ || openedReadOnly_ || lastUnwritableAttempt_ > startedBefore;
    });
    return kept_.size();
}

// ---- Writes ----

sqlite3_stmt* SqlitePrefsStore::Bind(Statements& s, const Op& op) {
    sqlite3_stmt* statement = op.kind == 'a' ? s.removeAll : op.kind == 'd' ? s.remove : s.set;
    if (op.kind != 'a')
        sqlite3_bind_text(statement, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
    if (op.kind == 'i') {
        sqlite3_bind_int(statement, 2, KindInt);
        sqlite3_bind_int(statement, 3, op.intValue);
    } else if (op.kind == 'f') {
        sqlite3_bind_int(statement, 2, KindFloat);
        sqlite3_bind_double(statement, 3, static_cast<double>(op.floatValue));
    } else if (op.kind == 's') {
        sqlite3_bind_int(statement, 2, KindText);
        sqlite3_bind_text(statement, 3, op.text.data(), static_cast<int>(op.text.size()), SQLITE_TRANSIENT);
    }
    return statement;
}

Result<void> SqlitePrefsStore::Put(Op op) {
    std::lock_guard lock(mutex_);
    if (closed_) return Err("preferences store " + path_ + " is closed");
    if (kept_.empty() && !openedReadOnly_) {
        sqlite3_stmt* statement = Bind(*statements_, op);
        const int rc = sqlite3_step(statement);
        const int code = rc == SQLITE_DONE ? SQLITE_DONE : sqlite3_extended_errcode(db_);
        const std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc == SQLITE_DONE) return Ok();
        if (IsBusy(code)) {
            NoteLocked();
        } else if (IsUnwritable(code)) {
            NoteUnwritable(message);
        } else {
            return Err("preferences store " + path_ + ": " + message);
        }
    }
    Keep(std::move(op), true);
    return Ok();
}

void SqlitePrefsStore::Keep(Op op, bool journal) {
    if (op.seq == 0) op.seq = nextSeq_++;
    if (journal) AppendToJournal(op);
    if (op.kind == 'a') {
        // Deleting every key makes every earlier kept write moot.
        kept_.clear();
        latest_.clear();
        deleteAllKept_ = true;
        kept_.push_back(std::move(op));
    } else {
        // Only the newest write of a key matters; the list stays in journal order.
        if (auto it = latest_.find(op.key); it != latest_.end()) kept_.erase(it->second);
        const std::string key = op.key;
        kept_.push_back(std::move(op));
        latest_[key] = std::prev(kept_.end());
    }
    writerWake_.notify_all();
}

void SqlitePrefsStore::Landed(uint64_t upTo) {
    while (!kept_.empty() && kept_.front().seq <= upTo) {
        const Op& first = kept_.front();
        if (first.kind == 'a') {
            deleteAllKept_ = false;
        } else if (auto it = latest_.find(first.key); it != latest_.end() && it->second == kept_.begin()) {
            latest_.erase(it);
        }
        kept_.pop_front();
    }
    if (kept_.empty()) ClearJournal();
    landed_.notify_all();
}

SqlitePrefsStore::Overlay SqlitePrefsStore::Lookup(const std::string& key) const {
    if (kept_.empty()) return {};
    if (auto it = latest_.find(key); it != latest_.end())
        return {true, it->second->kind == 'd' ? nullptr : &*it->second};
    if (deleteAllKept_) return {true, nullptr};
    return {};
}

void SqlitePrefsStore::NoteLocked() {
    waitingFor_ = "the store is locked by another program";
    if (lockedSaid_) return;
    lockedSaid_ = true;
    Log::InfoParts("preferences store ", path_,
                   " is locked by another program; writes wait for it in order, kept in ", journalPath_);
}

void SqlitePrefsStore::NoteUnwritable(const std::string& reason) {
    waitingFor_ = "the store cannot be written: " + reason;
    if (cannotWrite_.exchange(true)) return;
    Log::ErrorParts("preferences store ", path_, " cannot be written (", reason,
                    "); progress is kept in ", journalPath_, " and saved once the store can be written");
}

Result<void> SqlitePrefsStore::SetInt(const std::string& key, int value) {
    Op op('i', key);
    op.intValue = value;
    return Put(std::move(op));
}

Result<void> SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    Op op('f', key);
    op.floatValue = value;
    return Put(std::move(op));
}

Result<void> SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
    Op op('s', key);
    op.text = value;
    return Put(std::move(op));
}

Result<void> SqlitePrefsStore::DeleteKey(const std::string& key) { return Put(Op('d', key)); }

Result<void> SqlitePrefsStore::DeleteAll() { return Put(Op('a', {})); }

size_t SqlitePrefsStore::PendingWrites() {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

bool SqlitePrefsStore::CannotWrite() { return cannotWrite_.load(); }

// ---- The background writer ----

void SqlitePrefsStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (writerStop_) break;
        if (kept_.empty() || openedReadOnly_) {
            writerWake_.wait(lock);
            continue;
        }
        if (Clock::now() < retryAt_) {
            writerWake_.wait_until(lock, retryAt_);
            continue;
        }
        std::vector<Op> batch(kept_.begin(), kept_.end());
        const uint64_t attempt = ++attemptsStarted_;
        lock.unlock();
        std::string why;
        const Landing landing = LandOnWriter(batch, why);
        lock.lock();
        switch (landing) {
            case Landing::Landed:
                Landed(batch.back().seq);
                break;
            case Landing::Busy:
                // SQLite waited up to writerWait for the lock; a short pause keeps a lock that
                // answers busy at once from spinning the thread.
                waitingFor_ = "the store is locked by another program";
                retryAt_ = Clock::now() + std::chrono::milliseconds(5);
                break;
            case Landing::Unwritable:
                NoteUnwritable(why);
                retryAt_ = Clock::now() + options_.unwritableRetry;
                lastUnwritableAttempt_ = attempt;
                landed_.notify_all();
                break;
        }
    }
}

int SqlitePrefsStore::WriterBusyWait(void* self, int attempts) {
    // SQLite's busy wait in steps of 5 ms (slept through the store's VFS, so it is counted), up
    // to writerWait in all; it gives up at once when the store closes, so that closing never
    // waits for another program's lock.
    auto* store = static_cast<SqlitePrefsStore*>(self);
    constexpr int kStepMs = 5;
    if (store->closing_.load() || attempts * kStepMs >= store->options_.writerWait.count()) return 0;
    CountedSleep(nullptr, kStepMs * 1000);
    return 1;
}

SqlitePrefsStore::Landing SqlitePrefsStore::LandOnWriter(const std::vector<Op>& batch, std::string& why) {
    auto dropConnection = [this] {
        writerStatements_.reset();
        sqlite3_close(writerDb_);
        writerDb_ = nullptr;
    };
    if (!writerDb_) {
        // A new connection after each time the store could not be written.
        sqlite3* db = nullptr;
        if (Failure f = OpenConnection(path_, options_.writerWait, &db); f.rc != SQLITE_OK) {
            why = f.message;
            return IsBusy(f.rc) ? Landing::Busy : Landing::Unwritable;
        }
        writerDb_ = db;
        sqlite3_busy_handler(db, &SqlitePrefsStore::WriterBusyWait, this);
        Run(db, "PRAGMA synchronous=NORMAL", 0);
        Run(db, "PRAGMA wal_autocheckpoint=0", 0);
    }
    // Anything but a lock that keeps the batch out is taken as a store that cannot be written now.
    auto fail = [&](int code) {
        const Landing landing = IsBusy(code) ? Landing::Busy : Landing::Unwritable;
        if (why.empty()) why = sqlite3_errmsg(writerDb_);
        if (!sqlite3_get_autocommit(writerDb_)) sqlite3_exec(writerDb_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (landing == Landing::Unwritable) dropConnection();
        return landing;
    };

    int rc = sqlite3_exec(writerDb_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(writerDb_));
    if (!writerStatements_) {
        rc = sqlite3_exec(writerDb_,
                          "CREATE TABLE IF NOT EXISTS journal_applied(id INTEGER PRIMARY KEY CHECK(id = 1), "
                          "seq INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(writerDb_));
        auto statements = std::make_unique<Statements>();
        std::string prepareWhy;
        if (!PrepareWrites(writerDb_, &statements->set, &statements->remove, &statements->removeAll,
                           prepareWhy) ||
            sqlite3_prepare_v3(writerDb_, "INSERT OR REPLACE INTO journal_applied(id, seq) VALUES(1, ?1)", -1,
                               SQLITE_PREPARE_PERSISTENT, &statements->applied, nullptr) != SQLITE_OK) {
            return fail(SQLITE_ERROR);
        }
        writerStatements_ = std::move(statements);
    }
    Statements& s = *writerStatements_;
    for (const Op& op : batch) {
        sqlite3_stmt* statement = Bind(s, op);
        rc = sqlite3_step(statement);
        const int code = rc == SQLITE_DONE ? SQLITE_DONE : sqlite3_extended_errcode(writerDb_);
        const std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(writerDb_);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc == SQLITE_DONE) continue;
        if (IsBusy(code) || IsUnwritable(code)) {
            why = message;
            return fail(code);
        }
        // This write can never land (too big, say): it goes, with one line, and the others land.
        Log::ErrorParts("preferences store ", path_, ": the write of \"", op.key, "\" cannot be stored (", message,
                        ") and is dropped");
    }
    sqlite3_bind_int64(s.applied, 1, static_cast<sqlite3_int64>(batch.back().seq));
    rc = sqlite3_step(s.applied);
    sqlite3_reset(s.applied);
    if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(writerDb_));
    rc = sqlite3_exec(writerDb_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(writerDb_));
    return Landing::Landed;
}

// ---- The side journal ----

void SqlitePrefsStore::JournalFailed(const std::string& why) {
    if (journalFd_ >= 0) ::close(journalFd_);
    journalFd_ = -1;
    if (!journalUsable_) return;
    journalUsable_ = false;
    Log::ErrorParts("preferences store ", path_, ": the side journal cannot be used (", why,
                    "); writes that wait for the store are kept in memory only until it takes them");
}

void SqlitePrefsStore::LoadJournal() {
    if (Result<void> regular = Files::CheckRegularOrAbsent(journalPath_); !regular) {
        JournalFailed(regular.error());
        return;
    }
    struct stat st {};
    if (::stat(journalPath_.c_str(), &st) != 0) return;  // none: made when first needed

    Result<int> opened = Files::OpenForAppend(journalPath_);
    if (!opened) {
        JournalFailed(opened.error());
        return;
    }
    journalFd_ = *opened;
    std::string bytes;
    bytes.resize(std::min(static_cast<size_t>(std::max<off_t>(st.st_size, 0)), kMaxJournalRead));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::pread(journalFd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);

    // What the database has applied of earlier journals: records up to there already landed.
    uint64_t applied = 0;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT seq FROM journal_applied WHERE id = 1", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        applied = static_cast<uint64_t>(std::max<sqlite3_int64>(sqlite3_column_int64(read, 0), 0));
    sqlite3_finalize(read);
    nextSeq_ = applied + 1;

    std::string_view view(bytes);
    size_t at = 0;
    size_t replayed = 0;
    while (at < view.size()) {
        size_t p = at;
        uint64_t seq = 0, keyLength = 0, valueLength = 0;
        if (!ReadField(view, p, seq) || p + 2 > view.size()) break;
        const char kind = view[p];
        if (std::strchr("ifsda", kind) == nullptr || kind == '\0' || view[p + 1] != ' ') break;
        p += 2;
        if (!ReadField(view, p, keyLength) || !ReadField(view, p, valueLength)) break;
        if (keyLength > kMaxJournalField || valueLength > kMaxJournalField ||
            p + keyLength + valueLength + 18 > view.size())
            break;
        const std::string_view body = view.substr(at, p + keyLength + valueLength - at);
        const std::string_view key = view.substr(p, keyLength);
        const std::string_view value = view.substr(p + keyLength, valueLength);
        p += keyLength + valueLength;
        uint64_t sum = 0;
        if (view[p] != ' ' || view[p + 17] != '\n' || !ParseNumber(view.substr(p + 1, 16), sum, 16) ||
            sum != Checksum(body))
            break;
        Op op;
        op.seq = seq;
        op.kind = kind;
        op.key = std::string(key);
        if (kind == 'i' && !ParseNumber(value, op.intValue)) break;
        if (kind == 'f') {
            uint32_t bits = 0;
            if (value.size() != 8 || !ParseNumber(value, bits, 16)) break;
            std::memcpy(&op.floatValue, &bits, sizeof bits);
        }
        if (kind == 's') op.text = std::string(value);
        at = p + 18;
        nextSeq_ = std::max(nextSeq_, seq + 1);
        if (seq <= applied) continue;
        Keep(std::move(op), false);
        ++replayed;
    }
    journalBytes_ = at;
    if (at < static_cast<size_t>(st.st_size)) {
        // A record cut short by a crash: later records go after the last whole one.
        Log::InfoParts("preferences store ", path_, ": the side journal ", journalPath_, " ends with ",
                       static_cast<size_t>(st.st_size) - at, " bytes that are no whole record; they are dropped");
        if (::ftruncate(journalFd_, static_cast<off_t>(at)) != 0) JournalFailed(std::strerror(errno));
    }
    if (replayed > 0) {
        // Counted as the closing line counts them: the newest write of each key.
        waitingFor_ = "writes of an earlier run wait for the store";
        Log::InfoParts("preferences store ", path_, ": ", kept_.size(), kept_.size() == 1 ? " write" : " writes",
                       " kept in ", journalPath_, " by an earlier run are saved now, in order");
    } else if (at > 0) {
        ClearJournal();
    }
}

void SqlitePrefsStore::AppendToJournal(const Op& op) {
    if (!journalUsable_) return;
    if (journalFd_ < 0) {
        Result<int> opened = Files::OpenForAppend(journalPath_);
        if (!opened) {
            JournalFailed(opened.error());
            return;
        }
        journalFd_ = *opened;
    }
    const std::string record = EncodeRecord(op.seq, op.kind, op.key, op.intValue, op.floatValue, op.text);
    // One write per record: with O_APPEND it lands whole at the end, and once write returns it
    // survives a crash of the game (no fsync: the main thread never waits for the disk).
    if (!Files::WriteAll(journalFd_, record)) {
        JournalFailed(std::strerror(errno));
        return;
    }
    journalBytes_ += record.size();
    if (journalBytes_ > compactAt_) CompactJournal();
}

void SqlitePrefsStore::CompactJournal() {
    // Under a long lock, or on a store that cannot be written, the journal would grow with every
    // write; the kept writes (only the newest of each key) replace it, atomically.
    std::string text;
    for (const Op& op : kept_) text += EncodeRecord(op.seq, op.kind, op.key, op.intValue, op.floatValue, op.text);
    const std::string temp = journalPath_ + ".compact";
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && Files::WriteAll(fd, text);
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok || ::rename(temp.c_str(), journalPath_.c_str()) != 0) {
        ::unlink(temp.c_str());
        compactAt_ *= 2;  // keep appending; try again when it has doubled
        return;
    }
    ::close(journalFd_);
    journalFd_ = -1;
    Result<int> opened = Files::OpenForAppend(journalPath_);
    if (!opened) {
        JournalFailed(opened.error());
        return;
    }
    journalFd_ = *opened;
    journalBytes_ = text.size();
    compactAt_ = std::max<uint64_t>(256 * 1024, 2 * journalBytes_);
}

void SqlitePrefsStore::ClearJournal() {
    if (journalFd_ < 0 || journalBytes_ == 0) return;
    if (::ftruncate(journalFd_, 0) != 0) {
        JournalFailed(std::strerror(errno));
        return;
    }
    journalBytes_ = 0;
}

// ---- Reads ----

bool SqlitePrefsStore::ReadRow(sqlite3_stmt* statement, const char* operation) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;  // the caller reads the row, then resets
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        return false;
    }
    const int code = sqlite3_extended_errcode(db_);
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    if (IsBusy(code)) {
        // Another program holds the store even against readers: the main thread does not wait.
        if (!readLockSaid_) {
            readLockSaid_ = true;
            Log::ErrorParts("preferences store ", path_, " is locked against reading by another program (", message,
                            "); keys read meanwhile give their defaults");
        }
        return false;
    }
    Log::ErrorParts("preferences store ", path_, ": ", operation, ": ", message);
    return false;
}

namespace {

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::optional<int> SqlitePrefsStore::GetInt(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (closed_) return std::nullopt;
    if (Overlay o = Lookup(key); o.kept)
        return o.op && o.op->kind == 'i' ? std::optional<int>(o.op->intValue) : std::nullopt;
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
    if (closed_) return std::nullopt;
    if (Overlay o = Lookup(key); o.kept)
        return o.op && o.op->kind == 'f' ? std::optional<float>(o.op->floatValue) : std::nullopt;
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
    if (closed_) return std::nullopt;
    if (Overlay o = Lookup(key); o.kept)
        return o.op && o.op->kind == 's' ? std::optional<std::string>(o.op->text) : std::nullopt;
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

bool SqlitePrefsStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    if (Overlay o = Lookup(key); o.kept) return o.op != nullptr;
    sqlite3_stmt* s = statements_->has;
    BindKey(s, key);
    bool found = ReadRow(s, "HasKey");
    if (found) sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

Result<void> SqlitePrefsStore::Save() {
    {
        std::lock_guard lock(checkpointMutex_);
        saveRequested_ = true;
    }
    checkpointWake_.notify_all();
    return Ok();
}

// ---- Checkpoints ----

void SqlitePrefsStore::StartCheckpointer() {
    sqlite3* db = nullptr;
    if (Failure f = OpenConnection(path_, options_.busyTimeout, &db); f.rc != SQLITE_OK) {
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
        // A store that cannot be written is said by the writes themselves.
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && !IsBusy(rc) && !IsUnwritable(rc) && !reported) {
            Log::ErrorParts("preferences store ", path_, ": checkpoint failed: ", sqlite3_errmsg(db));
            reported = true;
        }
        lock.lock();
        if (last) break;
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace Engine
