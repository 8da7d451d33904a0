/*
 * Keeps a registry of the constructed renderers and the sorting state that decides their draw
 * order. Construction adds a renderer and destruction removes it, while setters that really change
 * something mark the current world as visually changed. Layers are stored by id, and their order
 * is looked up at each comparison, so a redefined layer order applies without touching the
 * renderers.
 */
#include "platform/engine/Renderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

Renderer::Renderer() : world_(World::current()) {
    auto& all = Registry();
    slot_ = all.size();
    all.push_back(this);
}

Renderer::~Renderer() {
    auto& all = Registry();
    if (slot_ < all.size() && all[slot_] == this) {
        // Removal takes constant time: the last renderer moves into the freed slot and must learn
        // its new index, or its own removal would miss it. This is why the registry has no stable
        // order.
        all[slot_] = all.back();
        all[slot_]->slot_ = slot_;
        all.pop_back();
    }
    Changed();
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

void Renderer::Changed() {
    if (World* w = World::current()) w->MarkVisualChange();
}

const std::string& Renderer::sortingLayerName() const { return SortingLayer::NameOf(layerId_); }

void Renderer::SetSortingLayerName(const std::string& name) {
    int id = SortingLayer::IdOf(name);
    if (id < 0) {
        Log::Error(Log::Join("no sorting layer named \"", name, "\" (", gameObject() ? gameObject()->name() : "?",
                             " stays on \"", sortingLayerName(), "\")"));
        return;
    }
    SetSortingLayerID(id);
}

void Renderer::SetSortingLayerID(int id) {
    if (id < 0 || id >= SortingLayer::Count()) {
        Log::Error(Log::Join("no sorting layer with id ", id));
        return;
    }
    if (layerId_ == id) return;
    layerId_ = id;
    Changed();
}

int Renderer::sortingLayerValue() const { return SortingLayer::ValueOf(layerId_); }

void Renderer::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    Changed();
}

bool Renderer::DrawsBefore(const Renderer* a, const Renderer* b) {
    int la = a->sortingLayerValue(), lb = b->sortingLayerValue();
    if (la != lb) return la < lb;
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->instanceId() < b->instanceId();
}

}  // namespace Engine
