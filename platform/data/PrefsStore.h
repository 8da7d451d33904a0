#pragma once
// The player's preferences store: int, float and text values under string keys. A key holds one
// value of one type; reading it as another type gives nothing (the caller's default), while
// HasKey is true whatever the type. Every write is kept when it returns (a back end may keep it
// aside until its storage takes it, see PendingWrites), and reads see it at once.
//
// Back ends: SqlitePrefsStore (the app, in the data folder) and MemoryPrefsStore (tests).
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/Result.h"

namespace Engine {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual std::optional<int> GetInt(const std::string& key) = 0;
    virtual std::optional<float> GetFloat(const std::string& key) = 0;
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual Result<void> SetInt(const std::string& key, int value) = 0;
    virtual Result<void> SetFloat(const std::string& key, float value) = 0;
    virtual Result<void> SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual Result<void> DeleteKey(const std::string& key) = 0;
    virtual Result<void> DeleteAll() = 0;
    // Writes are already committed; Save asks the back end to move them to their final place
    // soon (never blocking on the disk).
    virtual Result<void> Save() = 0;

    // Writes that returned but are not in the store's own storage yet (it is locked by another
    // program, or cannot be written); 0 for back ends that store each write at once.
    virtual size_t PendingWrites() { return 0; }
    // True from the moment the store found it cannot be written (a read-only file, a full disk)
    // for the rest of its life; the game tells the player once.
    virtual bool CannotWrite() { return false; }
};

class MemoryPrefsStore final : public PrefsStore {
public:
    std::optional<int> GetInt(const std::string& key) override;
    std::optional<float> GetFloat(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;
    Result<void> SetInt(const std::string& key, int value) override;
    Result<void> SetFloat(const std::string& key, float value) override;
    Result<void> SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    Result<void> DeleteKey(const std::string& key) override;
    Result<void> DeleteAll() override;
    Result<void> Save() override;

private:
    using Value = std::variant<int, float, std::string>;
    template <class T>
    std::optional<T> Get(const std::string& key);

    std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Engine
