#pragma once
// A small level scene of the tests' own: a GameScene with GamePools whose templates are plain
// pieces (a one-unit sprite, a collider tagged "Block" where the player may tap, an animator that
// records its triggers and the piece's component), a camera, a canvas, the popup host with the
// game's popup registry, a sound service whose voices stay out long enough to be read back, the
// daily missions engine and the game manager (support/LevelBoot.h). Levels are written as rows of
// tokens (support/BoardRows.h), and boards read back the same way, "." for a hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
#include "support/BoardRows.h"
#include "support/Harness.h"
#include "support/LevelBoot.h"
#include "support/LevelFiles.h"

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

using TestSupport::CollectGoal;
using TestSupport::IceGoal;
using TestSupport::LevelJson;
using TestSupport::LevelSpec;
using TestSupport::ScoreGoal;
using TestSupport::Tokens;

// A level whose refills are all of colour 6, so that they show among the board's own colours.
inline LevelSpec RefillWithSix(std::vector<std::string> rows) {
    LevelSpec spec;
    spec.rows = std::move(rows);
    spec.colors = {"ColorBlock6"};
    return spec;
}

// A clip that keeps its voice out for a minute, so that the effects played can be read back.
inline Engine::AudioClipPtr LongClip(const std::string& name) {
    return Engine::AudioClip::Lazy(name, 60.0, 8000, [] { return std::vector<float>{}; });
}

class BoardWorld {
public:
    BoardWorld() {
        EXPECT_TRUE(Game::RegisterGame().ok());
        assets_.Configuration(kConfig);
        assets_.ShippedFolder("Wheels");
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
    void WriteLevelText(const std::string& text, int number = 1) { assets_.Level(number, text); }

    // Builds the scene for level `number` and runs its first frame (the level start); the goals
    // popup is then open.
    void BuildScene(int number = 1) {
        TestSupport::LevelBootOptions options;
        for (const char* name : {"CubePress", "CubePressError", "IceBreak", "Ball", "Stone", "Collectable", "Bomb",
                                 "ColorBomb", "Dynamite", "BoosterAward"})
            options.clips.push_back(LongClip(name));
        options.missions = true;
        const TestSupport::LevelServices services = TestSupport::BootLevelServices(number, options);
        sounds = services.sounds;
        missions = services.missions;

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

    static std::string TokenOf(const Engine::Object* piece) { return TestSupport::TokenOf(PieceKindOf(piece)); }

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

    // A pool of plain pieces for every kind of the game's table, named after it ("block1Pool",
    // "ballParticlesPool", ...); gaps and items take no taps.
    void MakePools(Engine::Object* root) {
        for (const PieceKindPools& entry : kPieceKinds) {
            std::string stem(entry.name);
            stem[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(stem[0])));
            const PieceKind kind = entry.kind;
            const bool tappable = kind != PieceKind::Empty && kind != PieceKind::Collectable;
            pools->*entry.pieces = Pool(
                root, stem + "Pool", TestSupport::TokenOf(kind), [kind](Engine::Object* o) { AddPieceComponent(o, kind); },
                tappable);
            if (entry.effects) pools->*entry.effects = Effect(root, stem + "ParticlesPool");
        }
        pools->icePool = Pool(
            root, "icePool", "ice", [](Engine::Object* o) { o->AddComponent<Blocker>()->type = BlockerType::Ice; },
            false);
        pools->iceParticlesPool = Effect(root, "iceParticlesPool");
        pools->boosterSpawnParticlesPool = Effect(root, "boosterSpawnParticlesPool");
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

    TestSupport::LevelAssets assets_{h.tempDir() / "assets"};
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
