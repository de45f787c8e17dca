/*
 * Stores each object's pose relative to its parent and derives the world matrix from it. Setters
 * and reparenting flag the subtree through markDirty, and rebuildWorld computes the matrix and
 * clears the flag. World setters convert into the parent's space, so only local values are stored.
 * World rotation and scale are combined up the parent chain without using the matrix.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Euler angles follow the usual game-engine convention: applied Z, then X, then Y (yaw last).
glm::quat eulerDegreesToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. The order must match the YXZ extraction in
    // quatToEulerDegrees.
    return qy * qx * qz;
}

// Gives angles from 0 up to 360, so -90 comes back as 270. Several triples can describe one
// rotation, so the result may differ from the angles that were set.
glm::vec3 quatToEulerDegrees(const glm::quat& q) {
    glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float x, y, z;
    glm::extractEulerAngleYXZ(m, y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (d[i] < 0) d[i] += 360.0f;
        // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360 in a float; this
        // turns it into 0.
        if (d[i] >= 360.0f) d[i] -= 360.0f;
    }
    return d;
}

// Leaving the parent's list keeps the parent from holding a dangling pointer.
Transform::~Transform() {
    // Owners tear down the hierarchy; by now children are detached.
    if (parent_) detach();
}

// The early return relies on a rule: below a dirty transform everything is dirty too. rebuildWorld
// keeps it by bringing the parent up to date first. Watchers hear only the change from clean to
// dirty, so two sets in a row tell them once.
void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    if (watchers_) tellWatchers();
    for (Transform* c : children_) c->markDirty();
}

void Transform::tellWatchers() {
    // The next link is read after the call and removeWatcher clears it, so a watcher must not
    // remove itself inside transformChanged.
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->transformChanged();
}

// The list runs through the watchers themselves and owns none of them. With one link each, a
// watcher can be on only one list, once.
void Transform::addWatcher(TransformWatcher& w) {
    w.nextWatcher_ = watchers_;
    watchers_ = &w;
}

void Transform::removeWatcher(TransformWatcher& w) {
    // Walking the links rather than the watchers lets the head be removed like any other; one that
    // is not listed changes nothing.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link == &w) {
            *link = w.nextWatcher_;
            w.nextWatcher_ = nullptr;
            return;
        }
    }
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

// An unchanged pose leaves the subtree clean and watchers undisturbed. The comparison is exact and
// uses q before it is normalized, so pass a unit quaternion.
void Transform::setLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    bool changed = false;
    if (localPosition_ != p) {
        localPosition_ = p;
        changed = true;
    }
    if (localRotation_ != q) {
        localRotation_ = glm::normalize(q);
        changed = true;
    }
    if (localScale_ != s) {
        localScale_ = s;
        changed = true;
    }
    if (changed) markDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return quatToEulerDegrees(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(eulerDegreesToQuat(d));
}

void Transform::rebuildWorld() const {
    // Scale acts first, then rotation, then translation. With scale 2, 90 degrees about Y and
    // position (5,0,0), the point (1,0,0) becomes (2,0,0), (0,0,-2) and finally (5,0,-2).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
    // Counts rebuilds, not changes: several sets between two rebuilds add one.
    ++version_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

// Built from rotations alone, so uneven scales up the chain cannot skew it.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// Ignores rotations, so it is approximate under uneven scale. For a child turned 90 degrees about
// Z in a parent scaled (2,1,1) it gives x = 2, though the child's x axis is not stretched.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEulerDegrees(rotation());
}

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
    // World is parent times local, so the local part is the parent's inverse times world.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(eulerDegreesToQuat(d));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

// Applies rotation only, so length is kept; transformPoint also scales and moves.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const {
    return rotation() * d;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector almost parallel to the view leaves the roll undefined. Looking straight down
    // with up (0,1,0) gives a dot of -1, so +Z takes over.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH gives a rotation whose +Z looks along dir.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would use the
    // parent's.
    setLocalRotation(localRotation_ * eulerDegreesToQuat(eulerDegrees));
}

// Needs a parent, and leaves marking dirty to the caller.
void Transform::detach() {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (Transform* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isChildOf(*this))) return;  // would make a cycle
    // Read before the links change, because these walk the current parent chain.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 becomes 0.5; a zero parent scale gives 0 instead
        // of a division by zero.
        localScale_ =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * wr : wr;
        localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(wp, 1.0f)) : wp;
    }
    // The fields were written directly, so one call here covers them and the new parent, even
    // without keepWorld.
    markDirty();
    owner_->onParentChanged();
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_->rootIndex();
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_->setRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index is the final place: moving A to 1 in A, B, C gives
    // B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
    // Larger than any real child count; under a parent it is clamped to the end.
    setSiblingIndex(1 << 30);
}

// Follows names through direct children, inactive ones included, and gives null when a step fails.
// The first match is taken without going back: "A/B" fails if only a second A has B. An empty path
// gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
