/*
 * Turns each event into one line of JSON, masks the values of secret settings in its name and
 * fields, and appends it to the events file. Append sends the fields through Scrub, which walks
 * nested values and hands strings and object keys to WithoutSecrets. A failure to open or write
 * goes to the log, not to the caller.
 */
#include "platform/sdk/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/data/DateTime.h"
#include "platform/data/Files.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"

namespace Engine::Sdk {
namespace {

nlohmann::json Scrub(const nlohmann::json& j) {
    if (j.is_string()) return EventLog::WithoutSecrets(j.get<std::string>());
    if (j.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : j) out.push_back(Scrub(e));
        return out;
    }
    if (j.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = j.begin(); it != j.end(); ++it) out[EventLog::WithoutSecrets(it.key())] = Scrub(*it);
        return out;
    }
    return j;
}

}  // namespace

std::string EventLog::WithoutSecrets(std::string text) {
    for (const std::string& secret : Settings::SecretValues()) {
        // This also keeps out an empty value, which would match at every position so that the loop
        // below never ended.
        if (secret.size() < 4) continue;
        // The search resumes after the 8 characters of "[secret]"; otherwise a secret such as
        // "secret" would be found inside its own marker for ever.
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 8))
            text.replace(at, secret.size(), "[secret]");
    }
    return text;
}

void EventLog::Append(const std::string& kind, const std::string& name, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["timestamp"] = DateTime::UtcNow().ToString("O");
    line["kind"] = kind;
    line["name"] = WithoutSecrets(name);
    line["fields"] = fields.is_null() ? nlohmann::json::object() : Scrub(fields);
    // Invalid UTF-8 is replaced here, because the default handler would throw and the event would
    // be lost.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    Result<std::string> path = Files::Resolve(kFileName);
    // A failed path lookup becomes a failed open, so one branch handles both.
    Result<int> opened = path ? Files::OpenForAppend(*path) : Result<int>(Err(path.error()));
    if (!opened) {
        // Said once: events are frequent, and the file stays as it is until the player fixes it.
        static std::mutex reportedMutex;
        static std::string reported;
        std::lock_guard lock(reportedMutex);
        if (reported != opened.error()) {
            reported = opened.error();
            Log::Error("events: " + reported + "; events are not kept");
        }
        return;
    }
    const int fd = *opened;
    // One write per line: with O_APPEND the line lands whole at the end of the file.
    if (!Files::WriteAll(fd, text)) Log::Error(Log::Join("events: cannot write ", kFileName, ": ", std::strerror(errno)));
    ::close(fd);
}

}  // namespace Engine::Sdk
