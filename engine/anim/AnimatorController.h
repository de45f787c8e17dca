#pragma once
// The states of an Animator and how it moves between them, as content (inline in the Animator or a
// shared file named by its "Controller" field):
//   "Parameters":  [{"Name": "IsRun", "Type": "Bool"}, {"Name": "Death", "Type": "Trigger"}],
//   "States":      [{"Name": "Idle", "Clip": "Anim/Robot/Idle"}, {"Name": "Run", "Clip":
//   "Anim/Robot/Run",
//                    "Speed": 1.2}, {"Name": "Bite", "Loop": false, "Tracks": [...]}],
//   "Transitions": [{"From": "Idle", "To": "Run", "When": ["IsRun"], "Duration": 0.12},
//                   {"From": "Run", "To": "Idle", "When": ["!IsRun"]},
//                   {"From": "Any", "To": "Die", "When": ["Death"]},
//                   {"From": "Bite", "To": "Idle", "ExitTime": 1}],
//   "DefaultState": "Idle"
// "When" lists conditions that must all hold: a bool parameter's name (true), "!name" (false), or
// a trigger's name (set; a transition that fires consumes it). "ExitTime" (normalised time of the
// state, 1 = the clip's end) makes it wait; "Any" transitions are checked first, from every state.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool value = false;  // the start value of a bool
    static void describe(RecordBuilder<AnimatorParameter>& b) {
        b.field("Name", &AnimatorParameter::name)
            .field("Type", &AnimatorParameter::type)
            .field("Default", &AnimatorParameter::value);
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip file; empty: the inline clip below
    float speed = 1.0f;
    float length = 0.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    static void describe(RecordBuilder<AnimatorState>& b) {
        b.field("Name", &AnimatorState::name)
            .field("Clip", &AnimatorState::clip)
            .field("Speed", &AnimatorState::speed)
            .field("Length", &AnimatorState::length)
            .field("Loop", &AnimatorState::loop)
            .field("Tracks", &AnimatorState::tracks);
    }
};

struct AnimatorTransition {
    std::string from;  // a state, or "Any"
    std::string to;
    std::vector<std::string> when;
    float duration = 0.1f;   // cross-fade, seconds
    float exitTime = -1.0f;  // < 0: none
    static void describe(RecordBuilder<AnimatorTransition>& b) {
        b.field("From", &AnimatorTransition::from)
            .field("To", &AnimatorTransition::to)
            .field("When", &AnimatorTransition::when)
            .field("Duration", &AnimatorTransition::duration)
            .field("ExitTime", &AnimatorTransition::exitTime);
    }
};

struct AnimatorControllerData {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    static void describe(RecordBuilder<AnimatorControllerData>& b) {
        b.field("Parameters", &AnimatorControllerData::parameters)
            .field("States", &AnimatorControllerData::states)
            .field("Transitions", &AnimatorControllerData::transitions)
            .field("DefaultState", &AnimatorControllerData::defaultState);
    }
};

// The data with names resolved to indices and clips loaded; shared by every Animator that uses it.
class AnimatorController {
public:
    struct Condition {
        int parameter;
        bool negate;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        float duration;
        float exitTime;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
    };

    // Problems (unknown states or parameters, missing clips) are logged with owner in the line, and
    // the faulty transition or state is left out.
    AnimatorController(const AnimatorControllerData& data, const std::string& owner);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = -1;
};

}  // namespace engine
