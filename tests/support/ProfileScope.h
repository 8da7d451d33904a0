#pragma once
// Uses a device profile until the end of the scope, then puts back the one that was in use.
#include <gtest/gtest.h>

#include "platform/render/Screen.h"

namespace TestSupport {

class ProfileScope {
public:
    explicit ProfileScope(const Engine::DeviceProfile& profile) : saved_(Engine::Screen::profile()) {
        Engine::Screen::SetProfile(profile);
    }
    // A profile by its name ("phone", "tablet"); an unknown name fails the test.
    explicit ProfileScope(const char* name) : ProfileScope(ByName(name)) {}
    ~ProfileScope() { Engine::Screen::SetProfile(saved_); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    static Engine::DeviceProfile ByName(const char* name) {
        Engine::DeviceProfile profile;
        EXPECT_TRUE(Engine::DeviceProfile::ByName(name, profile)) << name;
        return profile;
    }

    Engine::DeviceProfile saved_;
};

}  // namespace TestSupport
