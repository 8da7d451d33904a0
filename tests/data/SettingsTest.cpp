// Settings: shipped values, overrides from the data folder, bad values, unknown keys, the file's
// mode, and secrets kept out of the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/core/GameSettings.h"
#include "game/services/AttributionEvents.h"
#include "platform/data/Paths.h"
#include "platform/data/Settings.h"
#include "support/Harness.h"
#include "support/SpecialFiles.h"

using namespace Engine;

namespace {

// Tests change settings.json through WriteOverride and then call Settings::Load(), since writing
// the file alone does not put its values in force. What a load reported is read back from the
// captured log.
class SettingsTest : public ::testing::Test {
protected:
    // Replaces the whole file, so overrides from an earlier call do not carry over. The ASSERT
    // leaves only this helper, not the test that called it.
    void WriteOverride(const std::string& text, mode_t mode = 0600) {
        ASSERT_TRUE(Paths::DataFolder());
        std::string path = Paths::DataFolderPath() + "/settings.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the mode is set and before a load can read the file. The mode is set separately because
        // creation is subject to the umask, and reopening an existing file keeps its old mode.
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
    }
    static mode_t ModeOf(const std::string& path) {
        // The mask drops the file type bits, so a regular file with mode 0100600 gives 0600. A
        // failed stat gives 0, which cannot pass for the expected 0600.
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
    // Keeps the order in which the lines were logged, which the tests rely on when they index the
    // result.
    std::vector<LogLine> ErrorLines() const {
        std::vector<LogLine> out;
        for (const auto& l : Log::Captured())
            if (l.level == LogLevel::Error) out.push_back(l);
        return out;
    }
    TestSupport::Harness h;
};

TEST_F(SettingsTest, ShippedValuesHaveTheirForms) {
    EXPECT_EQ(h.ErrorCount(), 0) << "the shipped settings load without a complaint";
    for (auto key : {Game::SettingKeys::AdsBannerUnitId, Game::SettingKeys::AdsMrecUnitId, Game::SettingKeys::AdsInterstitialUnitId,
                     Game::SettingKeys::AdsInterstitialAdditionalUnitId, Game::SettingKeys::AdsRewardedUnitId,
                     Game::SettingKeys::AdsRewardedAdditionalUnitId})
        EXPECT_EQ(Settings::Text(key).size(), 16u) << key;
    EXPECT_EQ(Settings::Text(Game::SettingKeys::AdsSdkKey).size(), 86u);
    EXPECT_EQ(Settings::Text(Game::SettingKeys::AttributionAppToken).size(), 12u);
    // The count is asserted before the loop, because a loop over an empty or shortened list would
    // pass without checking the missing tokens.
    ASSERT_EQ(AttributionEvents::AllEvents().size(), 41u);
    for (const AttributionEventToken* event : AttributionEvents::AllEvents())
        EXPECT_EQ(Settings::Text(event->settingKey()).size(), 6u) << event->name();
    EXPECT_EQ(Settings::Text(Game::SettingKeys::ConsentPublisherCode).substr(0, 2), "p-");
    EXPECT_FALSE(Settings::Bool(Game::SettingKeys::ProbeEnabled)) << "a desktop build starts without asking the network";
    EXPECT_FALSE(Settings::Bool(SettingKeys::ForceOffline));
    EXPECT_FALSE(Settings::TextList(Game::SettingKeys::ProbeAddresses).empty());
    EXPECT_EQ(Settings::Price("coinspack1").price, "$0.99");
    EXPECT_EQ(Settings::Price("coinspack1").currency, "USD");
    EXPECT_EQ(Settings::Price("no-such-product").price, Settings::Price("").price) << "unknown products get the default price";
    EXPECT_TRUE(Settings::IsSecret(Game::SettingKeys::OfferwallApiSecret));
    EXPECT_FALSE(Settings::IsSecret(Game::SettingKeys::AdsBannerUnitId));
}

TEST_F(SettingsTest, TheDataFolderOverridesAndBadValuesFallBackToTheShippedOnes) {
    // The shipped values are read before the override is written, so the checks compare against
    // what was in force and not against copies in the test.
    const std::string shippedBanner = Settings::Text(Game::SettingKeys::AdsBannerUnitId);
    const double shippedDelay = Settings::Number(SettingKeys::AdsLocalLoadDelay);
    // Three entries are bad: a banner id that is not hex, a delay given as text, and newpack,
    // whose currency is in lower case. The valid entries beside them must still be taken, and
    // "colour" is merely unknown.
    WriteOverride(R"({
        "ads": {"mrecUnitId": "0123456789abcdef", "bannerUnitId": "NOT-HEX", "localFillRate": 0.25,
                "localLoadDelay": "soon"},
        "probe": {"enabled": true},
        "store": {"prices": {"coinspack1": {"price": "2,99 €", "amount": 2.99, "currency": "EUR"},
                             "newpack": {"price": "$1.49", "amount": 1.49, "currency": "usd"}}},
        "colour": "blue"
    })");
    // Drops the lines from the harness's start, so the count of three below covers this load
    // alone.
    Log::ClearCaptured();
    Settings::Load();

