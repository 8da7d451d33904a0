#pragma once
// The frame's drawing step (phase 8): when something visible changed since the last drawn frame,
// gathers the render pipeline's draw list (world cameras, then canvases) and hands it to a back
// end, then clears the world's change flag. Frames where nothing changed draw nothing. A world
// made headless never runs this phase, so a headless game draws (and rasterises) nothing.
#include <cstdint>
#include <functional>

#include "platform/engine/Result.h"
#include "platform/engine/World.h"
#include "platform/render/DrawList.h"

namespace Engine {

class DrawPhase {
public:
    using Sink = std::function<Result<void>(const DrawList&)>;

    DrawPhase(World& world, Sink sink);
    ~DrawPhase();
    DrawPhase(const DrawPhase&) = delete;
    DrawPhase& operator=(const DrawPhase&) = delete;

    // Gathers and draws now, changed or not (a window that was uncovered or resized).
    void DrawNow();
    uint64_t framesDrawn() const { return framesDrawn_; }
    const DrawList& lastList() const { return list_; }

private:
    World& world_;
    Sink sink_;
    HookId hook_ = 0;
    DrawList list_;
    uint64_t framesDrawn_ = 0;
    bool errorLogged_ = false;
};

}  // namespace Engine
