// The local analytics and attribution record: one well-formed JSON line per event, remote values
// read at start and announced once, and no secret in any event or log line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/core/GameSettings.h"
#include "platform/data/Files.h"
#include "platform/data/Paths.h"
#include "platform/data/Settings.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/LocalAnalytics.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// Reads the events file from its start on each call, so the result holds everything written so
// far, by analytics and attribution alike. A missing file gives an empty list. A malformed line
// fails the test but is still added, which keeps the indexes equal to line numbers counted from 0.
std::vector<nlohmann::json> ReadEvents(std::vector<std::string>* rawLines = nullptr) {
    std::vector<nlohmann::json> out;
    std::ifstream in(Paths::DataFolderPath() + "/" + EventLog::kFileName);
    std::string line;
    while (std::getline(in, line)) {
        if (rawLines) rawLines->push_back(line);
        // The false turns exceptions off: bad text gives a discarded value, which is no object and
        // so is caught by the next check.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object()) << "not a JSON object: " << line;
        out.push_back(j);
    }
    return out;
}

class LocalAnalyticsTest : public ::testing::Test {
protected:
    // Declared first, so the test environment is set up before the two services and taken down
    // after them.
    TestSupport::Harness h;
    LocalAnalytics analytics;
    LocalAttribution attribution;
};

// Ten calls, two of them starts, must give ten lines in call order, whichever of the two services
// wrote them.
TEST_F(LocalAnalyticsTest, EveryEventIsOneWellFormedLine) {
    analytics.Start();
    analytics.CustomEvent("LifeCount_0");
    analytics.CustomEvent("level_completed", "level_12");
    analytics.CustomEvent("PopUp_OutOfMoves_Displayed", {{"level", "12"}});
    // Quotes, a line break, non-ASCII text and a control character in one event. Written
    // unescaped, the break would split the record and make eleven lines of ten.
    analytics.CustomEvent("odd \"text\"\nover lines", std::string("naïve ✓ \x01"));
    analytics.ProgressionEvent(ProgressionStatus::Completed, "Levels", "level_12", 3400);
    analytics.AdEvent(AdEventKind::Reward, "RewardAdDisplayed", "05a4b88360b03af3", 0);
    analytics.SetCustomUserAttribute("Organic_", "Organic");
    attribution.Start({Settings::Text(Game::SettingKeys::AttributionAppToken), AttributionEnvironment::Sandbox,
                       AttributionLogLevel::Error});
    // Kept in a variable for the rest of the test because the expected table below holds a pointer
    // into it.
    const std::string iapToken = Settings::Text("attribution.events.iap");
    attribution.TrackEvent({iapToken, 0.99, "USD", "{\"Store\":\"Local\"}", "local-1"});

    const auto events = ReadEvents();
    // Fatal, because the loop runs over events.size() and would read past the ten expected entries
    // if there were more.
    ASSERT_EQ(events.size(), 10u);
    struct Expect {
        const char* kind;
        const char* name;
    };
    // A progression event's name is its two parts joined by a colon: "Levels" and "level_12" give
    // "Levels:level_12".
    const Expect expected[] = {
        {"analytics.start", "start"},
        {"analytics.custom", "LifeCount_0"},
        {"analytics.custom", "level_completed"},
        {"analytics.custom", "PopUp_OutOfMoves_Displayed"},
        {"analytics.custom", "odd \"text\"\nover lines"},
        {"analytics.progression", "Levels:level_12"},
        {"analytics.ad", "Reward"},
        {"analytics.userAttribute", "Organic_"},
        {"attribution.start", "start"},
        {"attribution.event", iapToken.c_str()},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["kind"], expected[i].kind) << "line " << i;
        EXPECT_EQ(events[i]["name"], expected[i].name) << "line " << i;
        EXPECT_TRUE(events[i]["timestamp"].is_string()) << "line " << i;
        EXPECT_TRUE(events[i]["fields"].is_object()) << "line " << i;
    }
    // The indexes follow the table above. A single text given to CustomEvent lands under "value",
    // a map under "parameters", and numbers stay numbers.
    EXPECT_EQ(events[2]["fields"]["value"], "level_12");
    EXPECT_EQ(events[3]["fields"]["parameters"]["level"], "12");
    EXPECT_EQ(events[5]["fields"]["status"], "Completed");
    EXPECT_EQ(events[5]["fields"]["score"], 3400);
    EXPECT_EQ(events[9]["fields"]["revenue"], 0.99);
    EXPECT_EQ(events[9]["fields"]["currency"], "USD");
    // The harness clock stands still here, as no frame runs, so the time is known exactly: UTC
    // with seven decimals.
    EXPECT_EQ(events[1]["timestamp"], "2026-03-02T10:00:00.0000000Z");
}