    EXPECT_EQ(Settings::Text(Game::SettingKeys::AdsMrecUnitId), "0123456789abcdef");
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalFillRate), 0.25);
    EXPECT_TRUE(Settings::Bool(Game::SettingKeys::ProbeEnabled));
    EXPECT_EQ(Settings::Price("coinspack1").price, "2,99 €");
    EXPECT_EQ(Settings::Text(Game::SettingKeys::AdsBannerUnitId), shippedBanner) << "a bad value keeps the shipped one";
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalLoadDelay), shippedDelay);
    // One bad field costs the whole entry: newpack does not keep its own "$1.49" but reads like a
    // product that was never listed.
    EXPECT_EQ(Settings::Price("newpack").price, Settings::Price("").price) << "a bad price entry is not taken";

    const auto errors = ErrorLines();
    // An ASSERT, because the lines below index the vector. The unknown "colour" is not among the
    // errors, or there would be four.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].text.find("\"ads.bannerUnitId\""), std::string::npos) << errors[0].text;
    EXPECT_EQ(errors[0].text.find("NOT-HEX"), std::string::npos) << "the value is not repeated: " << errors[0].text;
    EXPECT_NE(errors[1].text.find("\"ads.localLoadDelay\""), std::string::npos) << errors[1].text;
    EXPECT_NE(errors[2].text.find("\"store.prices.newpack\""), std::string::npos) << errors[2].text;
    EXPECT_TRUE(h.Logged("\"colour\"")) << "unknown keys are named once, at information level";
}

TEST_F(SettingsTest, AWrittenOverrideIsPrivateAndSurvivesAReload) {
    // Zero is the lower end of the allowed range and a value that a careless "is it set" test
    // would take for no override at all.
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 0.0));
    const std::string path = Paths::DataFolderPath() + "/settings.json";
    EXPECT_EQ(ModeOf(path), 0600u);
    // Refused overrides return false and must leave the file alone: after the reload the rate is
    // still the 0.0 written first.
    EXPECT_FALSE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 2.0)) << "out of 0..1";
    EXPECT_FALSE(Settings::SetOverride("ads.noSuchKey", 1));
    Settings::Load();
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalFillRate), 0.0);
    // Clearing removes the override from the file as well as from memory, so the reload brings
    // back the shipped 0.9 and not 0.0.
    ASSERT_TRUE(Settings::ClearOverride(SettingKeys::AdsLocalFillRate));
    Settings::Load();
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalFillRate), 0.9);
}

TEST_F(SettingsTest, AnOverrideReadableByOthersIsMadePrivate) {
    // Mode 0644 lets group and others read the file. The load narrows it to 0600 and still applies
    // its contents, so a wrong mode costs the player no settings.
    WriteOverride(R"({"network": {"forceOffline": true}})", 0644);
    Settings::Load();
    EXPECT_EQ(ModeOf(Paths::DataFolderPath() + "/settings.json"), 0600u);
    EXPECT_TRUE(Settings::Bool(SettingKeys::ForceOffline));
}

