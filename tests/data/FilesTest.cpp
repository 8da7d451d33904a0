// The data folder, whole-file access inside it, and packaged resources: names from callers stay
// inside their folder, writes replace files atomically.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/TempFolder.h"
#include "game/core/GameIdentity.h"
#include "platform/data/AppIdentity.h"
#include "platform/data/Files.h"
#include "platform/data/Paths.h"
#include "platform/data/Resources.h"
#include "support/SpecialFiles.h"

namespace {

using Engine::FileFolder;
using Engine::Files;

// The mask keeps the nine permission bits and drops the file type bits that stat also returns, so
// the result compares directly with values such as 0600. When stat fails, the expectation prints
// the path and the zeroed struct gives 0, which matches none of the modes the tests ask for.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // The value is copied because the pointer from getenv may stop being valid after a later
    // setenv. An unset variable leaves value_ empty, which is a different state from a variable
    // set to an empty text.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    // A variable that was unset before is removed again instead of being left as an empty text.
    ~EnvGuard() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // A bare pointer, so the name must outlive the guard. The tests pass string literals, which
    // do.
    const char* name_;
    std::optional<std::string> value_;
};

// The data folder setting is static and shared by the whole process, so the fixture points it at a
// fresh folder before a test and clears it afterwards. TearDown runs before folder_ is destroyed,
// so the setting never outlasts the folder it names.
class DataFolderTest : public ::testing::Test {
protected:
    // The data folder sits one level below the temporary one, which leaves room beside it for a
    // file that lies outside, as the test of refused names needs.
    void SetUp() override { Engine::Paths::SetDataFolder(folder_.Path() + "/data"); }
    void TearDown() override { Engine::Paths::SetDataFolder(""); }
    TestData::TempFolder folder_;
};

// Puts an app identity in use for one test.
class IdentityGuard {
public:
    // The initializer reads the current identity before the body replaces it. Swapping the two
    // steps would save the new identity and restore nothing.
    explicit IdentityGuard(Engine::AppIdentity identity) : saved_(Engine::AppIdentity::Current()) {
        Engine::AppIdentity::Use(std::move(identity));
    }
    ~IdentityGuard() { Engine::AppIdentity::Use(saved_); }

private:
    Engine::AppIdentity saved_;
};

