/*
 * Answers the engine's questions about a Linux desktop by reading small system files, environment
 * variables and system calls, and acts on it by starting programs and switching the screen saver.
 * The paths, network reader, launcher and environment lookup come from options_, so the methods go
 * through those rather than fixed sources. Info gathers the device facts and takes its identifier
 * from UniqueIdentifier, which keeps its result in uniqueId_ for later calls. OpenUrl filters an
 * address before handing it to the launcher, which is Spawn unless the options replace it.
 */
#include "platform/sdk/LinuxDevice.h"

#include <SDL.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/data/AppIdentity.h"
#include "platform/data/Files.h"
#include "platform/data/Guid.h"
#include "platform/data/Settings.h"
#include "platform/data/WebAddress.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"

// POSIX leaves this declaration to the program. Spawn passes it on so that the child gets the same
// environment.
extern char** environ;

#ifndef BRAMBIX_APP_VERSION
// Used only when the build defines no version of its own.
#define BRAMBIX_APP_VERSION "0.0.0"
#endif

namespace Engine::Sdk {
namespace {

// A file that is missing or cannot be read gives an empty string, which callers take as "not
// available". Trailing blanks and a carriage return are cut because the text is used as an HMAC
// message and as a display name.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    return line;
}

// Returns the value of the first PRETTY_NAME line, or an empty string without one. The prefix is
// 12 characters long, so PRETTY_NAME="Debian" gives "Debian" with its quotes, and one pair of
// quotes is then removed. Escapes inside the value are left as they are.
std::string OsRelease(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string v = line.substr(12);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
        return v;
    }
    return "";
}

// Writes two lowercase digits per byte, high half first: 0xAF gives 10 and 15, so "af".
std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

bool SafeWebAddress(const std::string& url) {
    if (!WebAddress::IsWeb(url)) return false;
    const std::string rest = url.substr(WebAddress::IsHttps(url) ? 8 : 7);
    if (rest.empty() || rest.front() == '/' || rest.size() > 4096) return false;
    // Spaces and control characters are refused. The cast matters where char is signed: without
    // it, bytes from 0x80 up would be negative and count as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

// Splits a locale into language and region: "pt_BR.UTF-8" gives "pt" and "BR". An empty locale,
// "C" or "POSIX" matches no entry and ends as Unknown.
SystemLanguage LanguageOfLocale(std::string_view locale) {
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    std::string_view region;
    // Without a separator the region stays empty. For "C.UTF-8" the hyphen of the encoding makes
    // it "8", which has no effect because the region is read only for "zh".
    if (size_t us = locale.find_first_of("_-"); us != std::string_view::npos)
        region = locale.substr(us + 1, locale.substr(us + 1).find_first_of(".@"));
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Several codes may share one language, such as the older "iw" and "in" beside "he" and "id".
    // The comparison is exact, so codes must be lowercase.
    static const Entry table[] = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
    };
    // Chinese is decided by region before the table is searched: "zh_TW.UTF-8" is Traditional,
    // "zh_SG" is Simplified, and plain "zh" stays the general Chinese.
    if (code == "zh") {
        if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    for (const Entry& e : table)
        if (code == e.code) return e.language;
    return SystemLanguage::Unknown;
}

// Fills each function left empty with the real one, so the other methods can call them without
// checking.
LinuxDevice::LinuxDevice(LinuxDeviceOptions options) : options_(std::move(options)) {
    if (!options_.network) options_.network = ReadNetworkState;
    if (!options_.launch) options_.launch = Spawn;
    if (!options_.environment)
        options_.environment = [](const std::string& name) -> std::optional<std::string> {
            const char* v = std::getenv(name.c_str());
            // An unset variable has to be told apart here, since building a std::string from a
            // null pointer is undefined.
            if (!v) return std::nullopt;
            return std::string(v);
        };
}

std::string LinuxDevice::UniqueIdentifier() {
    if (uniqueId_) return *uniqueId_;
    std::string machineId = ReadFirstLine(options_.machineIdPath);
    if (!machineId.empty()) {
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // The package id is the key and the machine id the message, so two applications on one
        // machine get different identifiers and the raw machine id is not exposed. SHA-256 yields
        // 32 bytes, hence 64 hex digits.
        const std::string& packageId = AppIdentity::Current().packageId;
        HMAC(EVP_sha256(), packageId.data(), static_cast<int>(packageId.size()),
             reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), mac, &length);
        uniqueId_ = Hex(mac, length);
        return *uniqueId_;
    }
    // No machine id: one made up once for this player and kept with the player's data.
    if (Result<std::string> stored = Files::ReadText("device_id"); stored && !stored->empty()) {
        std::string id = *stored;
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        uniqueId_ = id;
        return id;
    }
    const Guid made = Guid::NewGuid();
    const std::string id = Hex(made.Bytes().data(), made.Bytes().size());
    // If the write fails, the new identifier still serves for the life of this object, but the
    // next start will make another.
    if (Result<void> written = Files::WriteText("device_id", id + "\n"); !written)
        Log::Error("device: the device identifier cannot be kept: " + written.error());
    uniqueId_ = id;
    return id;
}

