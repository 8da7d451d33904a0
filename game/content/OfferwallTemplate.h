#pragma once
// The offerwall's object: "Offerwall" with the facade (QV_SDK, its host, key and secret from the
// settings) and the advertising-identifier relay (TestAdvertisingID); under it "API" (QV_API,
// with one child per endpoint service, named after its endpoint), "UI" (QV_UI) and "DATA"
// (QV_DATA with the picture downloader, the preferences record and the cache). It is kept across
// scene loads; the loading scene makes it once per launch.
#include "platform/engine/Object.h"

namespace Game::Content {

// Builds the offerwall at the scene's root, unless the offerwall of this launch lives already
// (then null).
Engine::Object* BuildOfferwall();

}  // namespace Game::Content
