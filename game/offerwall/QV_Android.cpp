/*
 * Collects the device record the offerwall sends, from the platform's device info and a few checks
 * of its own. The public address is the one part that needs the network: FetchPublicIPv4 asks for
 * it and caches it in publicIPv4_, and GetDeviceData takes whatever is cached at that moment.
 * Fetch first if the record is to carry an address.
 */
#include "game/core/GameSettings.h"
#include "game/offerwall/QV_Android.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/data/EnumNames.h"
#include "platform/data/Settings.h"
#include "platform/net/Download.h"
#include "platform/sdk/Services.h"

namespace Plugins::QuorvelSDK::Scripts {
namespace {

using Engine::Sdk::SystemLanguage;

constexpr const char* kNotAndroid = "Not running on an Android device.";
// How long the address echo may take; the handshake does not wait for it.
constexpr double kEchoTimeoutSeconds = 5;

}  // namespace

API::Data::QV_DeviceData QV_Android::GetDeviceData() {
    // One snapshot serves the whole record, which is why the language and emulator checks have
    // overloads that take a value instead of asking the device again.
    const Engine::Sdk::DeviceInfo info = Engine::Sdk::Services::device().Info();
    API::Data::QV_DeviceData d;
    d.device = info.deviceName;
    // The model text is split at its blanks: "Acme Phone 7" gives "Acme" as brand and manufacturer
    // and "7" as model. A text without a blank goes whole into all three.
    d.brand = GetFirstWord(info.deviceModel);
    d.model = GetLastWord(info.deviceModel);
    d.manufacturer = GetFirstWord(info.deviceModel);
    // Does not wait for the network; it is the last address fetched successfully.
    d.host = GetPublicIPv4();
    d.hardware = std::string(Engine::EnumName(info.deviceType));
    d.serial_number = "unknown";
    d.android_id = info.deviceUniqueIdentifier;
    d.height_px = std::to_string(info.screenHeight);
    d.width_px = std::to_string(info.screenWidth);
    d.baseOs = info.operatingSystem;
    d.codename = info.operatingSystemFamily;
    d.build = info.appVersion;
    d.build_sign = "unknown";
    d.sdk_version = GetSDKVersion();
    d.release_version = GetReleaseVersion();
    d.package = info.packageId;
    d.installer_store = info.installerName;
    d.lang = std::string(Engine::EnumName(info.systemLanguage));
    // The two-letter code, such as "fr", where lang above takes the enum's name. It is empty for a
    // language the table does not list.
    d.os_lang = GetLanguageAbbreviation(info.systemLanguage);
    d.rooted = IsDeviceRooted();
    d.virtual_ = IsDeviceVirtual(info.deviceModel);
    return d;
}

std::string QV_Android::GetFirstWord(std::string_view text) {
    const size_t blank = text.find(' ');
    return std::string(blank == std::string_view::npos ? text : text.substr(0, blank));
}

std::string QV_Android::GetLastWord(std::string_view text) {
    const size_t blank = text.rfind(' ');
    return std::string(blank == std::string_view::npos ? text : text.substr(blank + 1));
}

std::string QV_Android::GetPublicIPv4() { return publicIPv4_; }

// Reduces the echo's answer to a bare IPv4 address, or to an empty string when it is anything
// else, such as an error page or an IPv6 address.
std::string QV_Android::ReadIPv4(std::string_view text) {
    std::string s;
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair is dropped as one break and a lone LF is dropped below. A lone CR is kept:
        // at either end the trimming removes it, and inside the text it makes the parse fail.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (text[i] != '\n') s += text[i];
    }
    // Takes an unsigned char because isspace is undefined for negative char values.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    // base() of the reverse iterator points just past the last non-blank character, so the erase
    // starts there. A text of blanks only is already empty by now.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    in_addr address{};
    // Fifteen characters is the longest dotted form: four groups of three digits and three dots.
    // inet_pton then checks the groups themselves.
    if (s.empty() || s.size() > 15 || inet_pton(AF_INET, s.c_str(), &address) != 1) return "";
    return s;
}

