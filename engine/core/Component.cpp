/*
 * Gives a component access to its object, scene and engine, and starts its routines under its own
 * id. The accessors and the calls that stop or query routines go through owner_ unchecked, so the
 * component must have joined an object first; setEnabled, typeName and startRoutine also cope
 * without one.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->scene().refreshComponent(*this);
}

std::string_view Component::typeName() const {
    const ComponentType* t = ComponentRegistry::instance().find(typeid(*this));
    return t ? std::string_view(t->name()) : std::string_view{};
}

RoutineId Component::startRoutine(Routine routine) {
    return startRoutine({}, std::move(routine));
}

// Returns 0, without handing the routine over, when there is no owner, the object is inactive or
// destroyedHookRan_ is set.
RoutineId Component::startRoutine(std::string name, Routine routine) {
    // Like any engine, an inactive object cannot start routines.
    if (!owner_ || !owner_->activeInHierarchy() || destroyedHookRan_) return 0;
    return engine().routines().start(std::move(routine), id(), std::move(name));
}

void Component::stopRoutine(std::string_view name) {
    engine().routines().stopNamed(id(), name);
}
void Component::stopRoutine(RoutineId rid) {
    // Stops by number alone; no owner id is passed, unlike the calls by name.
    engine().routines().stop(rid);
}
void Component::stopAllRoutines() {
    engine().routines().stopOwnedBy(id());
}
bool Component::isRoutineRunning(std::string_view name) const {
    return engine().routines().isRunning(id(), name);
}

}  // namespace engine
