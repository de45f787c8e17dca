#pragma once
// A clip moves child transforms by path with keyframed curves: position, rotation (Euler degrees,
// applied as the engine's transforms do) and scale, each axis its own curve. An axis without a curve
// keeps the part's rest value, so a swinging leg only needs its X rotation.
//
// As a content file (Anim/Robot/Run.json) or inline in an Animator state:
//   {"Length": 0.6, "Loop": true, "Tracks": [
//       {"Path": "LegL", "Rotation": {"X": [[0, -30], [0.3, 30], [0.6, -30]]}},
//       {"Path": "Body", "Position": {"Y": [[0, 1.0], [0.15, 1.15], [0.3, 1.0]]}}]}
// "Path" is relative to the animated object ("" is the object itself).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"

namespace engine {

struct AxisCurves {
    Curve x, y, z;
    bool empty() const { return x.empty() && y.empty() && z.empty(); }
    const Curve& axis(int i) const { return i == 0 ? x : i == 1 ? y : z; }
    static void describe(RecordBuilder<AxisCurves>& b) {
        b.field("X", &AxisCurves::x).field("Y", &AxisCurves::y).field("Z", &AxisCurves::z);
    }
};

struct AnimationTrack {
    std::string path;
    AxisCurves position;
    AxisCurves rotation;  // Euler degrees
    AxisCurves scale;
    static void describe(RecordBuilder<AnimationTrack>& b) {
        b.field("Path", &AnimationTrack::path)
            .field("Position", &AnimationTrack::position)
            .field("Rotation", &AnimationTrack::rotation)
            .field("Scale", &AnimationTrack::scale);
    }
};

struct AnimationClipData {
    float length = 0.0f;  // 0: the last key of any curve
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    static void describe(RecordBuilder<AnimationClipData>& b) {
        b.field("Length", &AnimationClipData::length)
            .field("Loop", &AnimationClipData::loop)
            .field("Tracks", &AnimationClipData::tracks);
    }
};

// The pose of one track at a time: which axes the clip sets, and their values.
struct TrackSample {
    glm::vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
    uint16_t mask = 0;  // bit (property * 3 + axis): position 0..2, rotation 3..5, scale 6..8
};

class AnimationClip {
public:
    AnimationClip(std::string name, AnimationClipData data);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return data_.loop; }
    // One track per path (tracks naming the same path are merged).
    const std::vector<AnimationTrack>& tracks() const { return data_.tracks; }

    // The clip's own time for time since it started: wrapped when looping, held at the end otherwise.
    float localTime(double elapsed) const;
    // Every track at a clip time (0..length).
    void sample(float time, std::vector<TrackSample>& out) const;

private:
    std::string name_;
    AnimationClipData data_;
    float length_ = 0.0f;
};

}  // namespace engine
