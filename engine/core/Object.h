#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything that can be destroyed: scene objects and their components. Its life cell
// is shared with every Ref to it and is cleared when the object is really destroyed.
class Object {
public:
    Object() : cell_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *cell_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& LifeCell() const { return cell_; }

private:
    std::shared_ptr<Object*> cell_;
};

// A weak reference that reads as empty once its object has been destroyed. No raw pointer to
// another object is kept across frames; this is what is kept instead.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        static_assert(std::is_base_of_v<Object, T>, "use Ref(p, owner) for interfaces");
        if (p) {
            ptr_ = p;
            cell_ = static_cast<const Object*>(p)->LifeCell();
        }
    }
    // For interfaces implemented by an Object: the owner's life decides.
    Ref(T* p, const Object* owner) {
        if (p && owner) {
            ptr_ = p;
            cell_ = owner->LifeCell();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), cell_(other.ptr_ ? other.cell_ : nullptr) {}

    T* get() const { return cell_ && *cell_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        cell_.reset();
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<Object*> cell_;
};

}  // namespace engine
