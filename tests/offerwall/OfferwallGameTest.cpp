// The game itself (its launcher, settings files, device bridge and default HTTP client) started
// on the settings that tools/offerwall-sandbox prints: the offerwall shakes hands with the local
// service at start and preloads its offers, and the log says so without any secret in it.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/Launcher.h"
#include "offerwall/OfferwallWorld.h"
#include "platform/sdk/NetworkState.h"

namespace OfferwallTest {
namespace {

class OfferwallGameTest : public OfferwallWorld {};

TEST_F(OfferwallGameTest, TheGameOnTheSandboxSettingsShakesHandsAndPreloadsItsOffers) {
    // The game preloads only while the device bridge sees a network (an interface up besides
    // loopback).
    if (!Engine::Sdk::HasNetwork(Engine::Sdk::ReadNetworkState())) GTEST_SKIP() << "no network interface is up";
    const std::filesystem::path data = h.tempDir() / "game";
    std::filesystem::create_directories(data);
    const nlohmann::json settings = {
        {"offerwall", {{"host", service->host()}, {"addressEchoUrl", service->baseUrl() + "/ip"}}},
        {"network", {{"caFile", service->caFile()}}},
    };
    {
        std::ofstream out(data / "settings.json");
        out << settings.dump(2);
    }
    ::chmod((data / "settings.json").c_str(), 0600);
    const std::vector<std::string> secrets = Engine::Settings::SecretValues();
    // The game makes its own HTTP client from its settings, as a launch does.
    Engine::Net::Http::Use(nullptr);

    App::LaunchOptions options;
    options.headless = true;
    options.dataDir = data.string();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const int code = App::RunWith(options, [&] {
        if (Engine::Log::CapturedContains("Offerwall: preloaded")) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return std::chrono::steady_clock::now() > deadline;
    });
    EXPECT_EQ(code, 0);

    std::ifstream in(data / "brambix.log");
    std::stringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    EXPECT_NE(text.find("Offerwall: handshake with the offerwall service at " + service->host() + " done"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Offerwall: preloaded 7 offers and 2 active offers"), std::string::npos) << text;
    EXPECT_EQ(text.find("Offerwall: no handshake"), std::string::npos);
    for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << "a secret is logged";
    EXPECT_EQ(text.find("mira.jansen"), std::string::npos);
    EXPECT_EQ(text.find("1234 5678"), std::string::npos);
    // The service saw the game's handshake with the device's data.
    ASSERT_EQ(CountTo(OfferwallEndpoint::Initialize), 1u);
    EXPECT_FALSE(HandshakeBody()["deviceData"].value("android_id", "").empty());
}

}  // namespace
}  // namespace OfferwallTest
