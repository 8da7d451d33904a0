// The game against special files in its data folder: a FIFO, a device or a folder in place of a
// file it opens is refused with one line naming it, never opened in a way that blocks; the game
// runs on without the file, except for the preferences store's own files, without which it ends
// with exit code 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameProcess.h"
#include "data/SpecialFiles.h"
#include "data/TempFolder.h"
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
            TestData::TempFolder folder;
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

}  // namespace
