#pragma once
// The window's frame loop. It steps the world at the display's rate (with vsync) or at most 60
// times a second, and the drawing phase draws only the frames in which something visible
// changed. A screen that stands still costs almost nothing: once no frame has been drawn for 15
// frames, no input has come and no tween runs, the loop idles, waiting for input in the event
// queue between frames for as long as the world allows (World::SecondsUntilDue: its next timed
// routine, delayed call or delayed destruction), but at most a tenth of a second, and after a
// second of stillness at most a quarter of a second. Timed waits therefore still end on time (to
// the millisecond), and logic that runs every frame without showing anything (a condition a
// routine polls, a timer counted in Update) still runs at least four times a second, with frame
// times that carry the real time that passed. Any input or drawn frame makes it busy again.
//
// While the application is paused (the window minimised or out of focus) the game stands still:
// no frames run, the loop only waits for window events (and redraws the last picture when the
// window is uncovered); the paused time is added to real time when the game resumes, but not to
// game time.
#include <cstdint>
#include <functional>

#include "platform/engine/World.h"
#include "platform/window/DrawPhase.h"

namespace Engine {

// What the loop needs from the window system (the SDL window in the game, a fake clock in tests).
class FrameHost {
public:
    virtual ~FrameHost() = default;
    virtual double Now() = 0;  // seconds on a steady clock
    // Hands every waiting event to the world; the number handled.
    virtual int PumpEvents(World& world) = 0;
    // Waits until an event arrives or the time has passed, then hands the events to the world.
    virtual int WaitEvents(World& world, double seconds) = 0;
    virtual void Sleep(double seconds) = 0;
    virtual bool applicationPaused() const = 0;
    virtual bool visible() const = 0;
    virtual bool vsync() const = 0;
    virtual double refreshRate() const = 0;  // Hz; 0 when unknown
};

struct FrameLoopOptions {
    double maxFrameRate = 60;       // the cap without vsync (and with it, when the display is unknown)
    int quietFramesBeforeIdle = 15; // frames without drawing or input before the loop idles
    double idleStep = 0.1;          // the longest wait between idle frames
    double deepIdleStep = 0.25;     // ... once the loop has idled this long:
    double deepIdleAfter = 1.0;
    double maxFrameTime = 0.1;      // a longer stall counts as this much time
    double pausedPoll = 0.25;       // how often a paused loop looks at the stop request
};

class FrameLoop {
public:
    FrameLoop(World& world, DrawPhase* drawing, FrameHost& host, FrameLoopOptions options = {});

    // Turns until the world asks to quit, `stop` answers true, or `frames` frames have run
    // (-1: no limit).
    void Run(int frames, const std::function<bool()>& stop = {});
    // One turn: events, a frame (unless paused), and the wait before the next. False once the
    // world wants to quit.
    bool Turn();

    uint64_t frames() const { return frames_; }
    bool idle() const { return idle_; }
    bool paused() const { return paused_; }

private:
    double FramePeriod() const;

    World& world_;
    DrawPhase* drawing_;
    FrameHost& host_;
    FrameLoopOptions options_;
    double last_ = 0;
    double nextFrameAt_ = 0;
    double maxDt_;
    double pausedSince_ = 0;
    bool paused_ = false;
    bool idle_ = false;
    double idleSince_ = 0;
    int quietFrames_ = 0;
    int pendingEvents_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace Engine
