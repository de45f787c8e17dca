#pragma once
// Behaviour attached to a GameObject. Hooks, in the order the engine calls them:
//   onCreate      once, when the object is first active in the scene (after template fields are set)
//   onEnable      each time the component becomes enabled on an active object (right after onCreate)
//   onStart       once, before the component's first onUpdate (at the start of the next update phase)
//   onUpdate      every frame while enabled and active
//   onLateUpdate  every frame after movement (physics and navigation have run)
//   onTriggerBegin/End, onCollisionBegin/End   from the physics step, once per begin and once per end
//   onDisable     when disabled, deactivated, or before destruction
//   onDestroy     once, when the object or component is swept at the end of the frame
// Routines owned by the component stop when its object is deactivated or destroyed.
// A component that leaves onUpdate or onLateUpdate as it is is no longer called for it after the
// first frame (an override must not call Component's own).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ComponentKind.h"
#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the scene, and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyMarked_; }

    // The registered type name ("MeshRenderer"), or empty for unregistered components.
    std::string_view typeName() const;

    // dynamic_cast<T*>(this), with the answer remembered for this concrete type once the component
    // is on an object.
    template <class T>
    T* as() {
        if constexpr (std::is_same_v<T, Component>) {
            return this;
        } else {
            if (!kind_) return dynamic_cast<T*>(this);
            ComponentKind::Answer& known = kind_->answer(ComponentKind::queryOf<T>());
            if (known == ComponentKind::Answer::No) return nullptr;
            if (known == ComponentKind::Answer::Yes) {
                if constexpr (requires(Component * c) { static_cast<T*>(c); })
                    return static_cast<T*>(this);
                else
                    return dynamic_cast<T*>(this);
            }
            T* t = dynamic_cast<T*>(this);
            known = t ? ComponentKind::Answer::Yes : ComponentKind::Answer::No;
            return t;
        }
    }

    // Routines run until done, stopped, or the object is deactivated/destroyed.
    // Starting a routine runs it at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Hooks (see the order above).
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() { defaultHooks_ |= kUpdateHook; }
    virtual void onLateUpdate() { defaultHooks_ |= kLateUpdateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerBegin(const Contact&) {}
    virtual void onTriggerEnd(const Contact&) {}
    virtual void onCollisionBegin(const Contact&) {}
    virtual void onCollisionEnd(const Contact&) {}

private:
    friend class GameObject;
    friend class Scene;

    static constexpr uint8_t kUpdateHook = 1, kLateUpdateHook = 2;

    GameObject* owner_ = nullptr;
    ComponentKind* kind_ = nullptr;  // set when it joins an object
    // Where it stands in the scene's lists (all components, update hooks, late update hooks), so
    // forgetting it needs no search.
    size_t sceneSlot_[3] = {0, 0, 0};
    uint8_t listed_ = 0;        // on the scene's lists of these hooks
    uint8_t defaultHooks_ = 0;  // these hooks turned out to be Component's own
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // onEnable called without a matching onDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyMarked_ = false;
    bool destroyedHookRan_ = false;
};

}  // namespace engine
