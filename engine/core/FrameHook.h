#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Moments of a frame at which subsystems outside the core hook in.
enum class FramePhase {
    Interface,   // after input, before starts and physics: interface event dispatch
    EndOfFrame,  // after deferred destroys and scene loads: saving dirty settings
    Render,
    AfterRender,  // audio bookkeeping
};

// The hooks of one engine, in the order added. Owned by the engine; handles see it go.
class FrameHookList {
public:
    std::uint64_t Add(FramePhase phase, std::function<void()> fn);
    void Remove(std::uint64_t id);
    void Run(FramePhase phase);

private:
    struct Entry {
        FramePhase phase;
        std::uint64_t id;
        // Shared, so that a running hook is held by a count and not by a copy of its closure.
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;
    bool removed_ = false;
};

// Keeps one frame hook installed: destroying or resetting the handle unhooks it. A handle that
// outlives its engine holds nothing.
class [[nodiscard]] FrameHook {
public:
    FrameHook() = default;
    FrameHook(std::weak_ptr<FrameHookList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    FrameHook(FrameHook&& other) noexcept { *this = std::move(other); }
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { Reset(); }

    void Reset();
    // True while the hook is installed in a live engine.
    bool hooked() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<FrameHookList> list_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
