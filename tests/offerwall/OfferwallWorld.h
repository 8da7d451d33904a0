#pragma once
// The offerwall against the local offerwall service over real HTTPS on loopback: the service on a
// free port with a CA made for the test, the HTTP client on libcurl trusting that CA, the
// settings pointing the offerwall at the service, and the offerwall's object as the game builds
// it. Waits step frames of 1 ms with 1 ms sleeps, so that game time keeps pace with the wall
// clock while the service answers on its threads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/core/GameSettings.h"
#include "game/content/OfferwallTemplate.h"
#include "game/content/art/GameArt.h"
#include "game/offerwall/QV_Currency.h"
#include "game/offerwall/QV_Debug.h"
#include "game/offerwall/QV_SDK.h"
#include "game/offerwall/Quorvel.h"
#include "platform/data/Settings.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Http.h"
#include "platform/sdk/Fakes.h"
#include "support/Harness.h"
#include "tools/sandbox/OfferwallService.h"

namespace OfferwallTest {

namespace QV = Plugins::QuorvelSDK::Scripts;
namespace Services = Plugins::QuorvelSDK::Scripts::API::Services;
namespace Data = Plugins::QuorvelSDK::Scripts::API::Data;
using Sandbox::OfferwallEndpoint;
using Sandbox::OfferwallFailure;

class OfferwallWorld : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path folder = h.tempDir() / "service";
        std::filesystem::create_directories(folder);
        Sandbox::OfferwallServiceOptions options;
        options.fixtures = std::string(BRAMBIX_FIXTURES) + "/offerwall";
        options.apiKey = Engine::Settings::Text(Game::SettingKeys::OfferwallApiKey);
        options.apiSecret = Engine::Settings::Text(Game::SettingKeys::OfferwallApiSecret);
        options.folder = folder.string();
        service = std::make_unique<Sandbox::OfferwallService>(options);
        ASSERT_TRUE(service->Start()) << service->error();
        Engine::Net::Http::Use(
            std::make_unique<Engine::Net::CurlTransport>(Engine::Net::CurlOptions{service->caFile()}));
        ASSERT_TRUE(Engine::Settings::SetOverride(Game::SettingKeys::OfferwallHost, service->host()).ok());
        ASSERT_TRUE(
            Engine::Settings::SetOverride(Game::SettingKeys::OfferwallAddressEchoUrl, service->baseUrl() + "/ip")
                .ok());
        ASSERT_TRUE(Game::Art::RegisterGameArt().ok());
        QV::Caching::QV_Currency::SetIcon(nullptr);
        QV::Caching::QV_Currency::SetName("");
    }
    // The transport goes first: it closes its connections, so the service stops at once.
    void TearDown() override {
        Engine::Net::Http::Use(nullptr);
        if (service) service->Stop();
        Services::QV_Service::requestTimeoutSeconds = 10;
    }

    // The offerwall as the loading scene makes it; its Awake has run, its Start has not.
    QV::QV_SDK& Build() {
        Engine::Object* root = Game::Content::BuildOfferwall();
        EXPECT_NE(root, nullptr);
        return *root->GetComponent<QV::QV_SDK>();
    }

    // Steps frames of 1 ms (sleeping 1 ms each) until the condition holds; false after `seconds`
    // of wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h.Step(1, 0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps for a while of wall time (to show that nothing more happens), a few frames at least.
    void RunWall(double seconds) {
        h.Step(3, 0.001f);
        RunUntil([] { return false; }, seconds);
    }

    // Waits until the handshake and the preload of both lists are done.
    void WaitForPreload() {
        EXPECT_TRUE(RunUntil([&] { return h.Logged("Offerwall: preloaded"); })) << "no preload";
    }
    // Builds the offerwall and waits for its preload.
    QV::QV_SDK& Connect() {
        QV::QV_SDK& sdk = Build();
        WaitForPreload();
        return sdk;
    }

    size_t CountTo(OfferwallEndpoint e) const { return service->RequestsTo(e).size(); }
    nlohmann::json HandshakeBody(size_t index = 0) const {
        auto requests = service->RequestsTo(OfferwallEndpoint::Initialize);
        if (index >= requests.size()) return nlohmann::json();
        return nlohmann::json::parse(requests[index].body, nullptr, false);
    }
    int LinesWith(std::string_view fragment) const {
        int n = 0;
        for (const auto& line : Engine::Log::Captured()) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    TestSupport::Harness h;
    std::unique_ptr<Sandbox::OfferwallService> service;
};

}  // namespace OfferwallTest
