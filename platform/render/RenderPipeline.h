#pragma once
// Gathers the frame's draw list: first every camera's world (sprite renderers, particles, in
// sorting-layer and order), then the user-interface canvases by sort order. Layers above the
// core (the UI toolkit) register providers; the back end (window or offscreen) draws the list.
#include <functional>
#include <string>

#include "platform/render/DrawList.h"

namespace Engine {

using DrawProviderId = uint64_t;

class RenderPipeline {
public:
    // A provider appends batches for one layer; providers run in ascending key order, world first
    // (keys below 0) then overlays (keys 0 and up: canvas sort orders).
    static DrawProviderId AddProvider(int orderKey, std::function<void(DrawList&)> provider);
    static void RemoveProvider(DrawProviderId id);
    // Builds the whole frame's list.
    static void Collect(DrawList& out);
};

}  // namespace Engine