TEST_F(SettingsTest, NoSecretReachesTheLog) {
    // Overrides of every secret, some valid and some of the wrong form, plus a broken file.
    const std::string sdkKey(86, 'Q');
    const std::string badSdkKey = "short-secret-sdk-key";
    const std::string apiKey = "override-api-key-1234567890";
    const std::string badSecret = "secret with blanks 98765";
    const std::string badToken = "TOKEN-NOT-LOWER";
    WriteOverride("{\"ads\": {\"sdkKey\": \"" + sdkKey + "\"}, \"offerwall\": {\"apiKey\": \"" + apiKey +
                  "\", \"apiSecret\": \"" + badSecret + "\"}, \"attribution\": {\"appToken\": \"" + badToken + "\"}}");
    Settings::Load();
    EXPECT_EQ(Settings::Text(Game::SettingKeys::AdsSdkKey), sdkKey);
    // The refusal itself may be logged, so the rejected value is among the strings searched for
    // below.
    ASSERT_FALSE(Settings::SetOverride(Game::SettingKeys::AdsSdkKey, badSdkKey));
    // Cut off after a comma, with the bad key inside the text: a parse error that quoted its input
    // would carry the key into the log.
    WriteOverride("{\"ads\": {\"sdkKey\": \"" + badSdkKey + "\", ");  // not JSON
    Settings::Load();

    // The settings can list only the values in force, so the overrides written here, refused ones
    // included, are added by hand. No entry may be empty, because find("") matches at 0 and would
    // fail each line.
    std::vector<std::string> secrets = Settings::SecretValues();
    for (const std::string& s : {sdkKey, badSdkKey, apiKey, badSecret, badToken}) secrets.push_back(s);
    // The bad apiSecret, the bad appToken and the broken file make three. The check also keeps the
    // search below from passing merely because nothing was logged.
    EXPECT_GE(h.ErrorCount(), 3) << "the bad values and the broken file were reported";
    // The log is not cleared between the two loads, so this one pass covers both of them and the
    // refused override.
    for (const auto& line : Log::Captured())
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << "a secret in the log: " << line.text;
}

TEST_F(SettingsTest, TheAppDefinesItsOwnSettingsAndTheirRules) {
    // The platform knows only its own services' settings; a rule the app defines is in force at
    // the next access, a second definition of a key replaces the first.
    WriteOverride(R"({"tool": {"colour": "teal", "secret": "s3cr3t-value"}})");
    Settings::Load();
    EXPECT_TRUE(h.Logged("ignored: \"tool\"")) << "unknown before it is defined";
    auto colours = [](std::string_view s) { return s == "teal" || s == "plum"; };
    // No load follows: the values read from the file earlier, while "tool" was still unknown, are
    // checked against the new rules and become readable at once.
    Settings::Define({SettingRule::Text("tool.colour", colours, "teal or plum"),
                      SettingRule::SecretText("tool.secret", SettingForms::Printable, "printable text")});
    EXPECT_EQ(Settings::Text("tool.colour"), "teal");
    EXPECT_TRUE(Settings::IsSecret("tool.secret"));
    EXPECT_EQ(Settings::Text("tool.secret"), "s3cr3t-value");
    Log::ClearCaptured();
    // Only tool.colour is defined again. The file still says teal, which the new rule refuses, and
    // the app's key has no shipped value to fall back to, so the text is empty.
    Settings::Define({SettingRule::Text("tool.colour", [](std::string_view s) { return s == "plum"; }, "plum")});
    EXPECT_EQ(Settings::Text("tool.colour"), "") << "teal is no longer allowed";
    // Counted after the read above, since a rule takes effect at the next access. The one line
    // names the key whose value stopped being valid.
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].text.find("\"tool.colour\""), std::string::npos) << ErrorLines()[0].text;
    for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find("s3cr3t-value"), std::string::npos) << line.text;
}