TEST(Paths, DataFolderFollowsXdgRulesAndIsPrivate) {
    TestData::TempFolder folder;
    // Both guards must exist before the first setenv below, since they remember the values found
    // at construction.
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    IdentityGuard game(Game::Identity());  // the folder is named after the game
    // An empty folder withdraws any explicit choice, so the environment decides in the cases that
    // follow.
    Engine::Paths::SetDataFolder("");
    struct Case {
        const char* name;
        // An empty optional means the variable is unset for that case.
        std::optional<std::string> xdgValue;
        std::string expected;
    };
    // HOME stays the same for all three cases. The second and third fall back to it, one because
    // XDG_DATA_HOME is unset and one because its path is relative.
    setenv("HOME", (folder / "home").c_str(), 1);
    const Case cases[] = {
        {"XDG_DATA_HOME set", folder / "xdg", folder / "xdg/brambix"},
        {"XDG_DATA_HOME unset", std::nullopt, folder / "home/.local/share/brambix"},
        {"XDG_DATA_HOME relative is ignored", std::string("relative/dir"), folder / "home/.local/share/brambix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdgValue)
            setenv("XDG_DATA_HOME", c.xdgValue->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // The same call gives a different answer in each round, so the folder must be worked out
        // from the environment at the time of the call and not remembered from the first one.
        Engine::Result<std::string> data = Engine::Paths::DataFolder();
        ASSERT_TRUE(data.ok()) << data.error();
        EXPECT_EQ(*data, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(*data));
        // The comparison is exact: the owner may read, write and enter, and group and others have
        // no bits at all.
        EXPECT_EQ(ModeOf(*data), 0700u);
        Engine::Result<std::string> external = Engine::Paths::ExternalFolder();
        ASSERT_TRUE(external.ok()) << external.error();
        // The external folder is a child of the data folder and moves with it, for example
        // xdg/brambix/external in the first case.
        EXPECT_EQ(*external, c.expected + "/external");
        EXPECT_EQ(ModeOf(*external), 0700u);
    }

    // An explicit folder wins over the environment and is used as given, without the game's name
    // added. Its parents "given" and "by" do not exist yet, so the call for the folder has to
    // create the whole chain.
    Engine::Paths::SetDataFolder(folder / "given/by/command-line");
    EXPECT_EQ(Engine::Paths::DataFolder().value_or(""), folder / "given/by/command-line");
    EXPECT_EQ(ModeOf(folder / "given/by/command-line"), 0700u);
    // Clearing the explicit folder brings the environment lookup back, and also keeps this test's
    // path from leaking into later ones.
    Engine::Paths::SetDataFolder("");
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    EXPECT_EQ(Engine::Paths::DataFolderPath(), folder / "xdg/brambix");
}

TEST(Paths, AnAppThatNamesNoFolderHasNoDefaultDataFolder) {
    TestData::TempFolder folder;
    EnvGuard xdg("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", (folder.Path() + "/xdg").c_str(), 1);
    IdentityGuard unnamed(Engine::AppIdentity{});
    Engine::Paths::SetDataFolder("");
    // DataFolderPath has no error to return, so an empty text stands for "none"; DataFolder below
    // turns the same state into an error with a message.
    EXPECT_EQ(Engine::Paths::DataFolderPath(), "");
    Engine::Result<std::string> data = Engine::Paths::DataFolder();
    ASSERT_FALSE(data.ok()) << "nothing is written into the shared data home itself";
    EXPECT_NE(data.error().find("no data folder"), std::string::npos) << data.error();
    EXPECT_FALSE(Files::WriteText("notes.txt", "x").ok());
    // The check looks at the parent of "xdg", so even an empty "xdg" folder left by a failed
    // attempt would be noticed.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "no folder was made";

    Engine::AppIdentity otherGame;
    otherGame.folderName = "other-game";
    // The guards nest: this one is destroyed first and puts the unnamed identity back, then the
    // outer one restores the identity from before the test.
    IdentityGuard other(otherGame);
    EXPECT_EQ(Engine::Paths::DataFolderPath(), folder.Path() + "/xdg/other-game");
    Engine::Paths::SetDataFolder(folder.Path() + "/given");
    EXPECT_EQ(Engine::Paths::DataFolder().value_or(""), folder.Path() + "/given") << "--data-dir needs no name";
    Engine::Paths::SetDataFolder("");
}

TEST_F(DataFolderTest, ReadsAndWritesWholeFiles) {
    // Both folders must obey the same rules, so the whole sequence runs once for each.
    for (FileFolder where : {FileFolder::Data, FileFolder::External}) {
        SCOPED_TRACE(where == FileFolder::Data ? "data" : "external");
        ASSERT_TRUE(Files::WriteText("settings.json", "{\"a\": 1}", where).ok());
        EXPECT_EQ(Files::ReadText("settings.json", where).value_or("?"), "{\"a\": 1}");
        ASSERT_TRUE(Files::WriteText("settings.json", "{}", where).ok());  // replaces
        EXPECT_EQ(Files::ReadText("settings.json", where).value_or("?"), "{}");
        // Zeros at both ends and a 255 show that bytes are kept as they are: a reader that treated
        // the content as C text would stop at the first byte.
        const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
        ASSERT_TRUE(Files::WriteBytes("cache/picture.bin", bytes, where).ok());  // makes the subfolder
        // A failed read becomes an empty vector here, which differs from the five bytes and so
        // still fails the check.
        EXPECT_EQ(Files::ReadBytes("cache/picture.bin", where).value_or({}), bytes);
        EXPECT_TRUE(Files::Exists("cache/picture.bin", where));
        EXPECT_FALSE(Files::Exists("cache", where));  // a folder is not a file
        EXPECT_FALSE(Files::Exists("missing.txt", where));
        Engine::Result<std::string> missing = Files::ReadText("missing.txt", where);
        ASSERT_FALSE(missing.ok());
        EXPECT_NE(missing.error().find("missing.txt"), std::string::npos);
        Engine::Result<std::string> path = Files::Resolve("settings.json", where);
        ASSERT_TRUE(path.ok());
        // No mode was passed to WriteText, so 0600 is what a file gets by default.
        EXPECT_EQ(ModeOf(*path), 0600u);
    }
    EXPECT_EQ(Files::Resolve("settings.json", FileFolder::External).value_or(""),
              folder_.Path() + "/data/external/settings.json");
}

TEST_F(DataFolderTest, AtomicReplaceLeavesNoTemporaryFiles) {
    // Twenty replacements of one name must leave a single entry. Any temporary file that stayed
    // behind and was listed would make the comparison fail, and the content must be that of the
    // last round, "19".
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Files::WriteText("state.json", std::to_string(i)).ok());
    Engine::Result<std::vector<std::string>> names = Files::List();
    ASSERT_TRUE(names.ok()) << names.error();
    EXPECT_EQ(*names, std::vector<std::string>{"state.json"});
    EXPECT_EQ(Files::ReadText("state.json").value_or(""), "19");
    ASSERT_TRUE(Files::WriteText("private.json", "secret", FileFolder::Data, 0600).ok());
    EXPECT_EQ(ModeOf(folder_.Path() + "/data/private.json"), 0600u);
}

TEST_F(DataFolderTest, ListsAndDeletesFiles) {
    // Written as b before a, so the expected order below shows that List sorts by name and does
    // not report in order of creation.
    ASSERT_TRUE(Files::WriteText("b.txt", "b", FileFolder::External).ok());
    ASSERT_TRUE(Files::WriteText("a.txt", "a", FileFolder::External).ok());
    ASSERT_TRUE(Files::WriteText("sub/c.txt", "c", FileFolder::External).ok());
    // Only files directly in the folder are listed: neither "sub" nor "sub/c.txt" appears.
    EXPECT_EQ(Files::List("", FileFolder::External).value_or({}), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(Files::List("sub", FileFolder::External).value_or({}), (std::vector<std::string>{"c.txt"}));
    // A folder that does not exist is an error, which callers can tell apart from an empty list.
    EXPECT_FALSE(Files::List("nowhere", FileFolder::External).ok());

    ASSERT_TRUE(Files::Delete("b.txt", FileFolder::External).ok());
    ASSERT_TRUE(Files::Delete("b.txt", FileFolder::External).ok());  // already gone
    EXPECT_FALSE(Files::Exists("b.txt", FileFolder::External));

    ASSERT_TRUE(Files::DeleteAll("", FileFolder::External).ok());
    // The fallback holds one name on purpose: if List failed, the result would not be empty and
    // the check would fail instead of passing by accident.
    EXPECT_TRUE(Files::List("", FileFolder::External).value_or({"x"}).empty());
    EXPECT_TRUE(Files::Exists("sub/c.txt", FileFolder::External));  // subfolders stay
}

TEST_F(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
    // The file lies beside the data folder, exactly where "../outside.txt" leads. Its content is
    // read back at the end to show that no write or delete reached it.
    std::ofstream(folder_ / "outside.txt") << "keep me";
    // Names such as "a/..", "sub/../x" and "../data/x" would end up inside the folder once
    // simplified, yet they are refused too: a ".." component is enough, wherever the path finally
    // leads.
    const char* refused[] = {"", "/etc/passwd", "..", "../outside.txt", "a/../../outside.txt", "a/..",
                             "sub/../x", "../data/x"};
    for (const char* name : refused) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        EXPECT_FALSE(Files::ReadText(name).ok());
        EXPECT_FALSE(Files::WriteText(name, "x").ok());
        EXPECT_FALSE(Files::Delete(name).ok());
        EXPECT_FALSE(Files::Exists(name));
        EXPECT_FALSE(Files::Resolve(name).ok());
    }
    // List and DeleteAll take a folder name, and the same rule covers it.
    EXPECT_FALSE(Files::List("../").ok());
    EXPECT_FALSE(Files::DeleteAll("..").ok());
    // The length of 3 is needed, because the constructor without it would stop at the zero byte
    // and pass the valid name "a".
    EXPECT_FALSE(Files::ReadText(std::string("a\0b", 3)).ok());
    std::ifstream in(folder_ / "outside.txt");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
    // Names that only look alike are fine.
    EXPECT_TRUE(Files::WriteText("..hidden", "x").ok());
    // Here the dots are part of a folder name, "a..b". Only a component that is exactly ".."
    // counts as leaving.
    EXPECT_TRUE(Files::WriteText("a..b/c", "x").ok());
}

// A read takes a regular file of at most the size its caller names; anything else at the name
// is refused, saying what it is, without the read ever waiting.
TEST_F(DataFolderTest, ReadsOnlyRegularFilesUpToTheirLimit) {
    ASSERT_TRUE(Files::WriteText("probe", "").ok());  // makes the folder
    const std::filesystem::path data = folder_.Path() + "/data";
    struct Case {
        const char* name;
        // Creates the subject at the given path. It runs inside the loop, so one name serves all
        // cases in turn.
        std::function<void(const std::filesystem::path&)> make;
        size_t limit;
        const char* refusal;  // null when the read succeeds
    };
    auto bytes = [](size_t n) { return [n](const std::filesystem::path& p) { std::ofstream(p) << std::string(n, 'x'); }; };
    // The inner lambda returns nothing, as ASSERT_TRUE requires, and a failure there leaves only
    // that lambda.
    auto special = [](TestSupport::SpecialFile kind) {
        return [kind](const std::filesystem::path& p) { ASSERT_TRUE(TestSupport::MakeSpecialFile(p, kind)); };
    };
    // The limit is inclusive: with a limit of 16, a file of 16 bytes reads and one of 17 is
    // refused with both numbers in the message. Links are followed, so what counts is the target:
    // a regular file reads, a missing one gives the system's own error.
    const Case cases[] = {
        {"an empty file", bytes(0), 16, nullptr},
        {"a file at the limit", bytes(16), 16, nullptr},
        {"a file one byte past the limit", bytes(17), 16, "larger than 16 bytes (17 bytes)"},
        {"a file past a limit in MiB", bytes(Engine::FileLimits::kMiB + 1), Engine::FileLimits::kMiB, "larger than 1 MiB"},
        {"a link to a regular file", [&](const std::filesystem::path& p) {
             std::ofstream(data / "target") << "through the link";
             std::filesystem::create_symlink(data / "target", p);
         }, 64, nullptr},
        {"a link to nothing", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/nonexistent/x", p); },
         64, "No such file"},
        {"a FIFO", special(TestSupport::SpecialFile::Fifo), 64, "it is a FIFO, not a file"},
        {"a device", special(TestSupport::SpecialFile::Device), 64, "it is a character device, not a file"},
        {"a folder", special(TestSupport::SpecialFile::Folder), 64, "it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // The subject of the previous case has to go first. Otherwise create_symlink would fail on
        // the taken name, or a plain write could go through an old link. The error_code overload
        // keeps a failure from throwing.
        std::filesystem::remove_all(data / "subject", ignored);
        c.make(data / "subject");
        // Created after the subject is made, so it spans the two reads and the checks of this
        // round.
        TestSupport::BlockingGuard guard;
        Engine::Result<std::string> text = Files::ReadText("subject", FileFolder::Data, c.limit);
        Engine::Result<std::vector<uint8_t>> raw = Files::ReadBytes("subject", FileFolder::Data, c.limit);
        // Present is true in every case, including the dangling link, the FIFO and the folder: it
        // tells whether the name is taken, while Exists asks for a file.
        EXPECT_TRUE(Files::Present("subject"));
        if (!c.refusal) {
            EXPECT_TRUE(text.ok()) << text.error();
            EXPECT_TRUE(raw.ok());
            continue;
        }
        ASSERT_FALSE(text.ok());
        EXPECT_FALSE(raw.ok());
        EXPECT_NE(text.error().find(c.refusal), std::string::npos) << text.error();
        EXPECT_NE(text.error().find("subject"), std::string::npos) << "names the file: " << text.error();
    }
    EXPECT_FALSE(Files::Present("nothing-here"));
}

TEST(Resources, LoadsByPathWithoutExtension) {
    TestData::TempFolder assets;
    std::filesystem::create_directories(assets / "Levels");
    // Level 12 has two candidates, 13 only the second extension and 14 none, which separates the
    // order of lookup from plain presence.
    std::ofstream(assets / "Levels/12.json") << "json twelve";
    std::ofstream(assets / "Levels/12.txt") << "text twelve";
    std::ofstream(assets / "Levels/13.txt") << "text thirteen";
    std::ofstream(assets / "game_configuration.json") << "{}";
    std::ofstream(assets / "Levels/14") << "no extension";
    // The root is static and shared with other tests, so it is remembered here and put back at the
    // end.
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(assets.Path());

    EXPECT_EQ(Engine::Resources::LoadText("Levels/12").value_or(""), "json twelve");  // .json first
    EXPECT_EQ(Engine::Resources::LoadText("Levels/13").value_or(""), "text thirteen");
    EXPECT_EQ(Engine::Resources::LoadText("game_configuration").value_or(""), "{}");
    EXPECT_TRUE(Engine::Resources::Exists("Levels/12"));
    // The file is there under exactly this name, but a lookup goes through the known extensions
    // and does not try the bare path.
    EXPECT_FALSE(Engine::Resources::Exists("Levels/14"));
    EXPECT_FALSE(Engine::Resources::Exists("Levels/15"));
    EXPECT_FALSE(Engine::Resources::Exists("Levels"));
    // Exists answers false and LoadText gives an error for the same names, so neither call can be
    // used to look outside the root.
    for (const char* escaping : {"../Levels/12", "/etc/passwd", "Levels/../../x", ""}) {
        SCOPED_TRACE(escaping);
        EXPECT_FALSE(Engine::Resources::Exists(escaping));
        EXPECT_FALSE(Engine::Resources::LoadText(escaping).ok());
    }
    EXPECT_EQ(Engine::Paths::AssetsFolder(), assets.Path());
    Engine::Resources::SetRoot(previous);
}

TEST(Resources, RefusesWhatIsNotARegularFileAndFilesPastTheLimit) {
    TestData::TempFolder assets;
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(assets.Path());
    for (TestSupport::SpecialFile kind : TestSupport::kSpecialFiles) {
        SCOPED_TRACE(TestSupport::KindText(kind));
        // The same name is reused for each kind and "Levels" is not created here, so the test
        // relies on the helper to make the parent folder and replace what was there.
        ASSERT_TRUE(TestSupport::MakeSpecialFile(assets / "Levels/3.json", kind));
        TestSupport::BlockingGuard guard;
        Engine::Result<std::string> text = Engine::Resources::LoadText("Levels/3");
        ASSERT_FALSE(text.ok());
        EXPECT_NE(text.error().find(std::string("is ") + TestSupport::KindText(kind)), std::string::npos) << text.error();
        EXPECT_FALSE(Engine::Resources::Exists("Levels/3"));
    }
    std::filesystem::remove(assets / "Levels/3.json");
    // One byte past the default limit. The message gives that limit as 4 MiB, so the file holds
    // 4194305 bytes.
    std::ofstream(assets / "big.json") << std::string(Engine::FileLimits::kPackaged + 1, ' ');
    Engine::Result<std::string> big = Engine::Resources::LoadText("big");
    ASSERT_FALSE(big.ok());
    EXPECT_NE(big.error().find("larger than 4 MiB"), std::string::npos) << big.error();
    // A caller's limit takes the place of the default, and since it is inclusive the same file now
    // just fits.
    EXPECT_TRUE(Engine::Resources::LoadText("big", Engine::FileLimits::kPackaged + 1).ok()) << "a limit of its own";
    Engine::Resources::SetRoot(previous);
}

}  // namespace
