/*
 * Drives the offerwall from set-up to closing. Awake finds the API, UI and data parts and wires
 * them together; Start runs the handshake after a delay and repeats it until the service names a
 * user id, after which both offer lists are preloaded. Show subscribes this object to the UI's
 * events and opens the main page; the handlers turn those events into service requests or an
 * opened link, and some hand the answer back to the page. Services are reached through getters
 * that give null when a part is absent, so routines look them up or check them again after a wait.
 */
#include "game/offerwall/QV_SDK.h"

#include <algorithm>

#include "game/content/art/ArtPaths.h"
#include "game/offerwall/QV_Android.h"
#include "game/offerwall/QV_Currency.h"
#include "game/offerwall/QV_Debug.h"
#include "game/offerwall/QV_Web.h"
#include "game/offerwall/Quorvel.h"
#include "platform/data/DateTime.h"
#include "platform/data/Guid.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Sprites.h"
#include "platform/sdk/Services.h"
#include "platform/ui/ColorUtility.h"

namespace Plugins::QuorvelSDK::Scripts {
namespace {

using API::Extra::QV_Debug;
using API::Extra::QV_Web;
namespace Data = API::Data;
namespace Services = API::Services;

// One empty object per type, living until the program ends. The list getters return references, so
// they need something lasting to point at when there is no service; a temporary would be gone
// before the caller read it.
template <class T>
const T& EmptyOf() {
    static const T empty{};
    return empty;
}

// The device bridge opens these alone.
bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

// ---- properties ----

const std::vector<Data::QV_Campaign>& QV_SDK::TargetedCampaignsList() const {
    auto* s = TargetedCampaigns();
    return s ? s->Campaigns() : EmptyOf<std::vector<Data::QV_Campaign>>();
}
const std::vector<Data::QV_Campaign>& QV_SDK::ActiveCampaignsList() const {
    auto* s = ActivatedCampaigns();
    return s ? s->Campaigns() : EmptyOf<std::vector<Data::QV_Campaign>>();
}
bool QV_SDK::IsInternet() const { return QV_Web::IsInternetConnection(); }
bool QV_SDK::IsNewUser() const {
    const Services::QV_Initialize* s = InitializeService();
    // The initialized flag is tested first, so an answer that arrived without a user id does not
    // count as a registered user.
    return _api && _api->server.initialized && s && s->Response() && s->Response()->newRegisteredUser;
}
// Without a save component this and UserRequired answer false: no page is demanded whose result
// could not be stored.
bool QV_SDK::AccessRequired() const { return Save() && Save()->AccessRequired(); }
bool QV_SDK::UserRequired() const { return Save() && Save()->UserDataRequired(); }
bool QV_SDK::NullIdentifier() const {
    const Services::QV_Initialize* s = InitializeService();
    // A missing service counts as having no identifier.
    return !s || s->post.identifier.empty();
}
QV_PrefsSave* QV_SDK::Save() const { return _data ? _data->save.get() : nullptr; }
Caching::QV_Downloader* QV_SDK::Downloader() const { return _data ? _data->imageDownloader.get() : nullptr; }
Caching::QV_CacheSaver* QV_SDK::Cache() const { return _data ? _data->cache.get() : nullptr; }
const Data::QV_DetailCampaign* QV_SDK::DetailsData() const { return Detals() ? Detals()->Details() : nullptr; }
const std::vector<Data::QV_SupportTicketCategory>& QV_SDK::SupportTicketsList() const {
    return Tickets() ? Tickets()->Categories() : EmptyOf<std::vector<Data::QV_SupportTicketCategory>>();
}
Services::QV_TargetedCampaigns* QV_SDK::TargetedCampaigns() const {
    return _api ? _api->targetedCampaigns.get() : nullptr;
}
Services::QV_ActivatedCampaigns* QV_SDK::ActivatedCampaigns() const {
    return _api ? _api->activatedCampaigns.get() : nullptr;
}
Services::QV_CampaignSupportTickets* QV_SDK::Tickets() const {
    return _api ? _api->campaignSupportTickets.get() : nullptr;
}
Services::QV_SubmitSupportTicket* QV_SDK::SubmitTicket() const {
    return _api ? _api->submitSupportTickets.get() : nullptr;
}
Services::QV_ActiveACampaign* QV_SDK::ActivateCampaign() const { return _api ? _api->activeACampaign.get() : nullptr; }
Services::QV_TargetedCampaignDetail* QV_SDK::Detals() const {
    return _api ? _api->targetedCampaignDetail.get() : nullptr;
}
Services::QV_Initialize* QV_SDK::InitializeService() const { return _api ? _api->initialize.get() : nullptr; }

// ---- set-up ----

void QV_SDK::Awake() {
    FindComponents();
    // SetServer, Init and the handshake use these parts without checking them, so set-up stops
    // here if a single one is absent.
    if (!_api || !_ui || !_data || !InitializeService() || !Save() || !Downloader() || !Cache()) {
        Engine::Log::Error("Offerwall: the offerwall's object lacks a part (QV_API, QV_UI or QV_DATA); it stays off");
        SetEnabled(false);
        return;
    }
    // The address and keys have to be in place before Init calls RefreshData.
    SetServer();
    Services::QV_Initialize* initialize = InitializeService();
    // Filled in before Start can launch the handshake, so that the first post already carries the
    // device data.
    initialize->post.deviceData = QV_Android::GetDeviceData();
    // The public address comes when the echo answers; the handshake does not wait for it.
    Engine::Ref<Services::QV_Initialize> body = initialize;
    QV_Android::FetchPublicIPv4(
        [body](const std::string& address) {
            // The answer may come after the service is gone, hence the captured Ref and its check.
            // An empty address keeps the host that GetDeviceData supplied.
            if (body && !address.empty()) body->post.deviceData.host = address;
        },
        this);
    Init();
    _ui->Hide();
    // Listened to only now, so that the first hide raises no onExit.
    _ui->OnHide.Subscribe(this, [this] { OnHide(); });
}

void QV_SDK::FindComponents() {
    // All three searches pass true, so parts on inactive children should be found as well; the
    // pages start hidden.
    _api = GetComponentInChildren<API::QV_API>(true);
    _ui = GetComponentInChildren<UI::QV_UI>(true);
    _data = GetComponentInChildren<QV_DATA>(true);
}

void QV_SDK::SetServer() {
    _api->server.address = host;
    _api->server.version = "v1";
    _api->server.apiKey = apiKey;
    _api->server.apiSecret = apiSecret;
}

void QV_SDK::Init() {
    Downloader()->Init(Cache(), true);
    Cache()->Init(true);
    _api->RefreshData();
    _ui->Init(this, Downloader(), Cache());
    Quorvel::SetSDK(this);
    Quorvel::SetAPI(_api.get());
    Quorvel::SetUI(_ui.get());
    // A built-in picture stands in for the currency until the preload fetches the one the service
    // names; if no offer arrives, it stays.
    Caching::QV_Currency::SetIcon(Engine::Sprites::GetTexture(Game::Art::kOfferwallPoints));
    QV_Debug::disableAllDebug = false;
    QV_Debug::disableDownloadDebug = true;
}

// The handle is kept for two users: Initialize stops the running routine through it, and Show asks
// it whether a retry can be hurried.
void QV_SDK::Start() { handshake_ = StartCoroutine(StartHandshake()); }

Engine::Routine QV_SDK::StartHandshake() {
    co_await Engine::Wait::RealSeconds(kHandshakeDelay);
    co_await Initialization();
}

// ---- handshake ----

// From outside the handshake's own routine (the user-entry page's confirmation).
void QV_SDK::Initialize() {
    // Stopping the old routine first keeps a single handshake loop alive; two would post side by
    // side and take each other's retryNow_.
    if (handshake_.IsRunning()) StopCoroutine(handshake_);
    handshake_ = StartCoroutine(Initialization());
}

void QV_SDK::SetRandomIdentifier() {
    // A stored identifier is used again, so the player keeps one identity across launches. An
    // empty stored string counts as none and is replaced by a new GUID, which is saved at once.
    std::string id = Save()->HasIdentifier() ? Save()->Identifier() : std::string();
    if (id.empty()) {
        id = Engine::Guid::NewGuid().ToString();
        Save()->SaveOtherIdentifier(id);
    }
    Data::QV_InitializePost& post = InitializeService()->post;
    post.identifier = id;
    post.identifierType = "OTHER";
    post.platform = "Android";
}

void QV_SDK::SetGAID(const std::string& gaid) {
    // With either part absent nothing happens, so the stored id and the one to be posted do not
    // drift apart.
    if (!Save() || !InitializeService()) return;
    Save()->SaveGAID(gaid);
    InitializeService()->SetGAID(gaid);
}

void QV_SDK::SetProfile(const std::string& userId, int gender, int yearOfBirth) {
    Data::QV_InitializePost& post = InitializeService()->post;
    post.publisherUserId = userId;
    // Only calendar years are compared: a birth year of 1990 gives 34 throughout 2024, before and
    // after the birthday.
    post.age = Engine::DateTime::Now().Year() - yearOfBirth;
    post.gender = gender;
    Save()->UserConfirmed();
}

void QV_SDK::RefreshAPI() {
    if (_api) _api->RefreshData();
}

void QV_SDK::ReportHandshakeFailure(const std::string& why) {
    // The handshake is retried without end, so only the first failure is logged.
    if (failureReported_) return;
    failureReported_ = true;
    Engine::Log::Info("Offerwall: no handshake with the offerwall service at " + host + " (" +
                      (why.empty() ? std::string("no answer") : why) +
                      "); the game goes on without the offerwall and tries again later");
}

Engine::Routine QV_SDK::Initialization() {
    // The pause doubles after each failure up to a ceiling: kFirstRetry, then twice that, four
    // times that, until kLongestRetry caps it.
    double wait = kFirstRetry;
    while (true) {
        // Asked on every pass, so an identifier set during the pause is kept and a random one is
        // made only if there is still none.
        if (NullIdentifier()) SetRandomIdentifier();
        Engine::Ref<Services::QV_Service> service = InitializeService();
        co_await QV_Web::Post(service);
        // The service is looked up afresh because it can disappear while the post is under way;
        // the loop then ends without marking a handshake.
        const Services::QV_Initialize* answered = InitializeService();
        if (!answered) co_return;
        const Data::QV_User* user = answered->UserResponse();
        if (answered->DataHasBeenRead && user && !user->publisherUserId.empty()) break;
        // An answer without a user id is no handshake: every later request needs the id.
        ReportHandshakeFailure(answered->DataHasBeenRead ? "the answer holds no user id" : answered->failure);
        // Unscaled time lets the pause run out even while the game's time scale is zero.
        const double until = Engine::Time::unscaledTime() + wait;
        // Show may already have set retryNow_ during the post; the pause then ends at once and the
        // next attempt follows directly.
        co_await Engine::Wait::Until([this, until] { return retryNow_ || Engine::Time::unscaledTime() >= until; });
        retryNow_ = false;
        wait = std::min(wait * 2, kLongestRetry);
    }
    // Drops a request made during the successful attempt, which would otherwise cut short the
    // first pause of a later handshake.
    retryNow_ = false;
    const Services::QV_Initialize* service = InitializeService();
    // UserResponse cannot be null here: the loop is left only with a user whose id is not empty,
    // and nothing has been awaited since.
    _api->server.publisherUserID = service->UserResponse()->publisherUserId;
    // Set before the log line below, because IsNewUser answers false until then, and before
    // RefreshData, so that it runs with both the id and the flag in place.
    _api->server.initialized = true;
    _api->RefreshData();
    Engine::Log::Info("Offerwall: handshake with the offerwall service at " + host + " done" +
                      (IsNewUser() ? " (a new user)" : ""));
    Preload();
    Engine::Color color;
    if (const Data::QV_PublisherApp* app = service->PublisherResponse();
        app && Engine::UI::ColorUtility::TryParseHtmlString(app->headerColor, color)) {
        // Parsed into a local first, so a missing publisher app or unreadable text leaves
        // headerColor and the page's background untouched.
        headerColor = color;
        if (UI::Pages::QV_Header* header = _ui->Header(); header && header->background)
            header->background->SetColor(color);
    }
}

// ---- preload and opening ----

void QV_SDK::Preload() {
    // This starts a routine of its own, so the header's colour does not wait for the lists.
    // Offline it does nothing.
    if (QV_Web::IsInternetConnection()) StartCoroutine(PreloadLists());
}

Engine::Routine QV_SDK::PreloadLists() {
    co_await QV_Web::Request(Engine::Ref<Services::QV_Service>(TargetedCampaigns()));
    co_await QV_Web::Request(Engine::Ref<Services::QV_Service>(ActivatedCampaigns()));
    // An empty list can also mean that the request failed; these two flags tell the cases apart.
    const bool targetedRead = TargetedCampaigns() && TargetedCampaigns()->DataHasBeenRead;
    const bool activeRead = ActivatedCampaigns() && ActivatedCampaigns()->DataHasBeenRead;
    // Skipped when the list did not arrive, since the page would otherwise claim "+0 Active
    // offers!".
    if (activeRead) _ui->SetTotalActiveOffers(static_cast<int>(ActiveCampaignsList().size()));
    const auto& targeted = TargetedCampaignsList();
    const auto& active = ActiveCampaignsList();
    // The first targeted offer supplies the currency, or the first active one when there are no
    // targeted offers. The pointer leads into the service's own vector; it is used up before any
    // further wait, during which the list could be replaced.
    const Data::QV_Campaign* first = !targeted.empty() ? &targeted.front()
                                     : !active.empty() ? &active.front()
                                                       : nullptr;
    if (first) {
        Downloader()->DownloadQPointsIcon(first->currency.adUnitCurrencyIcon);
        Caching::QV_Currency::SetName(first->currency.adUnitCurrencyName);
    }
    if (targetedRead && activeRead)
        Engine::Log::InfoParts("Offerwall: preloaded ", targeted.size(), " offers and ", active.size(),
                               " active offers");
    else
        Engine::Log::Info(std::string("Offerwall: the ") + (targetedRead ? "active" : "targeted") +
                          " offer list did not arrive; the pages ask for it when they show");
}

void QV_SDK::Show() {
    if (!_api || !_ui) return;  // an offerwall whose set-up failed (logged then) opens nothing
    // Not shaken hands yet: the handshake is tried again now rather than after its wait.
    if (_api && !_api->server.initialized && handshake_.IsRunning()) retryNow_ = true;
    if (QV_Web::IsInternetConnection()) {
        ShowMainPage();
        return;
    }
    // Calling Show repeatedly while offline shares one waiting routine instead of starting another
    // each time.
    if (!waitForInternet_.IsRunning()) waitForInternet_ = StartCoroutine(QV_Web::WaitForInternet());
}

void QV_SDK::Hide() {
    if (_ui) _ui->Hide();
}

void QV_SDK::ShowMainPage() {
    UI::QV_UI& ui = *_ui;
    // Unsubscribed first, so that however often the offerwall opens each handler listens once.
    ui.OnRequestDetails.UnsubscribeOwner(this);
    ui.OnRequestOffers.UnsubscribeOwner(this);
    ui.OnRequestActiveOffers.UnsubscribeOwner(this);
    ui.OnPlayNow.UnsubscribeOwner(this);
    ui.OnActiveACampaign.UnsubscribeOwner(this);
    ui.OnRequestTickets.UnsubscribeOwner(this);
    ui.OnSubmitTickets.UnsubscribeOwner(this);
    ui.OnRequestDetails.Subscribe(this, [this](int id) { ShowDetails(id); });
    ui.OnRequestOffers.Subscribe(this, [this] { RequestOffers(); });
    ui.OnRequestActiveOffers.Subscribe(this, [this] { RequestActiveOffers(); });
    ui.OnPlayNow.Subscribe(this, [this](const Data::QV_DetailCampaign& d) { PlayNow(d); });
    ui.OnActiveACampaign.Subscribe(this, [this](const Data::QV_DetailCampaign& d) { ActiveACampaign(d); });
    ui.OnRequestTickets.Subscribe(this, [this](const Data::QV_DetailCampaign& d) { RequestTickets(d); });
    ui.OnSubmitTickets.Subscribe(this, [this](const UI::TicketRows& rows) { SubmitTickets(rows); });
    // Comes last, so that a request the page raises while opening already finds its handler.
    ui.ShowMainPage();
}

// ---- page handlers ----

void QV_SDK::ShowDetails(int campaignID) {
    if (!Detals()) return;
    // Must precede the routine: DetailFlow ignores its argument, and the request goes by the id
    // held in the service.
    Detals()->SetCampaignID(campaignID);
    StartCoroutine(DetailFlow(campaignID));
}

Engine::Routine QV_SDK::RequestDetails() { co_await QV_Web::Details(Detals()); }

Engine::Routine QV_SDK::DetailFlow(int) {
    co_await RequestDetails();
    // A detail that did not arrive leaves the page as it was.
    if (Detals() && Detals()->DataHasBeenRead && DetailsData()) _ui->RefreshDetail(*DetailsData());
}

void QV_SDK::RequestOffers() { StartCoroutine(QV_Web::Offers(TargetedCampaigns(), false)); }
void QV_SDK::RequestActiveOffers() { StartCoroutine(QV_Web::Offers(ActivatedCampaigns(), true)); }

void QV_SDK::PlayNow(const Data::QV_DetailCampaign& detail) { OpenGameLink(detail.tracking.clickUrl); }

void QV_SDK::OpenGameLink(const std::string& url) {
    // The prefix test is case-sensitive, and an empty link fails it too. The log line leaves the
    // link itself out.
    if (!IsWebAddress(url)) {
        Engine::Log::Error("Offerwall: an offer's link is not an http or https address; it is not opened");
        return;
    }
    (void)Engine::Sdk::Services::device().OpenUrl(url);  // the bridge logs a failure
}

void QV_SDK::ActiveACampaign(const Data::QV_DetailCampaign& detail) {
    if (!ActivateCampaign()) return;
    ActivateCampaign()->SetCampaignID(detail.campaignId);
    ActivateCampaign()->Request();
}

// The id is passed by value because the detail is only a reference, which may no longer be valid
// when the routine resumes after its wait.
void QV_SDK::RequestTickets(const Data::QV_DetailCampaign& detail) { StartCoroutine(TicketFlow(detail.campaignId)); }

Engine::Routine QV_SDK::TicketFlow(int campaignID) {
    Engine::Ref<Services::QV_CampaignSupportTickets> tickets = Tickets();
    if (!tickets) co_return;
    tickets->SetCampaignID(campaignID);
    // The Ref is held across the wait and tested afterwards, so a service destroyed meanwhile is
    // noticed rather than used.
    co_await QV_Web::Request(Engine::Ref<Services::QV_Service>(tickets.get()));
    // A ticket list that did not arrive leaves the page loading.
    if (tickets && tickets->DataHasBeenRead) _ui->RefreshTickets(SupportTicketsList(), campaignID);
}

void QV_SDK::SubmitTickets(const UI::TicketRows& rows) {
    // One ticket is sent per call, the front row's; an empty list or a null front row sends
    // nothing.
    if (rows.empty() || !rows.front() || !SubmitTicket()) return;
    const UI::Elements::QV_TicketItem& row = *rows.front();
    SubmitTicket()->SetCampaignID(row.campaignID);
    SubmitTicket()->SetTicketID(row.ID);
    SubmitTicket()->Request();
}

void QV_SDK::ShowAccess() {
    _ui->ShowAccess();
    // Dropping the earlier token keeps a single subscription however often the page is shown, so
    // one grant is not handled twice.
    _ui->OnAccessGranted.Unsubscribe(accessToken_);
    accessToken_ = _ui->OnAccessGranted.Subscribe(this, [this] { AccessGranted(); });
}

void QV_SDK::AccessGranted() {
    Save()->AccessGranted();
    _ui->HideAccess();
    // Saved consent leads to the user-entry page only while no profile has been confirmed;
    // otherwise the main page opens directly.
    if (UserRequired())
        ShowUserEntry();
    else
        ShowMainPage();
}

void QV_SDK::ShowUserEntry() {
    _ui->ShowUserEntry();
    _ui->OnUserGranted.Unsubscribe(userToken_);
    userToken_ = _ui->OnUserGranted.Subscribe(this, [this] { UserGranted(); });
}

void QV_SDK::UserGranted() {
    // The entry page is read before it is hidden, and the values are copied, so later steps do not
    // depend on the page.
    const Data::QV_User user = CreateNewUser(_ui->UserEntry());
    Save()->SaveUser(&user);
    Save()->UserConfirmed();
    // The profile has to reach the handshake's body before Initialize restarts the handshake; the
    // main page opens without waiting for that answer.
    InitializeService()->SetUser(user);
    _ui->HideUserEntry();
    ShowMainPage();
    Initialize();
}

Data::QV_User QV_SDK::CreateNewUser(const UI::Pages::QV_UserEntry* entry) const {
    Data::QV_User user;
    // Without an entry page the user keeps its defaults, age 0 and gender 0.
    if (entry) {
        user.age = entry->Age();
        user.gender = entry->Gender;
    }
    return user;
}

void QV_SDK::OnHide() { onExit.Invoke(); }

}  // namespace Plugins::QuorvelSDK::Scripts
