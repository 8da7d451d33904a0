/*
 * Passes the offerwall's flags and identifiers straight through to the preferences store; the user
 * profile is the one thing also kept in memory, replaced whole on each save.
 */
#include "game/offerwall/QV_PrefsSave.h"

#include <nlohmann/json.hpp>

#include "platform/data/Prefs.h"

namespace Plugins::QuorvelSDK::Scripts {

bool QV_PrefsSave::HasKey(const std::string& key) { return Engine::Prefs::HasKey(key); }
void QV_PrefsSave::SaveKey(const std::string& key) { Engine::Prefs::SetInt(key, 1); }

void QV_PrefsSave::SaveUser(const API::Data::QV_User* user) {
    _user = API::Data::QV_User{};
    if (!user) return;
    _user.age = user->age;
    _user.gender = user->gender;
    _user.publisherUserId = user->publisherUserId;
    nlohmann::ordered_json j;
    j["publisherUserId"] = _user.publisherUserId;
    j["age"] = _user.age;
    j["gender"] = _user.gender;
    Engine::Prefs::SetString(kUser, j.dump());
}

void QV_PrefsSave::SavePublisherUserID(const std::string& id) {
    _user.publisherUserId = id;
    // SaveUser empties _user before it reads its argument, so it must get a copy: passing &_user
    // would store an empty id with age and gender 0.
    const API::Data::QV_User user = _user;
    SaveUser(&user);
}

void QV_PrefsSave::SaveGAID(const std::string& id) { Engine::Prefs::SetString(kAdId, id); }
void QV_PrefsSave::SaveOtherIdentifier(const std::string& id) { Engine::Prefs::SetString(kOtherIdentifier, id); }
std::string QV_PrefsSave::Identifier() const { return Engine::Prefs::GetString(kOtherIdentifier); }

}  // namespace Plugins::QuorvelSDK::Scripts
