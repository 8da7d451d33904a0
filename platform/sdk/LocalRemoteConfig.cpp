#include "platform/sdk/LocalRemoteConfig.h"

#include <cmath>
#include <limits>

#include "platform/data/Files.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace Engine::Sdk {

void LocalRemoteConfig::FetchConfigs(const nlohmann::json&, const nlohmann::json&) {
    MainThread::After(Settings::Number(SettingKeys::RemoteConfigFetchDelay), life_.Bind([this] { Complete(); }));
}

void LocalRemoteConfig::Complete() {
    ConfigResponse response;
    std::string problem;
    if (!Files::Exists(kFileName)) {
        response.origin = ConfigOrigin::Default;
        response.error = "no remote configuration in the data folder";
    } else {
        Result<std::string> text = Files::ReadText(kFileName);
        nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (j.is_object()) {
            values_ = std::move(j);
            response.origin = ConfigOrigin::Remote;
            response.success = true;
        } else {
            // The last good values stay; a broken file is reported once, not at every fetch.
            problem = text ? std::string(kFileName) + " does not hold a JSON object" : text.error();
            response.origin = ConfigOrigin::Cached;
            response.error = problem;
        }
    }
    if (!problem.empty() && problem != lastProblem_) Log::Error("remote config: " + problem + "; the last values stay");
    lastProblem_ = problem;
    FetchCompleted.Invoke(response);
}

const nlohmann::json* LocalRemoteConfig::Find(const std::string& key) const {
    if (auto it = values_.find(key); it != values_.end()) return &*it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const nlohmann::json* j = Find(key);
    return j && j->is_boolean() ? j->get<bool>() : defaultValue;
}

int LocalRemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const nlohmann::json* j = Find(key);
    if (!j || !j->is_number()) return defaultValue;
    double d = j->get<double>();
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(d);
}

float LocalRemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const nlohmann::json* j = Find(key);
    return j && j->is_number() ? j->get<float>() : defaultValue;
}

std::string LocalRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* j = Find(key);
    return j && j->is_string() ? j->get<std::string>() : defaultValue;
}

std::string LocalRemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* j = Find(key);
    if (!j || j->is_null()) return defaultValue;
    return j->is_string() ? j->get<std::string>() : j->dump();
}

}  // namespace Engine::Sdk
