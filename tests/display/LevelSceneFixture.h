#pragma once
// Boots the level scene's content in a test world on a device profile: the game's art, sounds,
// templates and popups registered, the popup host, the game manager with a chosen level, a sound
// service lending the level's clips, and the "GameScene" scene built. The level scene's own start
// (the board build) can be held back, so that the display and the templates are seen on their own;
// FillBoard then runs the level scene's board build on a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProfileScope.h"
#include "game/content/Boot.h"
#include "game/content/GameSceneContent.h"
#include "game/content/PopupRegistry.h"
#include "game/content/art/ArtPaths.h"
#include "game/core/CanvasScalerHandler.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/Level.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/ui/EventSystem.h"
#include "support/Harness.h"
#include "support/LevelBoot.h"
#include "support/LevelFiles.h"

namespace DisplayTest {

using Ostrevan::Game::Common::Level;
using Ostrevan::Game::Scenes::GameScene;

using TestSupport::ProfileScope;

inline Engine::DeviceProfile Profile(const std::string& name) {
    Engine::DeviceProfile p;
    Engine::DeviceProfile::ByName(name, p);
    return p;
}

using TestSupport::CollectGoal;
using TestSupport::IceGoal;
using TestSupport::ScoreGoal;

// A level file: a board of random blocks (ice on every seventh cell, a few obstacles and specials
// so every kind shows, the top corners cut), the given goals.
inline std::string LevelFile(int id, int width, int height, const std::string& goals) {
    const char* kinds[] = {"R", "R", "R", "R", "B", "R", "S", "R", "R", "C", "R", "T"};
    TestSupport::LevelSpec spec;
    spec.id = id;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const int i = x + y * width;
            std::string token;
            if (i == width + 2 && width * height > 30)
                token = "X";
            else if (i == 2 * width + 5 && width * height > 30)
                token = "H";
            else
                token = std::string(i == 0 || i == width - 1 ? "E" : kinds[i % 12]) + (i % 7 == 3 ? "*" : "");
            row += (x ? " " : "") + token;
        }
        spec.rows.push_back(row);
    }
    spec.limit = 25;
    spec.goals = "[" + goals + "]";
    spec.colors = {"ColorBlock1", "ColorBlock2", "ColorBlock3", "ColorBlock4", "ColorBlock5", "ColorBlock6"};
    spec.score1 = 1000;
    spec.score2 = 2000;
    spec.score3 = 3000;
    return TestSupport::LevelJson(spec);
}

struct LevelEntry {
    int number;  // the file's number
    int id;
    int width, height;
    std::string goals;
};

class LevelSceneFixture {
    Engine::DeviceProfile profile_;

public:
    explicit LevelSceneFixture(const std::string& profile = "phone") : profile_(Profile(profile)) {}

    // Writes the packaged data (the shipped configuration and the levels), registers the game and
    // builds the level scene for level `number`. With runBoard false the level scene's component is
    // switched off before it starts, so nothing builds the board.
    void Boot(int number, const std::vector<LevelEntry>& levels, bool runBoard = false) {
        const TestSupport::LevelAssets assets(h.tempDir() / "assets");
        assets.Shipped("game_configuration.json");
        for (const LevelEntry& level : levels)
            assets.Level(level.number, LevelFile(level.id, level.width, level.height, level.goals));
        Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::sound_enabled, 1);

        ASSERT_TRUE(Game::RegisterGame().ok());
        TestSupport::LevelBootOptions options;
        for (std::string_view name : Game::Content::kLevelSounds)
            if (auto clip = Engine::AudioClips::Get(name)) options.clips.push_back(clip);
        options.eventSystem = true;
        voices_ = TestSupport::BootLevelServices(number, options).voices;
        ASSERT_TRUE(Ostrevan::Game::Common::VarnockManager::instance) << "the game manager did not start";

        h.world().LoadSceneNow("GameScene");
        scene = GameScene::instance.get();
        ASSERT_NE(scene, nullptr);
        if (!runBoard) scene->SetEnabled(false);
        h.Step(2);
    }

    Ostrevan::Game::UI::GameUi& Ui() { return *scene->gameUi; }
    Ostrevan::Core::SoundManager& Sound() { return *Ostrevan::Core::SoundManager::instance; }

    // Voices now playing a clip of that name.
    int Playing(const std::string& clip) const {
        int n = 0;
        for (auto* source : voices_->gameObject()->GetComponentsInChildren<Engine::AudioSource>())
            if (source->clip() && source->clip()->name() == clip && source->isPlaying()) ++n;
        return n;
    }

    float Zoom() const { return Ostrevan::Game::Common::VarnockManager::instance->gameConfig.GetZoomLevel(); }

    // Lays the level's board out as the level scene's board build does (its own, with the game
    // manager's configuration): the pieces and their ice, the background tiles and the camera.
    void FillBoard(const Level& level) {
        scene->level = level;
        scene->gameConfig = Ostrevan::Game::Common::VarnockManager::instance->gameConfig;
        scene->BuildBoard();
        scene->CreateBackgroundTiles();
    }

    ProfileScope profileScope_{profile_};
    TestSupport::Harness h;
    GameScene* scene = nullptr;

private:
    Ostrevan::Core::ObjectPool* voices_ = nullptr;
};

}  // namespace DisplayTest
