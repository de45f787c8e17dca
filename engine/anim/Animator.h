#pragma once
// A state machine of clips that moves an object's parts: bool and trigger parameters, transitions
// with short cross-fades, and direct play of a state.
//
//   auto* anim = gameObject().getComponent<engine::Animator>();
//   anim->setBool("IsRun", true);
//   anim->setTrigger("Death");
//   anim->play("Idle");
//
// Content: {"type": "Animator", "Controller": "Anim/Robot"} or the controller's fields inline
// (see AnimatorController.h). Parts a state's clip does not move go back to their rest pose.
// Enabling resets it to the default state with the parameters' start values.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/BoundPart.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    // ---- content ----
    std::string controllerPath;  // a shared controller file; when set, the inline fields are ignored
    AnimatorControllerData inlineController;
    float speed = 1.0f;
    bool unscaledTime = false;

    // ---- parameters ----
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // ---- states ----
    // Jumps to a state at once (no cross-fade), at a normalised time.
    void play(std::string_view state, float normalizedTime = 0.0f);
    void crossFade(std::string_view state, float seconds);
    const std::string& currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    // Time in the current state over its clip's length (1 = one pass).
    float normalizedTime() const;
    bool isInTransition() const { return fadeLength_ > 0.0f && fadeTime_ < fadeLength_; }

    // Advances, fires transitions and poses the parts; the AnimationSystem calls it every frame.
    void advance(float dt);
    // Binds again after the controller fields changed (binding happens on first use).
    void rebind() { bind(); }

    void onEnable() override;
    void onDisable() override;

private:
    bool ensureBound() const;
    void bind();
    void resetState();
    void enter(int state, float fade, float normalizedTime);
    void evaluate(int state, float time, std::vector<PartPose>& out);
    void applyPose();
    int parameter(std::string_view name, bool forWrite) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<BoundPart> parts_;
    std::vector<std::vector<int>> trackPart_;  // per state, per track: index in parts_
    std::vector<char> values_;                 // per parameter
    std::vector<PartPose> pose_, from_, scratch_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    float fadeTime_ = 0.0f;
    float fadeLength_ = 0.0f;
    bool bound_ = false;
    mutable std::vector<std::string> warned_;
    std::vector<TrackSample> samples_;
};

}  // namespace engine
