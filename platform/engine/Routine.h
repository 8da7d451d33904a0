#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop (phase 5, or
// phase 9 for end-of-frame waits). Write them as member functions or as free functions taking
// their arguments by value; a capturing lambda would leave its captures dangling.
//
//   Routine Popup::DestroyPopup() {
//       co_await Wait::RealSeconds(0.5f);
//       Destroy(gameObject());
//   }
//   StartCoroutine(DestroyPopup());
//
// A routine runs synchronously until its first wait. It stops when it returns, when its owner's
// object is deactivated or destroyed, or when stopped by handle. Awaiting another Routine runs it
// as a nested step of the same routine.
//
// A member routine of a component (or a free one whose first parameter is a component) is tied
// to that component: it stops when the component is destroyed, whoever started it, so it never
// resumes with a dangling `this`. A nested one is tied while it runs.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Ref.h"

namespace Engine {

struct RoutineState;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, While, Routine };

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        // The lifeline of the component this routine is a member of, when it is one.
        std::shared_ptr<Lifeline> self;

        promise_type() = default;
        // The compiler hands a coroutine's parameters to its promise, a member function's object
        // first.
        template <class Self, class... Args>
            requires std::is_base_of_v<EngineObject, std::remove_cvref_t<Self>>
        explicit promise_type(Self& owner, Args&&...) : self(static_cast<const EngineObject&>(owner).lifeline()) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine; stopping a finished one does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;
};

namespace Wait {

struct Awaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    uint64_t routine = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Seconds of game time (stops while the time scale is 0).
inline Awaiter Seconds(double s) { return {WaitKind::GameSeconds, s, {}, 0}; }
// Seconds of real time (runs on while the time scale is 0).
inline Awaiter RealSeconds(double s) { return {WaitKind::RealSeconds, s, {}, 0}; }
inline Awaiter NextFrame() { return {WaitKind::NextFrame, 0, {}, 0}; }
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, 0}; }
inline Awaiter Until(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition), 0}; }
inline Awaiter While(std::function<bool()> condition) { return {WaitKind::While, 0, std::move(condition), 0}; }
// Waits until a routine started separately has finished or was stopped.
inline Awaiter For(RoutineHandle h) { return {WaitKind::Routine, 0, {}, h.id}; }

}  // namespace Wait

}  // namespace Engine
