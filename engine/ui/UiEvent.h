#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order added. Listeners bind their own arguments through
// the lambda's captures; a listener may add or remove listeners while the event runs (the
// change applies from the next Invoke).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
