// The board's logic without drawing: one tap on the board value alone (the group search, the pop,
// the fall, the refill and the collection of items), the same tap through the level scene (with
// its scoring, effects, pools and tweens), each on a 9 x 9 and a 12 x 12 board; a frame in which a
// whole board of new pieces falls into place, reading a level file, and building a board from it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/core/ObjectPool.h"
#include "game/puzzle/Board.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/TileEntity.h"
#include "game/puzzle/TileParticles.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/data/PrefsStore.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace Ostrevan::Game::Common;
using Ostrevan::Core::ObjectPool;
using Ostrevan::Game::Scenes::GameScene;

// The level scene without its popups (the goals popup would pile up over repeated builds).
class BenchScene : public GameScene {
public:
    void OpenPopupByName(const std::string&, std::function<void(Engine::Object*)>, bool) override {}
};

std::string LevelText(int side, bool ice) {
    std::string tiles;
    for (int cell = 0; cell < side * side; ++cell) {
        const bool iced = ice && cell % 7 == 3;
        tiles += std::string(cell ? "," : "") + R"({"$type": "Ostrevan.Game.Common.BlockTile", "blockerType": ")" +
                 (iced ? "Ice" : "None") + R"(", "type": "RandomBlock"})";
    }
    return R"({"id": 1, "width": )" + std::to_string(side) + R"(, "height": )" + std::to_string(side) +
           R"(, "tiles": [)" + tiles + R"(], "limit": 1000000, "goals": [],
      "availableColors": ["ColorBlock1", "ColorBlock2", "ColorBlock3", "ColorBlock4"],
      "score1": 1, "score2": 2, "score3": 3, "canBoostersSpawn": true,
      "availableBoosters": {"HorizontalBomb": true, "VerticalBomb": true, "Dynamite": true, "ColorBomb": true}})";
}

// A world holding a level scene whose pools make plain pieces, with a level of the given size.
struct LevelBoard {
    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
    GameScene* scene = nullptr;
    GamePools* pools = nullptr;
    std::vector<ObjectPool*> effectPools;

    explicit LevelBoard(int side, bool ice = false) {
        Engine::Log::SetStderr(false);
        Engine::Random::InitState(7);
        folder = std::filesystem::temp_directory_path() / ("brambix-bench-board-" + std::to_string(side));
        std::filesystem::create_directories(folder / "Levels");
        std::ofstream(folder / "game_configuration.json") << R"({"maxLives": 5, "timeToNextLife": 1800,
            "defaultTileScore": 10, "defaultZoomLevel": 1.25})";
        std::ofstream(folder / "Levels" / "1.json") << LevelText(side, ice);
        Engine::Paths::SetAssetsFolder(folder.string());
        Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsStore>());
        world = std::make_unique<Engine::World>(Engine::WorldOptions{.headless = true});

        // The game manager names the level to load.
        Engine::Object::Create("GameManager")->AddComponent<VarnockManager>();
        if (VarnockManager::instance) VarnockManager::instance->lastSelectedLevel = 1;

        Engine::BuildScope scope;
        Engine::Object* camera = Engine::Object::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        Engine::Object* root = Engine::Object::Create("GameScene");
        scene = root->AddComponent<BenchScene>();
        pools = root->AddComponent<GamePools>();
        scene->gamePools = pools;
        scene->horizontalSpacing = 0.03f;
        scene->verticalSpacing = 0.03f;
        scene->canvas = Engine::UI::CreateCanvas("Canvas")->GetComponent<Engine::UI::Canvas>();
        auto sprite = Engine::Sprite::Create(
            "piece", Engine::Texture::FromImage("piece", Engine::Image(120, 120, Engine::Color::White())), 100);
        auto piecePool = [&](const std::string& name, BlockType type) {
            auto* pool = Engine::Object::Create(name, root)->AddComponent<ObjectPool>();
            pool->template_ = Engine::Template{name, [name, type, sprite](Engine::Object* parent) {
                                                   Engine::Object* o = Engine::Object::Create(name, parent);
                                                   o->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
                                                   o->AddComponent<Engine::BoxCollider2D>();
                                                   o->SetTag("Block");
                                                   o->AddComponent<Engine::Animator>();
                                                   o->AddComponent<Block>()->type = type;
                                                   return o;
                                               }};
            return pool;
        };
        auto effectPool = [&](const std::string& name) {
            auto* pool = Engine::Object::Create(name, root)->AddComponent<ObjectPool>();
            pool->template_ = Engine::Template{
                name, [name](Engine::Object* parent) {
                    Engine::Object* o = Engine::Object::Create(name, parent);
                    auto* fragments = o->AddComponent<Engine::ParticleSystem>();
                    fragments->playOnAwake = false;
                    o->AddComponent<Ostrevan::Game::UI::TileParticles>()->fragmentParticles = fragments;
                    return o;
                }};
            effectPools.push_back(pool);
            return pool;
        };
        pools->block1Pool = piecePool("block1", BlockType::Block1);
        pools->block2Pool = piecePool("block2", BlockType::Block2);
        pools->block3Pool = piecePool("block3", BlockType::Block3);
        pools->block4Pool = piecePool("block4", BlockType::Block4);
        pools->icePool = piecePool("ice", BlockType::Empty);
        pools->block1ParticlesPool = effectPool("block1Particles");
        pools->block2ParticlesPool = effectPool("block2Particles");
        pools->block3ParticlesPool = effectPool("block3Particles");
        pools->block4ParticlesPool = effectPool("block4Particles");
        pools->iceParticlesPool = effectPool("iceParticles");
        auto* scores = Engine::Object::Create("ScoreTexts", root)->AddComponent<ObjectPool>();
        scores->template_ = Engine::Template{"ScoreText", [](Engine::Object* parent) {
                                                 Engine::Object* o = Engine::UI::CreateObject("ScoreText", parent);
                                                 o->AddComponent<Engine::UI::Text>();
                                                 return o;
                                             }};
        scene->scoreTextPool = scores;
        effectPools.push_back(scores);
    }

    // Runs the level start (reading the files and building the board) and starts play.
    bool Start() {
        world->Step(1.0f / 60);
        scene->StartGame();
        return !scene->tileEntities.empty();
    }

    ~LevelBoard() {
        world.reset();
        Engine::Templates::Clear();
        Engine::Prefs::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // What the frames would have cleared by now: the effects and score texts back in their pools,
    // the animations and the pending settling routines gone (and swept by a frame).
    void Tidy() {
        scene->StopAllCoroutines();
        for (ObjectPool* pool : effectPools) pool->Reset();
        for (auto* pooled : scene->canvas->gameObject()->GetComponentsInChildren<Ostrevan::Core::PooledObject>())
            pooled->pool->ReturnObject(pooled->gameObject());
        Engine::Tweens::KillAll();
        world->Step(1.0f / 60);
    }
};

