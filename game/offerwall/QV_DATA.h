#pragma once
// The offerwall's data holder: the picture downloader, the preferences record and the cache.
#include "game/offerwall/QV_CacheSaver.h"
#include "game/offerwall/QV_Downloader.h"
#include "game/offerwall/QV_PrefsSave.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Plugins::QuorvelSDK::Scripts {

class QV_DATA : public Engine::Component {
public:
    Engine::Ref<Caching::QV_Downloader> imageDownloader;
    Engine::Ref<QV_PrefsSave> save;
    Engine::Ref<Caching::QV_CacheSaver> cache;
};

}  // namespace Plugins::QuorvelSDK::Scripts
