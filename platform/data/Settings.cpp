/*
 * Turns two JSON files into one map of checked, typed values and serves them by dotted key. Load
 * seeds each defined key with an empty value, applies the shipped file, copies the result and
 * applies the data folder's file over the copy; both maps are kept so that ClearOverride can go
 * back. Within a file, Walk flattens the tree into leaves, RuleFor picks the rule for each and
 * Convert checks the value. Getters load on first need, and Define marks the loaded state stale.
 * SetOverride and ClearOverride change the file first and the map after. The shared state has no
 * lock.
 */
#include "platform/data/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <variant>

#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/Paths.h"
#include "platform/data/WebAddress.h"
#include "platform/engine/Log.h"

namespace Engine {

// ---- forms ----

bool SettingForms::AllOf(std::string_view text, std::string_view allowed) {
    // An empty text passes, so callers that need at least one character test for that themselves.
    return std::all_of(text.begin(), text.end(), [&](char c) { return allowed.find(c) != std::string_view::npos; });
}

std::function<bool(std::string_view)> SettingForms::Exactly(size_t length, std::string_view allowed) {
    // The allowed characters are copied into a string the lambda owns, because the returned
    // function may outlive the text the caller's view points to.
    return [length, allowed = std::string(allowed)](std::string_view s) { return s.size() == length && AllOf(s, allowed); };
}

namespace {
bool NoControl(std::string_view s) {
    // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from counting as control
    // characters where char is signed and they would be negative.
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}
}  // namespace

bool SettingForms::OneLine(std::string_view s) { return !s.empty() && s.size() <= 256 && NoControl(s); }

bool SettingForms::Printable(std::string_view s) {
    // Bytes outside ASCII are refused whether char is signed or not: they are either negative, and
    // so below 0x20, or above 0x7f.
    return !s.empty() && s.size() <= 256 && std::all_of(s.begin(), s.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

bool SettingForms::HostName(std::string_view s) {
    if (s.empty() || s.size() > 253) return false;
    // Without a colon, find gives npos and substr(0, npos) takes the whole text as the host.
    // "localhost:8080" splits into "localhost" and "8080"; "localhost:" is refused for its empty
    // port, and "a:1:2" because its port would be "1:2".
    size_t colon = s.find(':');
    std::string_view host = s.substr(0, colon);
    if (host.empty() || !AllOf(host, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-")) return false;
    if (host.front() == '-' || host.front() == '.') return false;
    if (colon == std::string_view::npos) return true;
    std::string_view port = s.substr(colon + 1);
    return !port.empty() && port.size() <= 5 && AllOf(port, "0123456789");
}

bool SettingForms::WebAddress(std::string_view s) {
    if (!WebAddress::IsWeb(s)) return false;
    // Skips the scheme, 8 characters for https and 7 for http. Only the part before the first '/',
    // '?' or '#' must be a host name, so of "a.b:80/x?y" HostName sees "a.b:80". A user name
    // before the host is refused, since '@' is not a host character.
    std::string_view rest = s.substr(WebAddress::IsHttps(s) ? 8 : 7);
    if (!Printable(s)) return false;
    size_t end = rest.find_first_of("/?#");
    return HostName(rest.substr(0, end));
}

// ---- rules ----

SettingRule SettingRule::Text(std::string key, std::function<bool(std::string_view)> form, std::string formText) {
    // The form must hold a callable: Convert calls it without a test, and calling an empty
    // std::function throws. The same goes for SecretText and TextList.
    return {std::move(key), SettingKind::Text, false, std::move(form), std::move(formText)};
}
SettingRule SettingRule::SecretText(std::string key, std::function<bool(std::string_view)> form, std::string formText) {
    return {std::move(key), SettingKind::Text, true, std::move(form), std::move(formText)};
}
SettingRule SettingRule::TextList(std::string key, std::function<bool(std::string_view)> form, std::string formText) {
    return {std::move(key), SettingKind::TextList, false, std::move(form), std::move(formText)};
}
SettingRule SettingRule::Number(std::string key, double min, double max) {
    // Both bounds are allowed values. formText is built from them here, so the error line states
    // the range that Convert enforces.
    return {std::move(key), SettingKind::Number, false, {}, "a number from " + Log::Join(min) + " to " + Log::Join(max), min, max};
}
SettingRule SettingRule::Flag(std::string key) { return {std::move(key), SettingKind::Bool, false, {}, "true or false"}; }
SettingRule SettingRule::Price(std::string key) { return {std::move(key), SettingKind::Price, false, {}, ""}; }

namespace {

using JsonValue = nlohmann::json;
using Value = std::variant<std::string, bool, double, std::vector<std::string>, StorePrice>;
using Kind = SettingKind;
using Rule = SettingRule;

// Names only the JSON type, never the value, because this text ends up in log lines and the value
// might be a secret.
std::string Found(const JsonValue& j) {
    if (j.is_string()) return "got text";
    if (j.is_boolean()) return "got true/false";
    if (j.is_number()) return "got a number";
    if (j.is_array()) return "got a list";
    if (j.is_object()) return "got an object";
    return "got null";
}

// `shipped` holds the values before overrides and `values` those in force. std::less<> lets both
// be searched with a string_view without building a string first.
struct State {
    bool loaded = false;
    std::map<std::string, Value, std::less<>> shipped;
    std::map<std::string, Value, std::less<>> values;
};
// A local static is built at first use, so settings can be read from other static initializers
// without depending on their order.
State& S() {
    static State s;
    return s;
}

// The settings of the platform's own services; the app adds its own with Settings::Define.
std::vector<Rule> PlatformRules() {
    return {
        Rule::Number(std::string(SettingKeys::AdsLocalFillRate), 0, 1),
        Rule::Number(std::string(SettingKeys::AdsLocalLoadDelay), 0, 60),
        Rule::Flag(std::string(SettingKeys::ForceOffline)),
        Rule::Price(std::string(SettingKeys::StoreDefaultPrice)),
        Rule::Number(std::string(SettingKeys::RemoteConfigFetchDelay), 0, 60),
        Rule::Text(std::string(SettingKeys::FontPath), SettingForms::OneLine, "a file path"),
        Rule::Text(std::string(SettingKeys::NetworkCaFile),
                   [](std::string_view f) { return f.empty() || (f.front() == '/' && f.size() <= 4096 && NoControl(f)); },
                   "empty or an absolute file path"),
    };
}

// Define may grow this vector and so move its elements: a Rule pointer from FindRule or RuleFor
// must not be kept across a call to Define.
std::vector<Rule>& Rules() {
    static std::vector<Rule> rules = PlatformRules();
    return rules;
}

const Rule* FindRule(std::string_view key) {
    for (const Rule& s : Rules())
        if (s.key == key) return &s;
    return nullptr;
}

// Product prices are open-ended: any "store.prices.<id>" is a price entry.
const Rule& PriceRule() {
    // One rule serves every product. Its key is a label that matches no real entry, since '*' is
    // not among the characters IsPriceKey allows; the product's own key travels in the Leaf.
    static const Rule rule{"store.prices.*", Kind::Price, false, {}, ""};
    return rule;
}
bool IsPriceKey(std::string_view key) {
    if (!key.starts_with(SettingKeys::StorePricesPrefix)) return false;
    std::string_view id = key.substr(SettingKeys::StorePricesPrefix.size());
    // A bare "store.prices." names no product, and the id is limited to 1 to 128 characters of a
    // fixed set. Dots are allowed in it, so "store.prices.coins.big" is the price of "coins.big".
    return !id.empty() && id.size() <= 128 && SettingForms::AllOf(id, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-");
}
const Rule* RuleFor(std::string_view key) {
    // Defined rules come first, so one defined for a key under the price prefix takes the place of
    // the general price rule.
    if (const Rule* s = FindRule(key)) return s;
    return IsPriceKey(key) ? &PriceRule() : nullptr;
}
// True when some setting lives below this object path.
bool IsBranch(std::string_view path) {
    // The added dot makes the match end at a whole word: "ads" is a branch because of
    // "ads.localFillRate", while "ad" is not. The price prefix is tested apart, as price entries
    // have no rule in the list.
    std::string prefix = std::string(path) + ".";
    if (prefix == SettingKeys::StorePricesPrefix) return true;
    for (const Rule& s : Rules())
        if (s.key.starts_with(prefix)) return true;
    return false;
}

// Checks a value against its setting; on success fills `out`, otherwise returns what was wrong.
std::optional<std::string> Convert(const Rule& rule, const JsonValue& j, Value& out) {
    // Every case fills `out` only after its last check, so a refused value leaves it untouched.
    // The messages describe the expected form and the JSON type found, and do not quote the value.
    switch (rule.kind) {
        case Kind::Text:
            if (!j.is_string()) return "expected text, " + Found(j);
            if (!rule.form(j.get_ref<const std::string&>())) return "expected " + rule.formText;
            out = j.get<std::string>();
            return std::nullopt;
        case Kind::Bool:
            if (!j.is_boolean()) return "expected true or false, " + Found(j);
            out = j.get<bool>();
            return std::nullopt;
        case Kind::Number: {
            if (!j.is_number()) return "expected a number, " + Found(j);
            double d = j.get<double>();
            // Written integers count as numbers too. isfinite is needed besides the range because
            // a NaN compares false with both bounds and would pass. For a range of 0 to 1, the
            // value 1 is accepted and 1.01 refused.
            if (!std::isfinite(d) || d < rule.min || d > rule.max) return "expected " + rule.formText;
            out = d;
            return std::nullopt;
        }
        case Kind::TextList: {
            if (!j.is_array()) return "expected a list, " + Found(j);
            std::vector<std::string> list;
            // The first bad element refuses the whole list, and is named by its index from 0
            // instead of its text. An empty list is valid.
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_string() || !rule.form(j[i].get_ref<const std::string&>()))
                    return "element " + std::to_string(i) + ": expected " + rule.formText;
                list.push_back(j[i].get<std::string>());
            }
            out = std::move(list);
            return std::nullopt;
        }
        case Kind::Price: {
            // All three members must be there and valid, as a price is taken whole or not at all.
            // An amount of 0 is valid; members beyond these three are ignored.
            if (!j.is_object()) return "expected an object with price, amount and currency, " + Found(j);
            auto price = j.find("price");
            auto amount = j.find("amount");
            auto currency = j.find("currency");
            if (price == j.end() || !price->is_string() || price->get_ref<const std::string&>().empty() ||
                !NoControl(price->get_ref<const std::string&>()))
                return "expected \"price\": a localized price text";
            if (amount == j.end() || !amount->is_number() || !std::isfinite(amount->get<double>()) ||
                amount->get<double>() < 0)
                return "expected \"amount\": a number of 0 or more";
            if (currency == j.end() || !currency->is_string() || currency->get_ref<const std::string&>().size() != 3 ||
                !SettingForms::AllOf(currency->get_ref<const std::string&>(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                return "expected \"currency\": three capital letters";
            out = StorePrice{price->get<std::string>(), amount->get<double>(), currency->get<std::string>()};
            return std::nullopt;
        }
    }
    return "unknown kind";
}

void EnsureLoaded() {
    // Load sets the flag even when a file cannot be read, so a broken file is reported once and
    // not again at each access.
    if (!S().loaded) Settings::Load();
}

std::string ShippedPath() { return Paths::AssetsFolder() + "/settings.json"; }
// Empty when there is no data folder (the app has named none).
std::string OverridePath() {
    const std::string folder = Paths::DataFolderPath();
    // The empty folder must be caught here, or the path would become "/settings.json" at the root
    // of the file system.
    return folder.empty() ? std::string() : folder + "/settings.json";
}

// Reads and parses one settings file. The parser's own messages quote the text, and so perhaps
// a secret: errors give the line alone. A name holding something other than a regular file is
// refused unopened, and a file past the size limit unread.
Result<Engine::Json::Document> ReadSettingsFile(const std::string& path, const std::string& what) {
    Result<std::string> text = Files::ReadTextAt(path, FileLimits::kPackaged);
    if (!text) return Err(text.error());
    return Engine::Json::ParseDocument(*text, what, Engine::Json::ErrorText::LineOnly);
}

// A leaf found in a settings file: its dotted key, its JSON pointer and its value.
struct Leaf {
    // `value` points into the parsed document, which must outlive the list of leaves; Apply keeps
    // it by reference for the whole pass.
    std::string key;
    std::string pointer;
    const nlohmann::json* value;
};

void Walk(const nlohmann::json& node, const std::string& path, const std::string& pointer, std::vector<Leaf>& leaves,
          std::vector<std::string>& unknown) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = path.empty() ? it.key() : path + "." + it.key();
        // A key may hold '/' or '~', which have a meaning of their own in a JSON pointer, so each
        // goes through PointerToken before it is joined to the path.
        std::string at = pointer + "/" + Engine::Json::PointerToken(it.key());
        // The rule is tried before the branch, so an object that is itself a value, such as a
        // price, becomes one leaf and is not entered. For {"ads": {"localFillRate": 0.5}}, "ads"
        // has no rule but is a branch, and the call below finds the leaf "ads.localFillRate".
        if (RuleFor(key)) {
            leaves.push_back({key, at, &*it});
        } else if (IsBranch(key) && it->is_object()) {
            Walk(*it, key, at, leaves, unknown);
        } else if (IsBranch(key)) {
            leaves.push_back({key, at, &*it});  // a branch given as a plain value: reported as a bad value
        } else {
            unknown.push_back(key);
        }
    }
}

// Unknown keys are named in the log only when they look like a setting's name (dotted words, each
// a letter and then letters, digits or '_', of at most 32 characters) and hold no secret in force:
// a value pasted where a key belongs is counted, never written out. A long name is cut.
constexpr size_t kWordLength = 32;
// Longer keys are shown as their first kWordLength characters and "...": one of 70 characters is
// cut to 32, while one of 64 is shown whole.
constexpr size_t kKeyShownLength = 64;
constexpr size_t kUnknownKeysNamed = 10;

bool LooksLikeKey(std::string_view key) {
    size_t start = 0;
    // A final dot leaves `start` equal to the size, which substr accepts, and the empty word is
    // then refused. "a..b" and the empty key fail in the same way.
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string_view word = key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (word.empty() || word.size() > kWordLength || !std::isalpha(static_cast<unsigned char>(word.front())) ||
            !SettingForms::AllOf(word, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
            return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return !key.empty();
}

// Matches a secret anywhere inside the key, not just as the whole of it. The list must hold no
// empty text, which would be found in every key.
bool HoldsSecret(const std::string& key, const std::vector<std::string>& secrets) {
    return std::any_of(secrets.begin(), secrets.end(),
                       [&](const std::string& secret) { return key.find(secret) != std::string::npos; });
}

std::string UnknownKeysText(const std::vector<std::string>& unknown, const std::vector<std::string>& secrets) {
    std::string list;
    size_t named = 0, unnamed = 0;
    for (const auto& key : unknown) {
        if (!LooksLikeKey(key) || HoldsSecret(key, secrets)) {
            ++unnamed;
            continue;
        }
        // Counting goes on past the limit so the rest can be summed up: with 12 acceptable names,
        // ten are written and ", and 2 more" follows. Names that were turned away are counted
        // apart.
        if (named++ >= kUnknownKeysNamed) continue;
        list += list.empty() ? "\"" : ", \"";
        list += key.size() > kKeyShownLength ? key.substr(0, kWordLength) + "...\"" : key + "\"";
    }
    if (named > kUnknownKeysNamed) list += ", and " + std::to_string(named - kUnknownKeysNamed) + " more";
    if (unnamed > 0)
        list += (list.empty() ? "" : "; ") + std::to_string(unnamed) + (unnamed == 1 ? " key that does" : " keys that do") +
                " not look like a setting's name";
    return list;
}

// The secrets among these values (for keeping them out of the log).
void CollectSecrets(const std::map<std::string, Value, std::less<>>& values, std::vector<std::string>& out);

// Applies one file: valid values go into `into`, bad ones are reported and leave it as it was.
void Apply(const Engine::Json::Document& document, const std::string& what, const std::string& fallback,
           std::map<std::string, Value, std::less<>>& into) {
    const nlohmann::json& root = document.value;
    if (!root.is_object()) {
        Log::Error(Log::Join("settings: ", what, " does not hold a JSON object; it is ignored"));
        return;
    }
    std::vector<Leaf> leaves;
    std::vector<std::string> unknown;
    Walk(root, "", "", leaves, unknown);
    std::vector<std::pair<std::string, std::string>> problems;  // key, what was wrong
    for (const Leaf& leaf : leaves) {
        const Rule* rule = RuleFor(leaf.key);
        Value v;
        std::optional<std::string> problem;
        // The parser's record of numbers out of range is asked first, by pointer, so such a leaf
        // gets that message whatever its rule says. A leaf without a rule can only be a branch
        // holding a plain value, hence "expected an object".
        if (document.OutOfRangeAt(leaf.pointer))
            problem = "a number out of range";
        else
            problem = rule ? Convert(*rule, *leaf.value, v) : std::optional<std::string>("expected an object");
        if (problem) {
            problems.emplace_back(leaf.key, *problem);
            continue;
        }
        // Only leaves that passed are stored, so one bad value does not cost the file its good
        // ones.
        into[leaf.key] = std::move(v);
    }
    // Lines are written once the file's secrets are known, so that none names a key holding one
    // (a secret pasted as a product's id, say).
    std::vector<std::string> secrets;
    // Both maps are searched because an override may already have replaced a shipped secret in
    // `into`, and the shipped one must stay out of the log as well.
    CollectSecrets(into, secrets);
    CollectSecrets(S().shipped, secrets);
    for (const auto& [key, problem] : problems) {
        const std::string named = HoldsSecret(key, secrets) ? std::string("a key holding a secret") : "\"" + key + "\"";
        Log::Error(Log::Join("settings: ", named, " in ", what, " is not valid (", problem, "); ", fallback));
    }
    if (!unknown.empty())
        Log::Info(Log::Join("settings: ", what, " holds keys the game does not use, ignored: ",
                            UnknownKeysText(unknown, secrets)));
}

Value EmptyOf(Kind kind) {
    switch (kind) {
        case Kind::Text: return std::string();
        case Kind::Bool: return false;
        case Kind::Number: return 0.0;
        case Kind::TextList: return std::vector<std::string>();
        case Kind::Price: return StorePrice{};
    }
    return std::string();
}

template <class T>
const T& Get(std::string_view key, Kind kind) {
    // Loading must come before the lookup, which would otherwise search a map that is empty or was
    // read under older rules.
    EnsureLoaded();
    static const T empty{};
    auto it = S().values.find(key);
    const Rule* rule = RuleFor(key);
    // The rule's kind is checked even when a value exists, so reading a flag as a number logs an
    // error and gives the empty value. A price entry that is merely absent has a valid rule and
    // reads as empty without an error.
    if (!rule || rule->kind != kind) {
        Log::Error(Log::Join("settings: no setting \"", key, "\" of that kind"));
        return empty;
    }
    if (it == S().values.end()) return empty;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : empty;
}

Result<JsonValue> ReadOverrideFile() {
    const std::string path = OverridePath();
    if (path.empty()) return Err("settings: the app names no data folder");
    struct stat st {};
    // No file yet means no overrides, so a first SetOverride starts from an empty object. A file
    // that is there but cannot be read or parsed is an error instead, which stops the callers
    // before they write over its other entries.
    if (::lstat(path.c_str(), &st) != 0) return JsonValue::object();
    Result<Engine::Json::Document> document = ReadSettingsFile(path, "settings.json in the data folder");
    if (!document) return Err(document.error());
    if (!document->value.is_object()) return Err("settings.json in the data folder does not hold a JSON object");
    return std::move(document->value);
}

// The whole object is written back, with the keys no rule knows, since ReadOverrideFile returns
// the file's content unfiltered.
Result<void> WriteOverrideFile(const JsonValue& j) { return Files::WriteText("settings.json", j.dump(2) + "\n"); }

std::vector<std::string> SplitKey(std::string_view key) {
    std::vector<std::string> parts;
    // Product ids may hold dots; the price prefix is split off whole.
    if (key.starts_with(SettingKeys::StorePricesPrefix)) {
        // "store.prices.coins.big" gives "store", "prices" and "coins.big"; splitting at each dot
        // would nest the entry one level too deep, and Walk would take "store.prices.coins" for
        // the price.
        return {"store", "prices", std::string(key.substr(SettingKeys::StorePricesPrefix.size()))};
    }
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        // At least one part is added even for an empty key, so callers may use parts.back()
        // without a test.
        parts.emplace_back(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

void Settings::Load() {
    State& s = S();
    // Set before any file is read, so that a getter reached during the load finds the flag up and
    // does not start another load.
    s.loaded = true;
    s.shipped.clear();
    // Seeds every defined key, so each has a value of its rule's type even when the file leaves it
    // out or holds a bad one. Products' own prices are present only if a file lists them.
    for (const Rule& rule : Rules()) s.shipped[rule.key] = EmptyOf(rule.kind);

    const std::string shippedWhat = "the shipped settings.json";
    if (Result<Engine::Json::Document> shipped = ReadSettingsFile(ShippedPath(), shippedWhat); !shipped)
        Log::Error("settings: the shipped settings cannot be read: " + shipped.error() + "; they are left empty");
    else
        Apply(*shipped, shippedWhat, "it is left empty", s.shipped);
    // The overrides below go into this copy only. Each early return from here on therefore leaves
    // the shipped values in force.
    s.values = s.shipped;

    const std::string path = OverridePath();
    struct stat st {};
    // lstat sees the name itself, so a link that points nowhere is not taken for an absent file:
    // it gets past this line, fails the stat below and is reported.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return;
    const std::string what = "settings.json in the data folder";
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Error("settings: " + what + " is " + Files::KindOf(st.st_mode) + ", not a file; the shipped values are used");
        return;
    }
    // Any permission bit for group or others counts: 0644 & 077 is 044, so the mode is changed,
    // while 0600 gives 0. This is done before the file is read; if chmod fails, the overrides are
    // still applied.
    if ((st.st_mode & 077) != 0) {
        if (::chmod(path.c_str(), 0600) == 0)
            Log::Info("settings: settings.json in the data folder was readable by others; it is now private (0600)");
        else
            Log::Error("settings: settings.json in the data folder is readable by others and cannot be made private");
    }
    Result<Engine::Json::Document> overrides = ReadSettingsFile(path, what);
    if (!overrides) {
        Log::Error("settings: " + overrides.error() + "; the shipped values are used");
        return;
    }
    Apply(*overrides, what, "the shipped value is used", s.values);
}

// The rules stay, including the app's own. References handed out earlier by Text and TextList are
// no longer valid after this.
void Settings::Unload() {
    State& s = S();
    s.loaded = false;
    s.shipped.clear();
    s.values.clear();
}

bool Settings::loaded() { return S().loaded; }

void Settings::Define(std::vector<SettingRule> rules) {
    std::vector<Rule>& all = Rules();
    for (SettingRule& rule : rules) {
        // The list is searched again for each rule, so of two with the same key in one call the
        // later wins.
        auto same = std::find_if(all.begin(), all.end(), [&](const Rule& r) { return r.key == rule.key; });
        if (same != all.end())
            *same = std::move(rule);
        else
            all.push_back(std::move(rule));
    }
    S().loaded = false;  // read again with the new rules at the next access
}

// The reference points into the map of values in force: SetOverride on the same key changes the
// text behind it, and a new load destroys it. Copy the text to keep it longer. TextList has the
// same limit.
const std::string& Settings::Text(std::string_view key) { return Get<std::string>(key, Kind::Text); }
bool Settings::Bool(std::string_view key) { return Get<bool>(key, Kind::Bool); }
double Settings::Number(std::string_view key) { return Get<double>(key, Kind::Number); }
const std::vector<std::string>& Settings::TextList(std::string_view key) {
    return Get<std::vector<std::string>>(key, Kind::TextList);
}

StorePrice Settings::Price(std::string_view productId) {
    EnsureLoaded();
    // Searched directly and not through Get, because a product without an entry is normal and must
    // fall through to the default price.
    auto it = S().values.find(std::string(SettingKeys::StorePricesPrefix) + std::string(productId));
    if (it != S().values.end())
        if (const StorePrice* p = std::get_if<StorePrice>(&it->second)) return *p;
    return Get<StorePrice>(SettingKeys::StoreDefaultPrice, Kind::Price);
}

std::vector<std::string> Settings::PricedProducts() {
    EnsureLoaded();
    std::vector<std::string> ids;
    for (const auto& [key, v] : S().values)
        if (IsPriceKey(key)) ids.push_back(key.substr(SettingKeys::StorePricesPrefix.size()));
    return ids;
}

bool Settings::IsSecret(std::string_view key) {
    // Asks FindRule and not RuleFor: products' own prices are not secrets, so only rules in the
    // list matter.
    const Rule* rule = FindRule(key);
    return rule && rule->secret;
}

namespace {
void CollectSecrets(const std::map<std::string, Value, std::less<>>& values, std::vector<std::string>& out) {
    for (const auto& [key, v] : values)
        if (Settings::IsSecret(key))
            if (const std::string* text = std::get_if<std::string>(&v); text && !text->empty()) out.push_back(*text);
}
}  // namespace

std::vector<std::string> Settings::SecretValues() {
    EnsureLoaded();
    std::vector<std::string> out;
    CollectSecrets(S().values, out);
    CollectSecrets(S().shipped, out);
    // A secret without an override is in both maps; unique drops only neighbours that are equal,
    // so the list has to be sorted first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

Result<void> Settings::SetOverride(std::string_view key, const nlohmann::json& value) {
    EnsureLoaded();
    const Rule* rule = RuleFor(key);
    if (!rule) return Err("settings: no setting \"" + std::string(key) + "\"");
    Value v;
    // The value is checked before the file is touched, so a refused one changes neither the file
    // nor the values in force.
    if (auto problem = Convert(*rule, value, v)) return Err("settings: \"" + std::string(key) + "\" is not valid (" + *problem + ")");
    Result<JsonValue> file = ReadOverrideFile();
    if (!file) return Err(file.error());
    JsonValue* at = &*file;
    std::vector<std::string> parts = SplitKey(key);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        JsonValue& next = (*at)[parts[i]];
        // operator[] adds a missing member as null, which becomes an object here. A plain value
        // standing where a branch belongs, such as "ads": 5, is replaced in the same way, so that
        // the next step can go into it.
        if (!next.is_object()) next = JsonValue::object();
        at = &next;
    }
    (*at)[parts.back()] = value;
    // The value comes into force only after the write succeeds; on failure the game goes on with
    // what the file still says.
    if (Result<void> written = WriteOverrideFile(*file); !written) return written;
    S().values[std::string(key)] = std::move(v);
    return Ok();
}

Result<void> Settings::ClearOverride(std::string_view key) {
    EnsureLoaded();
    Result<JsonValue> file = ReadOverrideFile();
    if (!file) return Err(file.error());
    std::vector<std::string> parts = SplitKey(key);
    JsonValue* at = &*file;
    for (size_t i = 0; i + 1 < parts.size() && at; ++i) {
        auto it = at->find(parts[i]);
        // A missing or plain step sets `at` to null, which ends the walk: there is no override to
        // remove. Unlike SetOverride, this adds no branches on the way.
        at = it != at->end() && it->is_object() ? &*it : nullptr;
    }
    // The file is rewritten only if a member was really erased; clearing a key without an override
    // leaves it alone and still returns Ok.
    if (at && at->erase(parts.back()) > 0)
        if (Result<void> written = WriteOverrideFile(*file); !written) return written;
    auto shipped = S().shipped.find(key);
    // A price that only the override listed has no shipped value to return to, so its entry goes
    // away and Price answers with the default.
    if (shipped != S().shipped.end())
        S().values[std::string(key)] = shipped->second;
    else
        S().values.erase(std::string(key));
    return Ok();
}

}  // namespace Engine
