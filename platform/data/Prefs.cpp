/*
 * Forwards each preference call to the store in use and turns its results into what game code
 * expects: a missing value becomes the caller's default, and a failed write becomes a log line.
 * The installed store, the fallback and the notice flag share one state without a lock.
 */
#include "platform/data/Prefs.h"

#include "platform/engine/Log.h"

namespace Engine {
namespace {

struct PrefsState {
    std::unique_ptr<PrefsStore> installed;
    MemoryPrefsStore fallback;
    bool cannotSaveTold = false;
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

void Report(const char* operation, const std::string& key, const Result<void>& result) {
    if (!result) Log::ErrorParts("preferences: ", operation, " \"", key, "\" failed: ", result.error());
}

}  // namespace

// Looked up on each call, so a store installed later takes effect at once.
PrefsStore& Prefs::Store() {
    PrefsState& s = State();
    if (s.installed) return *s.installed;
    return s.fallback;
}

// Destroys the previously installed store, so references from Store() to it must not be kept. The
// fallback keeps its values and serves them again after Use(nullptr).
void Prefs::Use(std::unique_ptr<PrefsStore> store) {
    PrefsState& s = State();
    s.installed = std::move(store);
    s.cannotSaveTold = false;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key).value_or(defaultValue);
}

void Prefs::SetInt(const std::string& key, int value) { Report("SetInt", key, Store().SetInt(key, value)); }

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key).value_or(defaultValue);
}

void Prefs::SetFloat(const std::string& key, float value) { Report("SetFloat", key, Store().SetFloat(key, value)); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::optional<std::string> value = Store().GetString(key);
    return value ? std::move(*value) : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Report("SetString", key, Store().SetString(key, value));
}

bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }

void Prefs::DeleteKey(const std::string& key) { Report("DeleteKey", key, Store().DeleteKey(key)); }

void Prefs::DeleteAll() { Report("DeleteAll", "*", Store().DeleteAll()); }

void Prefs::Save() { Report("Save", "*", Store().Save()); }

size_t Prefs::PendingWrites() { return Store().PendingWrites(); }

// The flag is set just when the answer is true, so asking before the store has trouble doesn't use
// up the notice.
bool Prefs::TakeCannotSaveNotice() {
    PrefsState& s = State();
    if (s.cannotSaveTold || !Store().CannotWrite()) return false;
    s.cannotSaveTold = true;
    return true;
}

}  // namespace Engine
