#pragma once
// Base of everything the engine creates for a scene (game objects and components): an instance id and a
// liveness token that weak handles (`Ref`) share, so a destroyed object tests as absent, never dangles.

#include <memory>
#include <string>

namespace engine {

namespace detail {
// Shared between an object and the handles to it; `alive` turns false when the engine deletes the object.
struct Liveness {
    bool alive = true;
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique per run, never 0, never reused.
    int GetInstanceID() const { return instanceId_; }

    // True from the Destroy call on; the object is deleted at the end of the frame (or after its delay).
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

private:
    friend class Engine;
    int instanceId_;
    bool destroying_ = false;
    std::shared_ptr<detail::Liveness> liveness_;
};

} // namespace engine
