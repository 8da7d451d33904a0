#pragma once
// Work a local service hands to the main thread (answers in the next frame, timers) must not run
// once the service is gone (replaced, or the game shutting down). Each service keeps a
// ServiceLife and wraps such work with Bind.
#include <functional>
#include <memory>
#include <utility>

namespace Engine::Sdk {

class ServiceLife {
public:
    template <class... Args, class F>
    std::function<void(Args...)> Bind(F f) const {
        std::weak_ptr<int> alive = token_;
        return [alive, f = std::move(f)](Args... args) mutable {
            if (!alive.expired()) f(std::forward<Args>(args)...);
        };
    }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
