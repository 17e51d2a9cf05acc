#pragma once
// ComponentCast<T>(component): dynamic_cast<T*>, remembered per most-derived type. Per-frame code asks
// objects for their components all the time, and a dynamic_cast walks the class tree comparing type
// names at every step. The answer of a cast from Component* depends only on the object's most-derived
// type (which class it is and where its T part sits), so the first cast of each type is a real one and
// later ones are a look-up in a small table. The table is per thread and per T; a slot that two types
// share holds the last of them, so a clash costs a real cast, never a wrong answer.

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T>
T* ComponentCast(Component* component) {
    static_assert(std::is_base_of_v<Component, std::remove_cv_t<T>>, "ComponentCast needs a Component type");
    if (!component) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0; // from the Component part to the T part
            bool is = false;
        };
        constexpr std::uintptr_t kSlots = 64;
        static thread_local Slot slots[kSlots];
        const std::type_info* type = &typeid(*component);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
        char* base = reinterpret_cast<char*>(component);
        if (slot.type != type) {
            T* cast = dynamic_cast<T*>(component);
            slot.type = type;
            slot.is = cast != nullptr;
            slot.offset = cast ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(cast)) - base : 0;
            return cast;
        }
        return slot.is ? reinterpret_cast<T*>(base + slot.offset) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace engine