// A settings file the player can edit keeps the shipped value for whatever in it the game cannot
// take, with one error line; a whole file that cannot be read costs its overrides, never the start.
TEST_F(SettingsTest, NumbersNestingSizeAndSpecialFilesFallBackToTheShippedValues) {
    const double shippedRate = Settings::Number(SettingKeys::AdsLocalFillRate);
    const std::string path = Paths::DataFolderPath() + "/settings.json";
    // A member without its outer braces, so that it can be spliced in next to a bad one. Whether
    // forceOffline ends up true shows if the rest of the file was still used.
    const std::string valid = R"("network": {"forceOffline": true})";
    // The outer object is the first level, hence depth - 1 brackets: nested(3) ends in "nest":
    // [[]]}, three levels in all. The depth must be at least 1, or the count passed to the string
    // would wrap to a huge size.
    auto nested = [](int depth) {
        return R"({"network": {"forceOffline": true}, "nest": )" + std::string(depth - 1, '[') +
               std::string(depth - 1, ']') + "}";
    };
    struct Case {
        const char* name;
        std::function<void()> write;
        bool overridesApply;   // the file's valid override is in force
        // Null means that the load must log no error at all.
        const char* line;      // in the one error line
    };
    // The rows fall into two groups. A bad number costs its own setting and leaves forceOffline in
    // force; a file that is too deep, too large or not a regular file costs all its overrides. The
    // oversized file is valid JSON followed by 4,194,304 blanks, so its size is the only reason to
    // refuse it.
    const Case cases[] = {
        {"a number beyond any type", [&] { WriteOverride("{\"ads\": {\"localFillRate\": 1e400}, " + valid + "}"); }, true,
         "\"ads.localFillRate\" in settings.json in the data folder is not valid (a number out of range)"},
        {"one inside a price", [&] {
             // The number sits inside a price, so the whole coinspack1 entry is dropped and its
             // price stays "$0.99" instead of "$1".
             WriteOverride(R"({"store": {"prices": {"coinspack1": {"price": "$1", "amount": -1e999, "currency": "USD"}}},)" +
                           valid + "}");
         }, true, "\"store.prices.coinspack1\" in settings.json in the data folder is not valid (a number out of range)"},
        {"a number out of the setting's range", [&] { WriteOverride("{\"ads\": {\"localFillRate\": 1e300}, " + valid + "}"); },
         true, "\"ads.localFillRate\""},
        {"nesting of 64 levels", [&] { WriteOverride(nested(64)); }, true, nullptr},
        {"nesting of 65 levels", [&] { WriteOverride(nested(65)); }, false, "nested deeper than 64 levels"},
        {"a file past 4 MiB", [&] { WriteOverride("{" + valid + "}" + std::string(4 << 20, ' ')); }, false,
         "larger than 4 MiB"},
        {"a FIFO", [&] { ASSERT_TRUE(TestSupport::MakeSpecialFile(path, TestSupport::SpecialFile::Fifo)); }, false,
         "settings.json in the data folder is a FIFO, not a file"},
        {"a device", [&] { ASSERT_TRUE(TestSupport::MakeSpecialFile(path, TestSupport::SpecialFile::Device)); }, false,
         "settings.json in the data folder is a character device, not a file"},
        {"a folder", [&] { ASSERT_TRUE(TestSupport::MakeSpecialFile(path, TestSupport::SpecialFile::Folder)); }, false,
         "settings.json in the data folder is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // The case before may have left a FIFO, device or folder at this path. Writing to a FIFO
        // would wait for a reader and a folder cannot be opened for writing, so the path is
        // emptied first. The error code form does not throw.
        std::filesystem::remove_all(path, ignored);
        c.write();
        Log::ClearCaptured();
        {
            // Opening a FIFO for reading normally waits for a writer, and there is none here. The
            // inner block ends the guard right after the load, so it does not span the checks.
            TestSupport::BlockingGuard guard;
            Settings::Load();
        }
        // Holds for each row: the rate is either refused, as with 1e300, which fits a double but
        // not 0..1, or not overridden at all.
        EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalFillRate), shippedRate);
        EXPECT_EQ(Settings::Bool(SettingKeys::ForceOffline), c.overridesApply);
        EXPECT_EQ(Settings::Price("coinspack1").price, "$0.99");
        const auto errors = ErrorLines();
        if (!c.line) {
            // The message is evaluated only when the check fails, that is when there is a first
            // error, so front() is not called on an empty vector.
            EXPECT_TRUE(errors.empty()) << errors.front().text;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(c.line), std::string::npos) << errors[0].text;
    }
    std::error_code ignored;
    // The last case leaves a folder where the settings file belongs; it is removed along with
    // anything inside it.
    std::filesystem::remove_all(path, ignored);
}

