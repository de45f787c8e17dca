/*
 * Gives access to an object's state and finds components by type on it, below it or above it. The
 * object owns its components through unique_ptr, while parents and children are reached through
 * the Transform it holds by value. Searches pass over components already marked destroyed, and the
 * downward ones can also prune inactive branches. Activity is stored both as the object's own
 * switch and as a cached result that includes its ancestors, so a read never has to climb the
 * hierarchy.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    GameObject* parentObject() const {
        return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
    }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // The reference is taken before ownership moves into the overload below, and it stays
        // valid because moving a unique_ptr leaves the component at its address.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // Returns the first match in the order the components were added, or null when there is none.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (T* t = c->as<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (T* t = c->as<T>()) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // This tests the cached state, so a search started on a switched-on object under a
        // switched-off parent finds nothing.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The search begins at this object and climbs to the root; unlike the downward searches, it
    // ignores whether objects are active.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks the object (and its children) for destruction at the end of the frame.
    void destroy();
    bool isDestroyed() const { return destroyMarked_; }

    // Hierarchy bookkeeping, called by Transform.
    void onParentChanged();
    int rootIndex() const;
    void setRootIndex(int index);

private:
    friend class Scene;
    // The whole recursion appends to one vector, which gives an object's own components first and
    // then each child's subtree in turn.
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void refreshActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Equals activeSelf_ combined with the parent's own cached value; refreshActiveInHierarchy
    // keeps it so. Under an inactive parent, activeSelf_ can be true while this is false.
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    size_t sceneIndex_ = 0;  // slot in the scene's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