void QV_Android::FetchPublicIPv4(std::function<void(const std::string&)> done, const Engine::EngineObject* owner) {
    const std::string& url = Engine::Settings::Text(Game::SettingKeys::OfferwallAddressEchoUrl);
    Engine::Net::Download::Text(
        url,
        [done = std::move(done)](const Engine::Net::TextDownload& answer) {
            // A failed download and an unreadable answer both become an empty address. That leaves
            // the cached one untouched, but done still hears the empty string, so a caller can go
            // on without an address.
            const std::string address = answer.success ? ReadIPv4(answer.text) : std::string();
            if (!address.empty()) publicIPv4_ = address;
            if (done) done(address);
        },
        owner, kEchoTimeoutSeconds);
}

// Both version getters return this fixed sentence, and the device record carries it in place of a
// number.
std::string QV_Android::GetSDKVersion() { return kNotAndroid; }
std::string QV_Android::GetReleaseVersion() { return kNotAndroid; }

std::string QV_Android::GetLanguageAbbreviation() {
    return GetLanguageAbbreviation(Engine::Sdk::Services::device().Info().systemLanguage);
}

std::string QV_Android::GetLanguageAbbreviation(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Afrikaans:
            return "af";
        case SystemLanguage::Arabic:
            return "ar";
        case SystemLanguage::Basque:
            return "eu";
        case SystemLanguage::Belarusian:
            return "be";
        case SystemLanguage::Bulgarian:
            return "bg";
        case SystemLanguage::Catalan:
            return "ca";
        case SystemLanguage::Chinese:
            return "zh";
        case SystemLanguage::Czech:
            return "cs";
        case SystemLanguage::Danish:
            return "da";
        case SystemLanguage::Dutch:
            return "nl";
        case SystemLanguage::English:
            return "en";
        case SystemLanguage::Estonian:
            return "et";
        case SystemLanguage::Faroese:
            return "fo";
        case SystemLanguage::Finnish:
            return "fi";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Greek:
            return "el";
        case SystemLanguage::Hebrew:
            return "he";
        case SystemLanguage::Icelandic:
            return "is";
        case SystemLanguage::Indonesian:
            return "id";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Korean:
            return "ko";
        case SystemLanguage::Latvian:
            return "lv";
        case SystemLanguage::Lithuanian:
            return "lt";
        case SystemLanguage::Norwegian:
            return "no";
        case SystemLanguage::Polish:
            return "pl";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Romanian:
            return "ro";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::SerboCroatian:
            // The engine has a single value for Serbo-Croatian, and it is reported under the
            // Croatian code.
            return "hr";
        case SystemLanguage::Slovak:
            return "sk";
        case SystemLanguage::Slovenian:
            return "sl";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Swedish:
            return "sv";
        case SystemLanguage::Thai:
            return "th";
        case SystemLanguage::Turkish:
            return "tr";
        case SystemLanguage::Ukrainian:
            return "uk";
        case SystemLanguage::Vietnamese:
            return "vi";
        default:
            return "";  // Hungarian, the two Chinese scripts, Hindi, unknown
    }
}

// One existing path out of the list is enough to report a rooted device.
bool QV_Android::IsDeviceRooted() {
    static constexpr const char* kSuFiles[] = {
        "/system/app/Superuser.apk", "/system/xbin/su",     "/system/bin/su",      "/sbin/su", "/system/su",
        "/system/bin/.ext",          "/system/app/SuperSU", "/system/app/Kinguser"};
    std::error_code ec;
    return std::any_of(std::begin(kSuFiles), std::end(kSuFiles),
                       [&](const char* path) { return std::filesystem::exists(path, ec); });
}

bool QV_Android::IsDeviceVirtual() { return IsDeviceVirtual(Engine::Sdk::Services::device().Info().deviceModel); }

bool QV_Android::IsDeviceVirtual(std::string_view model) {
    std::string lower(model);
    // The words below are lower case, so the model is lowered before the search.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr const char* kWords[] = {"generic", "unknown", "google_sdk", "emulator", "sdk", "vbox", "goldfish"};
    // A word counts anywhere in the model: "Android SDK built for x86" contains "sdk" and is
    // reported as virtual. A new word should therefore be one that real model names do not
    // contain.
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](const char* word) { return lower.find(word) != std::string::npos; });
}

}  // namespace Plugins::QuorvelSDK::Scripts
