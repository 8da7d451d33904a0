// Drawing one full frame of a busy board at the phone profile: a full-screen backdrop, 150
// pieces of 120 px and 200 particles, gathered through the render pipeline and drawn with the
// software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/window/SoftwareRenderer.h"

namespace {

using namespace Engine;

// A round piece with soft edges, so that blending does real work.
Image PieceImage(int size, Color c) {
    Image img(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the added 0.5. Alpha is the distance
            // left to the rim, clamped, so the fade is about one pixel wide: at size 120 a pixel
            // beside the centre gets 1, the one at (0, 60) about 0.5, and a corner 0.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            img.SetPixel(x, y, c.WithAlpha(std::clamp(r - d, 0.0f, 1.0f)));
        }
    return img;
}

struct BusyBoard {
    // Declared first, so the world exists before the constructor body creates objects and is
    // destroyed after the list and the renderer.
    World world{WorldOptions{.headless = false}};
    std::unique_ptr<SoftwareRenderer> renderer;
    DrawList list;

    BusyBoard() {
        Screen::SetProfile(DeviceProfile::Phone());
        renderer = SoftwareRenderer::Create(Screen::width(), Screen::height()).value();
        Object* camObject = Object::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetLocalPosition({0, 0, -10});
        camObject->AddComponent<Camera>()->SetOrthographicSize(5);
        const float ppu = 192;  // 1920 px show 10 units

        Image backdrop(Screen::width(), Screen::height());
        for (int y = 0; y < backdrop.height(); ++y)
            for (int x = 0; x < backdrop.width(); ++x)
                backdrop.SetPixel(x, y, {0.2f, 0.25f + 0.3f * y / backdrop.height(), 0.3f, 1});
        auto* bg = Object::Create("Backdrop")->AddComponent<SpriteRenderer>();
        bg->SetSprite(Sprite::Create("Backdrop", Texture::FromImage("Backdrop", backdrop), ppu));
        bg->SetSortingOrder(-10);

        const Color colours[6] = {{0.2f, 0.4f, 1}, {0.2f, 0.9f, 0.3f}, {1, 0.6f, 0.1f},
                                  {0.7f, 0.3f, 0.9f}, {1, 0.2f, 0.2f}, {1, 0.9f, 0.2f}};
        SpritePtr pieces[6];
        for (int i = 0; i < 6; ++i)
            pieces[i] = Sprite::Create("Block", Texture::FromImage("Block", PieceImage(120, colours[i])), ppu);
        for (int i = 0; i < 150; ++i) {  // a 10 x 15 board
            int col = i % 10, row = i / 10;
            Object* o = Object::Create("Piece");
            // Centres the grid on the origin: piece 37 is column 7, row 3 and lands at (1.375,
            // -2.2). A piece is 120 / 192 = 0.625 units wide on a 0.55 step, so neighbours overlap
            // and their edges blend.
            o->transform().SetLocalPosition({(col - 4.5f) * 0.55f, (row - 7) * 0.55f, 0});
            auto* sr = o->AddComponent<SpriteRenderer>();
            // One column further moves the index by 1 and one row by 3 (mod 6), so adjacent pieces
            // never share a sprite.
            sr->SetSprite(pieces[(col * 7 + row * 3) % 6]);
            // Orders run from 15 in row 0 to 1 in row 14, between the backdrop at -10 and the
            // particles at 100.
            sr->SetSortingOrder(15 - row);
        }
        auto spark = Sprite::Create("Spark", Texture::FromImage("Spark", PieceImage(32, Color::White())), ppu);
        for (int e = 0; e < 4; ++e) {
            Object* o = Object::Create("Effect");
            o->transform().SetLocalPosition({-1.5f + e, 0, 0});
            auto* ps = o->AddComponent<ParticleSystem>();
            ps->burstCount = 50;
            // Far longer than the third of a second stepped below, so the 4 x 50 particles are
            // still alive when the frame is gathered.
            ps->lifetime = 100;
            ps->startSpeed = 1.5f;
            ps->startSize = 0.3f;
            ps->sprite = spark;
            ps->SetSortingOrder(100);
        }
        for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);  // the bursts fly out
        RenderPipeline::Collect(list);
        (void)renderer->Draw(list);  // uploads the textures once
    }
};

BusyBoard& Board() {
    // Built on the first call and shared by the benchmarks below. Each fetches it before its loop,
    // so the set-up is not timed, and none steps the world, so the scene stays the same.
    static BusyBoard board;
    return board;
}

void BM_CollectBusyFrame(benchmark::State& state) {
    BusyBoard& b = Board();
    for (auto _ : state) {
        RenderPipeline::Collect(b.list);
        benchmark::DoNotOptimize(b.list.vertexCount());
    }
    state.counters["vertices"] = static_cast<double>(b.list.vertexCount());
    state.counters["batches"] = static_cast<double>(b.list.batches().size());
}
BENCHMARK(BM_CollectBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawBusyFrameSoftware(benchmark::State& state) {
    BusyBoard& b = Board();
    for (auto _ : state) {
        // Gathering is timed here too; BM_CollectBusyFrame gives that share alone.
        RenderPipeline::Collect(b.list);
        auto r = b.renderer->Draw(b.list);
        benchmark::DoNotOptimize(r.ok());
    }
}
BENCHMARK(BM_DrawBusyFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_ReadBackFrame(benchmark::State& state) {
    BusyBoard& b = Board();
    for (auto _ : state) {
        // The constructor has already drawn a frame, so this can run without the other benchmarks.
        // Creating and freeing the returned image is part of the time.
        Image img = b.renderer->ReadPixels();
        benchmark::DoNotOptimize(img.pixels().data());
    }
}
BENCHMARK(BM_ReadBackFrame)->Unit(benchmark::kMillisecond);

}  // namespace
