#pragma once
// The device bridge: what the game asks of the machine it runs on. Device and app information,
// the advertising identifier (with a time limit), opening a web page, quitting, the target frame
// rate, keeping the screen awake, switching the console log, whether the network is reachable,
// and the static-call bridge through which the game asks the app's own platform classes (the VPN
// check, under the class and method of the app's identity, AppIdentity.h).
#include <functional>
#include <string>
#include <string_view>

#include "platform/data/EnumNames.h"
#include "platform/engine/Result.h"

namespace Engine::Sdk {

// The system languages the game tells apart (by name: "English", "SerboCroatian", ...).
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown
};
JSON_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
          Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
          Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
          Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
          ChineseSimplified, ChineseTraditional, Hindi, Unknown)

// The language of a locale text as in LANG ("de_DE.UTF-8", "zh_TW", "C").
SystemLanguage LanguageOfLocale(std::string_view locale);

enum class DeviceType { Unknown, Handheld, Console, Desktop };
JSON_ENUM(DeviceType, Unknown, Handheld, Console, Desktop)

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
JSON_ENUM(NetworkReachability, NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork)

struct DeviceInfo {
    std::string deviceName;              // the host name
    std::string deviceModel;             // "LENOVO 20XW", from the machine's firmware tables
    std::string deviceUniqueIdentifier;  // stable per machine and app; never the raw machine id
    DeviceType deviceType = DeviceType::Desktop;
    std::string operatingSystem;         // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)"
    std::string operatingSystemFamily;   // "Linux"
    int screenWidth = 0, screenHeight = 0;  // of the device profile, in pixels
    std::string appVersion;              // "1.0.0"
    std::string packageId;               // the app identity's package identifier
    std::string installerName;           // empty when no store installed the app
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
};

struct AdvertisingId {
    bool available = false;
    std::string id;
    bool trackingEnabled = false;
    std::string error;  // why there is none
};

class Device {
public:
    virtual ~Device() = default;

    virtual DeviceInfo Info() = 0;
    // Answers on the main thread within the time limit; without an identifier, "not available"
    // once the limit has passed.
    virtual void RequestAdvertisingId(int timeLimitMs, std::function<void(const AdvertisingId&)> answer) = 0;
    // Opens an http or https page in the system's browser; anything else is refused.
    virtual Result<void> OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int TargetFrameRate() const = 0;
    virtual void SetScreenNeverSleeps(bool neverSleeps) = 0;
    // Switches the console log output (the log file keeps every line).
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual NetworkReachability InternetReachability() = 0;
    // A static method of one of the app's own platform classes that answers yes or no. An
    // unknown class or method is an error value.
    //
    // The one such call the device bridges answer is the VPN check named by the app's identity.
    static Result<void> CheckVpnCall(std::string_view className, std::string_view method);
    virtual Result<bool> CallStaticBool(std::string_view className, std::string_view method) = 0;
};

}  // namespace Engine::Sdk
