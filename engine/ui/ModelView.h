#pragma once
// Shows a 3D look inside the UI: the meshes under Target (kept out of the main camera's sight, off
// stage) drawn flat-lit into the element's rectangle, seen from ViewAngles and fitted to it, so a
// popup can hold a turning model over the rest of the screen. Faces are sorted back to front;
// back faces are dropped.
//
// Content: {"type": "ModelView", "Target": "@/Stage", "ViewAngles": [12, 0, 0], "Fill": 0.9}
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class ModelView : public Graphic {
public:
    Ref<GameObject> Target;
    // Pitch and yaw of the view, degrees (pitch looks down on the model).
    glm::vec2 ViewAngles{12.0f, 0.0f};
    // Direction the light comes from, in view space (x right, y up, z towards the model).
    glm::vec3 LightFrom{-0.4f, 0.8f, -0.6f};
    float Ambient = 0.5f;
    // Share of the rectangle the model's larger side fills.
    float Fill = 0.9f;

    ModelView() { raycastTarget = false; }
    void draw(DrawContext& ctx, const Rect& rect) override;
    // Triangles added by the last draw (none when there is nothing to show).
    size_t triangleCount() const { return triangles_; }

private:
    size_t triangles_ = 0;
};

}  // namespace engine::ui
