#pragma once
// A small level scene of the tests' own: a GameScene with GamePools whose templates are plain
// pieces (a one-unit sprite, a collider tagged "Block" where the player may tap, an animator that
// records its triggers and the piece's component), a camera, a canvas, the popup host with the
// game's popup registry, a sound service whose voices stay out long enough to be read back, the
// daily missions engine and the game manager. Levels are written as rows of tokens:
//
//   1..6  colour blocks Block1..Block6      R  a random block    E  a gap (Empty)
//   B     ball       S  stone      T  stone2      C  item (Collectable)
//   H V   horizontal and vertical bombs     D  dynamite          X  colour bomb
//   a "*" after a token puts ice on the cell. Boards read back the same way, "." for a hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/Boot.h"
#include "game/content/PopupRegistry.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyMissionManager.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/ScoreText.h"
#include "game/puzzle/TileEntity.h"
#include "game/puzzle/TileParticles.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace BoardTest {

using namespace Ostrevan::Game::Common;
using Ostrevan::Core::ObjectPool;
using Ostrevan::Game::Scenes::GameScene;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// Scores the tests count with: 10 a block, ball 30, stones 40 and 45, ice 20, the special blocks
// 50, 55, 75 and 100; zoom 1.25 on the phone and 1.1 on the tablet (1 elsewhere); a continue gives 5
// moves or 15 seconds.
inline constexpr const char* kConfig = R"({
  "maxLives": 5, "timeToNextLife": 1800, "defaultTileScore": 10, "numExtraMoves": 5, "numExtraTime": 15,
  "tileScoreOverrides": [
    {"$type": "Ostrevan.Game.Common.BlockScore", "type": "Ball", "score": 30},
    {"$type": "Ostrevan.Game.Common.BlockScore", "type": "Stone", "score": 40},
    {"$type": "Ostrevan.Game.Common.BlockScore", "type": "Stone2", "score": 45},
    {"$type": "Ostrevan.Game.Common.BlockerScore", "type": "Ice", "score": 20},
    {"$type": "Ostrevan.Game.Common.BoosterScore", "type": "HorizontalBomb", "score": 50},
    {"$type": "Ostrevan.Game.Common.BoosterScore", "type": "VerticalBomb", "score": 55},
    {"$type": "Ostrevan.Game.Common.BoosterScore", "type": "Dynamite", "score": 75},
    {"$type": "Ostrevan.Game.Common.BoosterScore", "type": "ColorBomb", "score": 100}
  ],
  "defaultZoomLevel": 1.0,
  "resolutionOverrides": [
    {"name": "phone", "width": 1080, "height": 1920, "zoomLevel": 1.25},
    {"name": "tablet", "width": 1536, "height": 2048, "zoomLevel": 1.1}
  ]
})";

struct LevelSpec {
    int id = 1;
    std::vector<std::string> rows;
    std::string limitType = "Moves";
    int limit = 20;
    std::string goals = "[]";  // JSON
    std::vector<std::string> colors = {"ColorBlock1", "ColorBlock2", "ColorBlock3"};
    int score1 = 100, score2 = 200, score3 = 300;
    bool canBoostersSpawn = false;
    int collectableChance = 0;
    std::string availableBoosters =
        R"({"HorizontalBomb": true, "VerticalBomb": true, "Dynamite": true, "ColorBomb": true})";
};

// A level whose refills are all of colour 6, so that they show among the board's own colours.
inline LevelSpec RefillWithSix(std::vector<std::string> rows) {
    LevelSpec spec;
    spec.rows = std::move(rows);
    spec.colors = {"ColorBlock6"};
    return spec;
}

inline std::vector<std::string> Tokens(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

inline std::string TileJson(std::string token) {
    const bool ice = !token.empty() && token.back() == '*';
    if (ice) token.pop_back();
    static const std::map<std::string, std::string> blocks = {
        {"1", "Block1"},      {"2", "Block2"}, {"3", "Block3"}, {"4", "Block4"}, {"5", "Block5"}, {"6", "Block6"},
        {"R", "RandomBlock"}, {"E", "Empty"},  {"B", "Ball"},   {"S", "Stone"},  {"T", "Stone2"}, {"C", "Collectable"}};
    static const std::map<std::string, std::string> boosters = {
        {"H", "HorizontalBomb"}, {"V", "VerticalBomb"}, {"D", "Dynamite"}, {"X", "ColorBomb"}};
    const std::string blocker = ice ? "Ice" : "None";
    if (auto b = blocks.find(token); b != blocks.end())
        return R"({"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": ")" + blocker + R"(", "type": ")" +
               b->second + "\"}";
    if (auto b = boosters.find(token); b != boosters.end())
        return R"({"$type": "Ostrevan.Game.Common.BoosterTile", "blockerType": ")" + blocker + R"(", "type": ")" +
               b->second + "\"}";
    ADD_FAILURE() << "unknown board token " << token;
    return "{}";
}

