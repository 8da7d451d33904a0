// Type rules of the preferences store, run as one case table against both back ends, and the
// static facade the game calls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "support/TempFolder.h"
#include "platform/data/Prefs.h"
#include "platform/data/SqlitePrefsStore.h"

namespace {

using Engine::PrefsStore;

// One parameter of the suite. The make function builds a new store for the folder it is given; the
// memory back end ignores the folder, while the SQLite one puts its database file there, so the
// folder must outlive the store.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const TestSupport::TempFolder&)> make;
};

const Backend kBackends[] = {
    {"Memory", [](const TestSupport::TempFolder&) { return std::make_unique<Engine::MemoryPrefsStore>(); }},
    {"Sqlite",
     [](const TestSupport::TempFolder& folder) -> std::unique_ptr<PrefsStore> {
         // A failed open is reported with EXPECT and turned into null, because ASSERT returns
         // without a value and cannot be used in a lambda that returns a pointer. The case table
         // stops on that null before it touches the store.
         auto store = Engine::SqlitePrefsStore::Open(folder / "prefs.db");
         EXPECT_TRUE(store.ok()) << store.error();
         return store.ok() ? std::move(store).value() : nullptr;
     }},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Backend. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

class PrefsBackendTest : public ::testing::TestWithParam<Backend> {};

// What the four reads of one key must give. An empty optional means that the getter of that type
// finds nothing: {1, {}, {}, true} is a key that exists, reads as the int 1 and has neither a
// float nor a text.
struct Expect {
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
    bool has;
};

TEST_P(PrefsBackendTest, TypeRulesDeletesAndValues) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> act;
        std::string key;
        Expect expect;
    };
    // The explicit length keeps the NUL and the "b" after it. Built from the pointer alone, the
    // string would end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    const Case cases[] = {
        {"int reads only as int", [](PrefsStore& s) { ASSERT_TRUE(s.SetInt("a", 1).ok()); }, "a", {1, {}, {}, true}},
        {"float reads only as float", [](PrefsStore& s) { ASSERT_TRUE(s.SetFloat("a", 2.5f).ok()); }, "a",
         {{}, 2.5f, {}, true}},
        {"text reads only as text", [](PrefsStore& s) { ASSERT_TRUE(s.SetString("a", "7").ok()); }, "a",
         {{}, {}, "7", true}},
        {"empty text is a value", [](PrefsStore& s) { ASSERT_TRUE(s.SetString("a", "").ok()); }, "a",
         {{}, {}, "", true}},
        {"absent key", [](PrefsStore&) {}, "a", {{}, {}, {}, false}},
        {"rewrite under another type replaces",
         [](PrefsStore& s) {
             // A store that kept one value per type would still return 1 from GetInt after the
             // second write, so the row expects the int to be gone and not merely hidden.
             ASSERT_TRUE(s.SetInt("a", 1).ok());
             ASSERT_TRUE(s.SetString("a", "t").ok());
         },
         "a",
         {{}, {}, "t", true}},
        {"rewrite keeps the last value",
         [](PrefsStore& s) {
             ASSERT_TRUE(s.SetInt("a", 1).ok());
             ASSERT_TRUE(s.SetInt("a", 2).ok());
         },
         "a",
         {2, {}, {}, true}},
        {"delete removes the key",
         [](PrefsStore& s) {
             ASSERT_TRUE(s.SetInt("a", 1).ok());
             ASSERT_TRUE(s.DeleteKey("a").ok());
         },
         "a",
         {{}, {}, {}, false}},
        {"delete leaves other keys",
         [](PrefsStore& s) {
             // Both keys hold ints and only "a" is deleted, so a delete that went by type or
             // cleared the whole table would lose the 2 under "b".
             ASSERT_TRUE(s.SetInt("a", 1).ok());
             ASSERT_TRUE(s.SetInt("b", 2).ok());
             ASSERT_TRUE(s.DeleteKey("a").ok());
         },
         "b",
         {2, {}, {}, true}},
        {"delete of an absent key succeeds", [](PrefsStore& s) { ASSERT_TRUE(s.DeleteKey("zz").ok()); }, "zz",
         {{}, {}, {}, false}},
        {"delete all removes every key",
         [](PrefsStore& s) {
             ASSERT_TRUE(s.SetInt("a", 1).ok());
             ASSERT_TRUE(s.SetFloat("b", 1.f).ok());
             ASSERT_TRUE(s.SetString("c", "x").ok());
             ASSERT_TRUE(s.DeleteAll().ok());
         },
         "c",
         {{}, {}, {}, false}},
        {"keys are case-sensitive", [](PrefsStore& s) { ASSERT_TRUE(s.SetInt("Data_Lives", 5).ok()); }, "data_lives",
         {{}, {}, {}, false}},
        {"smallest int", [](PrefsStore& s) { ASSERT_TRUE(s.SetInt("a", INT32_MIN).ok()); }, "a",
         {INT32_MIN, {}, {}, true}},
        {"largest int", [](PrefsStore& s) { ASSERT_TRUE(s.SetInt("a", INT32_MAX).ok()); }, "a",
         {INT32_MAX, {}, {}, true}},
        {"float keeps every bit", [](PrefsStore& s) { ASSERT_TRUE(s.SetFloat("a", 0.1f).ok()); }, "a",
         {{}, 0.1f, {}, true}},
        {"largest float", [](PrefsStore& s) { ASSERT_TRUE(s.SetFloat("a", std::numeric_limits<float>::max()).ok()); },
         "a",
         {{}, std::numeric_limits<float>::max(), {}, true}},
        {"text with NUL and UTF-8", [&](PrefsStore& s) { ASSERT_TRUE(s.SetString("k\xc3\xa9", withNul + "\xe2\x88\x9e").ok()); },
         "k\xc3\xa9",
         {{}, {}, withNul + "\xe2\x88\x9e", true}},
        {"JSON text", [](PrefsStore& s) { ASSERT_TRUE(s.SetString("LastReward", R"({"a":[1,2]})").ok()); },
         "LastReward",
         {{}, {}, R"({"a":[1,2]})", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GetParam().name) + ": " + c.name);
        // Each case gets its own folder and store, which lets the rows reuse the key "a" without
        // seeing each other's values. The folder is declared first so that the store, destroyed in
        // reverse order, goes before it.
        TestSupport::TempFolder folder;
        std::unique_ptr<PrefsStore> store = GetParam().make(folder);
        ASSERT_NE(store, nullptr);
        // An ASSERT that fails inside act leaves only the lambda; the reads below still run and
        // may add failures of their own.
        c.act(*store);
        EXPECT_EQ(store->GetInt(c.key), c.expect.asInt);
        // The comparison is exact, with no tolerance, which is what lets the 0.1f row notice a
        // value rounded on its way through the store.
        EXPECT_EQ(store->GetFloat(c.key), c.expect.asFloat);
        EXPECT_EQ(store->GetString(c.key), c.expect.asString);
        EXPECT_EQ(store->HasKey(c.key), c.expect.has);
        EXPECT_TRUE(store->Save().ok());
    }
}

