#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

struct RoutineRecord {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost running sub-sequence
    WaitRequest wait;
    long waitFrame = 0;       // frame in which the wait began: never resume in the same frame
    long framesLeft = 0;
    double until = 0;
    long stepsAtWait = 0;
    bool stopped = false;
    bool finished = false;
};

// Runs every routine of every behaviour. Stopped routines are never resumed; their frames are
// destroyed at the next sweep, never while they run.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;

    // After each physics step.
    void ResumeFixed();
    // After the per-frame calls.
    void ResumeFrame();
    size_t Count() const;

    static RoutineRecord* Running() { return running_; }

private:
    void Resume(RoutineRecord& r);
    bool Due(RoutineRecord& r, bool fixedPhase) const;
    void Sweep();

    std::vector<std::unique_ptr<RoutineRecord>> records_;
    uint64_t nextId_ = 1;
    long fixedSteps_ = 0;
    int depth_ = 0;
    static inline RoutineRecord* running_ = nullptr;
};

}  // namespace engine
