#pragma once
// The screen canvas a desktop service draws itself on (the house ads, the review panel): a root
// object with its own canvas at a sort order above the game's, made in the given scene and
// destroyed with the drawing. A scene load takes it with the scene; alive() then turns false.
#include "engine/core/Object.h"
#include "engine/services/OverlayWidgets.h"

namespace engine {

class OverlayCanvas {
public:
    OverlayCanvas(Scene& scene, const char* name, int sortOrder);
    ~OverlayCanvas();
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    // False once the scene that held it has gone.
    bool alive() const { return static_cast<bool>(root_); }
    const Scene* scene() const { return scene_; }

protected:
    Scene* scene_;
    Ref<GameObject> root_;
};

}  // namespace engine
