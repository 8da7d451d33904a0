// The game against special files in its data folder: a FIFO, a device or a folder in place of a
// file it opens is refused with one line naming it, never opened in a way that blocks; the game
// runs on without the file, except for the preferences store's own files, without which it ends
// with exit code 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameProcess.h"
#include "data/SpecialFiles.h"
#include "support/TempFolder.h"
#include "platform/data/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestApp::GameProcess;
using TestApp::LinesWith;

TEST(SpecialDataFiles, AFifoADeviceOrAFolderInPlaceOfADataFileIsRefusedWithOneLine) {
    struct File {
        const char* name;
        bool storeFirst;  // a store is there already (its -wal and -shm only exist beside one)
        int exitCode;
    };
    const File files[] = {
        {"prefs.db", false, 1},  {"prefs.db-wal", true, 1}, {"prefs.db-shm", true, 1},
        {"prefs.db.pending", true, 0}, {"brambix.log", false, 0}, {"events.jsonl", false, 0},
    };
    for (const File& file : files) {
        for (const TestData::SpecialFile& special : TestData::kSpecialFiles) {
            SCOPED_TRACE(std::string(special.name) + " as " + file.name);
            TestSupport::TempFolder folder;
            const std::string data = folder / "data";
            fs::create_directories(data);
            if (file.storeFirst) {
                ASSERT_TRUE(Engine::SqlitePrefsStore::Open(data + "/prefs.db").ok());
            }
            const std::string path = data + "/" + file.name;
            special.make(path);
            if (HasFatalFailure()) return;

            GameProcess game({"--headless", "--frames", "30", "--data-dir", data}, folder.Path());
            ASSERT_TRUE(game.Wait(60s)) << "the game blocked";
            EXPECT_EQ(game.ExitCode(), file.exitCode) << game.Err();
            EXPECT_EQ(LinesWith(game.Err(), path + " " + special.said + ", not a regular file"), 1u) << game.Err();
            EXPECT_TRUE(special.still(path)) << "left as it was";
        }
    }
}

// The files that the readers of the settings and the local services open at start: each refuses
// a special file with one line naming it and goes on with its defaults. The local store keeps the
// file it cannot read aside, as it does with a damaged one, and starts empty.
TEST(SpecialDataFiles, TheReadersRefuseASpecialFileWithOneLineAndGoOn) {
    struct File {
        const char* name;
        const char* says;  // what the reader's line goes on with
        bool keptAside;
    };
    const File files[] = {
        {"settings.json", "the shipped values are used", false},
        {"store.json", "the store starts empty", true},
        {"consent.json", "the player will be asked again", false},
        {"remote_values.json", "no remote values", false},
    };
    for (const File& file : files) {
        for (const TestData::SpecialFile& special : TestData::kSpecialFiles) {
            SCOPED_TRACE(std::string(special.name) + " as " + file.name);
            TestSupport::TempFolder folder;
            const std::string data = folder / "data";
            fs::create_directories(data);
            const std::string path = data + "/" + file.name;
            special.make(path);
            if (HasFatalFailure()) return;

            GameProcess game({"--headless", "--frames", "30", "--data-dir", data}, folder.Path());
            ASSERT_TRUE(game.Wait(60s)) << "the game blocked";
            EXPECT_EQ(game.ExitCode(), 0) << game.Err();
            size_t lines = 0;
            std::istringstream err(game.Err());
            for (std::string line; std::getline(err, line);)
                lines += line.find(file.name) != std::string::npos &&
                         line.find(std::string(special.said) + ", not a file") != std::string::npos &&
                         line.find(file.says) != std::string::npos;
            EXPECT_EQ(lines, 1u) << game.Err();
            if (file.keptAside) {
                EXPECT_EQ(LinesWith(game.Err(), "moved aside"), 1u) << game.Err();
            } else {
                EXPECT_TRUE(special.still(path)) << "left as it was";
            }
        }
    }
}

}  // namespace