inline std::string LevelJson(const LevelSpec& spec) {
    std::string tiles;
    int width = 0;
    for (const std::string& row : spec.rows) {
        const auto tokens = Tokens(row);
        width = static_cast<int>(tokens.size());
        for (const std::string& t : tokens) tiles += (tiles.empty() ? "" : ",\n") + TileJson(t);
    }
    std::string colors;
    for (const std::string& c : spec.colors) colors += (colors.empty() ? "\"" : ", \"") + c + "\"";
    std::ostringstream out;
    out << "{\"id\": " << spec.id << ", \"width\": " << width << ", \"height\": " << spec.rows.size()
        << ", \"tiles\": [" << tiles << "], \"limitType\": \"" << spec.limitType << "\", \"limit\": " << spec.limit
        << ", \"goals\": " << spec.goals << ", \"availableColors\": [" << colors << "], \"score1\": " << spec.score1
        << ", \"score2\": " << spec.score2 << ", \"score3\": " << spec.score3
        << ", \"canBoostersSpawn\": " << (spec.canBoostersSpawn ? "true" : "false")
        << ", \"collectableChance\": " << spec.collectableChance
        << ", \"availableBoosters\": " << spec.availableBoosters << "}";
    return out.str();
}

// A clip that keeps its voice out for a minute, so that the effects played can be read back.
inline Engine::AudioClipPtr LongClip(const std::string& name) {
    return Engine::AudioClip::Lazy(name, 60.0, 8000, [] { return std::vector<float>{}; });
}

class BoardWorld {
public:
    BoardWorld() {
        EXPECT_TRUE(Game::RegisterGame().ok());
        assets_ = h.tempDir() / "assets";
        std::filesystem::create_directories(assets_ / "Levels");
        std::ofstream(assets_ / "game_configuration.json") << kConfig;
        std::filesystem::copy(std::filesystem::path(BRAMBIX_SOURCE_ASSETS) / "Wheels", assets_ / "Wheels");
        Engine::Paths::SetAssetsFolder(assets_.string());
        Prefs::SetInt(Keys::sound_enabled, 1);
    }

    TestSupport::Harness h;

    GameScene* scene = nullptr;
    GamePools* pools = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Object* levelLocation = nullptr;
    Ostrevan::Core::SoundManager* sounds = nullptr;
    DailyMissionManager* missions = nullptr;
    Ostrevan::Game::UI::GameUi* ui = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    std::array<Ostrevan::Game::UI::BuyBoosterButton*, 4> boosterButtons{};
    Engine::Object* overlayPanel = nullptr;

    float horizontalSpacing = 0.1f, verticalSpacing = 0.2f;
    float levelY = 0.5f;

    void WriteLevel(const LevelSpec& spec, int number = 1) { WriteLevelText(LevelJson(spec), number); }
    void WriteLevelText(const std::string& text, int number = 1) {
        std::ofstream(assets_ / "Levels" / (std::to_string(number) + ".json")) << text;
    }

    // Builds the scene for level `number` and runs its first frame (the level start); the goals
    // popup is then open.
    void BuildScene(int number = 1) {
        Engine::Object* host = Engine::Object::Create("CountDownMeterManager");
        auto registry = Game::MakePopupRegistry();
        EXPECT_TRUE(registry.ok());
        host->AddComponent<CountDownMeterManager>()->popUps = registry.ok() ? *registry : nullptr;
        Engine::Instantiate(Engine::Templates::Find(Game::kGameManagerTemplate));
        if (VarnockManager::instance) VarnockManager::instance->lastSelectedLevel = number;
        missions = Engine::Object::Create("DailyMissionManager")->AddComponent<DailyMissionManager>();
        MakeSounds();

        Engine::BuildScope scope;
        Engine::Object* cameraObject = Engine::Object::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();

        Engine::Object* root = Engine::Object::Create("GameScene");
        scene = root->AddComponent<GameScene>();
        pools = root->AddComponent<GamePools>();
        MakePools(root);
        scene->gamePools = pools;
        scene->horizontalSpacing = horizontalSpacing;
        scene->verticalSpacing = verticalSpacing;
        scene->blockFallSpeed = 0.3f;
        levelLocation = Engine::Object::Create("LevelLocation");
        levelLocation->transform().SetPosition({0, levelY, 0});
        scene->levelLocation = levelLocation;
        scene->backgroundSprite = sprite_;

        Engine::Object* canvasObject = Engine::UI::CreateCanvas("Canvas");
        canvas = canvasObject->GetComponent<Engine::UI::Canvas>();
        scene->canvas = canvas;
        MakeDisplay(canvasObject);
        auto* scorePool = Engine::Object::Create("ScoreTextPool", root)->AddComponent<ObjectPool>();
        scorePool->template_ = Engine::Template{"ScoreText", [](Engine::Object* parent) {
                                                    Engine::Object* o = Engine::UI::CreateObject("ScoreText", parent);
                                                    o->AddComponent<Engine::UI::Text>();
                                                    o->AddComponent<Ostrevan::Game::UI::ScoreText>();
                                                    return o;
                                                }};
        scene->scoreTextPool = scorePool;
    }

