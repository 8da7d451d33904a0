#pragma once
// Uses a device profile until the end of the scope, then puts back the one that was in use.
#include "platform/render/Screen.h"

namespace TestSupport {

class ProfileScope {
public:
    explicit ProfileScope(const Engine::DeviceProfile& profile) : saved_(Engine::Screen::profile()) {
        Engine::Screen::SetProfile(profile);
    }
    ~ProfileScope() { Engine::Screen::SetProfile(saved_); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    Engine::DeviceProfile saved_;
};

}  // namespace TestSupport
