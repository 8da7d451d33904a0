#pragma once
// The device data the offerwall sends with its handshake, gathered from the device bridge (its
// Linux form on this desktop), and the public address from the address-echo service.
#include <functional>
#include <string>
#include <string_view>

#include "game/offerwall/QV_Records.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/Device.h"

namespace Plugins::QuorvelSDK::Scripts {

class QV_Android {
public:
    // Every field of the device data; `host` is the public address fetched last ("" until the
    // address echo has answered).
    static API::Data::QV_DeviceData GetDeviceData();
    // The text up to the first blank (the whole text without one).
    static std::string GetFirstWord(std::string_view text);
    // The part after the last blank ("" when the text ends in a blank).
    static std::string GetLastWord(std::string_view text);
    // The public IPv4 address last fetched, "" when none is known.
    static std::string GetPublicIPv4();
    // Asks the address-echo service (the "offerwall.addressEchoUrl" setting) for the public
    // address without blocking: `done` gets it on the main thread once it has answered with an
    // IPv4 address, "" otherwise. It is also kept for GetPublicIPv4.
    static void FetchPublicIPv4(std::function<void(const std::string&)> done, const Engine::EngineObject* owner);
    // The echo's text with its line breaks removed and blanks trimmed, when that is an IPv4
    // address in dotted form; "" otherwise.
    static std::string ReadIPv4(std::string_view text);
    static std::string GetSDKVersion();
    static std::string GetReleaseVersion();
    // The two-letter code of the system language ("" for those without one).
    static std::string GetLanguageAbbreviation();
    static std::string GetLanguageAbbreviation(Engine::Sdk::SystemLanguage language);
    static bool IsDeviceRooted();
    static bool IsDeviceVirtual();
    static bool IsDeviceVirtual(std::string_view model);

private:
    static inline std::string publicIPv4_;
};

}  // namespace Plugins::QuorvelSDK::Scripts
