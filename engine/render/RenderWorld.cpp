#include "engine/render/RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RenderWorld::add(MeshRenderer& r) {
    if (r.slot_ >= 0) return;
    r.slot_ = static_cast<int>(meshes_.size());
    meshes_.push_back(&r);
}

void RenderWorld::remove(MeshRenderer& r) {
    if (r.slot_ < 0 || r.slot_ >= static_cast<int>(meshes_.size()) || meshes_[r.slot_] != &r) return;
    // Swap the last renderer into the hole: order does not matter, batches are by mesh.
    MeshRenderer* last = meshes_.back();
    meshes_[r.slot_] = last;
    last->slot_ = r.slot_;
    meshes_.pop_back();
    r.slot_ = -1;
}

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

}  // namespace engine
