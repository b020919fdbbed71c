#include "engine/core/FrameHook.h"

#include <algorithm>

namespace engine {

std::uint64_t FrameHookList::Add(FramePhase phase, std::function<void()> fn) {
    std::uint64_t id = nextId_++;
    entries_.push_back({phase, id, std::make_shared<const std::function<void()>>(std::move(fn))});
    return id;
}

void FrameHookList::Remove(std::uint64_t id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.id == id; });
    if (it == entries_.end()) return;
    if (running_ == 0) {
        entries_.erase(it);
        return;
    }
    // A hook may unhook itself or another while hooks run: blank it, erase once they are done.
    it->id = 0;
    it->fn.reset();
    removed_ = true;
}

void FrameHookList::Run(FramePhase phase) {
    ++running_;
    // Indexes, not iterators: a hook may add hooks, and those run in this pass too.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].phase != phase || entries_[i].id == 0) continue;
        // Held: the hook may add others and so move the entries while it runs.
        std::shared_ptr<const std::function<void()>> fn = entries_[i].fn;
        (*fn)();
    }
    if (--running_ == 0 && removed_) {
        std::erase_if(entries_, [](auto& e) { return e.id == 0; });
        removed_ = false;
    }
}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        Reset();
        list_ = std::move(other.list_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void FrameHook::Reset() {
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
}

}  // namespace engine
