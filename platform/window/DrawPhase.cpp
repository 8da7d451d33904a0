/*
 * Hooks a conditional redraw into the world's Draw phase; the hook captures `this`, so the
 * destructor must remove it.
 */
#include "platform/window/DrawPhase.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderPipeline.h"

namespace Engine {

DrawPhase::DrawPhase(World& world, Sink sink) : world_(world), sink_(std::move(sink)) {
    hook_ = world_.AddHook(Phase::Draw, [this] {
        if (world_.visualDirty()) DrawNow();
    });
}

DrawPhase::~DrawPhase() { world_.RemoveHook(hook_); }

void DrawPhase::DrawNow() {
    RenderPipeline::Collect(list_);
    Result<void> r = sink_ ? sink_(list_) : Ok();
    // The flag is cleared and the frame counted even when the sink fails, so a failed frame waits
    // for the next change.
    world_.ClearVisualChange();
    ++framesDrawn_;
    if (!r && !errorLogged_) {
        // One line, not one per frame.
        Log::Error("drawing a frame failed: " + r.error());
        errorLogged_ = true;
    }
}

}  // namespace Engine
