// The cost of a frame in the window's loop at the phone profile, with the game's own art: an
// idle frame (a still board: World::Step with the drawing phase skipping, and the loop's look at
// what is due next), and a frame where a whole board of pieces moves (every piece moved, the
// frame gathered and drawn by the software renderer). Also the one-off costs of making the art
// and the music.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/content/art/ArtPaths.h"
#include "game/content/art/GameArt.h"
#include "game/content/sound/GameSounds.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/render/SvgRaster.h"
#include "platform/window/DrawPhase.h"
#include "platform/window/SoftwareRenderer.h"

namespace {

using namespace Engine;

// A level on the phone: the backdrop, a square board of cells with their backing tiles and a
// piece in each, drawn by the software renderer whenever something changed.
struct Board {
    World world{WorldOptions{.headless = false}};
    std::unique_ptr<SoftwareRenderer> renderer;
    std::unique_ptr<DrawPhase> drawing;
    std::vector<Transform*> pieces;
    std::vector<Vec3> homes;

    // With `native`, the camera shows the art at its own density (100 px a unit on the phone, every
    // sprite copied 1:1); otherwise the board's width fills the screen as the level's camera does,
    // so every sprite is drawn scaled.
    Board(int side, bool native) {
        Screen::SetProfile(DeviceProfile::Phone());
        (void)Game::Art::RegisterGameArt();
        renderer = SoftwareRenderer::Create(Screen::width(), Screen::height()).value();
        drawing = std::make_unique<DrawPhase>(world, [this](const DrawList& l) { return renderer->Draw(l); });
        Object* cam = Object::Create("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        const float step = 1.23f;
        cam->AddComponent<Camera>()->SetOrthographicSize(native ? 9.6f : step * side * 0.5f * 1920.0f / 1080.0f);
        auto put = [](std::string_view path, Vec3 at, int order, float scale) {
            Object* o = Object::Create(std::string(path));
            o->transform().SetLocalPosition(at);
            o->transform().SetLocalScale({scale, scale, 1});
            auto* sr = o->AddComponent<SpriteRenderer>();
            sr->SetSprite(Sprites::Get(path));
            sr->SetSortingOrder(order);
            return sr;
        };
        put(Game::Art::kBackdrops[0], {0, 0, 0}, -10, native ? 1.0f : side * step / 10.8f);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                Vec3 at{(x - (side - 1) * 0.5f) * step, (y - (side - 1) * 0.5f) * step, 0};
                put(Game::Art::kBackgroundTile, at, -2, 0.55f)->SetColor(Color::FromBytes(52, 65, 75));
                auto* piece = put(Game::Art::kBlocks[(x * 7 + y * 3) % 6], at, side - y, 1);
                pieces.push_back(&piece->transform());
                homes.push_back(at);
            }
        world.Step(1.0f / 60);  // rasterises and uploads the art once
    }
};

void BM_IdleFrame(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), false);
    const uint64_t drawn = board.drawing->framesDrawn();
    for (auto _ : state) {
        board.world.Step(1.0f / 60);
        benchmark::DoNotOptimize(board.world.SecondsUntilDue());
    }
    if (board.drawing->framesDrawn() != drawn) state.SkipWithError("a still board drew a frame");
    state.counters["pieces"] = static_cast<double>(board.pieces.size());
}
BENCHMARK(BM_IdleFrame)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_MovingBoardFrame(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), state.range(1) != 0);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (size_t i = 0; i < board.pieces.size(); ++i) {
            Vec3 home = board.homes[i];
            board.pieces[i]->SetLocalPosition({home.x, home.y + 0.3f * std::sin(t * 6 + i * 0.4f), 0});
        }
        board.world.Step(1.0f / 60);
    }
    state.counters["pieces"] = static_cast<double>(board.pieces.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MovingBoardFrame)
    ->ArgNames({"side", "native"})
    ->Args({9, 0})
    ->Args({12, 0})
    ->Args({9, 1})
    ->Args({12, 1})
    ->Unit(benchmark::kMillisecond);

// Making one picture from its vector source on the phone.
void BM_RasterisePicture(benchmark::State& state) {
    Screen::SetProfile(DeviceProfile::Phone());
    const auto& piece = Game::Art::Catalogue()[static_cast<size_t>(state.range(0))];
    int w = 0, h = 0;
    Game::Art::SizeOnProfile(piece, w, h);
    for (auto _ : state) {
        auto image = RasteriseSvg(piece.document(), w, h);
        benchmark::DoNotOptimize(image.ok());
    }
    state.SetLabel(std::string(piece.path));
}
BENCHMARK(BM_RasterisePicture)->Arg(0)->Arg(21)->Arg(53)->Arg(57)->Arg(60)->Unit(benchmark::kMillisecond);

// Every piece of art of the phone, as a game that shows everything once would make it.
void BM_RasteriseAllArt(benchmark::State& state) {
    Screen::SetProfile(DeviceProfile::Phone());
    for (auto _ : state) {
        for (const auto& piece : Game::Art::Catalogue()) {
            int w = 0, h = 0;
            Game::Art::SizeOnProfile(piece, w, h);
            auto image = RasteriseSvg(piece.document(), w, h);
            benchmark::DoNotOptimize(image.ok());
        }
    }
}
BENCHMARK(BM_RasteriseAllArt)->Unit(benchmark::kMillisecond);

// Synthesising every clip (what the first sound of each costs in the app).
void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        (void)Game::Sound::RegisterGameSounds();
        state.ResumeTiming();
        for (const std::string& name : AudioClips::Names())
            benchmark::DoNotOptimize(AudioClips::Find(name)->samples().data());
    }
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

// The music alone: what its first play costs.
void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        (void)Game::Sound::RegisterGameSounds();
        state.ResumeTiming();
        benchmark::DoNotOptimize(AudioClips::Find(Game::Sound::kBackgroundMusic)->samples().data());
    }
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace
