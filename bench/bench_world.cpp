// The cost of ending a scene: every object of a scene destroyed by the load of the next one, for
// scenes of 10,000 and 100,000 objects, laid out flat (every object a root, each with a
// component) and as a tree (a few roots holding the rest), which a linear destruction keeps
// proportional to the number of objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace {

using namespace Engine;

class Marker : public Component {
protected:
    void OnDestroy() override { ++destroyed; }

public:
    static inline long destroyed = 0;
};

// Builds `count` objects: all roots (flat), or 100 roots of equal branches (a tree).
void BuildScene(int count, bool flat) {
    Object* parent = nullptr;
    const int perRoot = count / 100;
    for (int i = 0; i < count; ++i) {
        if (flat) {
            Object::Create("Piece")->AddComponent<Marker>();
            continue;
        }
        if (i % perRoot == 0) parent = Object::Create("Branch");
        Object::Create("Piece", parent)->AddComponent<Marker>();
    }
}

void DestroyScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool flat = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(WorldOptions{.headless = true});
        SceneManager::Register("Full", 0, [count, flat] { BuildScene(count, flat); });
        SceneManager::Register("Empty", 1, [] {});
        world->LoadSceneNow("Full");
        world->Step(1.0f / 60.0f);  // a scene that has run: every component started
        state.ResumeTiming();

        world->LoadSceneNow("Empty");

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["objects"] = count;
}

}  // namespace

BENCHMARK(DestroyScene)
    ->ArgNames({"objects", "flat"})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
