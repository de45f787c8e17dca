/*
 * Turns buildings between the camera and the followed monster translucent and brings them back
 * afterwards. Each late update first marks the objects hit by rays to the monster, then moves
 * every listed object's alpha one step towards its goal. The list _faded links the two halves:
 * marking adds entries and sets their flags, and the update drops an entry once it is opaque and
 * unmarked.
 */
#include "monsters/CameraOcclusionFade.h"

#include <algorithm>

#include "city/Building.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "monsters/CameraController.h"
#include "monsters/DinoController.h"
#include "monsters/DinoInfoHead.h"
#include "monsters/TopDownCamera.h"

CHOMP_COMPONENT(CameraOcclusionFade, "CameraOcclusionFade") {
    type.field("Mask", &CameraOcclusionFade::Mask)
        .field("FadeAlpha", &CameraOcclusionFade::FadeAlpha)
        .field("FadeSpeed", &CameraOcclusionFade::FadeSpeed)
        .field("MaxLayers", &CameraOcclusionFade::MaxLayers);
}

// Stays true while a building is still fading back in, because its alpha is then below 1.
bool CameraOcclusionFade::IsFaded(const engine::GameObject& building) const {
    for (const Faded& f : _faded)
        if (f.object.get() == &building) return f.occluding || f.alpha < 1.0f;
    return false;
}

void CameraOcclusionFade::apply(engine::GameObject& object, float alpha) {
    for (engine::MeshRenderer* r : object.getComponentsInChildren<engine::MeshRenderer>(true))
        r->setAlpha(alpha);
}

void CameraOcclusionFade::markOccluders() {
    // Cleared before the early return below, so with no active target everything faded drifts back
    // to opaque.
    for (Faded& f : _faded) f.occluding = false;
    const CameraController* controller = CameraController::Find();
    const ::TopDownCamera* rig = controller ? controller->TopDownCamera.get() : nullptr;
    const engine::Transform* target = rig ? rig->Target.get() : nullptr;
    if (!target || !target->gameObject().activeInHierarchy()) return;

    // Feet (a little up, so the ground is not hit), the middle and the head label of the monster.
    const float size = target->localScale().x;
    // Heights grow with the monster: at scale 1.8 the rays aim 0.9 and 3.6 above its position.
    std::vector<glm::vec3> points = {target->position() + glm::vec3(0.0f, 0.5f * size, 0.0f),
                                     target->position() + glm::vec3(0.0f, 2.0f * size, 0.0f)};
    if (const DinoController* dino = target->gameObject().getComponent<DinoController>())
        if (const DinoInfoHead* head = dino->InfoHead.get()) points.push_back(head->transform().position());

    engine::PhysicsWorld& physics = scene().system<engine::PhysicsWorld>();
    const glm::vec3 eye = transform().position();
    for (const glm::vec3& point : points) {
        glm::vec3 from = eye;
        // Each hit uses up one layer, even a second collider of the same building.
        for (int layer = 0; layer < MaxLayers; ++layer) {
            const glm::vec3 to = point - from;
            const float length = glm::length(to);
            // The ray has arrived at the point; stopping here also avoids dividing by a length
            // near zero.
            if (length < 0.01f) break;
            const glm::vec3 dir = to / length;
            const auto hit = physics.raycast(from, dir, length, Mask, engine::QueryTriggers::Ignore);
            if (!hit || !hit->collider) break;
            engine::GameObject& struck = hit->collider->gameObject();
            Building* building = struck.getComponentInParent<Building>();
            // Colliders under one Building share a single entry; a struck object without a
            // Building fades by itself.
            engine::GameObject& object = building ? building->gameObject() : struck;
            auto it = std::find_if(_faded.begin(), _faded.end(),
                                   [&](const Faded& f) { return f.object.get() == &object; });
            if (it == _faded.end()) {
                // A new entry starts opaque, so it fades from full view instead of jumping.
                _faded.push_back({&object, 1.0f, true});
            } else {
                it->occluding = true;
            }
            // On through the far side of this one: a ray that starts inside a collider does not hit it.
            from = hit->point + dir * 0.05f;
        }
    }
}

void CameraOcclusionFade::onLateUpdate() {
    // Only what is drawn fades, and the rays are pure queries: skipping them changes no match.
    engine::Engine& engine = engine::Engine::current();
    if (engine.config().headless && !FadeHeadless) return;
    markOccluders();
    // With FadeSpeed 4, going from 1 to 0.25 takes 0.75 / 4, about 0.19 s.
    const float step = FadeSpeed * engine.time().unscaledDeltaTime();
    for (Faded& f : _faded) {
        engine::GameObject* object = f.object.get();
        if (!object) continue;
        const float goal = f.occluding ? FadeAlpha : 1.0f;
        // Clamped at the goal, so a long frame cannot overshoot it and the check below can find
        // the fade settled.
        const float next = f.alpha < goal ? std::min(goal, f.alpha + step) : std::max(goal, f.alpha - step);
        if (next != f.alpha) {
            f.alpha = next;
            apply(*object, next);
        }
    }
    // Buildings back in full view (or gone) leave the list.
    std::erase_if(_faded, [](const Faded& f) { return !f.object || (!f.occluding && f.alpha >= 1.0f); });
}
