/*
 * Drives coroutines from two points of the engine loop, the fixed step and the frame. Start runs a
 * routine at once up to its first wait, which writes its terms into the routine's record.
 * ResumeFixed and ResumeFrame then ask Due about each live record and resume the innermost
 * coroutine through Resume. Nested routines share the record of their root, and its current handle
 * moves down on co_await and back up when the child ends. Stopping just sets a flag; Sweep frees
 * the frames once no routine is on the stack.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Game time read at frame granularity can sit a rounding step below an exact sum of waits.
constexpr double kWaitTimeSlack = 1e-5;
long gFixedSteps = 0;
}  // namespace

// Hands control straight to the awaiting parent and makes it current again, so its next wait
// resumes the right coroutine. A root has no continuation, so control returns to Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.record) p.record->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The exception ends here: the routine counts as finished, and a parent awaiting it carries on as
// if it had returned normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine threw: ") + e.what());
    } catch (...) {
        Log::Error("routine threw an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.record = parent.promise().record;
    child.continuation = parent;
    if (child.record) child.record->current = handle_;
    return handle_;
}

void WaitRequest::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    r->current = h;
    // Moved into the record because this awaiter lives in the coroutine's frame, while Due reads
    // the wait from outside.
    r->wait = std::move(*this);
    r->waitFrame = Time::frameCount;
    r->framesLeft = static_cast<long>(r->wait.amount);
    r->stepsAtWait = gFixedSteps;
    if (r->wait.kind == WaitKind::Seconds) r->until = Time::time + r->wait.amount;
    if (r->wait.kind == WaitKind::RealSeconds)
        r->until = Time::realtimeSinceStartup + r->wait.amount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_)
        if (r->root) r->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord* r = record.get();
    r->id = nextId_++;
    r->owner = owner;
    r->root = root;
    r->current = root;
    root.promise().record = r;
    // Stored before the first resume, so the routine can already be found and stopped while it
    // runs.
    records_.push_back(std::move(record));
    Resume(*r);
    return {r->id};
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    RoutineRecord* previous = running_;
    running_ = &r;
    // Cleared before resuming, so an old wait cannot come due again; the next co_await fills it
    // in.
    r.wait = {};
    ++depth_;
    r.current.resume();
    --depth_;
    running_ = previous;
    if (r.root.done()) r.finished = true;
}

// An unknown or ended id matches nothing, nor does 0, as ids start at 1. A routine that stops
// itself still runs on to its next suspension.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& r : records_)
        if (r->id == handle.id) r->stopped = true;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& r : records_)
        if (r->owner == owner) r->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& r : records_)
        if (r->id == handle.id) return !r->stopped && !r->finished;
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](auto& r) {
        return !r->stopped && !r->finished;
    }));
}

bool RoutineScheduler::Due(RoutineRecord& r, bool fixedPhase) const {
    switch (r.wait.kind) {
        case WaitKind::FixedSteps: return fixedPhase && gFixedSteps > r.stepsAtWait;
        case WaitKind::None: return false;
        default: break;
    }
    // WaitFrames(3) begun in frame 10 is due in frame 13; WaitFrames(0) still waits until frame
    // 11.
    if (fixedPhase || Time::frameCount <= r.waitFrame) return false;
    switch (r.wait.kind) {
        case WaitKind::Frames: return Time::frameCount - r.waitFrame >= r.framesLeft;
        case WaitKind::Seconds: return Time::time + kWaitTimeSlack >= r.until;
        case WaitKind::RealSeconds: return Time::realtimeSinceStartup >= r.until;
        case WaitKind::Until: return !r.wait.condition || r.wait.condition();
        default: return false;
    }
}

void RoutineScheduler::ResumeFixed() {
    // Counted before the loop: a wait begun at step 7 is due at 8, and one begun during this pass
    // waits for the next.
    ++gFixedSteps;
    size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *records_[i];
        if (!r.stopped && !r.finished && Due(r, true)) Resume(r);
    }
    Sweep();
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the pass are appended beyond n and left for a later one. Indexing
    // survives the vector growing, and the records themselves stay put on the heap.
    size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *records_[i];
        if (!r.stopped && !r.finished && Due(r, false)) Resume(r);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A call from inside a running routine must not free frames or shift the records an outer loop
    // is indexing.
    if (depth_ > 0) return;
    auto dead = [](const std::unique_ptr<RoutineRecord>& r) { return r->stopped || r->finished; };
    for (auto& r : records_)
        if (dead(r) && r->root) {
            // Destroying the root is enough: a child being awaited is owned by a Routine object
            // within its parent's frame.
            r->root.destroy();
            r->root = {};
        }
    records_.erase(std::remove_if(records_.begin(), records_.end(), dead), records_.end());
}

}  // namespace engine
