#pragma once
// A weak handle to an engine object: tests false once the object has been destroyed, so game code can keep
// references between frames without dangling pointers. Copyable; costs one shared pointer.

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = static_cast<const Object*>(object)->liveness();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life()), ptr_(other.unsafe()) {}

    // The object, or nullptr once it has been destroyed (or if the handle is empty).
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // For conversions between handle types only.
    const std::shared_ptr<detail::Liveness>& life() const { return life_; }
    T* unsafe() const { return ptr_; }

private:
    std::shared_ptr<detail::Liveness> life_;
    T* ptr_ = nullptr;
};

// Clears a static `Instance` pointer when the instance being destroyed is the one it holds.
template <class T, class U>
void ClearInstance(T*& instance, U* self) {
    if (instance == self) instance = nullptr;
}

} // namespace engine
