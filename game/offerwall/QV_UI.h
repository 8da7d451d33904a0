#pragma once
// The offerwall's page controller: the events through which its pages ask the facade for
// offers, details, activations and tickets, and what the facade calls back with the answers.
// The pages themselves (offers list, detail, help, tickets, access, user entry, no internet) are
// not built yet: for now the controller keeps the facade's references, raises OnHide when it
// hides, passes the active-offer count to the offers page, and stores each detail answer in the
// cache; the other calls have no page to show.
#include <vector>

#include "game/offerwall/QV_Header.h"
#include "game/offerwall/QV_Offers.h"
#include "game/offerwall/QV_Records.h"
#include "game/offerwall/QV_TicketItem.h"
#include "game/offerwall/QV_UserEntry.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Plugins::QuorvelSDK::Scripts {
class QV_SDK;
namespace Caching {
class QV_Downloader;
class QV_CacheSaver;
}  // namespace Caching
}  // namespace Plugins::QuorvelSDK::Scripts

namespace Plugins::QuorvelSDK::Scripts::UI {

using TicketRows = std::vector<Engine::Ref<Elements::QV_TicketItem>>;

class QV_UI : public Engine::Component {
public:
    Engine::Ref<Pages::QV_Header> header;
    Engine::Ref<Pages::QV_Offers> offers;
    Engine::Ref<Pages::QV_UserEntry> userEntry;

    Engine::Event<> OnHide;
    Engine::Event<> OnAccessGranted;
    Engine::Event<> OnUserGranted;
    Engine::Event<> OnRequestOffers;
    Engine::Event<> OnRequestActiveOffers;
    Engine::Event<int> OnRequestDetails;
    Engine::Event<const API::Data::QV_DetailCampaign&> OnActiveACampaign;
    Engine::Event<const API::Data::QV_DetailCampaign&> OnPlayNow;
    Engine::Event<const API::Data::QV_DetailCampaign&> OnRequestTickets;
    Engine::Event<const TicketRows&> OnSubmitTickets;

    void Init(QV_SDK* sdk, Caching::QV_Downloader* downloader, Caching::QV_CacheSaver* cache);
    void ShowMainPage() {}
    // Raises OnHide.
    void Hide();
    void ShowAccess() {}
    void HideAccess() {}
    void ShowUserEntry() {}
    void HideUserEntry() {}
    void ShowInternetMissing() {}
    void HideInternetMissing() {}
    void SetTotalActiveOffers(int n);
    void RefreshOffers(const std::vector<API::Data::QV_Campaign>&, bool) {}
    // A detail answer: the downloader switches to detail mode and the detail goes into the cache.
    void RefreshDetail(const API::Data::QV_DetailCampaign& detail);
    void RefreshTickets(const std::vector<API::Data::QV_SupportTicketCategory>&, int) {}
    Pages::QV_Header* Header() const { return header.get(); }
    Pages::QV_UserEntry* UserEntry() const { return userEntry.get(); }

private:
    Engine::Ref<QV_SDK> _sdk;
    Engine::Ref<Caching::QV_Downloader> _downloader;
    Engine::Ref<Caching::QV_CacheSaver> _cache;
};

}  // namespace Plugins::QuorvelSDK::Scripts::UI