TEST_F(LocalAnalyticsTest, NoSecretGoesIntoAnEventOrTheLog) {
    const std::vector<std::string> secrets = Settings::SecretValues();
    // Fatal, since with an empty list the searches below would pass without checking anything.
    ASSERT_EQ(secrets.size(), 4u) << "the SDK key, the offerwall key and secret, the attribution app token";
    analytics.Start();
    attribution.Start({Settings::Text(Game::SettingKeys::AttributionAppToken), AttributionEnvironment::Production,
                       AttributionLogLevel::Error});
    // Game code that carelessly passes a secret along: it is replaced before it is written.
    analytics.CustomEvent("debug", "key=" + Settings::Text(Game::SettingKeys::OfferwallApiKey));
    // One secret as the event's name and one as a parameter's value, so replacing text in only one
    // of these places is not enough.
    analytics.CustomEvent(Settings::Text(Game::SettingKeys::AdsSdkKey), {{"secret", Settings::Text(Game::SettingKeys::OfferwallApiSecret)}});
    h.Step(2);

    std::vector<std::string> lines;
    // The raw lines are searched rather than chosen fields, so a secret under any key is found.
    // There are four: two starts and two custom events.
    ReadEvents(&lines);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines)
        for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // The captured log gets the same search, as a secret kept out of the file could still be
    // printed.
    for (const auto& line : Log::Captured())
        for (const auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(LocalAnalyticsTest, RemoteValuesAreReadAtStartAndAnnouncedOnce) {
    // Written before Start, which is when the values are read. The first value is a text that
    // itself holds JSON, the second a real JSON object.
    ASSERT_TRUE(Files::WriteText(LocalAnalytics::kRemoteValuesFile,
                                 R"({"interstitial-ad-cooldown-time": "{\"default\":60,\"Organic_\":30}",
                                     "special-popup-json": {"default": true}})"));
    int updates = 0;
    // Taken inside the callback, to show that a listener can already rely on the service being
    // started.
    bool startedAtUpdate = false;
    analytics.RemoteValuesUpdated.Subscribe([&] {
        ++updates;
        startedAtUpdate = analytics.IsStarted();
    });
    analytics.Start();
    EXPECT_FALSE(analytics.IsStarted()) << "it finishes starting in a later frame";
    EXPECT_EQ(updates, 0);
    // More frames than one, so that a repeated announcement would raise the count above 1.
    h.Step(3);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(startedAtUpdate);
    // The text comes back without its outer quotes and escapes, ready to be parsed by the caller.
    EXPECT_EQ(analytics.RemoteValue("interstitial-ad-cooldown-time", "{}"), "{\"default\":60,\"Organic_\":30}");
    EXPECT_EQ(nlohmann::json::parse(analytics.RemoteValue("special-popup-json", "{}"))["default"], true)
        << "a value that is not a text is served as its JSON text";
    // The file has no such key, so the caller's own default is returned unchanged.
    EXPECT_EQ(analytics.RemoteValue("reward-ad-cooldown-time", "{\"default\":60}"), "{\"default\":60}");
}

TEST_F(LocalAnalyticsTest, TheAttributionIsOrganicAndAnnouncedOnce) {
    std::vector<AttributionRecord> changes;
    attribution.AttributionChanged.Subscribe([&](AttributionRecord r) { changes.push_back(r); });
    attribution.Start({"", AttributionEnvironment::Production, AttributionLogLevel::Error});
    // Starting a second time must not lead to a second announcement.
    attribution.Start({"", AttributionEnvironment::Production, AttributionLogLevel::Error});
    h.Step(3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].network, "Organic");
    // Checked first because the next line reads through the optional.
    ASSERT_TRUE(attribution.CurrentAttribution());
    EXPECT_EQ(attribution.CurrentAttribution()->network, "Organic");
}

}  // namespace

namespace {

// Something other than a regular file in place of the events file (a FIFO, a device, a folder)
// is left alone: no event waits on it or goes into it, and one line says so, not one per event.
TEST_F(LocalAnalyticsTest, AnEventsFileThatIsNoRegularFileIsLeftAloneWithOneLine) {
    namespace fs = std::filesystem;
    // The make function puts the odd thing at the given path; said is the text that must follow
    // the path in the log line.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* said;
    };
    // Opening a FIFO for writing blocks until someone reads from it, so a writer that simply
    // opened the file would hang here. The device is reached through a symbolic link, so the type
    // has to be that of the link's target.
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }, "is a character device"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Paths::DataFolderPath() + "/" + EventLog::kFileName;
        // Clears what the previous case left. For the symbolic link only the link goes, not the
        // device behind it.
        fs::remove_all(path);
        fs::create_directories(Paths::DataFolderPath());
        c.make(path);
        // An ASSERT inside the make function returns from that function only, so its failure is
        // picked up here.
        if (HasFatalFailure()) return;
        Log::ClearCaptured();
        // The same object is started again for each case, so the single line is owed once per
        // start: 21 events, the start included, give one line.
        analytics.Start();
        for (int i = 0; i < 20; ++i) analytics.CustomEvent("LifeCount_0");
        size_t lines = 0;
        for (const LogLine& line : Log::Captured())
            if (line.text.find(path + " " + c.said) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1u);
        EXPECT_FALSE(fs::is_regular_file(path)) << "left as it was";
    }
}

}  // namespace
