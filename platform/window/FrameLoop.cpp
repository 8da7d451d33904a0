#include "platform/window/FrameLoop.h"

#include <algorithm>

#include "platform/engine/Tween.h"

namespace Engine {

FrameLoop::FrameLoop(World& world, DrawPhase* drawing, FrameHost& host, FrameLoopOptions options)
    : world_(world), drawing_(drawing), host_(host), options_(options), maxDt_(options.maxFrameTime) {
    last_ = nextFrameAt_ = host_.Now();
}

double FrameLoop::FramePeriod() const {
    double rate = options_.maxFrameRate;
    if (host_.vsync() && host_.refreshRate() > 0) rate = host_.refreshRate();
    return 1.0 / std::max(1.0, rate);
}

void FrameLoop::Run(int frames, const std::function<bool()>& stop) {
    while ((frames < 0 || frames_ < static_cast<uint64_t>(frames)) && !(stop && stop())) {
        if (!Turn()) break;
    }
}

bool FrameLoop::Turn() {
    const double turnStart = host_.Now();
    int events = pendingEvents_ + host_.PumpEvents(world_);
    pendingEvents_ = 0;
    if (world_.quitRequested()) return false;

    if (host_.applicationPaused()) {
        if (!paused_) {
            paused_ = true;
            pausedSince_ = host_.Now();
        }
        // The game stands still; an uncovered window gets its last picture again.
        if (drawing_ && host_.visible() && world_.visualDirty()) drawing_->DrawNow();
        host_.WaitEvents(world_, options_.pausedPoll);
        return !world_.quitRequested();
    }
    if (paused_) {
        paused_ = false;
        const double now = host_.Now();
        world_.AdvanceRealTime(now - pausedSince_);
        last_ = now;
        nextFrameAt_ = now;
        quietFrames_ = 0;
        idle_ = false;
    }

    const double start = host_.Now();
    const double dt = std::clamp(start - last_, 0.0, maxDt_);
    last_ = start;
    const uint64_t drawnBefore = drawing_ ? drawing_->framesDrawn() : 0;
    world_.Step(static_cast<float>(dt));
    ++frames_;
    const bool drew = drawing_ && drawing_->framesDrawn() != drawnBefore;
    quietFrames_ = drew || events > 0 ? 0 : quietFrames_ + 1;
    if (world_.quitRequested()) return false;

    // Frames keep to a steady beat: the next is due a period after this one was, unless the
    // loop fell behind (a slow frame, a blocking vsync), when the beat starts again from now.
    const double period = FramePeriod();
    const double now = host_.Now();
    nextFrameAt_ = std::max(nextFrameAt_ + period, turnStart);
    if (nextFrameAt_ < now) nextFrameAt_ = now;
    const double rest = nextFrameAt_ - now;
    const bool wasIdle = idle_;
    idle_ = quietFrames_ >= options_.quietFramesBeforeIdle && world_.tweens().ActiveCount() == 0;
    if (idle_) {
        if (!wasIdle) idleSince_ = now;
        const double step = now - idleSince_ >= options_.deepIdleAfter ? options_.deepIdleStep : options_.idleStep;
        // Wait for input, or until the world has something due, at most one idle step.
        const double wait = std::max(rest, std::min(step, world_.SecondsUntilDue()));
        maxDt_ = std::max(options_.maxFrameTime, wait + period);
        pendingEvents_ = host_.WaitEvents(world_, wait);
        nextFrameAt_ = host_.Now();
    } else {
        maxDt_ = options_.maxFrameTime;
        if (rest > 0) host_.Sleep(rest);
    }
    return !world_.quitRequested();
}

}  // namespace Engine
