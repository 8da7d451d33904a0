// What the game makes and writes in the player's data folder: new folders are private and new
// files the player's alone whatever the umask; a FIFO, a device or a folder where a file of the
// game belongs is refused with a line naming it, never waited on and never replaced; copies kept
// aside never replace earlier ones.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "data/SpecialFiles.h"
#include "data/TempFolder.h"
#include "platform/data/DateTime.h"
#include "platform/data/Files.h"
#include "platform/data/Paths.h"
#include "platform/data/Settings.h"
#include "platform/data/SqlitePrefsStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;
using Engine::Files;

// Writes through the game's file, log, database and settings code into temporary folders, then
// checks what is on disk with stat. ModeOf gives the permission bits and UmaskScope sets the umask
// they are tested against. Each case has a folder of its own, so no case sees another's files. The
// umask, log file, data folder and clock belong to the whole process, so a test that changes one
// puts it back before it ends.
unsigned ModeOf(const std::string& path) {
    // Zeroed first, so a failed stat is reported and the function still returns a defined value.
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Drops the file type but keeps the setuid, setgid and sticky bits, so a stray one of those
    // also breaks the comparison with 0600.
    return st.st_mode & 07777;
}

// Sets the process's umask for the scope.
class UmaskScope {
public:
    // umask() hands back the old mask as it sets the new one, so one call both saves and changes
    // it.
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(DataFolderFiles, NewFoldersArePrivateAndNewFilesThePlayersAloneWhateverTheUmask) {
    // With mask 0 the system takes no bits away, so 0600 and 0700 must come from the modes the
    // code asks for; 022 would turn a plain 0666 into 0644.
    for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TestData::TempFolder folder;
        // Two levels are missing here, and both must come out private, not just the last.
        const std::string data = folder / "share/brambix";
        {
            // The inner block ends the umask and closes the database before the final checks.
            UmaskScope umask(mask);
            ASSERT_TRUE(Engine::Paths::CreateFolders(data).ok());
            ASSERT_TRUE(Files::ReplaceAt(data + "/store.json", "{}").ok());
            // Nobody made "external" beforehand, so the replace has to create it, and privately.
            ASSERT_TRUE(Files::ReplaceAt(data + "/external/image.png", "png").ok());
            auto appended = Files::OpenForAppend(data + "/events.jsonl");
            ASSERT_TRUE(appended.ok()) << appended.error();
            ::close(*appended);
            Engine::Log::SetFile(data + "/brambix.log");
            Engine::Log::Info("a line");
            Engine::Log::SetFile("");
            auto store = Engine::SqlitePrefsStore::Open(data + "/prefs.db");
            ASSERT_TRUE(store.ok()) << store.error();
            // A write makes SQLite create its -wal and -shm files. They are checked while the
            // store is open, because SQLite normally deletes them when the last connection closes.
            ASSERT_TRUE((*store)->SetInt("next_level", 2).ok());
            for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
                EXPECT_EQ(ModeOf(data + "/" + name), 0600u) << name;
        }
        for (const std::string& made : {folder / "share", data, data + "/external"})
            EXPECT_EQ(ModeOf(made), 0700u) << made;
        for (const char* name : {"store.json", "external/image.png", "events.jsonl", "brambix.log", "prefs.db"})
            EXPECT_EQ(ModeOf(data + "/" + name), 0600u) << name;
    }
}

