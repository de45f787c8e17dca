/*
 * Holds one list per kind of drawable thing in a scene, filled and emptied by the components'
 * enable and disable calls and read by the renderer each frame. The lists hold plain pointers and
 * own nothing, so a component must be removed before it is destroyed. Where only one entry counts,
 * the earliest still listed wins, except that a camera tagged MainCamera goes first.
 */
#pragma once
// What a scene has to draw: its mesh renderers, cameras, lights, settings and billboard sources.
// Components add themselves when enabled and leave when disabled, so drawing never searches.
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class MeshRenderer;
class Camera;
class Light;
class RenderSettings;
class BillboardSource;

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene) : scene_(scene) {}
    static RenderWorld& of(Scene& scene) { return scene.system<RenderWorld>(); }

    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    // Adds without looking for duplicates, so each add needs exactly one matching remove.
    void add(Camera& c) { cameras_.push_back(&c); }
    void remove(Camera& c) { erase(cameras_, &c); }
    void add(Light& l) { lights_.push_back(&l); }
    void remove(Light& l) { erase(lights_, &l); }
    void add(RenderSettings& s) { settings_.push_back(&s); }
    void remove(RenderSettings& s) { erase(settings_, &s); }
    void add(BillboardSource& s) { billboards_.push_back(&s); }
    void remove(BillboardSource& s) { erase(billboards_, &s); }

    // A live reference: adding or removing renderers while looping over it can invalidate the
    // loop.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<BillboardSource*>& billboardSources() const { return billboards_; }
    // Null when the scene has no enabled camera.
    Camera* mainCamera() const;
    Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }
    RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.front(); }
    Scene& scene() const { return scene_; }

private:
    template <class T>
    static void erase(std::vector<T*>& v, T* p) {
        // Keeps the order of the rest, which decides the next main light or settings: removing the
        // first of two lights promotes the second. A pointer that is not listed changes nothing.
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == p) {
                v.erase(v.begin() + static_cast<long>(i));
                return;
            }
    }

    Scene& scene_;
    // Each entry's slot_ is its index here, which lets remove work without a search but does not
    // keep the order.
    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
    std::vector<BillboardSource*> billboards_;
};

}  // namespace engine
