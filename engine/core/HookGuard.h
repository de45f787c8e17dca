#pragma once
// Calls a component's hook so that a failure is reported and the frame goes on, as it would on a
// phone: the scene's hooks and the physics contacts go through here.
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

template <class F>
void guardedHook(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logError(hook, " of ", c.typeName().empty() ? "component" : c.typeName(), " on '",
                 c.gameObject().name(), "' failed: ", e.what());
    }
}

}  // namespace engine
