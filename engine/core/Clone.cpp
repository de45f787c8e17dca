// Scene::instantiate: copies of live object trees and instances of templates.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Copies one object and then its children, depth first, without copying component fields. Each
// object, transform and copied component is entered in ctx.map with its copy, and pairs lists the
// components whose fields are still to be filled in.
GameObject& copyTree(Scene& scene, GameObject& src, Transform* parent, CloneContext& ctx,
                     std::vector<std::pair<Component*, Component*>>& pairs) {
    GameObject& dst = scene.createObject(src.name(), parent);
    dst.setTag(src.tag());
    dst.setLayer(src.layer());
    Transform& st = src.transform();
    Transform& dt = dst.transform();
    dt.setLocalPosition(st.localPosition());
    dt.setLocalRotation(st.localRotation());
    dt.setLocalScale(st.localScale());
    ctx.map[&src] = &dst;
    ctx.map[&st] = &dt;
    for (auto& c : src.components()) {
        if (c->isDestroyed()) continue;
        const ComponentType* type = ComponentRegistry::instance().find(typeid(*c));
        std::unique_ptr<Component> made = type ? type->create() : nullptr;
        if (!made) {
            logError("cannot copy component of '", src.name(), "': its type is not registered");
            continue;
        }
        // Set before the component has an owner, so setEnabled changes just the flag and does not
        // ask the scene to refresh it.
        made->setEnabled(c->enabled());
        Component& added = dst.addComponent(std::move(made));
        ctx.map[c.get()] = &added;
        pairs.emplace_back(c.get(), &added);
    }
    for (Transform* child : st.children()) copyTree(scene, child->gameObject(), &dt, ctx, pairs);
    if (!src.activeSelf()) dst.setActive(false);
    return dst;
}

}  // namespace

GameObject& Scene::instantiate(GameObject& original, Transform* parent) {
    ConstructionScope scope(*this);
    CloneContext ctx;
    std::vector<std::pair<Component*, Component*>> pairs;
    GameObject& root = copyTree(*this, original, parent, ctx, pairs);
    // A copy of an inactive original is made active, like a spawned instance.
    root.setActive(true);
    // Fields are copied after the whole tree exists, so ctx already holds the copies of later
    // siblings and children. find cannot give null here: pairs holds only components whose type
    // was found in copyTree.
    for (auto& [src, dst] : pairs)
        ComponentRegistry::instance().find(typeid(*src))->copyFields(*src, *dst, ctx);
    return root;
}

GameObject& Scene::instantiate(const Template& tmpl, Transform* parent, bool active) {
    return tmpl.instantiate(*this, parent, active);
}

}  // namespace engine