// The pieces a tap popped, on average over the iterations.
void CountPopped(benchmark::State& state, int64_t popped) {
    state.counters["pieces popped per tap"] =
        benchmark::Counter(static_cast<double>(popped), benchmark::Counter::kAvgIterations);
}

// One tap's board logic on the board value: the next cell (from a rotating start) that holds a
// group is popped, then the board falls, refills with the four colours and gives up its items.
void BM_BoardValueTap(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int cells = side * side;
    uint64_t draws = 7;
    const auto colour = [&draws] {
        draws ^= draws << 13;
        draws ^= draws >> 7;
        draws ^= draws << 17;
        return PieceOf(static_cast<ColorBlockType>(draws % 4));
    };
    Board board(side, side);
    for (int cell = 0; cell < cells; ++cell) board.Set(cell, colour());
    int next = 0;
    int64_t popped = 0;
    for (auto _ : state) {
        Board::Pop pop;
        for (int tries = 0; tries < cells && pop.group.empty(); ++tries) {
            next = (next + 7) % cells;
            pop = board.PopGroup(next);
        }
        if (pop.group.empty()) {
            state.SkipWithError("no group left on the board");
            break;
        }
        benchmark::DoNotOptimize(board.Fall());
        benchmark::DoNotOptimize(board.Refill(colour));
        benchmark::DoNotOptimize(board.CollectItems());
        popped += static_cast<int64_t>(pop.group.size());
    }
    CountPopped(state, popped);
}
BENCHMARK(BM_BoardValueTap)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

// One tap through the level scene that pops a group: the next piece (from a rotating start) that
// has one is tapped.
void BM_TapPopFallRefill(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    LevelBoard board(side);
    if (!board.Start()) {
        state.SkipWithError("the level did not load");
        return;
    }
    GameScene& s = *board.scene;
    const int cells = side * side;
    int next = 0;
    int64_t popped = 0;
    for (auto _ : state) {
        std::vector<Engine::Object*> group;
        for (int tries = 0; tries < cells && group.empty(); ++tries) {
            next = (next + 7) % cells;
            s.GetMatches(s.tileEntities[next], group);
        }
        if (group.empty()) {
            state.SkipWithError("no group left on the board");
            break;
        }
        s.DestroyBlock(s.tileEntities[next]->GetComponent<TileEntity>());
        s.ApplyGravity();
        s.CheckForCollectables();
        popped += static_cast<int64_t>(group.size());
        state.PauseTiming();
        board.Tidy();
        state.ResumeTiming();
    }
    CountPopped(state, popped);
}
BENCHMARK(BM_TapPopFallRefill)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

// A frame (World::Step) while every piece of the board falls into its cell.
void BM_FrameWithAFullBoardFalling(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    LevelBoard board(side);
    if (!board.Start()) {
        state.SkipWithError("the level did not load");
        return;
    }
    GameScene& s = *board.scene;
    const int fallFrames = static_cast<int>(s.blockFallSpeed * 60) - 1;
    int frame = fallFrames;
    for (auto _ : state) {
        if (frame == fallFrames) {
            state.PauseTiming();
            board.Tidy();
            for (Engine::Object*& piece : s.tileEntities) {
                piece->GetComponent<Ostrevan::Core::PooledObject>()->pool->ReturnObject(piece);
                piece = nullptr;
            }
            s.ApplyGravity();  // the whole board drops in from above
            frame = 0;
            state.ResumeTiming();
        }
        board.world->Step(1.0f / 60);
        ++frame;
    }
    state.counters["pieces"] = static_cast<double>(side * side);
}
BENCHMARK(BM_FrameWithAFullBoardFalling)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_LevelFileRead(benchmark::State& state) {
    LevelBoard board(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        auto level = Level::Load(1);
        if (!level) state.SkipWithError(level.error().c_str());
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_LevelFileRead)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

// The board build of a level start or a restart: every piece back to its pool, a piece and its
// ice for every cell, the board centred and the camera sized.
void BM_BoardBuild(benchmark::State& state) {
    LevelBoard board(static_cast<int>(state.range(0)), true);
    if (!board.Start()) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) {
        board.scene->ResetLevelData();
        benchmark::DoNotOptimize(board.scene->tileEntities.data());
    }
}
BENCHMARK(BM_BoardBuild)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
