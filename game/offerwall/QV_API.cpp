/*
 * Spreads one server record to the URL helper and the eight services. They hold copies, so
 * RefreshData has to run again after server changes.
 */
#include "game/offerwall/QV_API.h"

namespace Plugins::QuorvelSDK::Scripts::API {

void QV_API::RefreshData() {
    QV_URL::SetServer(server.address);
    QV_URL::SetVersion(server.version);
    auto give = [this](Services::QV_Service* service) {
        // A service the template left unset is skipped and the others still get the record.
        if (service) service->SetData(server);
    };
    give(initialize.get());
    give(updateUser.get());
    give(targetedCampaigns.get());
    give(targetedCampaignDetail.get());
    give(activeACampaign.get());
    give(activatedCampaigns.get());
    give(campaignSupportTickets.get());
    give(submitSupportTickets.get());
}

}  // namespace Plugins::QuorvelSDK::Scripts::API
