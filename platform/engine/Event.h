#pragma once
// Listener lists and static events. A listener is bound to an owner (any engine object) or to
// nothing (static code); once its owner is destroyed the listener is never called again and is
// dropped. Subscribing returns a token; unsubscribe by token or by owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

using ListenerToken = uint64_t;

namespace detail {
ListenerToken NextListenerToken();
// Runs a listener, logging anything it throws.
void RunGuarded(const std::function<void()>& call, const char* what);
}  // namespace detail

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    ListenerToken Subscribe(const EngineObject* owner, Callback fn) {
        Listener l;
        l.token = detail::NextListenerToken();
        l.bound = owner != nullptr;
        if (owner) l.owner = owner->lifeline();
        l.fn = std::make_shared<Callback>(std::move(fn));
        listeners_.push_back(std::move(l));
        return listeners_.back().token;
    }
    // A listener of static code, bound to no object.
    ListenerToken Subscribe(Callback fn) { return Subscribe(nullptr, std::move(fn)); }

    bool Unsubscribe(ListenerToken token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->token == token) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    // Removes every listener bound to the owner.
    void UnsubscribeOwner(const EngineObject* owner) {
        if (!owner) return;
        const Lifeline* life = owner->lifeline().get();
        std::erase_if(listeners_, [&](const Listener& l) { return l.bound && l.owner.lock().get() == life; });
    }
    bool IsSubscribed(ListenerToken token) const {
        for (const auto& l : listeners_)
            if (l.token == token && l.Live()) return true;
        return false;
    }
    bool HasOwner(const EngineObject* owner) const {
        if (!owner) return false;
        for (const auto& l : listeners_)
            if (l.bound && l.Live() && l.owner.lock().get() == owner->lifeline().get()) return true;
        return false;
    }

    // Calls every live listener in subscription order. Listeners added during the call are not
    // called this time; listeners removed during it are skipped.
    void Invoke(Args... args) {
        Prune();
        if (listeners_.empty()) return;
        std::vector<std::pair<ListenerToken, std::shared_ptr<Callback>>> snapshot;
        snapshot.reserve(listeners_.size());
        for (const auto& l : listeners_) snapshot.emplace_back(l.token, l.fn);
        // (No structured binding here: clang 14, which builds the fuzz targets, cannot capture one.)
        for (auto& entry : snapshot) {
            if (!IsSubscribed(entry.first)) continue;
            const std::shared_ptr<Callback>& fn = entry.second;
            detail::RunGuarded([&] { (*fn)(args...); }, "event listener");
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    bool HasListeners() const {
        for (const auto& l : listeners_)
            if (l.Live()) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.Live() ? 1 : 0;
        return n;
    }
    void Clear() { listeners_.clear(); }

private:
    struct Listener {
        ListenerToken token = 0;
        bool bound = false;
        std::weak_ptr<Lifeline> owner;
        std::shared_ptr<Callback> fn;
        bool Live() const {
            if (!bound) return true;
            auto life = owner.lock();
            return life && life->alive;
        }
    };
    void Prune() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.Live(); });
    }
    std::vector<Listener> listeners_;
};

}  // namespace Engine
