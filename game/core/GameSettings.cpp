/*
 * Builds the list of rules that say which kind and form of value each game setting may have, then
 * registers the list in one call. Fixed keys come first, followed by one rule per attribution
 * event, so a new event in AllEvents gets its rule without a change here. Most rules pair a check
 * with a text describing the accepted form; the two are separate values, so a changed check needs
 * its text changed with it.
 */
#include "game/core/GameSettings.h"

#include <string>
#include <vector>

#include "game/services/AttributionEvents.h"
#include "platform/data/Settings.h"

namespace Game {

void DefineSettings() {
    using Engine::SettingRule;
    namespace Forms = Engine::SettingForms;
    // The key constants are string views, while the rules are given owned strings.
    auto key = [](std::string_view k) { return std::string(k); };
    // One check and one description serve all six ad unit rules, so a change here affects every ad
    // format.
    const auto adUnit = Forms::Exactly(16, Forms::kLowerHex);
    const char* adUnitForm = "16 lower-case hexadecimal digits";
    const auto publisherCode = [](std::string_view s) {
        // The length of 15 is the 2 characters of "p-" plus 13 more. The prefix is tested before
        // substr(2), so only the 13 characters after it must be letters or digits; the hyphen
        // itself would fail that test.
        return s.size() == 15 && s.starts_with("p-") && Forms::AllOf(s.substr(2), Forms::kAlnum);
    };

    // SecretText marks the SDK key, the app token and the offerwall credentials as secrets; unit
    // ids, pages and hosts are plain Text. A new credential belongs with the first kind.
    std::vector<SettingRule> rules = {
        SettingRule::SecretText(key(Game::SettingKeys::AdsSdkKey),
                                Forms::Exactly(86, std::string(Forms::kAlnum) + "_-"),
                                "86 letters, digits, '_' or '-'"),
        SettingRule::Text(key(Game::SettingKeys::AdsBannerUnitId), adUnit, adUnitForm),
        SettingRule::Text(key(Game::SettingKeys::AdsMrecUnitId), adUnit, adUnitForm),
        SettingRule::Text(key(Game::SettingKeys::AdsInterstitialUnitId), adUnit, adUnitForm),
        SettingRule::Text(key(Game::SettingKeys::AdsInterstitialAdditionalUnitId), adUnit, adUnitForm),
        SettingRule::Text(key(Game::SettingKeys::AdsRewardedUnitId), adUnit, adUnitForm),
        SettingRule::Text(key(Game::SettingKeys::AdsRewardedAdditionalUnitId), adUnit, adUnitForm),
        SettingRule::SecretText(key(Game::SettingKeys::AttributionAppToken), Forms::Exactly(12, Forms::kLowerAlnum),
                                "12 lower-case letters or digits"),
        SettingRule::Text(key(Game::SettingKeys::AttributionInstallSourceLabel), Forms::OneLine, "a one-line text"),
        SettingRule::Text(key(Game::SettingKeys::ConsentPublisherCode), publisherCode, "\"p-\" and 13 letters or digits"),
        SettingRule::TextList(key(Game::SettingKeys::ConsentPartnerPrivacyPages), Forms::WebAddress,
                              "a list of http or https addresses"),
        SettingRule::Text(key(Game::SettingKeys::PrivacyPolicyPage), Forms::WebAddress, "an http or https address"),
        SettingRule::Text(key(Game::SettingKeys::TermsPage), Forms::WebAddress, "an http or https address"),
        SettingRule::Text(key(Game::SettingKeys::OfferwallHost), Forms::HostName, "a host name, optionally with :port"),
        SettingRule::SecretText(key(Game::SettingKeys::OfferwallApiKey), Forms::Printable,
                                "1 to 256 printable characters without blanks"),
        SettingRule::SecretText(key(Game::SettingKeys::OfferwallApiSecret), Forms::Printable,
                                "1 to 256 printable characters without blanks"),
        SettingRule::Text(key(Game::SettingKeys::OfferwallAddressEchoUrl), Forms::WebAddress, "an http or https address"),
        SettingRule::Text(key(Game::SettingKeys::OfferwallSdkPlatform), Forms::OneLine, "a one-line text"),
        SettingRule::Flag(key(Game::SettingKeys::ProbeEnabled)),
        SettingRule::TextList(key(Game::SettingKeys::ProbeAddresses), Forms::WebAddress, "a list of http or https addresses"),
    };
    // Each event supplies its own full key, and its token must have exactly 6 characters: "abc123"
    // passes, "ABC123" and "abc12" do not.
    for (const AttributionEventToken* event : AttributionEvents::AllEvents())
        rules.push_back(SettingRule::Text(event->settingKey(), Forms::Exactly(6, Forms::kLowerAlnum),
                                          "6 lower-case letters or digits"));
    // The list is moved out, so any further rule must be added before this call.
    Engine::Settings::Define(std::move(rules));
}

}  // namespace Game
