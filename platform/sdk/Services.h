#pragma once
// The registry of the platform services in use. The app installs the local stand-ins (which make
// the game fully playable on a desktop), the test harness the scriptable doubles (Fakes.h); game
// code only ever talks to the interfaces it gets here:
//
//     Sdk::Services::ads().LoadRewarded(unit);
//     Sdk::Services::store().PurchaseProcessed.Subscribe(this, [this](const Sdk::Purchase& p) { ... });
//
// A service asked for before anything was installed is the local one. Main thread only.
#include <memory>

#include "platform/sdk/Ads.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/Consent.h"
#include "platform/sdk/Device.h"
#include "platform/sdk/LocalDialogs.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/Store.h"

namespace Engine::Sdk {

struct ServiceSet {
    std::unique_ptr<LocalDialogs> dialogs;  // first: the local services show their screens through it
    std::unique_ptr<Sdk::Store> store;
    std::unique_ptr<Sdk::Ads> ads;
    std::unique_ptr<Sdk::Analytics> analytics;
    std::unique_ptr<Sdk::Attribution> attribution;
    std::unique_ptr<Sdk::RemoteConfig> remoteConfig;
    std::unique_ptr<Sdk::Consent> consent;
    std::unique_ptr<Sdk::Review> review;
    std::unique_ptr<Sdk::Device> device;
};

class Services {
public:
    static Store& store();
    static Ads& ads();
    static Analytics& analytics();
    static Attribution& attribution();
    static RemoteConfig& remoteConfig();
    static Consent& consent();
    static Review& review();
    static Device& device();
    static LocalDialogs& dialogs();

    // The local stand-ins, showing their screens through `dialogs` (null: dialogs that wait for
    // answers given in code, see ScriptedDialogs).
    static void InstallLocal(std::unique_ptr<LocalDialogs> dialogs = nullptr);
    // The doubles of Fakes.h, scripted dialogs, and the scripted HTTP transport (FakeHttp).
    static void InstallDoubles();
    // Replaces the whole set (services left null are the local ones).
    static void Install(ServiceSet set);
    // Drops every service (the next access installs the local ones again).
    static void Reset();
    static bool installed();
};

}  // namespace Engine::Sdk
