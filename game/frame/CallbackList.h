#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Subscribers to a game notification. Each gets a token to leave with, and may leave (or make
// others leave) while the notification is being raised.
class CallbackList {
public:
    using Token = uint64_t;

    Token Add(std::function<void()> callback) {
        entries_.push_back({++lastToken_, std::move(callback)});
        return lastToken_;
    }
    void Remove(Token token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // Calls everyone subscribed when the raise began and still subscribed when their turn comes.
    void Raise() {
        std::vector<Token> tokens;
        for (const Entry& e : entries_) tokens.push_back(e.token);
        for (Token t : tokens) {
            auto it = std::find_if(entries_.begin(), entries_.end(),
                                   [t](const Entry& e) { return e.token == t; });
            if (it == entries_.end()) continue;
            std::function<void()> callback = it->callback;  // it may remove itself
            callback();
        }
    }
    // Calls everyone once and empties the list; those who subscribe meanwhile stay.
    void RaiseAndClear() {
        std::vector<Entry> called;
        called.swap(entries_);
        for (Entry& e : called) e.callback();
    }

private:
    struct Entry {
        Token token;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
};
