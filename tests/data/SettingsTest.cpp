// Settings: shipped values, overrides from the data folder, bad values, unknown keys, the file's
// mode, and secrets kept out of the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "game/core/GameSettings.h"
#include "game/services/AttributionEvents.h"
#include "platform/data/Paths.h"
#include "platform/data/Settings.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void WriteOverride(const std::string& text, mode_t mode = 0600) {
        ASSERT_TRUE(Paths::DataFolder());
        std::string path = Paths::DataFolderPath() + "/settings.json";
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
    }
    static mode_t ModeOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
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
    const std::string shippedBanner = Settings::Text(Game::SettingKeys::AdsBannerUnitId);
    const double shippedDelay = Settings::Number(SettingKeys::AdsLocalLoadDelay);
    WriteOverride(R"({
        "ads": {"mrecUnitId": "0123456789abcdef", "bannerUnitId": "NOT-HEX", "localFillRate": 0.25,
                "localLoadDelay": "soon"},
        "probe": {"enabled": true},
        "store": {"prices": {"coinspack1": {"price": "2,99 €", "amount": 2.99, "currency": "EUR"},
                             "newpack": {"price": "$1.49", "amount": 1.49, "currency": "usd"}}},
        "colour": "blue"
    })");
    Log::ClearCaptured();
    Settings::Load();

    EXPECT_EQ(Settings::Text(Game::SettingKeys::AdsMrecUnitId), "0123456789abcdef");
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalFillRate), 0.25);
    EXPECT_TRUE(Settings::Bool(Game::SettingKeys::ProbeEnabled));
    EXPECT_EQ(Settings::Price("coinspack1").price, "2,99 €");
    EXPECT_EQ(Settings::Text(Game::SettingKeys::AdsBannerUnitId), shippedBanner) << "a bad value keeps the shipped one";
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalLoadDelay), shippedDelay);
    EXPECT_EQ(Settings::Price("newpack").price, Settings::Price("").price) << "a bad price entry is not taken";

    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].text.find("\"ads.bannerUnitId\""), std::string::npos) << errors[0].text;
    EXPECT_EQ(errors[0].text.find("NOT-HEX"), std::string::npos) << "the value is not repeated: " << errors[0].text;
    EXPECT_NE(errors[1].text.find("\"ads.localLoadDelay\""), std::string::npos) << errors[1].text;
    EXPECT_NE(errors[2].text.find("\"store.prices.newpack\""), std::string::npos) << errors[2].text;
    EXPECT_TRUE(h.Logged("\"colour\"")) << "unknown keys are named once, at information level";
}

TEST_F(SettingsTest, AWrittenOverrideIsPrivateAndSurvivesAReload) {
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 0.0));
    const std::string path = Paths::DataFolderPath() + "/settings.json";
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_FALSE(Settings::SetOverride(SettingKeys::AdsLocalFillRate, 2.0)) << "out of 0..1";
    EXPECT_FALSE(Settings::SetOverride("ads.noSuchKey", 1));
    Settings::Load();
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalFillRate), 0.0);
    ASSERT_TRUE(Settings::ClearOverride(SettingKeys::AdsLocalFillRate));
    Settings::Load();
    EXPECT_EQ(Settings::Number(SettingKeys::AdsLocalFillRate), 0.9);
}

TEST_F(SettingsTest, AnOverrideReadableByOthersIsMadePrivate) {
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
    ASSERT_FALSE(Settings::SetOverride(Game::SettingKeys::AdsSdkKey, badSdkKey));
    WriteOverride("{\"ads\": {\"sdkKey\": \"" + badSdkKey + "\", ");  // not JSON
    Settings::Load();

    std::vector<std::string> secrets = Settings::SecretValues();
    for (const std::string& s : {sdkKey, badSdkKey, apiKey, badSecret, badToken}) secrets.push_back(s);
    EXPECT_GE(h.ErrorCount(), 3) << "the bad values and the broken file were reported";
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
    Settings::Define({SettingRule::Text("tool.colour", colours, "teal or plum"),
                      SettingRule::SecretText("tool.secret", SettingForms::Printable, "printable text")});
    EXPECT_EQ(Settings::Text("tool.colour"), "teal");
    EXPECT_TRUE(Settings::IsSecret("tool.secret"));
    EXPECT_EQ(Settings::Text("tool.secret"), "s3cr3t-value");
    Log::ClearCaptured();
    Settings::Define({SettingRule::Text("tool.colour", [](std::string_view s) { return s == "plum"; }, "plum")});
    EXPECT_EQ(Settings::Text("tool.colour"), "") << "teal is no longer allowed";
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].text.find("\"tool.colour\""), std::string::npos) << ErrorLines()[0].text;
    for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find("s3cr3t-value"), std::string::npos) << line.text;
}

}  // namespace
