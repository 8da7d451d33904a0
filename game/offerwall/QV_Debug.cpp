/*
 * Builds the offerwall's log lines as rich text and decides whether they are written. The public
 * logging methods compose a line with the colour helpers and hand it to Write, or to WriteDownload
 * for pictures; the static switches are read there on each call, so a change takes effect at once.
 * A request's result or error is also stored in its service, whether or not logging is on. The
 * body of a successful answer passes through MaskPersonal before it reaches either place.
 */
#include "game/offerwall/QV_Debug.h"

#include <regex>

#include <nlohmann/json.hpp>

#include "game/offerwall/QV_Service.h"
#include "platform/engine/Log.h"

namespace Plugins::QuorvelSDK::Scripts::API::Extra {
namespace {

constexpr const char* kMask = "***";

std::string Colored(std::string_view color, std::string_view text) {
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

void Write(const std::string& line) {
    if (!QV_Debug::disableAllDebug) Engine::Log::Info(line);
}
// Ends in Write, so disableAllDebug silences the download lines too, whatever their own switch
// says.
void WriteDownload(const std::string& line) {
    if (!QV_Debug::disableDownloadDebug) Write(line);
}

bool IsPersonalKey(const std::string& key) { return key == "email" || key == "phoneNumber"; }

// Replaces values in place and walks down through nested objects and arrays. An empty string stays
// empty, so the log still tells a blank field from a filled one.
void MaskJson(nlohmann::ordered_json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (IsPersonalKey(it.key()) && it->is_string() && !it->get_ref<const std::string&>().empty())
                *it = kMask;
            else
                MaskJson(*it);
        }
    } else if (j.is_array()) {
        for (auto& element : j) MaskJson(element);
    }
}

const std::regex& EmailPattern() {
    // Static, so the pattern is compiled once, on the first call; building a regex is costly.
    static const std::regex pattern(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})");
    return pattern;
}
const std::regex& PersonalFieldPattern() {
    // Group 1 keeps the key, colon and opening quote. The value after it may hold escaped
    // characters, so an inner \" does not end the match early.
    static const std::regex pattern(R"re(("(?:email|phoneNumber)"\s*:\s*")(?:[^"\\]|\\.)*")re");
    return pattern;
}

}  // namespace

std::string QV_Debug::GreenColor(std::string_view text) { return Colored("#2CB388", text); }
std::string QV_Debug::WhiteColor(std::string_view text) { return Colored("white", text); }
std::string QV_Debug::YellowColor(std::string_view text) { return Colored("yellow", text); }
std::string QV_Debug::RedColor(std::string_view text) { return Colored("#FF4828", text); }

std::string QV_Debug::Clickable(std::string_view text) {
    static const std::regex address(R"((https?://[^\s]+))");
    return std::regex_replace(std::string(text), address, "<a href=\"$1\">$1</a>");
}

std::string QV_Debug::MaskPersonal(std::string_view text) {
    std::string masked;
    // The false turns exceptions off: text that is not JSON comes back as a discarded value and
    // takes the text branch, as does a bare number or string.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_discarded() && (j.is_object() || j.is_array())) {
        MaskJson(j);
        masked = j.dump();
    } else {
        // Not JSON (or cut short): mask the fields by their keys as text.
        masked = std::regex_replace(std::string(text), PersonalFieldPattern(), std::string("$1") + kMask + "\"");
    }
    // Runs after either branch, so an address under some other key or in free text is masked as
    // well.
    return std::regex_replace(masked, EmailPattern(), kMask);
}

void QV_Debug::LogBegin(std::string_view name, std::string_view url) {
    Write(YellowColor(name) + " requested...\n" + std::string(url));
}

void QV_Debug::LogResult(bool success, std::string_view reason, Services::QV_Service& service, std::string_view text) {
    const std::string& name = service.name();
    // A failure logs the reason alone; the body is left out.
    std::string line = success ? GreenColor(name) + " received \n" + MaskPersonal(text)
                               : RedColor(name) + " error: \n" + std::string(reason);
    service.SetLog(line);
    Write(line);
}

void QV_Debug::LogError(Services::QV_Service& service, std::string_view text) {
    std::string line = RedColor(service.name()) + " error: \n" + std::string(text);
    service.SetLog(line);
    Write(line);
}

void QV_Debug::DebugDownload(std::string_view title, std::string_view type, std::string_view url) {
    WriteDownload(WhiteColor(title) + YellowColor(" downloading ") + std::string(type) +
                  "...\n\nUrl: " + Clickable(url));
}

void QV_Debug::DebugDownloadFail(std::string_view title, std::string_view type, std::string_view url,
                                 std::string_view error) {
    WriteDownload(WhiteColor(title) + RedColor(" download fail ") + std::string(type) + "!\n\nUrl: " + Clickable(url) +
                  "\nError: " + std::string(error));
}

void QV_Debug::DebugDownloadSuccess(std::string_view title, std::string_view type, std::string_view url) {
    WriteDownload(WhiteColor(title) + GreenColor(" downloaded ") + std::string(type) + "!\n\nUrl: " + Clickable(url));
}

void QV_Debug::DebugCache(std::string_view title, std::string_view type, std::string_view url) {
    WriteDownload(WhiteColor(title) + GreenColor(" loaded from cache ") + std::string(type) +
                  "!\n\nUrl: " + Clickable(url));
}

}  // namespace Plugins::QuorvelSDK::Scripts::API::Extra
