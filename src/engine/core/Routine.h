#pragma once
// Routines: C++20 coroutines owned by a component, resumed once a frame after Update.
//
//   Routine Blink() {
//       co_await Wait::Seconds(0.5f);      // scaled time: stops while the time scale is 0
//       co_await Wait::RealSeconds(1.0f);  // real time: goes on at time scale 0
//       co_await Wait::NextFrame();
//       co_await Wait::Until([this] { return ready; });
//       co_await OtherRoutine();           // runs the child to its end first
//   }
//   StartRoutine(Blink());
//
// Prefer member functions as routines. A lambda coroutine reads its captures through the closure object,
// so the closure must outlive the routine: never start `[&]() -> Routine {...}()` on a temporary lambda.
// GCC 12 destroys the captures of a lambda written inside `co_await Wait::Until(...)` once too often (a
// captured shared_ptr was released twice); capture nothing that owns, or loop on Wait::NextFrame().
// A routine runs up to its first wait inside StartRoutine. It is stopped (its frame destroyed) when it
// ends, when its owner is disabled or destroyed, by StopRoutine or StopAllRoutines. A wait that suspends
// in frame N is checked again from frame N + 1 on. A routine that throws is stopped with an error logged.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;
class RoutineRunner;

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine inside another runs it as a child: the parent resumes once the child ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() &&;

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Identifies a started routine for StopRoutine; 0 is "none".
using RoutineId = uint64_t;

namespace detail {

enum class WaitKind { None, Frame, ScaledUntil, RealUntil, Predicate, Child };

struct RoutineState {
    RoutineId id = 0;
    Routine::Handle handle;
    Component* owner = nullptr; // valid while the routine lives: the owner stops it before it goes
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    RoutineState* parent = nullptr;
    int64_t suspendedFrame = 0;
    bool done = false;
    bool running = false;
};

} // namespace detail

// The waits a routine can co_await.
namespace Wait {

struct Awaiter {
    detail::WaitKind kind;
    double amount = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline Awaiter NextFrame() {
    return {detail::WaitKind::Frame, 0.0, {}};
}
// Seconds of scaled time (Time::time).
inline Awaiter Seconds(float seconds) {
    return {detail::WaitKind::ScaledUntil, seconds, {}};
}
// Seconds of real time (Time::realtimeSinceStartup), regardless of the time scale.
inline Awaiter RealSeconds(float seconds) {
    return {detail::WaitKind::RealUntil, seconds, {}};
}
// Checked once a frame until it returns true.
inline Awaiter Until(std::function<bool()> predicate) {
    return {detail::WaitKind::Predicate, 0.0, std::move(predicate)};
}
inline Awaiter While(std::function<bool()> predicate) {
    return Until([p = std::move(predicate)] { return !p(); });
}

} // namespace Wait

} // namespace engine
