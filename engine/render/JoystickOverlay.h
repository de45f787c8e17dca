#pragma once
// Draws the on-screen joystick while a thumb or the mouse holds it: a ring where the press began
// and a knob under the thumb. A fixed joystick is drawn at rest too, fainter, while
// the game steers with it. Runs in FramePhase::DrawUI
// after the scene's UI, so it sits on top. A game that draws its own joystick in the UI canvas simply does
// not add this module.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/GlHandle.h"
#include "engine/render/Shader.h"

namespace engine {

class JoystickOverlay : public EngineModule {
public:
    explicit JoystickOverlay(bool gles);
    void onFrame(FramePhase phase, Scene& scene) override;
    int drawCalls() const { return drawCalls_; }

    glm::vec4 ringColor{1.0f, 1.0f, 1.0f, 0.55f};
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.85f};
    static constexpr float RestingAlpha = 0.5f;

private:
    void circle(glm::vec2 centre, float radius, float ring, const glm::vec4& color);
    Shader shader_;
    GlVertexArray vao_;
    GlBuffer quad_;
    int drawCalls_ = 0;
};

}  // namespace engine
