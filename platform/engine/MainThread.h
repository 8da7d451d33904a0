#pragma once
// Work handed back to the main thread. Each world has one delivery queue, drained during the
// routines phase of every frame (phase 5, after the delayed calls): network completions, answers
// of the local platform services and their timers all arrive there, never on another thread and
// never in the middle of a caller's own code.
//
// Post may be called from any thread through a queue obtained on the main thread; everything
// else is main-thread only. When the world goes away its queue closes: work still queued is
// dropped without being run, later posts are refused, and the close handlers run (the HTTP layer
// cancels the requests of that world there).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

class World;

class DeliveryQueue {
public:
    // Queues work for the next routines phase of the queue's world. Returns false once the world
    // is gone (the work is dropped). Safe from any thread.
    bool Post(std::function<void()> work);
    bool open() const;

    // Main thread only: runs `work` once `seconds` of real time have passed (checked each frame in
    // the routines phase). A timer bound to an owner is dropped when the owner is destroyed.
    uint64_t After(double seconds, std::function<void()> work, const EngineObject* owner = nullptr);
    void CancelTimer(uint64_t id);
    size_t pendingTimers() const { return timers_.size(); }

    // Main thread only: runs when the world goes away.
    void OnClose(std::function<void()> handler);

private:
    friend class MainThread;
    friend struct MainThreadAccess;
    struct Timer {
        uint64_t id;
        double due;
        std::function<void()> work;
        bool bound;
        std::weak_ptr<Lifeline> owner;
    };
    void Drain(double now);
    void Close();

    mutable std::mutex mutex_;
    bool open_ = true;
    std::vector<std::function<void()>> posted_;
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> closeHandlers_;
    uint64_t nextTimer_ = 1;
    double now_ = 0;
};

class MainThread {
public:
    // The queue of the current world, created on first use; null when no world exists.
    static std::shared_ptr<DeliveryQueue> Queue();
    // Shortcuts on the current world's queue (main thread). Without a world the work is dropped
    // and false (or 0) is returned.
    static bool Post(std::function<void()> work);
    static uint64_t After(double seconds, std::function<void()> work, const EngineObject* owner = nullptr);
    static void CancelTimer(uint64_t id);
};

}  // namespace Engine
