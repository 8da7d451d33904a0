#pragma once
// Settings: identifiers, tokens, addresses, local prices and switches of the platform services
// and of the game. assets/settings.json holds the values the app ships with; settings.json in the
// data folder overrides any of them (it is written with mode 0600 and never left readable by
// others, since it can hold service keys and credentials).
//
// Both files are nested JSON objects; a setting is addressed by its dotted path
// ("ads.localFillRate", "store.prices.coinspack1"). Each setting has a rule: its kind, the form
// its value must take, and whether it is a secret. The platform defines the settings of its own
// services (below); the app defines its own at start, before the settings load (Define). Keys
// that no rule knows are ignored, with one information line. A value of the wrong kind or outside
// its allowed form is reported with one error line naming the key (never the value) and the
// shipped value stays in force. Secrets are never logged, shown or put into events.
//
// Settings load on first use; the app and the test harness load them explicitly at start. Main
// thread only.
#include <functional>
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

// The settings of the platform's own services.
namespace SettingKeys {
inline constexpr std::string_view AdsLocalFillRate = "ads.localFillRate";    // 0..1
inline constexpr std::string_view AdsLocalLoadDelay = "ads.localLoadDelay";  // seconds
inline constexpr std::string_view ForceOffline = "network.forceOffline";
// A PEM file of CA certificates the HTTP client trusts besides the system's (the local offerwall
// service's, tools/offerwall-sandbox); empty for none.
inline constexpr std::string_view NetworkCaFile = "network.caFile";
inline constexpr std::string_view StoreDefaultPrice = "store.defaultPrice";
inline constexpr std::string_view StorePricesPrefix = "store.prices.";  // + product id
inline constexpr std::string_view RemoteConfigFetchDelay = "remoteConfig.fetchDelay";  // seconds
inline constexpr std::string_view FontPath = "ui.fontPath";
}  // namespace SettingKeys

enum class SettingKind { Text, Bool, Number, TextList, Price };

// What one setting holds and the form its value must take.
struct SettingRule {
    std::string key;
    SettingKind kind = SettingKind::Text;
    bool secret = false;                              // never logged, shown or put into events
    std::function<bool(std::string_view)> form;       // texts and list elements
    std::string formText;                             // what the form asks, for error lines
    double min = 0, max = 0;                          // numbers

    static SettingRule Text(std::string key, std::function<bool(std::string_view)> form, std::string formText);
    static SettingRule SecretText(std::string key, std::function<bool(std::string_view)> form, std::string formText);
    static SettingRule TextList(std::string key, std::function<bool(std::string_view)> form, std::string formText);
    static SettingRule Number(std::string key, double min, double max);
    static SettingRule Flag(std::string key);
    static SettingRule Price(std::string key);
};

// Forms that settings' texts commonly take.
namespace SettingForms {
inline constexpr std::string_view kLowerHex = "0123456789abcdef";
inline constexpr std::string_view kLowerAlnum = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::string_view kAlnum = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Every character of the text is one of the allowed ones.
bool AllOf(std::string_view text, std::string_view allowed);
// Exactly `length` characters, each one of the allowed ones.
std::function<bool(std::string_view)> Exactly(size_t length, std::string_view allowed);
// 1 to 256 characters, none a control character.
bool OneLine(std::string_view text);
// 1 to 256 printable characters without blanks.
bool Printable(std::string_view text);
// A host name, optionally with ":port".
bool HostName(std::string_view text);
// An http or https address.
bool WebAddress(std::string_view text);
}  // namespace SettingForms

class Settings {
public:
    // Reads the shipped values, then the data folder's overrides, reporting problems in the log.
    static void Load();
    // Forgets everything (the next access loads again).
    static void Unload();
    static bool loaded();

    // Adds the rules of the app's settings (a rule for a key already defined replaces it). Settings
    // loaded before are read again at the next access.
    static void Define(std::vector<SettingRule> rules);

    // Typed values; a key no rule defines reads as the empty value, with an error line.
    static const std::string& Text(std::string_view key);
    static bool Bool(std::string_view key);
    static double Number(std::string_view key);
    static const std::vector<std::string>& TextList(std::string_view key);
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
