#pragma once
// The local stand-ins of the analytics and attribution services: every call is appended as one
// JSON line to events.jsonl in the data folder (see EventLog). Analytics reads its remote values
// from remote_values.json in the data folder when it starts (an object of keys to values; texts
// are served as they stand, other values as their JSON text) and announces them once, in the
// next frame, when it has finished starting. Attribution reports an organic install.
#include <map>
#include <optional>
#include <string>

#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/ServiceLife.h"

namespace Engine::Sdk {

class LocalAnalytics : public Analytics {
public:
    static constexpr const char* kRemoteValuesFile = "remote_values.json";

    void Start() override;
    bool IsStarted() const override { return started_; }
    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, const std::string& value) override;
    void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                          std::optional<int> score) override;
    void AdEvent(AdEventKind kind, const std::string& network, const std::string& placement, double revenue) override;
    void SetCustomUserAttribute(const std::string& name, const std::string& value) override;
    std::string RemoteValue(const std::string& key, const std::string& defaultValue) const override;

private:
    bool starting_ = false;
    bool started_ = false;
    std::map<std::string, std::string> remoteValues_;
    ServiceLife life_;
};

class LocalAttribution : public Attribution {
public:
    void Start(const AttributionConfig& config) override;
    bool IsEnabled() const override { return enabled_; }
    void TrackEvent(const AttributionEvent& event) override;
    std::optional<AttributionRecord> CurrentAttribution() const override { return record_; }

private:
    bool enabled_ = false;
    std::optional<AttributionRecord> record_;
    ServiceLife life_;
};

}  // namespace Engine::Sdk
