/*
 * Carries out the changes to a scene object that others must hear about: the scene is told of new
 * components, activation and parent changes, and layer changes go to the transform's watchers.
 * Both setActive and onParentChanged end in refreshActiveInHierarchy, which passes a changed state
 * down to the children. Root order and destruction are left to the scene.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first (they may still look at the transform), then the hierarchy links.
    components_.clear();
    for (Transform* c : std::vector<Transform*>(transform_.children())) c->setParent(nullptr, false);
    if (transform_.parent()) transform_.setParent(nullptr, false);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Owner and kind are set before componentAdded, so the scene receives a component that already
    // knows both.
    ref.owner_ = this;
    ref.kind_ = &ComponentKind::of(typeid(ref));
    components_.push_back(std::move(component));
    scene_->componentAdded(ref);
    return ref;
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.tellWatchers();  // what mirrors the object (physics) filters by layer
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

// Stops where the effective state stays the same, so a child that is itself switched off shields
// its subtree when the parent is switched on. The new value is stored before recursing because
// children read it from their parent.
void GameObject::refreshActiveInHierarchy() {
    GameObject* parent = parentObject();
    bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->activationChanged(*this);
    for (Transform* c : std::vector<Transform*>(transform_.children()))
        c->gameObject().refreshActiveInHierarchy();
}

void GameObject::onParentChanged() {
    scene_->parentChanged(*this);
    refreshActiveInHierarchy();
}

int GameObject::rootIndex() const {
    return scene_->rootIndexOf(*this);
}
void GameObject::setRootIndex(int index) {
    scene_->setRootIndex(*this, index);
}

void GameObject::destroy() {
    scene_->destroy(*this);
}

}  // namespace engine
