#include "platform/sdk/Services.h"

#include "platform/net/FakeHttp.h"
#include "platform/net/Http.h"
#include "platform/sdk/Fakes.h"
#include "platform/sdk/LinuxDevice.h"
#include "platform/sdk/LocalAds.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/ScriptedDialogs.h"

namespace Engine::Sdk {
namespace {

ServiceSet& Current() {
    static ServiceSet set;
    return set;
}
bool g_installed = false;

// Dialogs come first because the local store, ads and consent are built on a reference to them.
// Services the caller supplied are kept.
void FillLocal(ServiceSet& s) {
    if (!s.dialogs) s.dialogs = std::make_unique<ScriptedDialogs>();
    if (!s.store) s.store = std::make_unique<LocalStore>(*s.dialogs);
    if (!s.ads) s.ads = std::make_unique<LocalAds>(*s.dialogs);
    if (!s.analytics) s.analytics = std::make_unique<LocalAnalytics>();
    if (!s.attribution) s.attribution = std::make_unique<LocalAttribution>();
    if (!s.remoteConfig) s.remoteConfig = std::make_unique<LocalRemoteConfig>();
    if (!s.consent) s.consent = std::make_unique<LocalConsent>(*s.dialogs);
    if (!s.review) s.review = std::make_unique<LocalReview>();
    if (!s.device) s.device = std::make_unique<LinuxDevice>();
}

ServiceSet& Ready() {
    if (!g_installed) Services::InstallLocal();
    return Current();
}

}  // namespace

Store& Services::store() { return *Ready().store; }
Ads& Services::ads() { return *Ready().ads; }
Analytics& Services::analytics() { return *Ready().analytics; }
Attribution& Services::attribution() { return *Ready().attribution; }
RemoteConfig& Services::remoteConfig() { return *Ready().remoteConfig; }
Consent& Services::consent() { return *Ready().consent; }
Review& Services::review() { return *Ready().review; }
Device& Services::device() { return *Ready().device; }
LocalDialogs& Services::dialogs() { return *Ready().dialogs; }

void Services::Install(ServiceSet set) {
    // Move assignment would replace the dialogs first, as the first member, while old services
    // could still hold them; Reset ends the services before that.
    Reset();
    FillLocal(set);
    // Only the pointers move, so the dialogs keep the address that FillLocal gave to the local
    // services.
    Current() = std::move(set);
    g_installed = true;
}

void Services::InstallLocal(std::unique_ptr<LocalDialogs> dialogs) {
    ServiceSet set;
    set.dialogs = std::move(dialogs);
    Install(std::move(set));
}

void Services::InstallDoubles() {
    ServiceSet set;
    set.dialogs = std::make_unique<ScriptedDialogs>();
    set.store = std::make_unique<FakeStore>();
    set.ads = std::make_unique<FakeAds>();
    set.analytics = std::make_unique<FakeAnalytics>();
    set.attribution = std::make_unique<FakeAttribution>();
    set.remoteConfig = std::make_unique<FakeRemoteConfig>();
    set.consent = std::make_unique<FakeConsent>();
    set.review = std::make_unique<FakeReview>();
    set.device = std::make_unique<FakeDevice>();
    Install(std::move(set));
    // The transport is not part of the ServiceSet, so Reset leaves it in use.
    Net::Http::Use(std::make_unique<Net::FakeHttp>());
}

void Services::Reset() {
    ServiceSet& s = Current();
    // Services first, their dialogs last: a service may still hold its dialogs.
    s.store.reset();
    s.ads.reset();
    s.analytics.reset();
    s.attribution.reset();
    s.remoteConfig.reset();
    s.consent.reset();
    s.review.reset();
    s.device.reset();
    s.dialogs.reset();
    g_installed = false;
}

bool Services::installed() { return g_installed; }

}  // namespace Engine::Sdk
