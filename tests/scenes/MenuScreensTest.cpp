// The home scene, its settings, the level map in its first and second worlds with the avatar, the
// world chooser and a level's start popup over the map, drawn offscreen on both device profiles:
// every picture and label draws without an error. With BRAMBIX_SCREENS_DIR set the frames are
// written there (docs/screens/home-*.png, settings-*.png, map-world1-*.png, map-world2-*.png,
// story-*.png and start-*.png in the repository).
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/render/Screen.h"
#include "support/ProfileScope.h"
#include "support/Screens.h"

namespace {

using namespace MenusTest;

class MenuScreensTest : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    MenuScreensTest() : profile_(GetParam()) {}

    void Shoot(const std::string& name) { TestSupport::ShootScreen(h, name, GetParam()); }
    // A player some way into a world: stars on the levels behind, the avatar over the current one.
    static void Progress(int current, int firstOfWorld) {
        Prefs::SetInt(Keys::next_level, current);
        for (int level = firstOfWorld; level < current; ++level)
            Prefs::SetInt(Keys::level_stars_(level), 1 + (level * 7) % 3);
    }

private:
    TestSupport::ProfileScope profile_;
};

TEST_P(MenuScreensTest, TheHomeSceneAndItsSettingsDraw) {
    h.RunFor(0.5);
    Shoot("home");
    Home()->OnSettingsButtonPressed();
    h.RunFor(0.6);
    Shoot("settings");
}

TEST_P(MenuScreensTest, TheMapDrawsInItsFirstTwoWorlds) {
    Progress(7, 1);
    OpenMap();
    h.RunFor(0.5);
    Shoot("map-world1");

    Progress(128, 101);
    Prefs::SetInt(Keys::CurrentStory, 2);
    Prefs::SetInt(Keys::CurrentStoryFirstOpen, 1);
    Prefs::SetInt(Keys::avatar_selected, 1);
    OpenMap();
    h.RunFor(0.5);
    Shoot("map-world2");
}

TEST_P(MenuScreensTest, TheWorldChooserAndALevelsStartDrawOverTheMap) {
    Progress(150, 101);
    Prefs::SetInt(Keys::CurrentStoryFirstOpen, 1);
    LevelScene* map = OpenMap();
    map->OpenPopup(PopupTable::StoryPopup);
    h.RunFor(0.6);
    Shoot("story");

    Progress(7, 1);
    Manager().lastSelectedLevel = 6;
    Manager().unlockedNextLevel = true;
    OpenMap();
    h.RunFor(2.0);  // the avatar walks to level 7, whose start popup then opens
    Shoot("start");
}

INSTANTIATE_TEST_SUITE_P(Profiles, MenuScreensTest, ::testing::Values("phone", "tablet"));

}  // namespace
