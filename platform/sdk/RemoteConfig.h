#pragma once
// The remote configuration service: a fetch with user attributes and app attributes (JSON objects,
// empty when the game has none), then typed values (bool, int, float, text) and JSON values by
// key. A key the fetched configuration does not hold reads as the default the caller registered
// for it, else as the default given at the call.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/EnumNames.h"
#include "platform/engine/Event.h"

namespace Engine::Sdk {

enum class ConfigOrigin { Default, Cached, Remote };
JSON_ENUM(ConfigOrigin, Default, Cached, Remote)

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    bool success = false;
    std::string error;  // why nothing was fetched
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;
    virtual void RegisterDefault(const std::string& key, const nlohmann::json& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    // The value as JSON text (a text value as it stands).
    virtual std::string GetJson(const std::string& key, const std::string& defaultValue = "{}") const = 0;

    Event<ConfigResponse> FetchCompleted;
};

}  // namespace Engine::Sdk
