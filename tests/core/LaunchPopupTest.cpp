// --popup NAME (developer builds): the name must be one of the popup table's, and the popup opens
// over the launch target once that scene is ready, as its callers open it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "game/core/BaseScene.h"
#include "game/core/CountDownMeterManager.h"
#include "platform/engine/Scene.h"
#include "support/Harness.h"

namespace {

// The names of the popups open over the current scene, bottom first.
std::vector<std::string> OpenPopups() {
    std::vector<std::string> names;
    if (auto* scene = CountDownMeterManager::CurrentScene())
        for (const auto& popup : scene->currentPopups)
            if (popup) names.push_back(popup->name());
    return names;
}

TEST(LaunchPopupTest, TheNameMustBeInThePopupTable) {
    auto known = App::ParseCommandLine({"--popup", "WinPopup"});
    ASSERT_TRUE(known.ok()) << known.error();
    EXPECT_EQ(known->popup, "WinPopup");
    for (const char* name : {"NoSuchPopup", "Popups/WinPopup", "winpopup", ""}) {
        auto unknown = App::ParseCommandLine({"--popup", name});
        ASSERT_FALSE(unknown.ok()) << name;
        EXPECT_EQ(unknown.error(), std::string("--popup: the popup table has no \"") + name + "\"");
    }
}

TEST(LaunchPopupTest, AnUnknownNameIsABadCommandLine) {
    TestSupport::Harness h;
    const std::string command = std::string("'") + BRAMBIX_APP_BINARY + "' --headless --frames 1 --popup NoSuchPopup" +
                                " --data-dir '" + (h.tempDir() / "data").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// The popup opens over the scene asked for; over a level, once the level's goals have closed, so
// that it is the only popup and on top.
TEST(LaunchPopupTest, ThePopupOpensOverTheLaunchTargetOnceItIsReady) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* scene;
        const char* popup;
    };
    const Case cases[] = {
        {"home", {"--popup", "SettingsPopup"}, "HomeScene", "SettingsPopup"},
        {"map", {"--scene", "LevelScene", "--popup", "StartGamePopup"}, "LevelScene", "StartGamePopup"},
        {"level", {"--level", "1", "--popup", "ExitGamePopup"}, "GameScene", "ExitGamePopup"},
    };
    for (const Case& c : cases) {
        TestSupport::Harness h;
        std::vector<std::string> args = {
            "--headless", "--frames", "330", "--seed", "1", "--data-dir", (h.tempDir() / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto options = App::ParseCommandLine(args);
        ASSERT_TRUE(options.ok()) << c.name << ": " << options.error();
        std::string scene;
        std::vector<std::string> popups;
        ASSERT_EQ(App::RunWith(*options,
                               [&] {
                                   scene = Engine::SceneManager::GetActiveSceneName();
                                   popups = OpenPopups();
                                   return false;
                               }),
                  0)
            << c.name;
        EXPECT_EQ(scene, c.scene) << c.name;
        EXPECT_EQ(popups, std::vector<std::string>{c.popup}) << c.name;
    }
}

}  // namespace
