#pragma once
// Boots the level scene's content in a test world on a device profile: the game's art, sounds,
// templates and popups registered, the popup host, the game manager with a chosen level, a sound
// service lending the level's clips, and the "GameScene" scene built. The level scene's own start
// (the board build) can be held back, so that the display and the templates are seen on their own;
// FillBoard then lays a board out from the templates as the board build does.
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

namespace DisplayTest {

using Ostrevan::Game::Common::Level;
using Ostrevan::Game::Scenes::GameScene;

using TestSupport::ProfileScope;

inline Engine::DeviceProfile Profile(const std::string& name) {
    Engine::DeviceProfile p;
    Engine::DeviceProfile::ByName(name, p);
    return p;
}

// A level file: a board of random blocks (ice on every seventh cell, a few obstacles and specials
// so every kind shows), the given goals.
inline std::string LevelFile(int id, int width, int height, const std::string& goals) {
    const char* kinds[] = {"RandomBlock", "RandomBlock", "RandomBlock", "RandomBlock", "Ball",        "RandomBlock",
                           "Stone",       "RandomBlock", "RandomBlock", "Collectable", "RandomBlock", "Stone2"};
    std::string tiles;
    for (int i = 0; i < width * height; ++i) {
        if (!tiles.empty()) tiles += ",";
        const bool corner = (i == 0 || i == width - 1);
        const char* blocker = i % 7 == 3 ? "Ice" : "None";
        if (i == width + 2 && width * height > 30)
            tiles += R"({"$type":"Ostrevan.Game.Common.BoosterTile","blockerType":"None","type":"ColorBomb"})";
        else if (i == 2 * width + 5 && width * height > 30)
            tiles += R"({"$type":"Ostrevan.Game.Common.BoosterTile","blockerType":"None","type":"HorizontalBomb"})";
        else
            tiles += std::string(R"({"$type":"Ostrevan.Game.Common.BlockTile","blockerType":")") + blocker +
                     R"(","type":")" + (corner ? "Empty" : kinds[i % 12]) + R"("})";
    }
    return "{\"id\":" + std::to_string(id) + ",\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height) + ",\"tiles\":[" + tiles +
           "],\"limitType\":\"Moves\",\"limit\":25,\"goals\":[" + goals +
           R"(],"availableColors":["ColorBlock1","ColorBlock2","ColorBlock3","ColorBlock4","ColorBlock5","ColorBlock6"],)"
           R"("score1":1000,"score2":2000,"score3":3000,)"
           R"("availableBoosters":{"HorizontalBomb":true,"VerticalBomb":true,"Dynamite":true,"ColorBomb":true}})";
}

