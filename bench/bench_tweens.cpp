// Cost of a frame (World::Step) with many components updating and many tweens running on
// transforms, and how many heap allocations a running frame makes (it should make none for the
// tweens).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counts every allocation of the program; the frames below read the count around themselves. The
// replacements stay out of line, so the compiler does not pair an inlined malloc with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Engine;

// A component with a little work of its own each frame, like the game's countdowns.
class Ticker : public Component {
public:
    float elapsed = 0;

protected:
    void Update() override {
        elapsed += 1.0f / 60;
        if (elapsed > 1000) elapsed = 0;
    }
};

void BM_FrameStep(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    World world;
    for (int i = 0; i < components; ++i) Object::Create("Ticker")->AddComponent<Ticker>();
    for (int i = 0; i < tweens; ++i) {
        Object* o = Object::Create("Piece");
        o->transform().SetPosition({static_cast<float>(i % 9), static_cast<float>(i / 9 % 9), 0});
        // Endless, so the set stays the same size; mixed kinds as on a busy board.
        if (i % 4 == 0)
            Tweens::Scale(o->transform(), 1.15f, 0.5f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        else if (i % 4 == 1)
            Tweens::Rotate(o->transform(), {0, 0, 360}, 2.0f).SetEase(Ease::Linear).SetLoops(-1);
        else
            Tweens::Move(o->transform(), {4, -3, 0}, 0.4f).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);  // warm up: everything started

    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        world.Step(1.0f / 60);
        ++frames;
    }
    const long long made = g_allocations.load() - before;
    state.counters["allocs/frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["tweens"] = static_cast<double>(world.tweens().ActiveCount());
}

BENCHMARK(BM_FrameStep)
    ->ArgNames({"updates", "tweens"})
    ->Args({1000, 0})
    ->Args({0, 1000})
    ->Args({0, 5000})
    ->Args({1000, 1000})
    ->Args({1000, 5000})
    ->Unit(benchmark::kMicrosecond);

// Starting and finishing tweens: a board's fall after a tap makes a tween per moved piece.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    std::vector<Object*> pieces;
    for (int i = 0; i < count; ++i) pieces.push_back(Object::Create("Piece"));
    for (auto _ : state) {
        for (Object* o : pieces) Tweens::Move(o->transform(), {0, -1, 0}, 0.05f).SetRelative();
        for (int f = 0; f < 4; ++f) world.Step(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_CreateAndFinishTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
