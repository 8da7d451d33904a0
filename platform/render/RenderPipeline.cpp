/*
 * Keeps one process-wide list of drawing callbacks, sorted by key, and runs them lowest key first
 * into a cleared draw list.
 */
#include "platform/render/RenderPipeline.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
struct Provider {
    DrawProviderId id;
    int key;
    std::function<void(DrawList&)> fn;
};
std::vector<Provider>& Providers() {
    static std::vector<Provider> list;
    return list;
}
DrawProviderId g_next = 1;
}  // namespace

DrawProviderId RenderPipeline::AddProvider(int orderKey, std::function<void(DrawList&)> provider) {
    auto& list = Providers();
    list.push_back({g_next, orderKey, std::move(provider)});
    // The sort is stable, so providers with equal keys run in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](const Provider& a, const Provider& b) { return a.key < b.key; });
    return g_next++;
}

void RenderPipeline::RemoveProvider(DrawProviderId id) {
    std::erase_if(Providers(), [&](const Provider& p) { return p.id == id; });
}

void RenderPipeline::Collect(DrawList& out) {
    out.Clear();
    // Iterating over a copy lets a callback add or remove providers without invalidating the loop.
    std::vector<Provider> snapshot = Providers();
    for (auto& p : snapshot) p.fn(out);
}

}  // namespace Engine
