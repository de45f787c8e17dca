#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, with ordered children.
// World values are derived on demand and cached until something above changes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Hears when a transform starts to differ from what was last read of it, so a system that mirrors
// many transforms (physics) visits only those that changed instead of asking each one every frame.
class TransformWatcher {
public:
    // The watched transform or one above it changed, or its object's layer did. A move is told once
    // until the transform's world values are read again (any read: position, version...); further
    // moves before that stay silent. Only take note here: read or change no transform.
    virtual void transformChanged() = 0;
    // Virtual, not protected: the friend below makes a protected one reachable all the same.
    virtual ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;  // watchers of one transform form a list
};

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    // Local (parent space)
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    // All three at once, for posing: the subtree is marked once. Only what differs is written.
    void setLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s);
    glm::vec3 localEulerAngles() const;  // degrees
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;  // degrees
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    const glm::mat4& localToWorld() const {
        if (dirty_) rebuildWorld();
        return world_;
    }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    glm::vec3 forward() const;  // +Z
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;

    void translate(const glm::vec3& delta) { setPosition(position() + delta); }
    // Turns so that forward points at target (world up keeps the roll level).
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void rotate(const glm::vec3& eulerDegrees);  // in local space

    // Hierarchy
    Transform* parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world (otherwise its local values stay).
    void setParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& ancestor) const;
    // Finds a descendant by a "A/B/C" path of names; null when absent.
    Transform* find(std::string_view path) const;
    Transform* root();

    // Differs from any value read before a later change of this transform or one above; lets caches
    // (physics, drawing) see moves. Several changes between two reads may show as one.
    uint64_t version() const {
        if (dirty_) rebuildWorld();
        return version_;
    }

    // A watcher watches one transform at a time, until it is taken off (before either goes).
    void addWatcher(TransformWatcher& w);
    void removeWatcher(TransformWatcher& w);

private:
    friend class GameObject;  // tells the watchers of a layer change
    void tellWatchers();
    // A dirty node's subtree is all dirty (a node is made clean only after its parents), so marking
    // stops at nodes that already are.
    void markDirty();
    void detach();
    void rebuildWorld() const;

    GameObject* owner_;
    TransformWatcher* watchers_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 1;  // bumped when the world matrix is made again
};

glm::quat eulerDegreesToQuat(const glm::vec3& degrees);
glm::vec3 quatToEulerDegrees(const glm::quat& q);

}  // namespace engine
