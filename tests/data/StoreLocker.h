#pragma once
// Another program holding the preferences store locked: a child process opens the database with
// SQLite, runs the given statements (which take the lock, e.g. "BEGIN IMMEDIATE; INSERT ..."),
// and holds the lock until Release(), when it commits and exits.
//
// Start it while this process has no SQLite connection to the file open (SQLite's locks are per
// process, and a forked child must not inherit an open connection).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace TestData {

class StoreLocker {
public:
    StoreLocker(const std::string& path, const std::string& takeLock) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            ADD_FAILURE() << "no pipes for the locking process";
            return;
        }
        child_ = fork();
        if (child_ < 0) {
            ADD_FAILURE() << "cannot fork the locking process";
            return;
        }
        if (child_ == 0) {
            close(ready[0]);
            close(release[1]);
            sqlite3* db = nullptr;
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
            sqlite3_busy_timeout(db, 10000);
            if (sqlite3_exec(db, takeLock.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(5);
            (void)!read(release[0], &byte, 1);  // the parent writes, or goes away
            int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(rc == SQLITE_OK ? 0 : 6);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char byte = 0;
        locked_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (!locked_) ADD_FAILURE() << "the locking process did not take the lock";
    }
    ~StoreLocker() { Release(); }
    StoreLocker(const StoreLocker&) = delete;
    StoreLocker& operator=(const StoreLocker&) = delete;

    bool locked() const { return locked_; }

    // Commits what the lock holder wrote and lets the store go; true when that went well.
    bool Release() {
        if (child_ <= 0) return false;
        char byte = 1;
        (void)!write(release_, &byte, 1);
        close(release_);
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

// The first column of the first row of a query, on the database as another program sees it
// (-1 when there is no row).
inline int64_t RawQuery(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    int64_t value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// The statements of another program that holds the store locked while it writes a key of its own.
inline constexpr const char* kTakeTheLock =
    "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('other', 0, 9);";

}  // namespace TestData
