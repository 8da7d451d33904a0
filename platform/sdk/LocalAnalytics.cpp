/*
 * Records analytics and attribution calls through EventLog instead of sending them to a service.
 * Starting analytics also loads the remote values into a map of texts, which RemoteValue then
 * serves. Both services finish starting in a posted step that sets their state and then notifies
 * listeners. Event methods do not check whether the service was started.
 */
#include "platform/sdk/LocalAnalytics.h"

#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/sdk/EventLog.h"

namespace Engine::Sdk {

// Runs once, since starting_ is never reset. A missing values file is normal and logs nothing; an
// unreadable one is logged, and startup still completes with no values.
void LocalAnalytics::Start() {
    if (starting_) return;
    starting_ = true;
    EventLog::Append("analytics.start", "start", nlohmann::json::object());
    remoteValues_.clear();
    if (Files::Present(kRemoteValuesFile)) {
        Result<Json::Document> document = Json::ReadDataFile(kRemoteValuesFile);
        if (!document) {
            Log::Error("analytics: " + document.error() + "; no remote values");
        } else if (!document->value.is_object()) {
            Log::Error(Log::Join("analytics: ", kRemoteValuesFile, " does not hold a JSON object; no remote values"));
        } else {
            // A value holding a number no type can take is left out: its reader's default stands.
            const nlohmann::json& values = document->value;
            // Texts are stored without quotes, since dump would add them: "hi" is kept as hi,
            // while 5 becomes "5" and true becomes "true".
            for (auto it = values.begin(); it != values.end(); ++it)
                if (!document->OutOfRangeAt("/" + Json::PointerToken(it.key())))
                    remoteValues_[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
            if (!document->outOfRange.empty())
                Log::Error(Log::Join("analytics: ", kRemoteValuesFile, ": ", Json::DescribeOutOfRange(document->outOfRange),
                                     "; values holding such a number are left out"));
        }
    }
    // The values are in place before this step is posted, so a listener can read them at once.
    // Until it runs, IsStarted stays false.
    MainThread::Post(life_.Bind([this] {
        started_ = true;
        RemoteValuesUpdated.Invoke();
    }));
}

void LocalAnalytics::CustomEvent(const std::string& name) {
    EventLog::Append("analytics.custom", name, nlohmann::json::object());
}

void LocalAnalytics::CustomEvent(const std::string& name, const std::string& value) {
    EventLog::Append("analytics.custom", name, {{"value", value}});
}

void LocalAnalytics::CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    // Starting from an explicit object makes an empty map record as {} rather than null.
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [k, v] : parameters) fields[k] = v;
    EventLog::Append("analytics.custom", name, {{"parameters", fields}});
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                      const std::string& stage, std::optional<int> score) {
    nlohmann::json fields = {{"status", std::string(EnumName(status))}, {"environment", environment}, {"stage", stage}};
    // A missing score leaves the field out, which keeps it distinct from a score of 0.
    if (score) fields["score"] = *score;
    // The event is named after both parts, such as "forest:3" for environment "forest" and stage
    // "3".
    EventLog::Append("analytics.progression", environment + ":" + stage, fields);
}

void LocalAnalytics::AdEvent(AdEventKind kind, const std::string& network, const std::string& placement,
                             double revenue) {
    EventLog::Append("analytics.ad", std::string(EnumName(kind)),
                     {{"adKind", std::string(EnumName(kind))}, {"network", network}, {"placement", placement},
                      {"revenue", revenue}});
}

void LocalAnalytics::SetCustomUserAttribute(const std::string& name, const std::string& value) {
    EventLog::Append("analytics.userAttribute", name, {{"value", value}});
}

// A key without a stored value gives the caller's default, as does every key before Start. Values
// come back as text, so numbers are left to the caller to parse.
std::string LocalAnalytics::RemoteValue(const std::string& key, const std::string& defaultValue) const {
    auto it = remoteValues_.find(key);
    return it == remoteValues_.end() ? defaultValue : it->second;
}

void LocalAttribution::Start(const AttributionConfig& config) {
    // The flag is set at once, but the record arrives with the posted step, so for a while the
    // service is enabled with no attribution yet.
    if (enabled_) return;
    enabled_ = true;
    // The app token is a secret: only the environment and the log level are recorded.
    EventLog::Append("attribution.start", "start",
                     {{"environment", std::string(EnumName(config.environment))},
                      {"logLevel", std::string(EnumName(config.logLevel))}});
    MainThread::Post(life_.Bind([this] {
        AttributionRecord organic;
        organic.trackerName = "Organic";
        organic.network = "Organic";
        // Stored before the notification so that a listener asking for CurrentAttribution gets the
        // same record.
        record_ = organic;
        AttributionChanged.Invoke(organic);
    }));
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
    nlohmann::json fields = {{"token", event.token}};
    // The currency is written only together with a revenue, as it has no meaning alone. Empty
    // transaction ids and receipts are likewise left out.
    if (event.revenue) {
        fields["revenue"] = *event.revenue;
        fields["currency"] = event.currency;
    }
    if (!event.transactionId.empty()) fields["transactionId"] = event.transactionId;
    if (!event.receipt.empty()) fields["receipt"] = event.receipt;
    EventLog::Append("attribution.event", event.token, fields);
}

}  // namespace Engine::Sdk
