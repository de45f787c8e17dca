#pragma once
// A pooled floating label in the world ("HudText"): it appears at a point, rises 4 units, fades out
// and goes back to the pool. Damage numbers, level-ups, boosts and downed aircraft use it.
//
// Content: {"type": "HudText", "TxtValue": "@Label"}
#include <string>

#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::ui {
class Text;
}

class HudText : public Tavrik::MonoBase {
public:
    static constexpr float Rise = 4.0f;
    static constexpr float FadeDelay = 0.5f;

    engine::Ref<engine::ui::Text> TxtValue;
    // The camera distance at which the label reads at its own size; a camera further back (a
    // grown monster's) sees it grown by the same ratio, so the numbers stay as big on screen.
    float ViewDistance = 35.0f;

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    // Scale 1, rises and fades over 2 s.
    void SetText(glm::vec3 pos, const std::string& text, glm::vec4 color);
    void SetText(glm::vec3 pos, const std::string& text, glm::vec4 color, float size, float timeFade);

private:
    void findCamera();
    engine::Ref<engine::Transform> _cam;
};
