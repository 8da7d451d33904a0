/*
 * Gives each world a queue of posted work and timers that is run from a hook in its routines
 * phase. MainThread::Queue finds or creates the queue and ties it to the world through a WorldLink
 * owned by that hook. When the hook is destroyed, the link removes the map entry and closes the
 * queue, even if other holders keep it alive. Only the posted list and the open flag are guarded
 * by the mutex; timers and close handlers belong to the main thread.
 */
#include "platform/engine/MainThread.h"

#include <algorithm>
#include <map>

#include "platform/engine/Event.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {

struct MainThreadAccess {
    static void Close(DeliveryQueue& q) { q.Close(); }
    static void Drain(DeliveryQueue& q, double now) { q.Drain(now); }
};

namespace {

// Lives inside the world's hook; the world destroys its hooks when it goes away, and with them
// this link, which closes the queue.
struct WorldLink {
    World* world;
    // The strong reference that keeps the queue alive with its world; the map holds only a weak
    // one.
    std::shared_ptr<DeliveryQueue> queue;
    ~WorldLink();
};

std::map<World*, std::weak_ptr<DeliveryQueue>>& Queues() {
    static std::map<World*, std::weak_ptr<DeliveryQueue>> queues;
    return queues;
}

}  // namespace

bool DeliveryQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    posted_.push_back(std::move(work));
    return true;
}

bool DeliveryQueue::open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

uint64_t DeliveryQueue::After(double seconds, std::function<void()> work, const EngineObject* owner) {
    if (!open()) return 0;
    // Due times count from the last Drain, not from the moment of the call: with now_ at 10, a
    // delay of 2 falls due at 12. Ids start at 1, so 0 can mean refused.
    Timer t{nextTimer_++, now_ + std::max(0.0, seconds), std::move(work), owner != nullptr, {}};
    if (owner) t.owner = owner->lifeline();
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

void DeliveryQueue::CancelTimer(uint64_t id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.id == id; });
}

void DeliveryQueue::OnClose(std::function<void()> handler) {
    if (!open()) {
        // On a closed queue the handler runs at once in the caller, and unguarded, so an exception
        // reaches the caller.
        handler();
        return;
    }
    closeHandlers_.push_back(std::move(handler));
}

void DeliveryQueue::Drain(double now) {
    now_ = now;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock and running outside it lets work call Post without deadlock;
        // what it posts waits for the next Drain.
        work.swap(posted_);
    }
    for (auto& w : work) detail::RunGuarded(w, "main-thread delivery");

    // Timers due now, in the order they fall due; timers added meanwhile wait for a later frame.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // The sort is stable, so timers due at the same time run in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : due) {
        // Checked just before each run, since an earlier item may have destroyed this owner.
        if (t.bound) {
            auto life = t.owner.lock();
            if (!life || !life->alive) continue;
        }
        detail::RunGuarded(t.work, "main-thread timer");
    }
}

void DeliveryQueue::Close() {
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(mutex_);
        // Set under the same lock as the clear, so a concurrent Post is either dropped here or
        // refused.
        open_ = false;
        posted_.clear();
    }
    timers_.clear();
    handlers.swap(closeHandlers_);
    for (auto& h : handlers) detail::RunGuarded(h, "world close handler");
}

WorldLink::~WorldLink() {
    Queues().erase(world);
    MainThreadAccess::Close(*queue);
}

std::shared_ptr<DeliveryQueue> MainThread::Queue() {
    World* w = World::current();
    if (!w) return nullptr;
    auto& queues = Queues();
    if (auto it = queues.find(w); it != queues.end())
        if (auto q = it->second.lock()) return q;
    auto queue = std::make_shared<DeliveryQueue>();
    // Without this, timers added before the first Drain would count from 0 and fall due too early.
    queue->now_ = Time::unscaledTime();
    // Shared, because a std::function may be copied: the link's destructor must run once, with the
    // last copy of the hook.
    auto link = std::shared_ptr<WorldLink>(new WorldLink{w, queue});
    std::weak_ptr<DeliveryQueue> weak = queue;
    w->AddHook(Phase::Routines, [link, weak] {
        if (auto q = weak.lock()) q->Drain(Time::unscaledTime());
    });
    queues[w] = queue;
    return queue;
}

bool MainThread::Post(std::function<void()> work) {
    auto q = Queue();
    return q && q->Post(std::move(work));
}

uint64_t MainThread::After(double seconds, std::function<void()> work, const EngineObject* owner) {
    auto q = Queue();
    return q ? q->After(seconds, std::move(work), owner) : 0;
}

// Ids are numbered per queue, so an id is meaningful only while the world that issued it is
// current.
void MainThread::CancelTimer(uint64_t id) {
    if (auto q = Queue()) q->CancelTimer(id);
}

}  // namespace Engine
