/*
 * Creates a root object with its own canvas in the given scene and destroys it with the wrapper,
 * unless the reference to it has already gone empty.
 */
#include "engine/services/OverlayCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OverlayCanvas::OverlayCanvas(Scene& scene, const char* name, int sortOrder) : scene_(&scene) {
    GameObject& root = scene.createObject(name);
    root.addComponent<ui::RectTransform>();
    root.addComponent<ui::Canvas>().sortOrder = sortOrder;
    root_ = &root;
}

OverlayCanvas::~OverlayCanvas() {
    if (GameObject* root = root_.get()) root->scene().destroy(*root);
}

}  // namespace engine
