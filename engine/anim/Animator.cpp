/*
 * Binds a controller's states to the object's transforms and plays them. Binding happens on first
 * use and maps each state's tracks to one shared list of parts. Each advance then moves the state
 * time, fires at most one transition and writes the blended pose. Setters only store parameter
 * values, which the next advance tests. The pose vectors run parallel to the part list, so a bind
 * must end in a reset before anything is posed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The inline controller's members appear as fields of the component itself. Their setters only
// replace the stored data, so after the first bind a change shows only once rebind() runs. Speed
// and UnscaledTime are read each frame and need no rebind.
CHOMP_COMPONENT(Animator, "Animator") {
    type.field("Controller", &Animator::controllerPath)
        .property<std::vector<AnimatorParameter>>(
            "Parameters", [](const Animator& a) { return a.inlineController.parameters; },
            [](Animator& a, const std::vector<AnimatorParameter>& v) { a.inlineController.parameters = v; })
        .property<std::vector<AnimatorState>>(
            "States", [](const Animator& a) { return a.inlineController.states; },
            [](Animator& a, const std::vector<AnimatorState>& v) { a.inlineController.states = v; })
        .property<std::vector<AnimatorTransition>>(
            "Transitions", [](const Animator& a) { return a.inlineController.transitions; },
            [](Animator& a, const std::vector<AnimatorTransition>& v) { a.inlineController.transitions = v; })
        .property<std::string>(
            "DefaultState", [](const Animator& a) { return a.inlineController.defaultState; },
            [](Animator& a, const std::string& v) { a.inlineController.defaultState = v; })
        .field("Speed", &Animator::speed)
        .field("UnscaledTime", &Animator::unscaledTime);
}

namespace {
// currentState returns a reference, so the result for an animator without a state needs an object
// that outlives the call.
const std::string kNoState;
}

void Animator::onEnable() {
    AnimationSystem::of(scene()).add(*this);
    // A pooled object comes back in its default state.
    if (bound_) resetState();
}

void Animator::onDisable() {
    if (AnimationSystem* s = scene().findSystem<AnimationSystem>()) s->remove(*this);
}

// Const getters may be the first use, hence the const_cast. False means there is no controller or
// no state to play; parameters can still exist in the second case.
bool Animator::ensureBound() const {
    if (!bound_) const_cast<Animator*>(this)->bind();
    return controller_ && state_ >= 0;
}

void Animator::bind() {
    // Set before loading, so a missing controller is reported once instead of on every advance.
    bound_ = true;
    const std::string owner = "Animator on '" + gameObject().name() + "'";
    if (!controllerPath.empty()) {
        controller_ = ClipLibrary::of(engine()).controller(controllerPath);
        if (!controller_) logError(owner, ": no controller '", controllerPath, "'");
    } else {
        controller_ = std::make_shared<const AnimatorController>(inlineController, owner);
    }
    parts_.clear();
    trackPart_.clear();
    if (!controller_) return;
    for (const auto& st : controller_->states()) {
        std::vector<int> map;
        for (const AnimationTrack& t : st.clip->tracks()) {
            Transform* target = t.path.empty() ? &transform() : transform().find(t.path);
            if (!target) {
                logError(owner, ": state '", st.name, "' animates '", t.path, "', which it does not have");
                // The -1 keeps the map in step with the clip's tracks, because evaluate pairs map
                // entries and samples by index.
                map.push_back(-1);
                continue;
            }
            // Parts are matched by transform, so states that move the same one share an entry and
            // can be blended. If the first state moves Body and the second moves LegL then Body,
            // their maps are [0] and [1, 0].
            auto it = std::find_if(parts_.begin(), parts_.end(),
                                   [&](const BoundPart& p) { return p.target.get() == target; });
            if (it == parts_.end()) {
                parts_.push_back(BoundPart::bind(target));
                map.push_back(static_cast<int>(parts_.size() - 1));
            } else {
                map.push_back(static_cast<int>(it - parts_.begin()));
            }
        }
        trackPart_.push_back(std::move(map));
    }
    // Comes last because it sizes the pose from the parts and poses the default state through the
    // maps.
    resetState();
}

void Animator::resetState() {
    if (!controller_) return;
    values_.clear();
    // Triggers start clear even when their content sets a default of true.
    for (const auto& p : controller_->parameters())
        values_.push_back(p.type == AnimatorParameterType::Bool && p.value ? 1 : 0);
    pose_.clear();
    for (const auto& p : parts_) pose_.push_back(p.rest());
    state_ = controller_->defaultState();
    // A zero fade length makes applyPose show the default state directly, without blending from
    // the pose before the reset.
    stateTime_ = fadeTime_ = fadeLength_ = 0.0f;
    if (state_ >= 0) applyPose();
}

int Animator::parameter(std::string_view name, bool forWrite) const {
    // A controller without usable states still has parameters, so only a missing controller stops
    // here; bind has already logged that.
    if (!ensureBound() && !controller_) return -1;
    int p = controller_->findParameter(name);
    // Each unknown name is logged once per animator, since getters and setters may run every
    // frame.
    if (p < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        logError("Animator on '", gameObject().name(), "': no parameter '", name, "'",
                 forWrite ? " to set" : "");
    }
    return p;
}

// The type is not checked, which lets setTrigger and resetTrigger share this path.
void Animator::setBool(std::string_view name, bool value) {
    int p = parameter(name, true);
    if (p >= 0) values_[p] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    int p = parameter(name, false);
    return p >= 0 && values_[p] != 0;
}

// The trigger stays set until a transition that requires it fires, or until a reset; setting it
// twice counts once.
void Animator::setTrigger(std::string_view name) {
    setBool(name, true);
}
void Animator::resetTrigger(std::string_view name) {
    setBool(name, false);
}

bool Animator::hasParameter(std::string_view name) const {
    ensureBound();
    return controller_ && controller_->findParameter(name) >= 0;
}

// During a cross-fade this is already the state being faded to, because enter switches at once.
const std::string& Animator::currentState() const {
    if (!ensureBound()) return kNoState;
    return controller_->states()[state_].name;
}

float Animator::normalizedTime() const {
    if (!ensureBound()) return 0.0f;
    // Not wrapped for looping clips: 1.5 s into a clip of length 0.6 gives 2.5. Exit times are
    // compared with this value.
    return stateTime_ / controller_->states()[state_].clip->length();
}

void Animator::play(std::string_view state, float normalizedTime) {
    ensureBound();
    int s = controller_ ? controller_->findState(state) : -1;
    if (s < 0) {
        logError("Animator on '", gameObject().name(), "': no state '", state, "' to play");
        return;
    }
    enter(s, 0.0f, normalizedTime);
    // Poses at once, so the jump shows without waiting for the next advance. crossFade leaves
    // posing to that advance.
    applyPose();
}

void Animator::crossFade(std::string_view state, float seconds) {
    ensureBound();
    int s = controller_ ? controller_->findState(state) : -1;
    if (s < 0) {
        logError("Animator on '", gameObject().name(), "': no state '", state, "' to fade to");
        return;
    }
    enter(s, seconds, 0.0f);
}

void Animator::enter(int state, float fade, float normalizedTime) {
    // The fade starts from the last computed pose, not from the old state's clip. A fade that
    // interrupts another therefore continues from the half-blended pose without a jump.
    if (fade > 0.0f) from_ = pose_;
    fadeLength_ = fade > 0.0f ? fade : 0.0f;
    fadeTime_ = 0.0f;
    state_ = state;
    // Normalised 0.5 on a clip of length 0.6 starts at 0.3 s; negative values start at 0.
    stateTime_ = std::max(0.0f, normalizedTime) * controller_->states()[state].clip->length();
}

void Animator::advance(float dt) {
    if (!ensureBound()) return;
    const auto& states = controller_->states();
    stateTime_ += dt * speed * states[state_].speed;
    // Fades run on dt alone, so neither speed factor changes how long they take.
    if (fadeLength_ > 0.0f) fadeTime_ += dt;

    // Transitions from any state first, then those of the current state; the first that holds fires.
    for (int pass = 0; pass < 2; ++pass) {
        bool fired = false;
        for (const auto& t : controller_->transitions()) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            // Without this, an "Any" transition whose condition stays true would restart its own
            // target on every frame.
            if (t.from == -1 && t.to == state_) continue;
            if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) continue;
            bool ok = true;
            // An empty list passes, so a transition with only an exit time fires once that time is
            // reached.
            for (const auto& c : t.conditions)
                if ((values_[c.parameter] != 0) == c.negate) {
                    ok = false;
                    break;
                }
            if (!ok) continue;
            // Only the transition that fires clears its triggers; bools and negated conditions
            // keep their values.
            for (const auto& c : t.conditions)
                if (!c.negate &&
                    controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
                    values_[c.parameter] = 0;
            enter(t.to, t.duration, 0.0f);
            fired = true;
            break;
        }
        if (fired) break;
    }
    applyPose();
}

void Animator::evaluate(int state, float time, std::vector<PartPose>& out) {
    out.resize(parts_.size());
    // Starting from rest returns the parts this state does not move to their rest pose, instead of
    // leaving them where the last state put them.
    for (size_t i = 0; i < parts_.size(); ++i) out[i] = parts_[i].rest();
    const auto& clip = *controller_->states()[state].clip;
    clip.sample(time, samples_);
    const auto& map = trackPart_[state];
    for (size_t i = 0; i < map.size() && i < samples_.size(); ++i)
        if (map[i] >= 0) out[map[i]] = parts_[map[i]].pose(samples_[i]);
}

void Animator::applyPose() {
    const auto& clip = *controller_->states()[state_].clip;
    evaluate(state_, clip.localTime(static_cast<double>(stateTime_)), scratch_);
    // At 0.03 s into a 0.12 s fade the weight is 0.25, a quarter of the way to the new state. The
    // target clip keeps playing while the source pose stays fixed. The size test guards the
    // indexing into from_.
    if (fadeLength_ > 0.0f && fadeTime_ < fadeLength_ && from_.size() == scratch_.size()) {
        float w = fadeTime_ / fadeLength_;
        for (size_t i = 0; i < scratch_.size(); ++i) {
            pose_[i].position = glm::mix(from_[i].position, scratch_[i].position, w);
            pose_[i].rotation = glm::slerp(from_[i].rotation, scratch_[i].rotation, w);
            pose_[i].scale = glm::mix(from_[i].scale, scratch_[i].scale, w);
        }
    } else {
        pose_ = scratch_;
        // Ends the fade, so advance stops counting it.
        fadeLength_ = 0.0f;
    }
    for (size_t i = 0; i < parts_.size(); ++i)
        if (Transform* t = parts_[i].target.get()) BoundPart::write(*t, pose_[i]);
}

}  // namespace engine
