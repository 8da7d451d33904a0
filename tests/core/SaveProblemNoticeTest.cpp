// The player hears once per run that progress cannot be saved: the alert "Error" over the scene
// of the moment, once the preferences store finds it cannot be written, and never again in that
// run however long the problem lasts; a store that writes fine says nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/GameBoot.h"
#include "game/core/SaveProblemNotice.h"
#include "game/puzzle/AlertPopup.h"
#include "platform/data/PrefsStore.h"
#include "platform/ui/Text.h"

namespace {

using Ostrevan::Game::Common::SaveProblemNotice;
using Ostrevan::Game::Popups::AlertPopup;

// An in-memory store that the test declares unwritable (as a read-only or full store says).
class FailingStore final : public Engine::PrefsStore {
public:
    std::atomic<bool> cannotWrite{false};

    std::optional<int> GetInt(const std::string& k) override { return values_.GetInt(k); }
    std::optional<float> GetFloat(const std::string& k) override { return values_.GetFloat(k); }
    std::optional<std::string> GetString(const std::string& k) override { return values_.GetString(k); }
    Engine::Result<void> SetInt(const std::string& k, int v) override { return values_.SetInt(k, v); }
    Engine::Result<void> SetFloat(const std::string& k, float v) override { return values_.SetFloat(k, v); }
    Engine::Result<void> SetString(const std::string& k, const std::string& v) override {
        return values_.SetString(k, v);
    }
    bool HasKey(const std::string& k) override { return values_.HasKey(k); }
    Engine::Result<void> DeleteKey(const std::string& k) override { return values_.DeleteKey(k); }
    Engine::Result<void> DeleteAll() override { return values_.DeleteAll(); }
    Engine::Result<void> Save() override { return Engine::Ok(); }
    bool CannotWrite() override { return cannotWrite; }

private:
    Engine::MemoryPrefsStore values_;
};

// The alerts open over the current scene: their title and text.
std::vector<std::pair<std::string, std::string>> OpenAlerts() {
    std::vector<std::pair<std::string, std::string>> alerts;
    for (AlertPopup* alert : Engine::FindObjectsOfType<AlertPopup>())
        alerts.emplace_back(alert->titleText ? alert->titleText->text() : "",
                            alert->bodyText ? alert->bodyText->text() : "");
    return alerts;
}

TEST(SaveProblemNotice, TheAlertOpensOncePerRunWhenTheStoreCannotBeWritten) {
    struct Case {
        const char* name;
        bool failsAtStart;  // read-only from the first moment, or failing later in play
        bool fails;
    };
    const Case cases[] = {{"a store read-only from the start", true, true},
                          {"a store that fails during play (a full disk)", false, true},
                          {"a store that writes fine", false, false}};
    using Alerts = std::vector<std::pair<std::string, std::string>>;
    const Alerts once = {{SaveProblemNotice::kTitle, SaveProblemNotice::kText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::Harness h;
        auto owned = std::make_unique<FailingStore>();
        FailingStore& store = *owned;
        store.cannotWrite = c.failsAtStart;
        Engine::Prefs::Use(std::move(owned));
        CoreTest::BootGame(h);
        CoreTest::ReachFirstScene(h);
        if (HasFatalFailure()) return;
        h.Step(5);
        store.cannotWrite = c.fails;
        h.Step(5);
        EXPECT_EQ(OpenAlerts(), c.fails ? once : Alerts{});
        if (!c.fails) continue;

        // Dismissed, it never comes back in this run, although the store still cannot be written.
        for (AlertPopup* alert : Engine::FindObjectsOfType<AlertPopup>()) alert->OnCloseButtonPressed();
        h.RunFor(2.0);
        EXPECT_EQ(OpenAlerts(), Alerts{});
        h.RunFor(5.0);
        EXPECT_EQ(OpenAlerts(), Alerts{}) << "said once per run";
    }
}

}  // namespace
