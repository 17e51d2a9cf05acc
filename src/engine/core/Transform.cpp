// Transform maths (parent chains, Euler angles in z-x-y order) and the ordered child list.
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Shared by all transforms, so a new stamp is larger than any taken before, whichever object took
// it. VersionWithAncestors depends on this: with a child at 7 and its parent at 5, moving the
// parent stamps it 8 and the maximum rises. Counters per object would give the parent 6 and hide
// the move behind the 7.
uint64_t versionCounter = 0;

// fmod keeps the sign, so -90 stays -90 and becomes 270. A tiny negative angle plus 360 can round
// to 360 itself; the last test turns that, and anything within 1e-4 below it, into 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

// Rotation applied z first, then x, then y.
Quaternion FromEuler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(glm::radians(degrees.x), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(glm::radians(degrees.y), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(glm::radians(degrees.z), Vector3(0, 0, 1));
    // The rightmost factor acts first. ToEuler reads matrix elements that hold for this product
    // only, so the two must change together.
    return qy * qx * qz;
}

// Undoes FromEuler. asin limits x to -90..90, so angles may come back as another triple for the
// same rotation: (100, 0, 0) reads as (80, 180, 180).
Vector3 ToEuler(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes by column first; the lambda takes row, then column.
    auto M = [&](int r, int c) { return m[c][r]; };
    // Rounding can carry the element just past 1, where asin gives NaN.
    float sx = std::clamp(-M(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(M(0, 2), M(2, 2));
        z = std::atan2(M(1, 0), M(1, 1));
    } else {
        // With x near 90 or -90, y and z turn about the same axis and cannot be told apart. y
        // takes the whole turn: (90, 30, 10) reads as (90, 20, 0).
        y = std::atan2(-M(2, 0), M(0, 0));
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

} // namespace

// Scale acts first, then rotation, then translation. Nothing is cached: each call walks up to the
// root.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs a nonzero scale on every axis up the chain, as a flattened axis cannot be inverted.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

// Applies rotation only, so the vector keeps its length whatever the scales.
Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// World is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(FromEuler(degrees));
}
Vector3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}
void Transform::SetEulerZ(float degrees) {
    SetRotation(EulerZ(degrees));
}
void Transform::SetLocalEulerZ(float degrees) {
    SetLocalRotation(EulerZ(degrees));
}

// Multiplies axis by axis and ignores rotation, so it is exact only while turned children have
// evenly scaled parents.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetLocalPosition(const Vector3& local) {
    localPosition_ = local;
    ownVersion_ = ++versionCounter;
}

// Normalizing keeps rounding from building up when rotations are composed again and again.
void Transform::SetLocalRotation(const Quaternion& local) {
    localRotation_ = glm::normalize(local);
    ownVersion_ = ++versionCounter;
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    ownVersion_ = ++versionCounter;
}

Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}
Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}

uint64_t Transform::VersionWithAncestors() const {
    uint64_t v = ownVersion_;
    for (const Transform* p = parent_; p; p = p->parent_)
        v = std::max(v, p->ownVersion_);
    return v;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// Debug builds stop at the assert; with asserts compiled out, a bad index gives null.
Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount());
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots: their order among the roots of their scene.
        int i = 0;
        for (GameObject* r : gameObject_->scene()->GetRootGameObjects()) {
            if (r == gameObject_) return i;
            ++i;
        }
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts places after this child has been taken out: in A B C, moving A to 1 gives B A
// C. Roots are left alone, and no version stamp is taken.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so the upper bound is the end of the shortened list.
    // SetAsLastSibling relies on it: with three children it passes 3, which becomes 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// A transform counts as a child of itself, which lets SetParent refuse itself as parent with the
// same test. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        assert(!"SetParent would make a cycle");
        return;
    }
    // The world pose is worked out through parent_, so it must be read before the link changes.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 becomes 0.5.
        // An axis where the parent is 0 takes the world scale as it is, avoiding a division by
        // zero.
        SetLocalScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                              ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    // Needed even when no setter ran above: leaving a parent stamped 9 with an own stamp of 4
    // would otherwise make version() drop to 4.
    ownVersion_ = ++versionCounter;
    gameObject_->ParentChanged();
}

// Takes the first match at each level and never goes back: if two children are named A, "A/B"
// looks only under the first. A trailing slash is ignored, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Checks a child, then everything below it, before the next sibling, so a deep match under the
// first child wins over a direct second child. Its own name is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject_->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

} // namespace engine
