/*
 * Draws up to two blended circles, ring then knob, straight to the default framebuffer from one
 * quad built at construction. Each DrawUI frame reads the joystick from the Input module and
 * returns early when there is nothing to show. The shader and vertex array bound in onFrame stay
 * bound across both circle calls, which set only uniforms and rely on that.
 */
#include "engine/render/JoystickOverlay.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/ShaderSources.h"

namespace engine {

JoystickOverlay::JoystickOverlay(bool gles)
    : shader_("joystick", shaders::kOverlayVertex, shaders::kOverlayFragment, gles),
      vao_(makeVertexArray()),
      quad_(makeBuffer()) {
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, quad_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void JoystickOverlay::onFrame(FramePhase phase, Scene& scene) {
    if (phase != FramePhase::DrawUI) return;
    // Reset before the early returns, so a frame that draws nothing reports 0 rather than the last
    // count.
    drawCalls_ = 0;
    Input* input = scene.engine().module<Input>();
    if (!input) return;
    const VirtualJoystick& js = input->joystick();
    // A fixed stick is shown while the game steers with it, faint at rest, so the thumb knows where to go.
    if (!js.isHeld() && !(js.isFixed() && js.isSteering())) return;
    const float alpha = js.isHeld() ? 1.0f : RestingAlpha;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    shader_.set("uScreen", glm::vec2(Screen::width(), Screen::height()));
    glBindVertexArray(vao_.get());
    float r = js.radius();
    // The ring value scales with the radius but never drops below 3: radius 100 gives 8, radius 30
    // gives 3 instead of 2.4.
    circle(js.center(), r, std::max(3.0f, r * 0.08f), ringColor * glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    circle(js.knob(), r * 0.42f, 0.0f, knobColor * glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

void JoystickOverlay::circle(glm::vec2 centre, float radius, float ring, const glm::vec4& color) {
    shader_.set("uCenter", centre);
    shader_.set("uRadius", radius);
    shader_.set("uRing", ring);
    shader_.set("uColor", color);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
}

}  // namespace engine
