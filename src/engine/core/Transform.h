#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent, and the ordered list of
// its children. Every GameObject has exactly one; it lives and dies with its object. Rotations are 3D
// quaternions; 2D code reads and writes the z angle in degrees (SetEulerZ / eulerZ).

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    // World space.
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    // Euler angles in degrees, applied z first, then x, then y (as mainstream engines do); 0 to 360.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    // Relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& local);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& local);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);

    // 2D helpers: the world z angle in degrees (0 to 360) and setting it (x and y angles become 0).
    float eulerZ() const { return eulerAngles().z; }
    void SetEulerZ(float degrees);
    float localEulerZ() const { return localEulerAngles().z; }
    void SetLocalEulerZ(float degrees);

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

    // Hierarchy. A child moves into its parent's scene. worldPositionStays keeps the world pose.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A child by name, or a path of names separated by '/', searched among the children (not deeper,
    // except along the path). Inactive children are found too.
    Transform* Find(std::string_view path) const;
    // The first descendant with this name, depth first.
    Transform* FindDeep(std::string_view name) const;

    // Bumped on every change of this transform or one of its ancestors' poses; systems that mirror
    // transforms (physics, drawing) compare it with what they saw last.
    uint64_t version() const { return parent_ ? VersionWithAncestors() : ownVersion_; }
    // Bumped on every change of this transform's own local pose, scale or parent only.
    uint64_t localVersion() const { return ownVersion_; }

private:
    friend class GameObject;
    friend class Engine;
    uint64_t VersionWithAncestors() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    uint64_t ownVersion_ = 0;
};

} // namespace engine