    // Builds the level's scene, closes the goals popup and starts play, as the goals popup does.
    GameScene* Play(const LevelSpec& spec) {
        WriteLevel(spec);
        BuildScene();
        h.Step();
        scene->CloseCurrentPopup();
        scene->StartGame();
        h.Step();
        return scene;
    }

    int Width() const { return scene->level.width; }
    int Cell(int x, int y) const { return x + y * Width(); }
    Engine::Object* PieceAt(int x, int y) const { return scene->tileEntities[Cell(x, y)]; }

    static std::string TokenOf(const Engine::Object* piece) {
        if (!piece) return ".";
        if (const auto* block = piece->GetComponent<Block>()) {
            switch (block->type) {
                case BlockType::Block1:
                    return "1";
                case BlockType::Block2:
                    return "2";
                case BlockType::Block3:
                    return "3";
                case BlockType::Block4:
                    return "4";
                case BlockType::Block5:
                    return "5";
                case BlockType::Block6:
                    return "6";
                case BlockType::Empty:
                    return "E";
                case BlockType::Ball:
                    return "B";
                case BlockType::Stone:
                    return "S";
                case BlockType::Stone2:
                    return "T";
                case BlockType::Collectable:
                    return "C";
                case BlockType::RandomBlock:
                    return "R";
            }
        }
        if (const auto* bomb = piece->GetComponent<Bomb>())
            return bomb->direction == Bomb::Direction::Horizontal ? "H" : "V";
        if (piece->GetComponent<Dynamite>()) return "D";
        if (piece->GetComponent<ColorBomb>()) return "X";
        return "?";
    }

    // The board as rows of tokens, "*" marking ice.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < scene->level.height; ++y) {
            std::string row;
            for (int x = 0; x < Width(); ++x) {
                if (x) row += ' ';
                row += TokenOf(PieceAt(x, y));
                if (scene->blockers[Cell(x, y)]) row += '*';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Takes the piece out of a cell, leaving a hole.
    void Hole(int x, int y) {
        Engine::Object* piece = PieceAt(x, y);
        ASSERT_NE(piece, nullptr);
        piece->GetComponent<Ostrevan::Core::PooledObject>()->pool->ReturnObject(piece);
        scene->tileEntities[Cell(x, y)] = nullptr;
    }

    // The screen point (profile pixels) over a cell.
    Engine::Vec2 ScreenOf(int x, int y) const {
        const Engine::Vec2 at = scene->tilePositions[Cell(x, y)];
        const Engine::Vec3 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
        return {screen.x, screen.y};
    }
    void TapCell(int x, int y) { h.Tap(ScreenOf(x, y)); }
    // Presses over a cell in one frame (the board reacts to the press).
    void PressCell(int x, int y) {
        h.Press(ScreenOf(x, y));
        h.Step();
        h.Release(ScreenOf(x, y));
        h.Step();
    }

    // The names of the effects played in the last minute of game time, in no particular order.
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> names;
        for (auto* voice : sounds->soundPool->gameObject()->GetComponentsInChildren<Engine::AudioSource>(true))
            if (voice->gameObject()->activeSelf() && voice->clip()) names.push_back(voice->clip()->name());
        return names;
    }
    int TimesPlayed(const std::string& name) const {
        auto played = SoundsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }

#ifdef BRAMBIX_DEVELOPER
    int Reported(eMissionType type, eBlockType block = eBlockType::NONE) const {
        return static_cast<int>(std::count_if(missions->reports.begin(), missions->reports.end(),
                                              [&](const auto& r) { return r.type == type && r.blockType == block; }));
    }
#endif

