#pragma once
// Calls a component's hook so that a failure is reported and the frame goes on, as it would on a
// phone: the scene's hooks and the physics contacts go through here. Bad content met while the scene
// is built is the exception: the scene holds it and the engine throws it once the build is over, so
// the program ends with the file and the place instead of playing a half-built scene.
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

template <class F>
void guardedHook(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Scene& scene = c.gameObject().scene();
        if (dynamic_cast<const ContentError*>(&e) && scene.building()) {
            scene.holdContentError(std::current_exception());
            return;
        }
        logError(hook, " of ", c.typeName().empty() ? "component" : c.typeName(), " on '",
                 c.gameObject().name(), "' failed: ", e.what());
    }
}

}  // namespace engine
