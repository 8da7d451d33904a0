#pragma once
// The analytics service: started once, then custom events (without data, with one text value or a
// map of texts), progression events, ad events and custom user attributes; and the remote values
// it serves (text with a default), announced by RemoteValuesUpdated. No secret ever goes into an
// event.
#include <map>
#include <optional>
#include <string>

#include "platform/data/EnumNames.h"
#include "platform/engine/Event.h"

namespace Engine::Sdk {

enum class ProgressionStatus { Started = 0, Completed = 1, Failed = 2 };
JSON_ENUM(ProgressionStatus, Started, Completed, Failed)

enum class AdEventKind { Interstitial = 0, Reward = 1, Banner = 2 };
JSON_ENUM(AdEventKind, Interstitial, Reward, Banner)

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void Start() = 0;
    // The service has finished starting (events sent before are kept and sent then).
    virtual bool IsStarted() const = 0;

    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const std::string& value) = 0;
    virtual void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                                  std::optional<int> score = std::nullopt) = 0;
    virtual void AdEvent(AdEventKind kind, const std::string& network, const std::string& placement,
                         double revenue = 0) = 0;
    virtual void SetCustomUserAttribute(const std::string& name, const std::string& value) = 0;

    virtual std::string RemoteValue(const std::string& key, const std::string& defaultValue) const = 0;
    Event<> RemoteValuesUpdated;
};

}  // namespace Engine::Sdk
