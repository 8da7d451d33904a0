// The local services' files in the data folder as a player or a broken disk may leave them: a
// number no type holds, nesting past the readers' limit, a file past 16 MiB, and a FIFO, a device
// or a folder in place of the file. Each service starts with its defaults (or, for a number in
// the remote values and configuration, keeps the default of that key alone), says so in one
// error line, and never waits on the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/data/Files.h"
#include "platform/data/Paths.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/ScriptedDialogs.h"
#include "support/Harness.h"
#include "support/SpecialFiles.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

namespace fs = std::filesystem;

// One service's file: a valid text holding a known value, the same with a number out of range
// beside it, and how a start reads the known value back.
struct ServiceFile {
    const char* name;
    std::string valid;
    std::string withBadNumber;
    bool keepsOtherValuesBesideABadNumber;
    // Starts the service on the data folder as it is; true when the known value was read.
    std::function<bool(TestSupport::Harness&)> start;
};

std::vector<ServiceFile> Services() {
    static ScriptedDialogs shared;  // nothing in these cases asks the player
    ScriptedDialogs* dialogs = &shared;
    return {
        {LocalStore::kFileName,
         R"({"owned": [{"productId": "iapnoads", "type": "NonConsumable", "transactionId": "t1"}], "pending": []})",
         R"({"owned": [{"productId": "iapnoads", "type": "NonConsumable", "transactionId": "t1"}],
             "pending": [{"productId": "coinspack1", "localizedPrice": 1e400}]})",
         false,
         [dialogs](TestSupport::Harness& h) {
             LocalStore store(*dialogs);
             store.Initialize({{"iapnoads", ProductType::NonConsumable}});
             h.Step();
             auto product = store.FindProduct("iapnoads");
             return store.IsInitialized() && product && product->hasReceipt;
         }},
        {LocalConsent::kFileName, R"({"state": "Granted"})", R"({"state": "Granted", "asked": 1e999})", false,
         [dialogs](TestSupport::Harness&) { return LocalConsent(*dialogs).State() == ConsentState::Granted; }},
        {LocalRemoteConfig::kFileName, R"({"known": 5})", R"({"known": 5, "bad": -9e9999})", true,
         [](TestSupport::Harness& h) {
             LocalRemoteConfig config;
             config.RegisterDefault("bad", 3);
             bool answered = false;
             config.FetchCompleted.Subscribe([&](ConfigResponse) { answered = true; });
             config.FetchConfigs({}, {});
             h.RunFor(0.2);
             EXPECT_TRUE(answered);
             EXPECT_EQ(config.GetInt("bad", 0), 3) << "the number out of range leaves the registered default";
             return config.GetInt("known", 0) == 5;
         }},
        {LocalAnalytics::kRemoteValuesFile, R"({"known": "5"})", R"({"known": "5", "bad": {"default": 1e999}})", true,
         [](TestSupport::Harness& h) {
             LocalAnalytics analytics;
             analytics.Start();
             h.Step(2);
             EXPECT_EQ(analytics.RemoteValue("bad", "fallback"), "fallback");
             return analytics.RemoteValue("known", "") == "5";
         }},
    };
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&, const ServiceFile&)> make;
    const char* line;  // in the one error line
};

const Damage kDamage[] = {
    {"a number no type holds", [](const fs::path& p, const ServiceFile& f) { std::ofstream(p) << f.withBadNumber; },
     "out of range for any number"},
    {"nesting of 65 levels",
     [](const fs::path& p, const ServiceFile& f) {
         std::ofstream(p) << "{\"deep\": " << std::string(64, '[') << std::string(64, ']') << ", " << f.valid.substr(1);
     },
     "nested deeper than 64 levels"},
    {"a file past 16 MiB",
     [](const fs::path& p, const ServiceFile& f) { std::ofstream(p) << f.valid << std::string(16 << 20, ' '); },
     "larger than 16 MiB"},
    {"a FIFO", [](const fs::path& p, const ServiceFile&) { ASSERT_TRUE(MakeSpecialFile(p, TestSupport::SpecialFile::Fifo)); },
     "is a FIFO, not a file"},
    {"a device",
     [](const fs::path& p, const ServiceFile&) { ASSERT_TRUE(MakeSpecialFile(p, TestSupport::SpecialFile::Device)); },
     "is a character device, not a file"},
    {"a folder",
     [](const fs::path& p, const ServiceFile&) { ASSERT_TRUE(MakeSpecialFile(p, TestSupport::SpecialFile::Folder)); },
     "is a folder, not a file"},
};

TEST(ServiceFiles, DamagedFilesLeaveTheDefaultsWithOneLine) {
    TestSupport::Harness h;
    ASSERT_TRUE(Settings::SetOverride(SettingKeys::RemoteConfigFetchDelay, 0.0));
    const fs::path data = Paths::DataFolderPath();
    for (const ServiceFile& file : Services()) {
        const fs::path path = data / file.name;
        std::error_code ignored;
        {
            SCOPED_TRACE(std::string(file.name) + ": valid");
            fs::remove_all(path, ignored);
            std::ofstream(path) << file.valid;
            Log::ClearCaptured();
            EXPECT_TRUE(file.start(h)) << "the valid file is read";
            EXPECT_EQ(h.ErrorCount(), 0);
        }
        for (const Damage& damage : kDamage) {
            SCOPED_TRACE(std::string(file.name) + ": " + damage.name);
            for (const auto& entry : fs::directory_iterator(data))
                if (entry.path().filename().string().rfind(file.name, 0) == 0) fs::remove_all(entry.path(), ignored);
            damage.make(path, file);
            Log::ClearCaptured();
            bool read = false;
            {
                TestSupport::BlockingGuard guard;
                read = file.start(h);
            }
            const bool numberCase = &damage == &kDamage[0];
            EXPECT_EQ(read, numberCase && file.keepsOtherValuesBesideABadNumber);
            ASSERT_EQ(h.ErrorCount(), 1);
            for (const auto& line : Log::Captured())
                if (line.level == LogLevel::Error) {
                    EXPECT_NE(line.text.find(damage.line), std::string::npos) << line.text;
                    EXPECT_NE(line.text.find(file.name), std::string::npos) << "names the file: " << line.text;
                }
        }
        fs::remove_all(path, ignored);
    }
}

}  // namespace
