#pragma once
// Event<Args...>: a list of listeners called in the order they were added. A listener removed while the
// event is being raised is not called afterwards; one added meanwhile waits for the next raise.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    ListenerId AddListener(Listener listener) {
        ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_) {
            if (l.id == id) l.id = 0;
        }
        Prune();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_)
            l.id = 0;
        Prune();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_)
            n += l.id != 0;
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].id == 0) continue;
            auto fn = listeners_[i].fn; // the listener may remove itself while running
            fn(args...);
        }
        --raising_;
        Prune();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    void Prune() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int raising_ = 0;
};

} // namespace engine
