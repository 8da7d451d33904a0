/*
 * Serves configuration values from two layers: the object read by the last good fetch and, beneath
 * it, the defaults registered by the game. FetchConfigs only schedules Complete, which reads the
 * file, swaps the fetched layer and raises FetchCompleted whether or not the read worked. The
 * typed getters go through Find and then check the type themselves, so they can be called before
 * any fetch has finished.
 */
#include "platform/sdk/LocalRemoteConfig.h"

#include <cmath>
#include <limits>

#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace Engine::Sdk {

void LocalRemoteConfig::FetchConfigs(const nlohmann::json&, const nlohmann::json&) {
    MainThread::After(Settings::Number(SettingKeys::RemoteConfigFetchDelay), life_.Bind([this] { Complete(); }));
}

void LocalRemoteConfig::Complete() {
    ConfigResponse response;
    // Reported once while it stays the same, not at every fetch.
    std::string problem;
    // A missing file is an ordinary case: it is reported in the response but leaves problem empty,
    // so nothing is logged.
    if (!Files::Present(kFileName)) {
        response.origin = ConfigOrigin::Default;
        response.error = "no remote configuration in the data folder";
    } else {
        Result<Json::Document> document = Json::ReadDataFile(kFileName);
        if (document && document->value.is_object()) {
            // The new object is filtered here and then replaces values_ as a whole, so a key
            // dropped from the file stops being served instead of lingering from the fetch before.
            nlohmann::json values = std::move(document->value);
            // A key whose value holds a number no type can take keeps its default.
            for (auto it = values.begin(); it != values.end();) {
                // erase returns the iterator after the removed key, so only the other branch
                // advances.
                if (document->OutOfRangeAt("/" + Json::PointerToken(it.key())))
                    it = values.erase(it);
                else
                    ++it;
            }
            if (!document->outOfRange.empty())
                problem = std::string(kFileName) + ": " + Json::DescribeOutOfRange(document->outOfRange) +
                          "; keys holding such a number keep their defaults";
            values_ = std::move(values);
            response.origin = ConfigOrigin::Remote;
            response.success = true;
        } else {
            // The last good values stay.
            response.origin = ConfigOrigin::Cached;
            response.error = document ? std::string(kFileName) + " does not hold a JSON object" : document.error();
            problem = response.error + "; the last values stay";
        }
    }
    if (!problem.empty() && problem != lastProblem_) Log::Error("remote config: " + problem);
    // Stored even when empty, so a problem that goes away and comes back is logged again.
    lastProblem_ = problem;
    FetchCompleted.Invoke(response);
}

// The pointer leads into values_ or defaults_, so use it before the next fetch completes. A
// fetched null still counts as found and hides the registered default.
const nlohmann::json* LocalRemoteConfig::Find(const std::string& key) const {
    if (auto it = values_.find(key); it != values_.end()) return &*it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const nlohmann::json* j = Find(key);
    // No conversion: a fetched 1 or "true" gives the caller's defaultValue, not the registered
    // one.
    return j && j->is_boolean() ? j->get<bool>() : defaultValue;
}

int LocalRemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const nlohmann::json* j = Find(key);
    if (!j || !j->is_number()) return defaultValue;
    double d = j->get<double>();
    // Accepts a whole number however it is written: 3.0 gives 3, while 3.5 and 2147483648 give the
    // default. The range is checked before the cast because casting a double outside int is
    // undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(d);
}

float LocalRemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const nlohmann::json* j = Find(key);
    if (!j || !j->is_number()) return defaultValue;
    const double d = j->get<double>();
    // A double such as 1e39 is finite but too large for a float, so it gives the default.
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : defaultValue;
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
