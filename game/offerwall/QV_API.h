#pragma once
// The offerwall's web-service client: the master copy of the server record and the endpoint
// services the facade asks (set on the offerwall's object by its template).
#include "game/offerwall/QV_Server.h"
#include "game/offerwall/QV_Service.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Plugins::QuorvelSDK::Scripts::API {

class QV_API : public Engine::Component {
public:
    QV_Server server;
    Engine::Ref<Services::QV_Initialize> initialize;
    Engine::Ref<Services::QV_UpdateUser> updateUser;
    Engine::Ref<Services::QV_TargetedCampaigns> targetedCampaigns;
    Engine::Ref<Services::QV_TargetedCampaignDetail> targetedCampaignDetail;
    Engine::Ref<Services::QV_ActiveACampaign> activeACampaign;
    Engine::Ref<Services::QV_ActivatedCampaigns> activatedCampaigns;
    Engine::Ref<Services::QV_CampaignSupportTickets> campaignSupportTickets;
    Engine::Ref<Services::QV_SubmitSupportTicket> submitSupportTickets;

    // Puts the host and version into QV_URL, then hands each service a copy of `server`, in the
    // order of the fields above.
    void RefreshData();
};

}  // namespace Plugins::QuorvelSDK::Scripts::API
