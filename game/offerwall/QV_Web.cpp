/*
 * The public static calls forward to coroutines on one shared steps_ object that holds no data, so
 * several requests can be under way together. Request starts a service, then TrackService polls
 * its flags until the answer has been read; Offers builds on Request and hands the list to the
 * page controller. The facade and the controller are looked up through Quorvel after the waits,
 * since either may have gone meanwhile.
 */
#include "game/offerwall/QV_Web.h"

#include "game/offerwall/QV_Downloader.h"
#include "game/offerwall/QV_SDK.h"
#include "game/offerwall/QV_UI.h"
#include "game/offerwall/Quorvel.h"
#include "platform/sdk/Services.h"

namespace Plugins::QuorvelSDK::Scripts::API::Extra {

const QV_Web::Steps QV_Web::steps_{};

Engine::Routine QV_Web::Offers(Engine::Ref<Services::QV_GetCampaignListService> service, bool isActive) {
    return steps_.Offers(std::move(service), isActive);
}
Engine::Routine QV_Web::Details(Engine::Ref<Services::QV_TargetedCampaignDetail> service) {
    return steps_.Request(Engine::Ref<Services::QV_Service>(service.get()));
}
Engine::Routine QV_Web::Request(Engine::Ref<Services::QV_Service> service) {
    return steps_.Request(std::move(service));
}
Engine::Routine QV_Web::Post(Engine::Ref<Services::QV_Service> service) { return steps_.Request(std::move(service)); }
Engine::Routine QV_Web::TrackService(Engine::Ref<Services::QV_Service> service) {
    return steps_.TrackService(std::move(service));
}
Engine::Routine QV_Web::WaitForInternet() { return steps_.WaitForInternet(); }

Engine::Routine QV_Web::Steps::Offers(Engine::Ref<Services::QV_GetCampaignListService> service, bool isActive) const {
    // No time limit applies: while the handshake stays unanswered, the request is not sent.
    co_await Engine::Wait::Until([] { return Quorvel::Initialized(); });
    co_await Request(Engine::Ref<Services::QV_Service>(service.get()));
    if (!service || !service->DataHasBeenRead) co_return;
    // A local vector keeps the list alive through the icon wait below, whatever happens to the
    // service.
    const std::vector<Data::QV_Campaign> campaigns = service->Campaigns();
    if (isActive) {
        // The targeted list's empty test must come before front(), which is undefined on an empty
        // vector.
        if (auto* ui = Quorvel::UI.get()) ui->SetTotalActiveOffers(static_cast<int>(campaigns.size()));
    } else if (QV_SDK* sdk = Quorvel::SDK.get(); sdk && !Quorvel::TargetedCampaignsList().empty()) {
        if (Caching::QV_Downloader* downloader = sdk->Downloader())
            co_await downloader->LoadQPointsIcon(Quorvel::TargetedCampaignsList().front().currency.adUnitCurrencyIcon);
    }
    if (auto* ui = Quorvel::UI.get()) ui->RefreshOffers(campaigns, isActive);
}

Engine::Routine QV_Web::Steps::Request(Engine::Ref<Services::QV_Service> service) const {
    if (!service) co_return;
    // The wait relies on WaitingResponse being raised by its first test; otherwise it would end at
    // once and Success would be read too early.
    service->Request();
    co_await TrackService(service);
}

// The waits are named: a temporary awaiter holding captures that need destroying is not safe
// across a suspension with this compiler (it can be destroyed twice).
Engine::Routine QV_Web::Steps::TrackService(Engine::Ref<Services::QV_Service> service) const {
    auto answered = Engine::Wait::While([service] { return service && service->WaitingResponse; });
    co_await answered;
    // A failed request leaves here, because the next wait ends only once data has been read or the
    // service is gone.
    if (!service || !service->Success) co_return;
    auto read = Engine::Wait::Until([service] { return !service || service->DataHasBeenRead; });
    co_await read;
}

Engine::Routine QV_Web::Steps::WaitForInternet() const {
    if (auto* ui = Quorvel::UI.get()) ui->ShowInternetMissing();
    while (!IsInternetConnection()) co_await Engine::Wait::RealSeconds(0.5);
    if (auto* ui = Quorvel::UI.get()) ui->HideInternetMissing();
    Quorvel::Show();
}

// Any other reachability value counts as offline.
bool QV_Web::IsInternetConnection() {
    const Engine::Sdk::NetworkReachability r = Engine::Sdk::Services::device().InternetReachability();
    return r == Engine::Sdk::NetworkReachability::ViaCarrierDataNetwork ||
           r == Engine::Sdk::NetworkReachability::ViaLocalAreaNetwork;
}

}  // namespace Plugins::QuorvelSDK::Scripts::API::Extra
