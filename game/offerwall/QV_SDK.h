#pragma once
// The offerwall's facade, on the root of the offerwall's object (with QV_API, QV_UI and QV_DATA
// on its children). When the object is made it wires its parts together and starts hidden;
// 0.1 s of real time after its start it shakes hands with the web service (the advertising
// identifier when one has arrived by then, else the device's random identifier, with the device
// data), learns the player's user id and preloads the offer lists. Show() opens the offerwall, or
// waits for the network first; the page handlers turn page requests into web requests.
//
// A handshake that fails (no answer, an error status, an answer without a user id) leaves the
// offerwall uninitialised: the game goes on untouched, the failure is logged once, and the
// handshake is tried again after 5 s, then after twice as long each time (at most 5 minutes), and
// at once when the offerwall is opened.
#include <string>
#include <vector>

#include "game/offerwall/QV_API.h"
#include "game/offerwall/QV_DATA.h"
#include "game/offerwall/QV_UI.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Plugins::QuorvelSDK::Scripts {

class QV_SDK : public Engine::Component {
public:
    // Seconds of real time from the start step to the handshake.
    static constexpr double kHandshakeDelay = 0.1;
    // The first wait before a failed handshake is tried again, and the longest.
    static constexpr double kFirstRetry = 5, kLongestRetry = 300;

    std::string apiKey;  // the app's key and secret for the web service (settings)
    std::string apiSecret;
    std::string host;  // the web service's host (the "offerwall.host" setting)
    Engine::Color headerColor = Engine::Color::White();
    Engine::Event<> onExit;  // the offerwall hid itself
    Engine::Ref<API::QV_API> _api;
    Engine::Ref<UI::QV_UI> _ui;
    Engine::Ref<QV_DATA> _data;

    const std::vector<API::Data::QV_Campaign>& TargetedCampaignsList() const;
    const std::vector<API::Data::QV_Campaign>& ActiveCampaignsList() const;
    bool IsInternet() const;
    bool IsNewUser() const;
    bool AccessRequired() const;
    bool UserRequired() const;
    // No identifier has reached the handshake's body yet.
    bool NullIdentifier() const;
    QV_PrefsSave* Save() const;
    Caching::QV_Downloader* Downloader() const;
    Caching::QV_CacheSaver* Cache() const;
    const API::Data::QV_DetailCampaign* DetailsData() const;
    const std::vector<API::Data::QV_SupportTicketCategory>& SupportTicketsList() const;
    API::Services::QV_TargetedCampaigns* TargetedCampaigns() const;
    API::Services::QV_ActivatedCampaigns* ActivatedCampaigns() const;
    API::Services::QV_CampaignSupportTickets* Tickets() const;
    API::Services::QV_SubmitSupportTicket* SubmitTicket() const;
    API::Services::QV_ActiveACampaign* ActivateCampaign() const;
    API::Services::QV_TargetedCampaignDetail* Detals() const;
    API::Services::QV_Initialize* InitializeService() const;

    // Opens the offerwall: the main page when the network is up, otherwise the no-internet page
    // until it is (one waiter however often it is asked). Before the handshake has succeeded it
    // also tries the handshake again at once.
    void Show();
    void Hide();
    // Starts the handshake.
    void Initialize();
    // The platform advertising identifier: stored, and the handshake's identifier when it arrives
    // before the handshake starts.
    void SetGAID(const std::string& gaid);
    void SetProfile(const std::string& userId, int gender, int yearOfBirth);
    void RefreshAPI();
    void RefreshPublisherUserID(const std::string&) {}
    // Loads the offer lists when the network is up.
    void Preload();
    void ShowMainPage();

    // Page handlers.
    void ShowDetails(int campaignID);
    Engine::Routine RequestDetails();
    void RequestOffers();
    void RequestActiveOffers();
    void PlayNow(const API::Data::QV_DetailCampaign& detail);
    // Opens the offer's link in the browser, when it is an http or https address.
    void OpenGameLink(const std::string& url);
    void ActiveACampaign(const API::Data::QV_DetailCampaign& detail);
    void RequestTickets(const API::Data::QV_DetailCampaign& detail);
    void SubmitTickets(const UI::TicketRows& rows);
    void ShowAccess();
    void AccessGranted();
    void ShowUserEntry();
    void UserGranted();
    API::Data::QV_User CreateNewUser(const UI::Pages::QV_UserEntry* entry) const;
    void OnHide();

    // Set-up steps.
    void FindComponents();
    void SetServer();
    void Init();
    void SetRandomIdentifier();

    // The handshake; a failure is tried again until one succeeds.
    Engine::Routine Initialization();
    // The handshake is running or waiting to be tried again.
    bool HandshakeRunning() const { return handshake_.IsRunning(); }
    // The offerwall waits for the network before it opens.
    bool WaitingForInternet() const { return waitForInternet_.IsRunning(); }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine StartHandshake();
    Engine::Routine PreloadLists();
    Engine::Routine DetailFlow(int campaignID);
    Engine::Routine TicketFlow(int campaignID);
    void ReportHandshakeFailure(const std::string& why);

    Engine::RoutineHandle handshake_;
    Engine::RoutineHandle waitForInternet_;
    bool retryNow_ = false;
    bool failureReported_ = false;
    std::vector<Engine::ListenerToken> pageTokens_;
    Engine::ListenerToken accessToken_ = 0, userToken_ = 0;
};

}  // namespace Plugins::QuorvelSDK::Scripts
