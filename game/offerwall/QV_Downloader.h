#pragma once
// Fetches the offers' icons and previews one after another from a queue (one frame apart) and
// the offerwall currency's icon beside it. A picture found in the cache is read from its file
// instead of being fetched; a fetched one is handed to its row and stored. A failed fetch leaves
// the row's picture as it was and stores nothing; the queue goes on either way.
#include <deque>
#include <string>

#include "game/offerwall/QV_Records.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Texture.h"

namespace Plugins::QuorvelSDK::Scripts::UI::Elements {
class QV_OfferItem;
}

namespace Plugins::QuorvelSDK::Scripts::Caching {

class QV_CacheSaver;

enum class DownloadMode { Offers = 0, ActiveOffers = 1, OfferDetail = 2 };

class QV_Downloader : public Engine::Component {
public:
    Engine::Ref<QV_CacheSaver> _cache;
    bool _useCache = false;
    DownloadMode _mode = DownloadMode::Offers;  // set by the page controller; no step depends on it
    std::deque<Engine::Routine> downloadQueue;
    bool isSequenceRunning = false;

    void Init(QV_CacheSaver* cache, bool useCache);
    // Queue the campaign's icon or preview for the row; it arrives through the row's SetIcon or
    // SetPreview.
    void DownloadIcon(const API::Data::QV_Campaign& data, UI::Elements::QV_OfferItem* offer);
    void DownloadPreview(const API::Data::QV_Campaign& data, UI::Elements::QV_OfferItem* offer);
    // Appends the routine and works through the queue when it is not being worked through.
    void StartDownload(Engine::Routine routine);
    // Starts the currency icon's fetch at once, outside the queue.
    Engine::RoutineHandle DownloadQPointsIcon(std::string url);
    // Fetches the currency icon and makes it the currency's; never cached.
    Engine::Routine LoadQPointsIcon(std::string url);

    bool CachedIcon(const std::string& packageName) const;
    bool CachedPreview(const std::string& packageName) const;
    Engine::TexturePtr GetCachedIcon(const std::string& packageName) const;
    Engine::TexturePtr GetCachedPreview(const std::string& packageName) const;
    void SetMode(DownloadMode mode) { _mode = mode; }

    Engine::Routine LoadIcon(API::Data::QV_Campaign data, Engine::Ref<UI::Elements::QV_OfferItem> offer);
    Engine::Routine LoadPreview(API::Data::QV_Campaign data, Engine::Ref<UI::Elements::QV_OfferItem> offer);
    Engine::Routine RunDownloadQueue();
    // One picture of an offer's app: from the cache when it holds one, else fetched, handed to
    // the row and stored.
    Engine::Routine LoadPicture(std::string id, std::string url, std::string title, bool preview,
                                Engine::Ref<UI::Elements::QV_OfferItem> offer);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Plugins::QuorvelSDK::Scripts::Caching
