/*
 * Holds the sorting layers in one list where a layer's id is its index. Layers are only appended
 * or given a new order, never removed or rearranged, which is what keeps ids valid. Lookups by
 * name are linear scans.
 */
#include "platform/engine/SortingLayer.h"

namespace Engine {
namespace {
struct Layer {
    std::string name;
    int order;
};
// "Default" is created with the list, so index 0 matches kDefaultId before any layer is defined.
std::vector<Layer>& Layers() {
    static std::vector<Layer> layers{{"Default", 0}};
    return layers;
}
}  // namespace

Result<void> SortingLayer::Define(const std::string& name, int order) {
    if (name.empty()) return Err("a sorting layer needs a name");
    auto& layers = Layers();
    for (Layer& l : layers) {
        if (l.name != name) continue;
        if (name == "Default" && order != 0) return Err("the sorting layer \"Default\" keeps order 0");
        l.order = order;
        return Ok();
    }
    layers.push_back({name, order});
    return Ok();
}

bool SortingLayer::Exists(const std::string& name) { return IdOf(name) >= 0; }

int SortingLayer::IdOf(const std::string& name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// The reference points into the layer list, so copy the name if it must outlive a later Define.
const std::string& SortingLayer::NameOf(int id) {
    const auto& layers = Layers();
    if (id < 0 || id >= static_cast<int>(layers.size())) return layers[kDefaultId].name;
    return layers[id].name;
}

int SortingLayer::ValueOf(int id) {
    const auto& layers = Layers();
    if (id < 0 || id >= static_cast<int>(layers.size())) return 0;
    return layers[id].order;
}

// An unknown name becomes id -1, which ValueOf turns into 0.
int SortingLayer::GetLayerValueFromName(const std::string& name) { return ValueOf(IdOf(name)); }

int SortingLayer::Count() { return static_cast<int>(Layers().size()); }

std::vector<std::string> SortingLayer::Names() {
    std::vector<std::string> out;
    for (const Layer& l : Layers()) out.push_back(l.name);
    return out;
}

}  // namespace Engine
