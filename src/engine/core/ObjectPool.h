#pragma once
// ObjectPool<T>: reuses objects made by `create`. Get takes one from the pool (or makes one), Release puts
// it back; when the pool already holds maxSize objects, a released one is handed to `onDestroy` instead.
// With collectionCheck, releasing an object that is already in the pool is an error: it is logged and the
// object is not added twice.

#include "engine/core/Debug.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::function<void(T&)> onGet = {},
               std::function<void(T&)> onRelease = {}, std::function<void(T&)> onDestroy = {},
               bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : create_(std::move(create)), onGet_(std::move(onGet)), onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)), collectionCheck_(collectionCheck), maxSize_(maxSize) {
        pool_.reserve(static_cast<size_t>(std::max(0, defaultCapacity)));
    }
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T item;
        if (pool_.empty()) {
            item = create_();
            ++countAll_;
        } else {
            item = std::move(pool_.back());
            pool_.pop_back();
        }
        if (onGet_) onGet_(item);
        return item;
    }

    void Release(T item) {
        if (collectionCheck_ && std::find(pool_.begin(), pool_.end(), item) != pool_.end()) {
            Debug::LogError("ObjectPool: released an object that is already in the pool");
            return;
        }
        if (onRelease_) onRelease_(item);
        if (static_cast<int>(pool_.size()) < maxSize_) {
            pool_.push_back(std::move(item));
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(item);
        }
    }

    // Destroys the pooled objects; objects taken out stay with their holders.
    void Clear() {
        for (auto& item : pool_) {
            if (onDestroy_) onDestroy_(item);
        }
        countAll_ -= static_cast<int>(pool_.size());
        pool_.clear();
    }

    int CountAll() const { return countAll_; }
    int CountInactive() const { return static_cast<int>(pool_.size()); }
    int CountActive() const { return countAll_ - CountInactive(); }

private:
    std::function<T()> create_;
    std::function<void(T&)> onGet_, onRelease_, onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<T> pool_;
};

} // namespace engine
