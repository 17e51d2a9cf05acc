// Routine ownership and the awaiters, which record their wait in the routine's state for the engine.
#include "engine/core/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <cassert>
#include <exception>

namespace engine {

// Ties coroutine frames to the engine's bookkeeping. A Routine owns its frame until Release gives
// it up, and the awaiters record what they wait for in the RoutineState reached through the
// promise, so that state must be set before the first co_await suspends. An exception leaving a
// routine's body ends here as a logged error.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Frees the frame held so far first; overwriting the handle would leak it.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && {
    // Release empties this Routine, so its destructor cannot destroy the frame the awaiter now
    // carries.
    return ChildAwaiter{Release()};
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    detail::RoutineState* state = parent.promise().state;
    assert(state && "a routine awaits a child only when it runs through StartRoutine");
    if (!state) {
        // ChildAwaiter has no destructor to free the frame, so it is destroyed here; returning
        // false resumes the parent at once.
        child.destroy();
        return false;
    }
    Engine::Current().StartChildRoutine(state, child);
    child = {};
    if (state->done) return true; // stopped while the child ran: stay suspended until destroyed
    if (!state->child || state->child->done) {
        state->child.reset();
        return false; // the child ended at once: go on
    }
    state->wait = detail::WaitKind::Child;
    state->suspendedFrame = Engine::Current().clock().frameCount;
    return true;
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
    detail::RoutineState* state = h.promise().state;
    assert(state);
    Engine::Clock& clock = Engine::Current().clock();
    state->wait = kind;
    state->suspendedFrame = clock.frameCount;
    // Stored as an absolute time: Seconds(0.5f) at clock.time 10.0 gives 10.5.
    if (kind == detail::WaitKind::ScaledUntil) state->until = clock.time + amount;
    if (kind == detail::WaitKind::RealUntil) state->until = clock.unscaledTime + amount;
    state->predicate = std::move(predicate);
}

} // namespace engine
