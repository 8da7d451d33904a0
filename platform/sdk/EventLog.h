#pragma once
// The local record of analytics and attribution events: events.jsonl in the data folder, one JSON
// object per line ({"timestamp", "kind", "name", "fields"}), appended and flushed per event, so a
// crash loses at most the line being written. Any text that holds the value of a secret setting
// is written with the secret replaced, so no secret ever reaches the file.
#include <string>

#include <nlohmann/json.hpp>

namespace Engine::Sdk {

class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";
    // Appends one event; the timestamp is the wall clock in the round-trip form (UTC).
    static void Append(const std::string& kind, const std::string& name, const nlohmann::json& fields);
    // Replaces every occurrence of a secret's value in the text.
    static std::string WithoutSecrets(std::string text);
};

}  // namespace Engine::Sdk
