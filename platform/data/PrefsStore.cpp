/*
 * Keeps preferences in a map in memory, with one mutex taken by each call that touches it. The
 * typed getters share Get(), which reports a missing key and a value of another type alike, as
 * nullopt.
 */
#include "platform/data/PrefsStore.h"

namespace Engine {

template <class T>
std::optional<T> MemoryPrefsStore::Get(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<int> MemoryPrefsStore::GetInt(const std::string& key) { return Get<int>(key); }
std::optional<float> MemoryPrefsStore::GetFloat(const std::string& key) { return Get<float>(key); }
std::optional<std::string> MemoryPrefsStore::GetString(const std::string& key) { return Get<std::string>(key); }

// Assignment replaces both value and type: after SetInt("a", 5) and SetFloat("a", 1.5f),
// GetInt("a") gives nullopt.
Result<void> MemoryPrefsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    return Ok();
}

Result<void> MemoryPrefsStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    return Ok();
}

Result<void> MemoryPrefsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    return Ok();
}

// Ignores the type, so it can be true where a typed getter gives nullopt.
bool MemoryPrefsStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

// Erasing a key that isn't there also succeeds.
Result<void> MemoryPrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
    return Ok();
}

Result<void> MemoryPrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    return Ok();
}

Result<void> MemoryPrefsStore::Save() { return Ok(); }

}  // namespace Engine
