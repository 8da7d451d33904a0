#pragma once
// The preferences facade the game calls everywhere: Prefs::GetInt("Data_Currency_Coins"),
// Prefs::SetInt("Data_Lives", 5)... It forwards to the installed store: the app installs a
// SqlitePrefsStore in the data folder, the test harness a MemoryPrefsStore. With no store
// installed it acts on a private in-memory store, so no call ever crashes.
//
// A key written as one type reads as the default under another type. A write that the store
// refuses is logged as an error; the game goes on. (The SQLite store refuses almost nothing: it
// keeps writes that meet a lock or a store that cannot be written until they land.)
// Install the store from the main thread before other threads use the facade.
#include <memory>
#include <string>

#include "platform/data/PrefsStore.h"

namespace Engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // Writes that have not reached the store's storage yet (PrefsStore::PendingWrites).
    static size_t PendingWrites();
    // True once for the installed store, the first time it is asked after the store found it
    // cannot be written: the caller tells the player, once per run.
    static bool TakeCannotSaveNotice();

    // Installs the back end (nullptr goes back to the private in-memory store).
    static void Use(std::unique_ptr<PrefsStore> store);
    // The store in use.
    static PrefsStore& Store();
};

}  // namespace Engine
