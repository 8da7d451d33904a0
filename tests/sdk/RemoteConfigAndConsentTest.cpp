// The local remote configuration (read from the data folder after the fetch delay, typed values,
// registered defaults), the local consent platform (asked once, remembered) and review flow.
#include <gtest/gtest.h>

#include "game/core/GameSettings.h"
#include "platform/data/Files.h"
#include "platform/data/Settings.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/ScriptedDialogs.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// Each test drives one LocalRemoteConfig on the harness's clock: FetchConfigs only starts a fetch,
// h.RunFor carries time past the delay, and FetchCompleted then adds to responses. The harness is
// declared first, so it is built before the configuration and destroyed after it.
class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Half a second lies between the times the tests run to: after 0.4 s the fetch is still
        // waiting, after 0.4 + 0.2 = 0.6 s it has completed.
        ASSERT_TRUE(Settings::SetOverride(SettingKeys::RemoteConfigFetchDelay, 0.5));
        config.FetchCompleted.Subscribe([this](ConfigResponse r) { responses.push_back(r); });
    }
    TestSupport::Harness h;
    LocalRemoteConfig config;
    std::vector<ConfigResponse> responses;
};

TEST_F(LocalRemoteConfigTest, AFetchReadsTheFileAfterTheDelayAndServesTypedValues) {
    ASSERT_TRUE(Files::WriteText(LocalRemoteConfig::kFileName, R"({
        "game_version_Android": 149, "game_promocode": {"promocode": [{"Name": "SPRING", "Reward": 100, "Type": "Money"}]},
        "ratio": 0.75, "flag": true, "label": "hello", "as_text": "{\"a\":1}"
    })"));
    // The file holds 149 for this key, so 0 before the fetch and 149 after it show which source
    // answered. The next key is absent from the file, so its 7 must survive the fetch.
    config.RegisterDefault("game_version_Android", 0);
    config.RegisterDefault("missing_with_default", 7);
    config.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    h.RunFor(0.4);
    EXPECT_TRUE(responses.empty()) << "not before the delay";
    EXPECT_EQ(config.GetInt("game_version_Android", 0), 0) << "the registered default until the fetch";
    h.RunFor(0.2);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Remote);
    EXPECT_EQ(config.GetInt("game_version_Android", 0), 149);
    EXPECT_EQ(nlohmann::json::parse(config.GetJson("game_promocode", "{}"))["promocode"][0]["Name"], "SPRING");
    // GetJson returns text. An object in the file comes back serialised, while a string that
    // itself holds JSON comes back as its own content, without a second layer of quotes.
    EXPECT_EQ(config.GetJson("as_text", "{}"), "{\"a\":1}");
    EXPECT_FLOAT_EQ(config.GetFloat("ratio", 0), 0.75f);
    EXPECT_TRUE(config.GetBool("flag", false));
    EXPECT_EQ(config.GetString("label", ""), "hello");
    EXPECT_EQ(config.GetInt("label", 5), 5) << "a value of another type reads as the default";
    // A registered default goes before the one passed in the call: 7 wins over 0 here, while
    // "missing" has nothing registered and gives the caller's 3.
    EXPECT_EQ(config.GetInt("missing_with_default", 0), 7);
    EXPECT_EQ(config.GetInt("missing", 3), 3);
}

TEST_F(LocalRemoteConfigTest, WithoutAFileTheDefaultsStandAndABrokenOneIsReportedOnce) {
    config.RegisterDefault("game_promocode", "{}");
    config.FetchConfigs({}, {});
    h.RunFor(0.6);
    ASSERT_EQ(responses.size(), 1u);
    // A fetch without a file still completes, so a listener is not left waiting; the origin tells
    // it that only defaults stand behind the values.
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Default);
    EXPECT_EQ(config.GetJson("game_promocode", "x"), "{}");

    ASSERT_TRUE(Files::WriteText(LocalRemoteConfig::kFileName, "[1, 2"));
    // Each pass runs past the delay, so one fetch ends before the next begins. Three responses
    // join the earlier one to make four, but the unchanged broken file adds a single error.
    for (int i = 0; i < 3; ++i) {
        config.FetchConfigs({}, {});
        h.RunFor(0.6);
    }
    EXPECT_EQ(responses.size(), 4u);
    EXPECT_EQ(h.ErrorCount(), 1) << "a fetch every two seconds must not flood the log";
}

class LocalConsentTest : public ::testing::Test {
protected:
    TestSupport::Harness h;
    ScriptedDialogs dialogs;
};

TEST_F(LocalConsentTest, ThePlayerIsAskedOnceAndTheAnswerIsRemembered) {
    std::vector<ConsentState> changes;
    {
        // The inner block destroys this instance, so the second one can know the answer only from
        // what was stored.
        LocalConsent consent(dialogs);
        consent.StateChanged.Subscribe([&](ConsentState s) { changes.push_back(s); });
        consent.Start(Settings::Text(Game::SettingKeys::ConsentPublisherCode), false, 1);
        ASSERT_EQ(dialogs.consentQuestions(), 1u) << "nothing known yet: the player is asked";
        ASSERT_TRUE(dialogs.AnswerConsent(true));
        h.Step();
        EXPECT_EQ(consent.State(), ConsentState::Granted);
        EXPECT_EQ(changes, std::vector<ConsentState>{ConsentState::Granted});
    }
    LocalConsent again(dialogs);
    again.Start(Settings::Text(Game::SettingKeys::ConsentPublisherCode), false, 1);
    EXPECT_EQ(dialogs.consentQuestions(), 0u) << "a known answer is not asked again";
    EXPECT_EQ(again.State(), ConsentState::Granted);
    // Asking on demand ignores the remembered answer, which lets a player change it. The new state
    // is checked without a step, so it must be in force when AnswerConsent returns.
    again.ShowDialog();
    ASSERT_TRUE(dialogs.AnswerConsent(false));
    EXPECT_EQ(again.State(), ConsentState::Denied);
}

TEST_F(LocalConsentTest, TheReviewFlowLogsAndCompletes) {
    LocalReview review;
    std::vector<std::string> steps;
    review.RequestReviewFlow([&](std::optional<ReviewInfo> info, ReviewErrorCode code) {
        steps.push_back("requested " + std::string(EnumName(code)));
        // A failed assertion here leaves only the callback, which is enough to keep the empty info
        // from being dereferenced below.
        ASSERT_TRUE(info);
        review.LaunchReviewFlow(*info, [&](ReviewErrorCode c) { steps.push_back("launched " + std::string(EnumName(c))); });
    });
    // Neither callback may run inside the request itself; three steps leave room for the request's
    // answer and for the launch nested in it.
    EXPECT_TRUE(steps.empty());
    h.Step(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"requested NoError", "launched NoError"}));
    EXPECT_TRUE(h.Logged("review:"));
}

}  // namespace