// NaN has a test of its own because it is unequal to itself: in the table the comparison of
// optionals would fail even for a correctly stored value.
TEST_P(PrefsBackendTest, NotANumberStaysNotANumber) {
    TestSupport::TempFolder folder;
    std::unique_ptr<PrefsStore> store = GetParam().make(folder);
    ASSERT_TRUE(store->SetFloat("f", std::numeric_limits<float>::quiet_NaN()).ok());
    // Must be an ASSERT, since the next line dereferences the optional. A back end that turned NaN
    // into a missing value stops here.
    ASSERT_TRUE(store->GetFloat("f").has_value());
    EXPECT_TRUE(std::isnan(*store->GetFloat("f")));
    EXPECT_FALSE(store->GetInt("f").has_value());
}

// The back end's name becomes the end of the test's name, so names in kBackends must be unique and
// made of characters GoogleTest accepts there, without blanks or dashes.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsBackendTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

class PrefsFacadeTest : public ::testing::Test {
protected:
    // The facade is static and keeps its store between tests, so each test hands back whatever it
    // installed, even when an ASSERT ended it early.
    void TearDown() override { Engine::Prefs::Use(nullptr); }
};

TEST_F(PrefsFacadeTest, WorksWithNoStoreInstalled) {
    Engine::Prefs::Use(nullptr);
    // Clears what earlier use of the facade may have left, so the reads that follow start from an
    // absent key.
    Engine::Prefs::DeleteAll();
    EXPECT_EQ(Engine::Prefs::GetInt("Data_Lives"), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("Data_Lives", 5), 5);
    Engine::Prefs::SetInt("Data_Lives", 3);
    // The stored 3 wins over the default 5; the default counts only while no int is stored under
    // the key.
    EXPECT_EQ(Engine::Prefs::GetInt("Data_Lives", 5), 3);
    EXPECT_TRUE(Engine::Prefs::HasKey("Data_Lives"));
    Engine::Prefs::Save();
    Engine::Prefs::DeleteAll();
    EXPECT_FALSE(Engine::Prefs::HasKey("Data_Lives"));
}

TEST_F(PrefsFacadeTest, DefaultsUnderAnotherTypeAndInstalledStore) {
    TestSupport::TempFolder folder;
    auto opened = Engine::SqlitePrefsStore::Open(folder / "prefs.db");
    ASSERT_TRUE(opened.ok()) << opened.error();
    // Taken before the move, because opened no longer owns the store afterwards. The pointer
    // serves only to check that the facade uses this very object.
    Engine::SqlitePrefsStore* sqlite = opened->get();
    Engine::Prefs::Use(std::move(opened).value());
    EXPECT_EQ(&Engine::Prefs::Store(), sqlite);

    Engine::Prefs::SetInt("a", 1);
    // The key exists but holds an int, so reads of other types give the caller's default instead
    // of converting: "x" and not "1".
    EXPECT_EQ(Engine::Prefs::GetString("a", "x"), "x");
    EXPECT_EQ(Engine::Prefs::GetFloat("a", 4.5f), 4.5f);
    EXPECT_TRUE(Engine::Prefs::HasKey("a"));
    Engine::Prefs::SetFloat("IAP_Fallspeed_Settings", 0.35f);
    EXPECT_EQ(Engine::Prefs::GetFloat("IAP_Fallspeed_Settings"), 0.35f);
    // A float is not truncated to an int either; 0.35 would give 0, and the default of -1 tells
    // the two outcomes apart.
    EXPECT_EQ(Engine::Prefs::GetInt("IAP_Fallspeed_Settings", -1), -1);
    Engine::Prefs::SetString("User_Name", "Player_12345");
    EXPECT_EQ(Engine::Prefs::GetString("User_Name"), "Player_12345");
    EXPECT_EQ(Engine::Prefs::GetString("missing"), "");
    Engine::Prefs::DeleteKey("a");
    EXPECT_FALSE(Engine::Prefs::HasKey("a"));

    // Going back to no store leaves the SQLite values behind and the private store in use.
    Engine::Prefs::Use(nullptr);
    EXPECT_FALSE(Engine::Prefs::HasKey("User_Name"));
}

}  // namespace
