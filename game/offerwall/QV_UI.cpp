/*
 * Answers reach the pages through here: an active-offer count goes on to the offers page, a detail
 * into the cache.
 */
#include "game/offerwall/QV_UI.h"

#include "game/offerwall/QV_CacheSaver.h"
#include "game/offerwall/QV_Downloader.h"
#include "game/offerwall/QV_SDK.h"

namespace Plugins::QuorvelSDK::Scripts::UI {

void QV_UI::Init(QV_SDK* sdk, Caching::QV_Downloader* downloader, Caching::QV_CacheSaver* cache) {
    _sdk = sdk;
    _downloader = downloader;
    _cache = cache;
}

void QV_UI::Hide() { OnHide.Invoke(); }

void QV_UI::SetTotalActiveOffers(int n) {
    if (offers) offers->SetTotalActiveOffers(n);
}

// Before Init both references are null, and a detail arriving then is dropped silently.
void QV_UI::RefreshDetail(const API::Data::QV_DetailCampaign& detail) {
    if (_downloader) _downloader->SetMode(Caching::DownloadMode::OfferDetail);
    if (_cache) _cache->Add(detail);
}

}  // namespace Plugins::QuorvelSDK::Scripts::UI
