#pragma once
// The publisher services hub object: created once before the first scene and kept for the whole run.

namespace engine {
class GameObject;
}

namespace content {

// Creates "BrenmoorManager" (the hub, then its services) and marks it to survive scene changes; returns
// the existing hub when there is one.
engine::GameObject* CreateServicesHub();

} // namespace content
