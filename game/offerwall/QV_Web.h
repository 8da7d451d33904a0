#pragma once
// The timed routines that start offerwall requests and wait for their answers (one test of the
// service's flags per frame), and the network test the facade opens the offerwall with. They run
// on the routine of the component that starts them (the facade).
#include "game/offerwall/QV_Service.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Plugins::QuorvelSDK::Scripts::API::Extra {

class QV_Web {
public:
    // Waits for the handshake, asks for a campaign list and hands it to the page controller: the
    // active list with its count, the targeted list after the currency icon (of the first
    // targeted campaign) has loaded. A list that did not arrive leaves the pages as they were.
    static Engine::Routine Offers(Engine::Ref<Services::QV_GetCampaignListService> service, bool isActive);
    static Engine::Routine Details(Engine::Ref<Services::QV_TargetedCampaignDetail> service);
    // Starts the service's request and waits until it has ended.
    static Engine::Routine Request(Engine::Ref<Services::QV_Service> service);
    static Engine::Routine Post(Engine::Ref<Services::QV_Service> service);
    // Waits while the request runs; after a success, until its answer has been read.
    static Engine::Routine TrackService(Engine::Ref<Services::QV_Service> service);
    // Shows the no-internet page and checks at once and every 0.5 s of real time; once the
    // network is back the page goes and the offerwall opens (Quorvel::Show).
    static Engine::Routine WaitForInternet();
    // The network is reachable (through a carrier's data network or a local-area network).
    static bool IsInternetConnection();

private:
    // The routines themselves are members of one static object: clang's function sanitizer (in the
    // fuzzing build) cannot instrument a coroutine that is not a member function.
    struct Steps {
        Engine::Routine Offers(Engine::Ref<Services::QV_GetCampaignListService> service, bool isActive) const;
        Engine::Routine Request(Engine::Ref<Services::QV_Service> service) const;
        Engine::Routine TrackService(Engine::Ref<Services::QV_Service> service) const;
        Engine::Routine WaitForInternet() const;
    };
    static const Steps steps_;
};

}  // namespace Plugins::QuorvelSDK::Scripts::API::Extra
