/*
 * Fetches offer pictures and the currency icon and hands them on for display. Offer pictures wait
 * in a queue that a coroutine works through one at a time, with a frame between them;
 * isSequenceRunning tells whether that coroutine is at work. LoadPicture tries the cache, then the
 * network, then stores what it fetched. The currency icon bypasses both queue and cache. Init
 * supplies the cache; without one, or with the flag off, pictures come from the network.
 */
#include "game/offerwall/QV_Downloader.h"

#include <memory>
#include <optional>

#include "game/offerwall/QV_CacheSaver.h"
#include "game/offerwall/QV_Currency.h"
#include "game/offerwall/QV_Debug.h"
#include "game/offerwall/QV_OfferItem.h"
#include "platform/net/Download.h"

namespace Plugins::QuorvelSDK::Scripts::Caching {
namespace {

using API::Extra::QV_Debug;
using Fetched = std::shared_ptr<std::optional<Engine::Net::TextureDownload>>;

constexpr const char* kIcon = "icon";
constexpr const char* kPreview = "preview";

// Starts a picture's fetch; the answer lands in the returned slot.
Fetched Fetch(const std::string& url, const Engine::EngineObject* owner) {
    // Empty means no answer yet. The callback holds its own share of the slot, so an answer
    // arriving after the waiting coroutine is gone still has somewhere to land.
    Fetched slot = std::make_shared<std::optional<Engine::Net::TextureDownload>>();
    Engine::Net::Download::Texture(
        url, [slot](const Engine::Net::TextureDownload& d) { *slot = d; }, owner);
    return slot;
}

}  // namespace

void QV_Downloader::Init(QV_CacheSaver* cache, bool useCache) {
    _cache = cache;
    _useCache = useCache;
}

void QV_Downloader::DownloadIcon(const API::Data::QV_Campaign& data, UI::Elements::QV_OfferItem* offer) {
    StartDownload(LoadIcon(data, offer));
}

void QV_Downloader::DownloadPreview(const API::Data::QV_Campaign& data, UI::Elements::QV_OfferItem* offer) {
    StartDownload(LoadPreview(data, offer));
}

// While the queue is being worked through, adding to it is enough: the loop looks at it again
// after each picture.
void QV_Downloader::StartDownload(Engine::Routine routine) {
    downloadQueue.push_back(std::move(routine));
    if (!isSequenceRunning) StartCoroutine(RunDownloadQueue());
}

Engine::Routine QV_Downloader::RunDownloadQueue() {
    isSequenceRunning = true;
    while (!downloadQueue.empty()) {
        // Taken out before the wait, because StartDownload may add to the queue while this routine
        // is suspended.
        Engine::Routine next = std::move(downloadQueue.front());
        downloadQueue.pop_front();
        co_await next;
        co_await Engine::Wait::NextFrame();
    }
    isSequenceRunning = false;
}

// Deactivation stops the routines; the queue goes on from where it was when it is active again.
void QV_Downloader::OnEnable() {
    if (!downloadQueue.empty() && !isSequenceRunning) StartCoroutine(RunDownloadQueue());
}
// A stopped routine never reaches the line that clears the flag. Left set, it would keep OnEnable
// and StartDownload from starting a new one.
void QV_Downloader::OnDisable() { isSequenceRunning = false; }

Engine::RoutineHandle QV_Downloader::DownloadQPointsIcon(std::string url) {
    return StartCoroutine(LoadQPointsIcon(std::move(url)));
}

Engine::Routine QV_Downloader::LoadQPointsIcon(std::string url) {
    QV_Debug::DebugDownload("QPOINTS", kIcon, url);
    Fetched fetched = Fetch(url, this);
    auto arrived = Engine::Wait::Until([fetched] { return fetched->has_value(); });
    co_await arrived;
    if ((*fetched)->success) {
        QV_Currency::SetIcon((*fetched)->texture);
        QV_Debug::DebugDownloadSuccess("QPOINTS", kIcon, url);
    } else {
        QV_Debug::DebugDownloadFail("QPOINTS", kIcon, url, (*fetched)->error);
    }
}

bool QV_Downloader::CachedIcon(const std::string& packageName) const {
    return _useCache && _cache && _cache->HasIcon(packageName);
}
bool QV_Downloader::CachedPreview(const std::string& packageName) const {
    return _useCache && _cache && _cache->HasPreview(packageName);
}
Engine::TexturePtr QV_Downloader::GetCachedIcon(const std::string& packageName) const {
    return _cache ? _cache->GetIcon(packageName) : nullptr;
}
Engine::TexturePtr QV_Downloader::GetCachedPreview(const std::string& packageName) const {
    return _cache ? _cache->GetPreview(packageName) : nullptr;
}

Engine::Routine QV_Downloader::LoadIcon(API::Data::QV_Campaign data, Engine::Ref<UI::Elements::QV_OfferItem> offer) {
    return LoadPicture(data.app.packageName, data.app.thumbnail, data.app.title, false, offer);
}

// The parameters are copies, as the coroutine can outlive the caller's references. The picture is
// the first creative of the first pack; without one the row is given null and nothing is fetched.
Engine::Routine QV_Downloader::LoadPreview(API::Data::QV_Campaign data, Engine::Ref<UI::Elements::QV_OfferItem> offer) {
    const auto& packs = data.creative.creativePacks;
    if (packs.empty() || packs.front().creatives.empty()) {
        if (offer) offer->SetPreview(nullptr);
        co_return;
    }
    co_await LoadPicture(data.app.packageName, packs.front().creatives.front().fileUrl, data.app.title, true, offer);
}

Engine::Routine QV_Downloader::LoadPicture(std::string id, std::string url, std::string title, bool preview,
                                           Engine::Ref<UI::Elements::QV_OfferItem> offer) {
    const char* type = preview ? kPreview : kIcon;
    // Capturing by reference holds across the waits, since the parameters live in the coroutine's
    // own frame. The row is tested when a picture is ready, not when the download is queued.
    auto show = [&](const Engine::TexturePtr& texture) {
        if (!offer) return;
        if (preview)
            offer->SetPreview(texture);
        else
            offer->SetIcon(texture);
    };
    QV_Debug::DebugDownload(title, type, url);
    if (preview ? CachedPreview(id) : CachedIcon(id)) {
        // An indexed file that does not decode gives null here and loses its entry, so the code
        // falls through to the fetch, which stores the picture again.
        if (Engine::TexturePtr stored = preview ? GetCachedPreview(id) : GetCachedIcon(id)) {
            show(stored);
            QV_Debug::DebugCache(title, type, url);
            co_return;
        }
    }
    Fetched fetched = Fetch(url, this);
    auto arrived = Engine::Wait::Until([fetched] { return fetched->has_value(); });
    co_await arrived;
    const Engine::Net::TextureDownload& result = **fetched;
    if (!result.success || !result.texture) {
        // The row keeps the picture it shows (a stored one, say): a failed fetch takes nothing away.
        QV_Debug::DebugDownloadFail(title, type, url, result.error);
        co_return;
    }
    show(result.texture);
    QV_Debug::DebugDownloadSuccess(title, type, url);
    // The row has the picture at its fetched size by now; the cache writes a scaled copy, which
    // later loads will show.
    if (!_useCache || !_cache) co_return;
    if (preview)
        _cache->SavePreview(id, result.texture);
    else
        _cache->SaveIcon(title, id, result.texture);
}

}  // namespace Plugins::QuorvelSDK::Scripts::Caching
