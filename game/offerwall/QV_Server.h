#pragma once
// The offerwall web service's address and credentials (copied into every service), the names of
// its endpoints, and the builder of their addresses.
#include <string>

namespace Plugins::QuorvelSDK::Scripts::API {

struct QV_Server {
    std::string address;         // host name (and port) of the service, from the settings
    std::string version = "v1";  // the version segment of every path
    std::string apiKey;          // the app's key and secret for the service, from the settings
    std::string apiSecret;
    std::string publisherUserID;  // the user id the handshake assigned; empty until then
    std::string url;              // the full address of one service's endpoint (a service's copy)
    bool initialized = false;     // the handshake has been answered
};

// The endpoints, indexing the path table.
enum class QV_Address {
    Initialize = 0,
    CreatePublisherUser = 1,
    UpdateUser = 2,
    TargetedCampaigns = 3,
    TargetedCampaignDetail = 4,
    ActiveACampaign = 5,
    ActivatedCampaigns = 6,
    CampaignSupportTickets = 7,
    SubmitSupportTickets = 8,
};

// Builds every address: "https://" + host + "/" + version + "/" + path.
class QV_URL {
public:
    static inline std::string _server;
    static inline std::string _version = "v1";

    static void SetServer(const std::string& host) { _server = host; }
    static void SetVersion(const std::string& version) { _version = version; }
    // The endpoint's address; a kind outside the table has the empty path (logged as a warning).
    static std::string GetURL(QV_Address kind);
    // What follows the path for a campaign id: "/42", "/42/tickets" or nothing.
    static std::string AddCampaignToURL(QV_Address kind, int id);
    // The path of a kind, "" for a kind outside the table.
    static std::string Path(QV_Address kind);
};

}  // namespace Plugins::QuorvelSDK::Scripts::API