DeviceInfo LinuxDevice::Info() {
    DeviceInfo info;
    char host[256] = {};
    // One byte is held back so that the zeroed buffer stays terminated even when a long host name
    // is truncated.
    if (::gethostname(host, sizeof host - 1) == 0) info.deviceName = host;
    info.deviceModel = ReadFirstLine(options_.productNamePath);
    if (info.deviceModel.empty()) info.deviceModel = "Unknown";
    info.deviceUniqueIdentifier = UniqueIdentifier();
    info.deviceType = DeviceType::Desktop;
    utsname u{};
    std::string kernel;
    if (::uname(&u) == 0) kernel = std::string(u.sysname) + " " + u.release;
    std::string pretty = OsRelease(options_.osReleasePath);
    // Reads like "Debian GNU/Linux 12 (Linux 6.1.0)", or just the kernel part when the release
    // file gives no name.
    info.operatingSystem = pretty.empty() ? kernel : pretty + " (" + kernel + ")";
    info.operatingSystemFamily = "Linux";
    info.screenWidth = Screen::width();
    info.screenHeight = Screen::height();
    info.appVersion = BRAMBIX_APP_VERSION;
    info.packageId = AppIdentity::Current().packageId;
    info.installerName = "";
    std::string locale;
    // The first variable that is set and not empty wins. With LC_ALL empty and LANG "de_DE.UTF-8",
    // the search goes on to LANG and the language is German.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto v = options_.environment(name); v && !v->empty()) {
            locale = *v;
            break;
        }
    info.systemLanguage = LanguageOfLocale(locale);
    return info;
}

void LinuxDevice::RequestAdvertisingId(int timeLimitMs, std::function<void(const AdvertisingId&)> answer) {
    // A desktop has no advertising identifier: the answer is "not available" once the limit is up.
    double seconds = std::max(0, timeLimitMs) / 1000.0;
    // The limit arrives in milliseconds and is used in seconds: 1500 waits 1.5, and a negative
    // limit counts as 0. A timer of 0 is taken to mean that nothing was scheduled.
    uint64_t timer = MainThread::After(seconds, [answer = std::move(answer)] {
        AdvertisingId none;
        none.error = "not available";
        if (answer) answer(none);
    });
    if (!timer) Log::Error("device: the advertising identifier was asked for with no running world");
}

Result<void> LinuxDevice::OpenUrl(const std::string& url) {
    if (!SafeWebAddress(url)) {
        // At most 16 characters reach the log, so the rest of a refused address stays out of it.
        // With no colon, find returns npos and the minimum is again 16.
        std::string scheme = url.substr(0, std::min<size_t>(url.find(':'), 16));
        Log::Error("device: only http and https pages can be opened; refused an address of the form \"" + scheme + ":...\"");
        return Err("only http and https pages can be opened");
    }
    // The address is a separate argument and passes through no shell. Success means the launcher
    // started, not that a page opened.
    Result<void> started = options_.launch({"xdg-open", WebAddress::WithLowerCaseScheme(url)});
    if (!started) Log::Error("device: the browser cannot be started: " + started.error());
    return started;
}

Result<void> LinuxDevice::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return Err("nothing to start");
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must stay unchanged until the spawn call
    // returns. The cast only satisfies the C signature.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH. The error comes back as the return value, not through errno,
    // so strerror is given rc.
    int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return Err(std::string("cannot start ") + argv[0] + ": " + std::strerror(rc));
    // Reap the child when it ends so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return Ok();
}

void LinuxDevice::Quit() {
    // Without a running world there is nothing to stop, and the call does nothing.
    if (World* w = World::current()) w->RequestQuit();
}

void LinuxDevice::SetScreenNeverSleeps(bool neverSleeps) {
    if (neverSleeps)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void LinuxDevice::SetLogEnabled(bool enabled) { Log::SetStderr(enabled); }

NetworkReachability LinuxDevice::InternetReachability() {
    // The setting is checked first and wins over whatever the network reader would report.
    if (Settings::Bool(SettingKeys::ForceOffline)) return NetworkReachability::NotReachable;
    return HasNetwork(options_.network()) ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

Result<bool> LinuxDevice::CallStaticBool(std::string_view className, std::string_view method) {
    // The class and method names are checked before the network is read, so an unknown call
    // returns an error rather than false.
    if (Result<void> known = CheckVpnCall(className, method); !known) return Err(known.error());
    return IsVpnConnected(options_.network());
}

}  // namespace Engine::Sdk
