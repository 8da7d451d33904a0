/*
 * Builds endpoint addresses from a fixed path per kind and a host and version held in static
 * fields that all services share. Both are read when an address is built, so the host must be set
 * first, and addresses already made keep the old one. Callers append the campaign part themselves.
 */
#include "game/offerwall/QV_Server.h"

#include "platform/engine/Log.h"

namespace Plugins::QuorvelSDK::Scripts::API {

std::string QV_URL::Path(QV_Address kind) {
    switch (kind) {
        case QV_Address::Initialize:
            return "initialize";
        case QV_Address::CreatePublisherUser:
            return "publisher-user";
        case QV_Address::UpdateUser:
            return "update-user";
        case QV_Address::TargetedCampaigns:
            return "campaigns";
        case QV_Address::TargetedCampaignDetail:
            return "campaigns";
        case QV_Address::ActiveACampaign:
            return "campaigns/active";
        case QV_Address::ActivatedCampaigns:
            return "activated-campaigns";
        case QV_Address::CampaignSupportTickets:
            return "campaigns";
        case QV_Address::SubmitSupportTickets:
            return "campaigns";
    }
    // Reached by a value outside the enumeration, such as the -1 a service starts with.
    return "";
}

std::string QV_URL::GetURL(QV_Address kind) {
    std::string path = Path(kind);
    if (path.empty()) Engine::Log::Info("Loftrix: Missing address!");
    return "https://" + _server + "/" + _version + "/" + path;
}

// Kinds that share the path "campaigns" part ways here: id 42 gives "campaigns/42" for the detail
// and "campaigns/42/tickets" for tickets.
std::string QV_URL::AddCampaignToURL(QV_Address kind, int id) {
    switch (kind) {
        case QV_Address::TargetedCampaignDetail:
        case QV_Address::ActiveACampaign:
            return "/" + std::to_string(id);
        case QV_Address::CampaignSupportTickets:
        case QV_Address::SubmitSupportTickets:
            return "/" + std::to_string(id) + "/tickets";
        default:
            return "";
    }
}

}  // namespace Plugins::QuorvelSDK::Scripts::API
