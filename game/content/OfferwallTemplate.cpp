/*
 * Builds the offerwall's object tree: the facade at the root and its services, interface and data
 * parts as children. The parts are linked through fields set here, all inside one build scope so
 * that none wakes before the links are in place. The finished tree is kept across scene loads, and
 * a second call while one lives returns null.
 */
#include "game/core/GameSettings.h"
#include "game/content/OfferwallTemplate.h"

#include "game/offerwall/QV_API.h"
#include "game/offerwall/QV_DATA.h"
#include "game/offerwall/QV_SDK.h"
#include "game/offerwall/QV_UI.h"
#include "game/offerwall/Quorvel.h"
#include "game/offerwall/TestAdvertisingID.h"
#include "platform/data/Settings.h"
#include "platform/engine/Template.h"

namespace Game::Content {
namespace {

namespace QV = Plugins::QuorvelSDK::Scripts;
namespace Services = QV::API::Services;

// Makes a child named `name` under the API object, carrying only the service T, and returns the
// service for the API's field.
template <class T>
T* Service(Engine::Object* api, const char* name) {
    return Engine::Object::Create(name, api)->AddComponent<T>();
}

}  // namespace

Engine::Object* BuildOfferwall() {
    // Callers must expect null here; it means the offerwall already exists, not that building
    // failed.
    if (QV::Quorvel::SDK) return nullptr;
    // The facade wires its parts together in its Awake, so everything is made before any wakes.
    Engine::BuildScope scope;
    Engine::Object* root = Engine::Object::Create("Offerwall");
    // The connection values are read from the settings once, while the object is being built.
    auto* sdk = root->AddComponent<QV::QV_SDK>();
    sdk->host = Engine::Settings::Text(Game::SettingKeys::OfferwallHost);
    sdk->apiKey = Engine::Settings::Text(Game::SettingKeys::OfferwallApiKey);
    sdk->apiSecret = Engine::Settings::Text(Game::SettingKeys::OfferwallApiSecret);
    root->AddComponent<TestAdvertisingID>();

    Engine::Object* apiObject = Engine::Object::Create("API", root);
    auto* api = apiObject->AddComponent<QV::API::QV_API>();
    api->initialize = Service<Services::QV_Initialize>(apiObject, "Initialize");
    api->updateUser = Service<Services::QV_UpdateUser>(apiObject, "UpdateUser");
    api->targetedCampaigns = Service<Services::QV_TargetedCampaigns>(apiObject, "TargetedCampaigns");
    api->targetedCampaignDetail = Service<Services::QV_TargetedCampaignDetail>(apiObject, "TargetedCampaignDetail");
    api->activeACampaign = Service<Services::QV_ActiveACampaign>(apiObject, "ActiveACampaign");
    api->activatedCampaigns = Service<Services::QV_ActivatedCampaigns>(apiObject, "ActivatedCampaigns");
    api->campaignSupportTickets = Service<Services::QV_CampaignSupportTickets>(apiObject, "CampaignSupportTickets");
    api->submitSupportTickets = Service<Services::QV_SubmitSupportTicket>(apiObject, "SubmitSupportTickets");

    Engine::Object::Create("UI", root)->AddComponent<QV::UI::QV_UI>();

    Engine::Object* dataObject = Engine::Object::Create("DATA", root);
    auto* data = dataObject->AddComponent<QV::QV_DATA>();
    // The downloader, the record and the cache share one object with the data component that uses
    // them.
    data->imageDownloader = dataObject->AddComponent<QV::Caching::QV_Downloader>();
    data->save = dataObject->AddComponent<QV::QV_PrefsSave>();
    auto* cache = dataObject->AddComponent<QV::Caching::QV_CacheSaver>();
    cache->iconResolution = {256, 256};
    cache->previewResolution = {1024, 532};
    // Called by hand after both resolutions are set, so it works on these values and not on the
    // defaults.
    cache->OnValidate();
    data->cache = cache;

    Engine::DontDestroyOnLoad(root);
    return root;
}

}  // namespace Game::Content