    // The pool that a kind of piece comes from, by token.
    ObjectPool* PoolOf(const std::string& token) const { return poolByToken_.at(token); }
    // Objects of a pool that are out on the board (active).
    int ActiveIn(const std::string& token) const {
        int n = 0;
        for (auto* pooled : PoolOf(token)->gameObject()->GetComponentsInChildren<Ostrevan::Core::PooledObject>(true))
            n += pooled->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    bool PopupOpen(const std::string& name) const {
        for (const auto& popup : scene->currentPopups)
            if (popup && popup->name() == name) return true;
        return false;
    }

    Engine::SpritePtr sprite() const { return sprite_; }

private:
    void MakeSounds() {
        Engine::Object* object = Engine::Object::Create("SoundManager");
        auto* pool = object->AddComponent<ObjectPool>();
        pool->template_ = Engine::Template{"Voice", [](Engine::Object* parent) {
                                               Engine::Object* voice = Engine::Object::Create("Voice", parent);
                                               voice->AddComponent<Engine::AudioSource>();
                                               voice->AddComponent<Ostrevan::Core::SoundFx>();
                                               return voice;
                                           }};
        sounds = object->AddComponent<Ostrevan::Core::SoundManager>();
        for (const char* name : {"CubePress", "CubePressError", "IceBreak", "Ball", "Stone", "Collectable", "Bomb",
                                 "ColorBomb", "Dynamite", "BoosterAward"})
            sounds->sounds.push_back(LongClip(name));
    }

    template <class Dress>
    Ostrevan::Core::ObjectPool* Pool(Engine::Object* root, const std::string& name, const std::string& token,
                                     Dress dress, bool tappable) {
        auto* pool = Engine::Object::Create(name, root)->AddComponent<ObjectPool>();
        Engine::SpritePtr look = sprite_;
        pool->template_ = Engine::Template{name, [name, dress, tappable, look](Engine::Object* parent) {
                                               Engine::Object* o = Engine::Object::Create(name + " piece", parent);
                                               o->AddComponent<Engine::SpriteRenderer>()->SetSprite(look);
                                               if (tappable) {
                                                   o->AddComponent<Engine::BoxCollider2D>();
                                                   o->SetTag("Block");
                                               }
                                               o->AddComponent<Engine::Animator>();
                                               dress(o);
                                               return o;
                                           }};
        if (!token.empty()) poolByToken_[token] = pool;
        return pool;
    }

    ObjectPool* Effect(Engine::Object* root, const std::string& name) {
        auto* pool = Engine::Object::Create(name, root)->AddComponent<ObjectPool>();
        pool->template_ = Engine::Template{name, [name](Engine::Object* parent) {
                                               Engine::Object* o = Engine::Object::Create(name + " effect", parent);
                                               auto* fragments = o->AddComponent<Engine::ParticleSystem>();
                                               fragments->playOnAwake = false;
                                               o->AddComponent<Ostrevan::Game::UI::TileParticles>()->fragmentParticles =
                                                   fragments;
                                               return o;
                                           }};
        poolByToken_[name] = pool;
        return pool;
    }

    void MakePools(Engine::Object* root) {
        auto block = [](BlockType type) {
            return [type](Engine::Object* o) { o->AddComponent<Block>()->type = type; };
        };
        GamePools& p = *pools;
        const char* colours[] = {"1", "2", "3", "4", "5", "6"};
        GamePools::PoolRef* colourPools[] = {&p.block1Pool, &p.block2Pool, &p.block3Pool,
                                             &p.block4Pool, &p.block5Pool, &p.block6Pool};
        for (int c = 0; c < 6; ++c)
            *colourPools[c] = Pool(root, "block" + std::to_string(c + 1) + "Pool", colours[c],
                                   block(static_cast<BlockType>(c)), true);
        p.emptyTilePool = Pool(root, "emptyTilePool", "E", block(BlockType::Empty), false);
        p.ballPool = Pool(root, "ballPool", "B", block(BlockType::Ball), true);
        p.stonePool = Pool(root, "stonePool", "S", block(BlockType::Stone), true);
        p.stone2Pool = Pool(root, "stone2Pool", "T", block(BlockType::Stone2), true);
        p.collectablePool = Pool(root, "collectablePool", "C", block(BlockType::Collectable), false);
        p.horizontalBombPool = Pool(
            root, "horizontalBombPool", "H",
            [](Engine::Object* o) {
                auto* b = o->AddComponent<Bomb>();
                b->type = BoosterType::HorizontalBomb;
                b->direction = Bomb::Direction::Horizontal;
            },
            true);
        p.verticalBombPool = Pool(
            root, "verticalBombPool", "V",
            [](Engine::Object* o) {
                auto* b = o->AddComponent<Bomb>();
                b->type = BoosterType::VerticalBomb;
                b->direction = Bomb::Direction::Vertical;
            },
            true);
        p.dynamitePool = Pool(
            root, "dynamitePool", "D",
            [](Engine::Object* o) { o->AddComponent<Dynamite>()->type = BoosterType::Dynamite; }, true);
        p.colorBombPool = Pool(
            root, "colorBombPool", "X",
            [](Engine::Object* o) { o->AddComponent<ColorBomb>()->type = BoosterType::ColorBomb; }, true);
        p.icePool = Pool(
            root, "icePool", "ice", [](Engine::Object* o) { o->AddComponent<Blocker>()->type = BlockerType::Ice; },
            false);
        p.block1ParticlesPool = Effect(root, "block1ParticlesPool");
        p.block2ParticlesPool = Effect(root, "block2ParticlesPool");
        p.block3ParticlesPool = Effect(root, "block3ParticlesPool");
        p.block4ParticlesPool = Effect(root, "block4ParticlesPool");
        p.block5ParticlesPool = Effect(root, "block5ParticlesPool");
        p.block6ParticlesPool = Effect(root, "block6ParticlesPool");
        p.ballParticlesPool = Effect(root, "ballParticlesPool");
        p.stoneParticlesPool = Effect(root, "stoneParticlesPool");
        p.stone2ParticlesPool = Effect(root, "stone2ParticlesPool");
        p.collectableParticlesPool = Effect(root, "collectableParticlesPool");
        p.horizontalBombParticlesPool = Effect(root, "horizontalBombParticlesPool");
        p.verticalBombParticlesPool = Effect(root, "verticalBombParticlesPool");
        p.dynamiteParticlesPool = Effect(root, "dynamiteParticlesPool");
        p.colorBombParticlesPool = Effect(root, "colorBombParticlesPool");
        p.iceParticlesPool = Effect(root, "iceParticlesPool");
        p.boosterSpawnParticlesPool = Effect(root, "boosterSpawnParticlesPool");
    }

    void MakeDisplay(Engine::Object* canvasObject) {
        Engine::Object* display = Engine::UI::CreateObject("GameUi", canvasObject);
        ui = display->AddComponent<Ostrevan::Game::UI::GameUi>();
        auto label = [&](const char* name) {
            return Engine::UI::CreateObject(name, display)->AddComponent<Engine::UI::Text>();
        };
        ui->limitTitleText = label("LimitTitle");
        ui->limitText = label("Limit");
        ui->scoreText = label("Score");
        scene->gameUi = ui;
        for (int i = 0; i < 4; ++i) {
            Engine::Object* object = Engine::UI::CreateObject("Booster" + std::to_string(i + 1), canvasObject);
            boosterButtons[i] = object->AddComponent<Ostrevan::Game::UI::BuyBoosterButton>();
            boosterButtons[i]->boosterType = static_cast<BoosterType>(i);
        }
        scene->buyBooster1Button = boosterButtons[0];
        scene->buyBooster2Button = boosterButtons[1];
        scene->buyBooster3Button = boosterButtons[2];
        scene->buyBooster4Button = boosterButtons[3];
        overlayPanel = Engine::UI::CreateObject("BoosterOverlay", canvasObject);
        overlayPanel->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0);
        overlayPanel->GetComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false);
        scene->ingameBoosterPanel = overlayPanel->AddComponent<Engine::UI::Image>();
        Engine::Object* overlayText = Engine::UI::CreateObject("BoosterOverlayText", canvasObject);
        overlayText->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0);
        scene->ingameBoosterText = overlayText->AddComponent<Engine::UI::Text>();
    }

    std::filesystem::path assets_;
    Engine::SpritePtr sprite_ = Engine::Sprite::Create(
        "piece", Engine::Texture::FromImage("piece", Engine::Image(100, 100, Engine::Color::White())), 100);
    std::map<std::string, ObjectPool*> poolByToken_;
};

// The (x, y) cells of pieces on the board, in the order given.
using Cells = std::vector<std::pair<int, int>>;
inline Cells CellsOf(const BoardWorld& w, const std::vector<Engine::Object*>& pieces) {
    Cells cells;
    for (Engine::Object* piece : pieces) {
        const int cell = w.scene->CellIndexOf(piece);
        cells.emplace_back(cell % w.Width(), cell / w.Width());
    }
    return cells;
}

}  // namespace BoardTest
