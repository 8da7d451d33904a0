#pragma once
// The local stand-in of the remote configuration service: a fetch reads remote_config.json in the
// data folder (an object of keys to values) after the fetch delay ("remoteConfig.fetchDelay", real
// time) and then reports FetchCompleted. Without the file the registered defaults stand.
#include <map>
#include <optional>
#include <string>

#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/ServiceLife.h"

namespace Engine::Sdk {

class LocalRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kFileName = "remote_config.json";

    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    void RegisterDefault(const std::string& key, const nlohmann::json& value) override { defaults_[key] = value; }
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    std::string GetJson(const std::string& key, const std::string& defaultValue) const override;

private:
    // The fetched value, else the registered default, else nothing.
    const nlohmann::json* Find(const std::string& key) const;
    void Complete();

    nlohmann::json values_ = nlohmann::json::object();
    std::map<std::string, nlohmann::json> defaults_;
    std::string lastProblem_;
    ServiceLife life_;
};

}  // namespace Engine::Sdk
