#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
struct RoutineRecord;

// A timed sequence: a C++20 coroutine that waits with co_await on WaitSeconds, NextFrame,
// NextFixedStep, WaitFrames, WaitUntil, WaitRealSeconds, or on another Routine (which runs to
// its end first). Started with Behaviour::StartRoutine, which owns it from then on.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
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
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a sub-sequence of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine; stopping through it is safe after it ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, Frames, Seconds, RealSeconds, FixedSteps, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame whose game time is at least now + seconds.
inline WaitRequest WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
inline WaitRequest WaitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitRequest NextFrame() { return {WaitKind::Frames, 1, {}}; }
inline WaitRequest WaitFrames(int frames) { return {WaitKind::Frames, double(frames), {}}; }
inline WaitRequest NextFixedStep() { return {WaitKind::FixedSteps, 1, {}}; }
// Checked once a frame, after the per-frame calls.
inline WaitRequest WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace engine
