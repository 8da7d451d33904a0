#include "game/services/AnalyticsEvents.h"

#include "game/services/VPNChecker.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"

using Engine::Log;
using Engine::Sdk::Services;

namespace {

// Asks the VPN check for one event; a dropped event is logged with what it was.
bool Dropped(const std::string& what) {
    if (!VPNChecker::ISVPNConnectedCheck()) return false;
    Log::Info("vpn detected, analytics event dropped: " + what);
    return true;
}

std::string Describe(const std::string& name, const std::map<std::string, std::string>& parameters) {
    std::string text = name + " {";
    bool first = true;
    for (const auto& entry : parameters) {
        text += (first ? "" : ", ") + entry.first + ": " + entry.second;
        first = false;
    }
    return text + "}";
}

}  // namespace

void AnalyticsEvents::NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    const std::string what = Describe(name, parameters);
    if (Dropped(what)) return;
    Services::analytics().CustomEvent(name, parameters);
    Log::Info("Analytics event: " + what);
}

void AnalyticsEvents::NewCustomEvent(const std::string& name, const std::string& value) {
    const std::string what = name + " = " + value;
    if (Dropped(what)) return;
    Services::analytics().CustomEvent(name, value);
    Log::Info("Analytics event: " + what);
}

void AnalyticsEvents::NewCustomEvent(const std::string& name) {
    if (Dropped(name)) return;
    Services::analytics().CustomEvent(name);
    Log::Info("Analytics event: " + name);
}

void AnalyticsEvents::NewProgressivEvent(ProgressionStatus status, const std::string& environment,
                                         const std::string& stage) {
    const std::string what = std::string(Engine::EnumName(status)) + " " + environment + " " + stage;
    if (Dropped("progression " + what)) return;
    Services::analytics().ProgressionEvent(status, environment, stage);
    Log::Info("Analytics progression event: " + what);
}