TEST(DataFolderFiles, WritesRefuseAFifoADeviceOrAFolderInTheFilesPlace) {
    struct Writer {
        const char* name;
        std::function<std::string(const std::string& path)> write;  // the error, or "" when it wrote
    };
    // Each writer boils its outcome down to one text, so the same checks serve all three. The log
    // has no result to return, so its refusal is picked out of the captured lines.
    const Writer writers[] = {
        {"an atomic replace",
         [](const std::string& path) {
             auto written = Files::ReplaceAt(path, "{}");
             return written.ok() ? std::string() : written.error();
         }},
        {"an append",
         [](const std::string& path) {
             auto opened = Files::OpenForAppend(path);
             if (opened.ok()) ::close(*opened);
             return opened.ok() ? std::string() : opened.error();
         }},
        {"the log file",
         [](const std::string& path) {
             Engine::Log::StartCapture();
             Engine::Log::SetFile(path);
             Engine::Log::Info("a line that goes to stderr only");
             Engine::Log::SetFile("");
             Engine::Log::StopCapture();
             std::string said;
             for (const Engine::LogLine& line : Engine::Log::Captured())
                 if (line.text.find("the log file is not used") != std::string::npos) said += line.text;
             return said;
         }},
    };
    for (const TestData::SpecialFile& special : TestData::kSpecialFiles) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.name) + " onto " + special.name);
            TestData::TempFolder folder;
            const std::string path = folder / "file";
            special.make(path);
            // A fatal failure inside a helper leaves just the helper, so the test has to look for
            // it and stop.
            if (HasFatalFailure()) return;
            // Opening a FIFO for writing normally waits for a reader, so a writer without a guard
            // would hang here.
            const std::string error = writer.write(path);
            // The message must give the path and what was found there; a write that succeeded
            // returns no text and fails this too.
            EXPECT_NE(error.find(path + " " + special.said + ", not a regular file"), std::string::npos) << error;
            EXPECT_TRUE(special.still(path)) << "left as it was";
        }
    }
    TestData::TempFolder folder;
    // The other side of the rule: an absent path and a regular file are both accepted.
    EXPECT_TRUE(Files::CheckRegularOrAbsent(folder / "absent").ok());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is checked.
    std::ofstream(folder / "regular") << "x";
    EXPECT_TRUE(Files::CheckRegularOrAbsent(folder / "regular").ok());
}

// A settings file that is readable by others is made private; anything else in its place is not
// the game's to change.
TEST(DataFolderFiles, OnlyARegularSettingsFileIsMadePrivate) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        unsigned before, after;
    };
    const Case cases[] = {
        {"a regular file", [](const std::string& p) { std::ofstream(p) << "{}"; }, 0644, 0600},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, 0755, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestData::TempFolder folder;
        Engine::Paths::SetDataFolder(folder.Path());
        const std::string path = folder / "settings.json";
        c.make(path);
        // Set explicitly, because the mode at creation depends on the umask of whoever runs the
        // tests.
        ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        Engine::Log::StartCapture();
        Engine::Settings::Load();
        Engine::Log::StopCapture();
        // Settings and data folder are process-wide, so they are let go before the check, while
        // the temporary folder still exists.
        Engine::Settings::Unload();
        Engine::Paths::SetDataFolder("");
        EXPECT_EQ(ModeOf(path), c.after);
    }
}

TEST(DataFolderFiles, EachCopyKeptAsideHasANameOfItsOwn) {
    TestData::TempFolder folder;
    const std::string path = folder / "store.json";
    // The constant is 2026-03-02 10:00:00 UTC in microseconds. A manual clock stands still, so the
    // time in the name cannot tell the three copies apart.
    Engine::Clock::UseManual(1772445600LL * 1000000);  // every copy in the same second
    std::set<std::string> kept;
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(path) << text;
        auto moved = Files::MoveAside(path);
        ASSERT_TRUE(moved.ok()) << moved.error();
        // rfind from position 0 is a prefix test; whatever follows the time is left open.
        EXPECT_EQ(moved->rfind(path + ".corrupt-20260302T100000Z", 0), 0u) << *moved;
        // The original must be gone, which shows a move and not a copy.
        EXPECT_FALSE(fs::exists(path));
        std::ifstream in(*moved);
        std::string back;
        in >> back;
        // Each copy still holds its own text, so a later one has not overwritten it.
        EXPECT_EQ(back, text) << *moved;
        kept.insert(*moved);
    }
    EXPECT_EQ(kept.size(), 3u);
    // A name is taken when a companion of it is (a database's -wal kept with it).
    std::ofstream(folder / "prefs.db.corrupt-20260302T100000Z-wal") << "";
    // No file has the plain name, yet its -wal exists; using that name would pair the database
    // with someone else's log, so -1 is added.
    EXPECT_EQ(Files::AsideName(folder / "prefs.db", {"-wal", "-shm"}), folder / "prefs.db.corrupt-20260302T100000Z-1");
    Engine::Clock::UseSystem(0);
}

}  // namespace
