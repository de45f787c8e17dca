#pragma once
// Sits on the match camera: buildings that stand between the camera and the player's monster fade
// to FadeAlpha, so a monster behind a tower is never hidden; they come back when the view is clear.
// Rays go from the camera to the monster's feet, middle and head label every frame after movement.
// Fades run on unscaled time, so they also settle behind the slow-motion mission popup.
// A headless engine draws nothing, so there the fade casts no rays unless FadeHeadless is set.
//
// Content: {"type": "CameraOcclusionFade", "Mask": ["Building"], "FadeAlpha": 0.25, "FadeSpeed": 4}
#include <vector>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class GameObject;
}

class CameraOcclusionFade : public Tavrik::MonoBase {
public:
    engine::LayerMask Mask = engine::LayerMask::nothing();  // what may fade (the buildings' layer)
    float FadeAlpha = 0.25f;
    float FadeSpeed = 4.0f;     // alpha per second
    int MaxLayers = 4;          // buildings faded one behind another along one ray
    bool FadeHeadless = false;  // fade in a headless engine too (to watch the fades without drawing)

    void onLateUpdate() override;
    // Whether a building is fading out or faded now.
    bool IsFaded(const engine::GameObject& building) const;

private:
    struct Faded {
        engine::Ref<engine::GameObject> object;
        float alpha = 1.0f;
        bool occluding = false;
    };
    void markOccluders();
    static void apply(engine::GameObject& object, float alpha);

    std::vector<Faded> _faded;
};