// Unknown keys are named only when they look like a setting's name, and never whole when long: a
// value pasted where a key belongs does not reach the log.
TEST_F(SettingsTest, UnknownKeysAreNamedOnlyWhenTheyLookLikeKeys) {
    const std::string pastedKey = "sk_live 4f9a0c77b1e24d55a9e0d3c1f6b2a8e9";
    // Taken from the settings in force, because a lowercase word like this passes for a name by
    // its form; only the comparison with the current secrets can keep it out of the log.
    const std::string token = Settings::Text(Game::SettingKeys::AttributionAppToken);  // a secret shaped like a word
    // 70 characters in all: 4, 30, 6 and 30. The log may show the first 32, "ads." and 28 times q,
    // then dots; the first 40, which reach to the end of ".more.", must not appear.
    const std::string longName = "ads." + std::string(30, 'q') + ".more." + std::string(30, 'r');
    const std::string unnamed = "1 key that does not look like a setting's name";
    struct Case {
        const char* name;
        std::string key;
        std::string logged;     // in the information line
        std::string notLogged;  // nowhere in the log
    };
    // Length is judged per part as well as in total: the long name with parts of 30 letters is cut
    // but still named, while a single word of 40 letters is not named at all. Blanks, a dash or an
    // empty key also rule a name out.
    const Case cases[] = {
        {"a short name", "colour", "\"colour\"", ""},
        {"a dotted name", "tool.colour_2b", "\"tool.colour_2b\"", ""},
        {"a long name is cut", longName, "\"ads." + std::string(28, 'q') + "...\"", longName.substr(0, 40)},
        {"a value pasted as a key", pastedKey, unnamed, "4f9a0c77"},
        {"a secret in force as a key", "tool." + token, unnamed, token},
        {"a word longer than any name", std::string(40, 'k'), unnamed, std::string(40, 'k')},
        {"a line of text", "set this = 1", unnamed, "set this"},
        {"a name with a dash", "two-words", unnamed, "two-words"},
        {"empty", "", unnamed, ""},
    };
    // An empty token would turn off the notLogged check of its own row, and the row would prove
    // nothing about secrets.
    ASSERT_FALSE(token.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The nested braces make an object with one member, such as {"colour":1}, and dump()
        // escapes the key, so any text can stand there.
        WriteOverride(nlohmann::json{{c.key, 1}}.dump());
        Log::ClearCaptured();
        Settings::Load();
        EXPECT_TRUE(ErrorLines().empty());
        EXPECT_TRUE(h.Logged(c.logged)) << c.logged;
        // An empty string is found at position 0 of each line, so rows with nothing to hide have
        // to skip the search.
        if (!c.notLogged.empty())
            for (const auto& line : Log::Captured())
                EXPECT_EQ(line.text.find(c.notLogged), std::string::npos) << line.text;
    }
    // Many unknown keys make one line that names the first ten.
    nlohmann::json many = nlohmann::json::object();
    // Starting at 100 gives each number three digits, so the sorted order of the JSON object is
    // also the numeric one. With plain numbers key10 would come before key2.
    for (int i = 0; i < 30; ++i) many["key" + std::to_string(100 + i)] = i;
    WriteOverride(many.dump());
    Log::ClearCaptured();
    Settings::Load();
    // The ten names run from key100 to key109, which leaves 30 - 10 = 20 for the count.
    EXPECT_TRUE(h.Logged("\"key109\", and 20 more"));
    EXPECT_FALSE(h.Logged("key110"));
}

// A secret in force used as a key (a product id here) is not named in the line about its value.
TEST_F(SettingsTest, ALineAboutABadValueNeverNamesASecretInItsKey) {
    const std::string apiKey = "pasted-api-key-5e1b9c";
    // The same string is a valid apiKey and a product id. Both price entries are bad, so each gets
    // an error line, and only the first has a key that must be withheld.
    WriteOverride("{\"offerwall\": {\"apiKey\": \"" + apiKey + "\"}, \"store\": {\"prices\": {\"" + apiKey +
                  "\": {\"price\": \"\"}, \"plainpack\": {\"price\": \"\"}}}}");
    Log::ClearCaptured();
    Settings::Load();
    // The key has to be in force as a secret, or there would be nothing to withhold and the checks
    // below would test the wrong thing.
    ASSERT_EQ(Settings::Text(Game::SettingKeys::OfferwallApiKey), apiKey);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 2u);
    // The indexes follow the sorted keys: "pasted-..." comes before "plainpack". A change to
    // either name can swap the two lines.
    EXPECT_NE(errors[0].text.find("a key holding a secret"), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[1].text.find("\"store.prices.plainpack\""), std::string::npos) << errors[1].text;
    for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find(apiKey), std::string::npos) << line.text;
}

}  // namespace
