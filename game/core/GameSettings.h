#pragma once
// The game's own settings: the ad units and the ads SDK key, the attribution app token and event
// tokens, the consent platform's codes, the pages the game links to, the offerwall's service and
// credentials, and the connectivity probe. DefineSettings registers their rules with the
// platform's settings (kind, allowed form, secrets) at start, before the settings load; the
// platform's own services keep theirs (Engine::SettingKeys).
#include <string_view>

namespace Game {

namespace SettingKeys {
inline constexpr std::string_view AdsSdkKey = "ads.sdkKey";
inline constexpr std::string_view AdsBannerUnitId = "ads.bannerUnitId";
inline constexpr std::string_view AdsMrecUnitId = "ads.mrecUnitId";
inline constexpr std::string_view AdsInterstitialUnitId = "ads.interstitialUnitId";
inline constexpr std::string_view AdsInterstitialAdditionalUnitId = "ads.interstitialAdditionalUnitId";
inline constexpr std::string_view AdsRewardedUnitId = "ads.rewardedUnitId";
inline constexpr std::string_view AdsRewardedAdditionalUnitId = "ads.rewardedAdditionalUnitId";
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
}  // namespace SettingKeys

// Registers the rules of every setting above, and of one event token per attribution event
// ("attribution.events.<name>"). Defining them again replaces them.
void DefineSettings();

}  // namespace Game
