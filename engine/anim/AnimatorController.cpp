/*
 * Resolves controller content into index-based tables that an Animator can walk each frame without
 * comparing names. The constructor does all the work in a fixed order: parameters, then states
 * with their clips, then the default state and transitions, which look up names in the first two.
 * Faulty references are logged, and a transition with one is dropped whole.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The numbers must match the enumerators' order in AnimatorParameterType.
const std::vector<std::pair<const char*, int>>& EnumNames<AnimatorParameterType>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {{"Bool", 0}, {"Trigger", 1}};
    return e;
}

AnimatorController::AnimatorController(const AnimatorControllerData& data, const std::string& owner)
    : parameters_(data.parameters) {
    for (const AnimatorState& s : data.states) {
        std::shared_ptr<const AnimationClip> clip;
        if (!s.clip.empty()) {
            if (Engine* e = Engine::currentOrNull()) clip = ClipLibrary::of(*e).clip(s.clip);
            if (!clip)
                logError(owner, ": state '", s.name, "' has no clip '", s.clip, "'; it holds the rest pose");
        }
        // Every state ends up with a clip, which Animator dereferences unchecked. With no tracks
        // and no length this is a still clip of length 1.
        if (!clip)
            clip =
                std::make_shared<const AnimationClip>(s.name, AnimationClipData{s.length, s.loop, s.tracks});
        states_.push_back({s.name, std::move(clip), s.speed});
    }
    // Stays -1 only when there are no states; an unknown name falls back to the first state.
    defaultState_ = data.defaultState.empty() ? (states_.empty() ? -1 : 0) : findState(data.defaultState);
    if (!data.defaultState.empty() && defaultState_ < 0) {
        logError(owner, ": default state '", data.defaultState, "' does not exist");
        defaultState_ = states_.empty() ? -1 : 0;
    }
    for (const AnimatorTransition& t : data.transitions) {
        Transition tr{t.from == "Any" ? -1 : findState(t.from), findState(t.to), {}, t.duration, t.exitTime};
        bool ok = true;
        // findState() also returns -1 for an unknown name, so the text is checked; otherwise a
        // misspelt source would act as "Any".
        if (t.from != "Any" && tr.from < 0) {
            logError(owner, ": transition from unknown state '", t.from, "'");
            ok = false;
        }
        if (tr.to < 0) {
            logError(owner, ": transition to unknown state '", t.to, "'");
            ok = false;
        }
        for (const std::string& w : t.when) {
            // "!IsRun" becomes the name IsRun with negate set.
            bool negate = !w.empty() && w[0] == '!';
            std::string name = negate ? w.substr(1) : w;
            int p = findParameter(name);
            if (p < 0) {
                logError(owner, ": transition ", t.from, " -> ", t.to, " uses undeclared parameter '", name,
                         "'");
                ok = false;
                // Carries on so that all unknown parameters of a transition are logged in one go.
                continue;
            }
            tr.conditions.push_back({p, negate});
        }
        if (ok) transitions_.push_back(std::move(tr));
    }
}

// With duplicate names the first state wins.
int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
