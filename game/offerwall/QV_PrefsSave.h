#pragma once
// The offerwall's flags and identifiers in the preferences store ("Loftrix_*" keys), read from the
// store on every call, and the current user profile.
#include <string>

#include "game/offerwall/QV_Records.h"
#include "platform/engine/Object.h"

namespace Plugins::QuorvelSDK::Scripts {

class QV_PrefsSave : public Engine::Component {
public:
    static constexpr const char* kAccessGranted = "Loftrix_AccessGranted";
    static constexpr const char* kUserConfirmed = "Loftrix_UserConfirmed";
    static constexpr const char* kInitialization = "Loftrix_Initialization";
    static constexpr const char* kUser = "Loftrix_User";
    static constexpr const char* kAdId = "Loftrix_AD_ID";
    static constexpr const char* kOtherIdentifier = "Loftrix_OtherIdentifier";

    const API::Data::QV_User& User() const { return _user; }

    static bool HasKey(const std::string& key);
    // Writes the int 1 under the key.
    static void SaveKey(const std::string& key);

    void AccessGranted() { SaveKey(kAccessGranted); }
    bool HasAccess() const { return HasKey(kAccessGranted); }
    bool AccessRequired() const { return !HasAccess(); }
    void UserConfirmed() { SaveKey(kUserConfirmed); }
    bool HasUserInfo() const { return HasKey(kUserConfirmed); }
    bool UserDataRequired() const { return !HasUserInfo(); }
    void InitializationSuccess() { SaveKey(kInitialization); }
    bool HasBeenInitialized() const { return HasKey(kInitialization); }

    // Keeps a new record with the given one's age, gender and user id and stores it as JSON
    // holding only those three; without a record the new one stays empty and nothing is stored.
    void SaveUser(const API::Data::QV_User* user);
    void SavePublisherUserID(const std::string& id);
    void SaveGAID(const std::string& id);
    void SaveOtherIdentifier(const std::string& id);
    std::string Identifier() const;
    bool HasIdentifier() const { return HasKey(kOtherIdentifier); }

private:
    API::Data::QV_User _user;
};

}  // namespace Plugins::QuorvelSDK::Scripts