inline std::string CollectGoal(const char* type, int amount) {
    return std::string(R"({"$type":"Ostrevan.Game.Common.CollectBlockGoal","blockType":")") + type + R"(","amount":)" +
           std::to_string(amount) + "}";
}
inline std::string IceGoal(int amount) {
    return R"({"$type":"Ostrevan.Game.Common.CollectBlockerGoal","blockerType":"Ice","amount":)" +
           std::to_string(amount) + "}";
}
inline std::string ScoreGoal(int score) {
    return R"({"$type":"Ostrevan.Game.Common.ReachScoreGoal","score":)" + std::to_string(score) + "}";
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
        const std::filesystem::path assets = h.tempDir() / "assets";
        std::filesystem::create_directories(assets / "Levels");
        std::filesystem::copy_file(std::filesystem::path(BRAMBIX_SOURCE_ASSETS) / "game_configuration.json",
                                   assets / "game_configuration.json");
        for (const LevelEntry& level : levels)
            std::ofstream(assets / "Levels" / (std::to_string(level.number) + ".json"))
                << LevelFile(level.id, level.width, level.height, level.goals);
        Engine::Paths::SetAssetsFolder(assets.string());
        Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::sound_enabled, 1);

        ASSERT_TRUE(Game::RegisterGame().ok());
        auto popups = Game::MakePopupRegistry();
        ASSERT_TRUE(popups.ok());
        Engine::Object::Create("CountDownMeterManager")->AddComponent<CountDownMeterManager>()->popUps = *popups;
        Engine::UI::EventSystem::EnsureExists();
        Engine::Instantiate(Game::kGameManagerTemplate);
        ASSERT_TRUE(Ostrevan::Game::Common::VarnockManager::instance) << "the game manager did not start";
        Ostrevan::Game::Common::VarnockManager::instance->lastSelectedLevel = number;
        BuildSoundService();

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

    // Lays the level's board out from the pools as the board build does: cell (x, y) at
    // ((w + hSpacing) x, -(h + vSpacing) y) around the board's centre at x 0 and the y of
    // levelLocation, sorting order height - y, ice at order 11, the background tiles, and the
    // camera sized by the zoom rule.
    void FillBoard(const Level& level) {
        auto& pools = *scene->gamePools;
        std::vector<Engine::Object*> pieces;
        float w = 0, hgt = 0;
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) {
                auto* piece = pools.GetTileEntity(level, level.tiles[x + y * level.width].get());
                ASSERT_NE(piece, nullptr) << "no piece for cell " << x << "," << y;
                piece->Spawn();
                auto* sprite = piece->GetComponent<Engine::SpriteRenderer>();
                w = sprite->sprite()->SizeInUnits().x;
                hgt = sprite->sprite()->SizeInUnits().y;
                piece->transform().SetPosition(
                    {(w + scene->horizontalSpacing) * x, -(hgt + scene->verticalSpacing) * y, 0});
                sprite->SetSortingOrder(level.height - y);
                pieces.push_back(piece->gameObject());
            }
        const float d = (w + scene->horizontalSpacing) * (level.width - 1);
        const float e = (hgt + scene->verticalSpacing) * (level.height - 1);
        const float centreY = scene->levelLocation->transform().position().y;
        Engine::Object* backing = Engine::Object::Create("BackgroundTiles");
        for (size_t i = 0; i < pieces.size(); ++i) {
            Engine::Vec3 p = pieces[i]->transform().position();
            p = {p.x - d / 2, p.y + e / 2 + centreY, p.z};
            pieces[i]->transform().SetPosition(p);
            const auto& tile = level.tiles[i];
            if (tile->blockerType == Ostrevan::Game::Common::BlockerType::Ice) {
                Engine::Object* ice = pools.icePool->GetObject();
                ice->transform().SetPosition({p.x, p.y, 0});
                ice->GetComponent<Engine::SpriteRenderer>()->SetSortingOrder(11);
            }
            auto* block = dynamic_cast<const Ostrevan::Game::Common::BlockTile*>(tile.get());
            if (block && block->type == Ostrevan::Game::Common::BlockType::Empty) continue;
            Engine::Object* back = Engine::Object::Create("Background", backing);
            auto* sprite = back->AddComponent<Engine::SpriteRenderer>();
            sprite->SetSprite(scene->backgroundSprite);
            sprite->SetColor({0.20392157f, 0.25490198f, 0.29411766f, 1});
            sprite->SetSortingLayerName("Game");
            sprite->SetSortingOrder(-2);
            back->transform().SetPosition({p.x, p.y, 0});
            back->transform().SetLocalScale({0.55f, 0.55f, 0.55f});
        }
        const float tablet = CanvasScalerHandler::GetDeviceModelType() == DeviceModelType::Tablet ? 1.3f : 1.0f;
        scene->mainCamera->SetOrthographicSize(
            d * Zoom() * tablet * (static_cast<float>(Engine::Screen::height()) / Engine::Screen::width()) * 0.5f);
    }

    ProfileScope profileScope_{profile_};
    TestSupport::Harness h;
    GameScene* scene = nullptr;

private:
    void BuildSoundService() {
        Engine::Object* service = Engine::Object::Create("SoundManager");
        voices_ = service->AddComponent<Ostrevan::Core::ObjectPool>();
        voices_->template_ = Engine::Template{"Voice", [](Engine::Object* parent) {
                                                  Engine::Object* voice = Engine::Object::Create("Voice", parent);
                                                  voice->AddComponent<Engine::AudioSource>();
                                                  voice->AddComponent<Ostrevan::Core::SoundFx>();
                                                  return voice;
                                              }};
        auto* manager = service->AddComponent<Ostrevan::Core::SoundManager>();
        for (std::string_view name : Game::Content::kLevelSounds)
            if (auto clip = Engine::AudioClips::Get(name)) manager->sounds.push_back(clip);
    }

    Ostrevan::Core::ObjectPool* voices_ = nullptr;
};

}  // namespace DisplayTest
