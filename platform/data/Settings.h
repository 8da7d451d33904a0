#pragma once
// The game's settings: identifiers, tokens, addresses, local prices and switches of the platform
// services. assets/settings.json holds the values the game ships with; settings.json in the data
// folder overrides any of them (it is written with mode 0600 and never left readable by others,
// since it can hold the ad SDK key and the offerwall credentials).
//
// Both files are nested JSON objects; a setting is addressed by its dotted path
// ("ads.bannerUnitId", "attribution.events.level5", "store.prices.coinspack1"). Keys the game does
// not know are ignored, with one information line. A value of the wrong kind or outside its
// allowed form is reported with one error line naming the key (never the value) and the shipped
// value stays in force. Secrets (the ad SDK key, the offerwall key and secret, the attribution app
// token) are never logged, shown or put into events.
//
// Settings load on first use; the app and the test harness load them explicitly at start. Main
// thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Result.h"

namespace Engine {

// A local store price: the localized text shown on buttons, its amount and the ISO currency code.
struct StorePrice {
    std::string price;
    double amount = 0;
    std::string currency;
};

namespace SettingKeys {
inline constexpr std::string_view AdsSdkKey = "ads.sdkKey";
inline constexpr std::string_view AdsBannerUnitId = "ads.bannerUnitId";
inline constexpr std::string_view AdsMrecUnitId = "ads.mrecUnitId";
inline constexpr std::string_view AdsInterstitialUnitId = "ads.interstitialUnitId";
inline constexpr std::string_view AdsInterstitialAdditionalUnitId = "ads.interstitialAdditionalUnitId";
inline constexpr std::string_view AdsRewardedUnitId = "ads.rewardedUnitId";
inline constexpr std::string_view AdsRewardedAdditionalUnitId = "ads.rewardedAdditionalUnitId";
inline constexpr std::string_view AdsLocalFillRate = "ads.localFillRate";    // 0..1
inline constexpr std::string_view AdsLocalLoadDelay = "ads.localLoadDelay";  // seconds
inline constexpr std::string_view AttributionAppToken = "attribution.appToken";
inline constexpr std::string_view AttributionInstallSourceLabel = "attribution.installSourceLabel";
inline constexpr std::string_view AttributionEventsPrefix = "attribution.events.";  // + event name
inline constexpr std::string_view ConsentPublisherCode = "consent.publisherCode";
inline constexpr std::string_view ConsentPartnerPrivacyPages = "consent.partnerPrivacyPages";
inline constexpr std::string_view PrivacyPolicyPage = "pages.privacyPolicy";
inline constexpr std::string_view TermsPage = "pages.terms";
inline constexpr std::string_view OfferwallHost = "offerwall.host";
inline constexpr std::string_view OfferwallApiKey = "offerwall.apiKey";
inline constexpr std::string_view OfferwallApiSecret = "offerwall.apiSecret";
inline constexpr std::string_view OfferwallAddressEchoUrl = "offerwall.addressEchoUrl";
inline constexpr std::string_view OfferwallSdkPlatform = "offerwall.sdkPlatform";
inline constexpr std::string_view ProbeEnabled = "probe.enabled";
inline constexpr std::string_view ProbeAddresses = "probe.addresses";
inline constexpr std::string_view ForceOffline = "network.forceOffline";
// A PEM file of CA certificates the HTTP client trusts besides the system's (the local offerwall
// service's, tools/offerwall-sandbox); empty for none.
inline constexpr std::string_view NetworkCaFile = "network.caFile";
inline constexpr std::string_view StoreDefaultPrice = "store.defaultPrice";
inline constexpr std::string_view StorePricesPrefix = "store.prices.";  // + product id
inline constexpr std::string_view RemoteConfigFetchDelay = "remoteConfig.fetchDelay";  // seconds
inline constexpr std::string_view FontPath = "ui.fontPath";
}  // namespace SettingKeys

// The 41 attribution events, each identified by the token under "attribution.events.<name>".
const std::vector<std::string>& AttributionEventNames();

class Settings {
public:
    // Reads the shipped values, then the data folder's overrides, reporting problems in the log.
    static void Load();
    // Forgets everything (the next access loads again).
    static void Unload();
    static bool loaded();

    // Typed values; a key the game does not define reads as the empty value, with an error line.
    static const std::string& Text(std::string_view key);
    static bool Bool(std::string_view key);
    static double Number(std::string_view key);
    static const std::vector<std::string>& TextList(std::string_view key);
    // The token of an attribution event by its name ("appInstall", "level20"); empty when unknown.
    static const std::string& AttributionToken(std::string_view eventName);
    // The local price of a product: its own entry, else the default price.
    static StorePrice Price(std::string_view productId);
    // Product ids that have a price entry of their own.
    static std::vector<std::string> PricedProducts();

    static bool IsSecret(std::string_view key);
    // The values of every secret in force and shipped (for checks that none leaks).
    static std::vector<std::string> SecretValues();

    // Writes an override into the data folder's settings.json (mode 0600) and puts it in force.
    // The value must have the key's kind and form.
    static Result<void> SetOverride(std::string_view key, const nlohmann::json& value);
    // Removes an override; the shipped value is in force again.
    static Result<void> ClearOverride(std::string_view key);
};

}  // namespace Engine
