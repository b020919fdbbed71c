#pragma once

#include <utility>

namespace engine {

// A static value that belongs to one run of a scene: counters, rate limits, the chosen tool.
// Every new engine and every scene load put each one back to the value it was declared with,
// so a reload starts as a first start does and no test has to reset it by hand.
class PerRunValue {
public:
    static void ResetAll();

protected:
    PerRunValue();
    ~PerRunValue();
    PerRunValue(const PerRunValue&) = delete;
    PerRunValue& operator=(const PerRunValue&) = delete;

private:
    virtual void Reset() = 0;
    PerRunValue* next_ = nullptr;
};

template <class T>
class PerRun final : public PerRunValue {
public:
    PerRun() = default;
    PerRun(T initial) : initial_(initial), value_(std::move(initial)) {}

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& value() { return value_; }
    const T& value() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

    PerRun& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    PerRun& operator+=(const T& v) {
        value_ += v;
        return *this;
    }
    PerRun& operator-=(const T& v) {
        value_ -= v;
        return *this;
    }
    T& operator++() { return ++value_; }
    T operator++(int) { return value_++; }
    template <class K>
    decltype(auto) operator[](K&& key) {
        return value_[std::forward<K>(key)];
    }

private:
    void Reset() override { value_ = initial_; }
    T initial_{};
    T value_{};
};

}  // namespace engine
