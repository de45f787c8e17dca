/*
 * Prepares one clip for playback and reads poses from it. The constructor leaves one track per
 * path and a length above zero, and the other methods rely on both. localTime turns running time
 * into clip time, then sample evaluates the curves there and fills one TrackSample per track, in
 * track order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string name, AnimationClipData data)
    : name_(std::move(name)), data_(std::move(data)) {
    // One track per part: tracks that name the same path are merged (later axes win).
    std::vector<AnimationTrack> merged;
    for (AnimationTrack& t : data_.tracks) {
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const AnimationTrack& m) { return m.path == t.path; });
        if (it == merged.end()) {
            merged.push_back(std::move(t));
            continue;
        }
        // Only curves that have keys are copied over. A track with rotation X followed by one with
        // rotation Y ends up with both; if both set X, the later curve stays.
        AxisCurves* into[3] = {&it->position, &it->rotation, &it->scale};
        AxisCurves* from[3] = {&t.position, &t.rotation, &t.scale};
        for (int p = 0; p < 3; ++p) {
            if (!from[p]->x.empty()) into[p]->x = from[p]->x;
            if (!from[p]->y.empty()) into[p]->y = from[p]->y;
            if (!from[p]->z.empty()) into[p]->z = from[p]->z;
        }
    }
    data_.tracks = std::move(merged);
    length_ = data_.length;
    if (length_ <= 0.0f) {
        for (const auto& t : data_.tracks)
            for (const AxisCurves* c : {&t.position, &t.rotation, &t.scale})
                for (int a = 0; a < 3; ++a) length_ = std::max(length_, c->axis(a).duration());
    }
    // The length must stay above zero because localTime uses it as the divisor in fmod.
    if (length_ <= 0.0f) length_ = 1.0f;  // a still pose
}

float AnimationClip::localTime(double elapsed) const {
    if (elapsed <= 0.0) return 0.0f;
    if (!data_.loop) return static_cast<float>(std::min(elapsed, static_cast<double>(length_)));
    // A length of 0.6 and an elapsed time of 1.5 give 0.3; an elapsed time equal to the length
    // gives 0.
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(length_)));
}

void AnimationClip::sample(float time, std::vector<TrackSample>& out) const {
    out.resize(data_.tracks.size());
    for (size_t i = 0; i < data_.tracks.size(); ++i) {
        const AnimationTrack& t = data_.tracks[i];
        TrackSample& s = out[i];
        // Callers reuse the buffer, so a value whose bit stays clear may be left over from an
        // earlier call.
        s.mask = 0;
        const AxisCurves* props[3] = {&t.position, &t.rotation, &t.scale};
        glm::vec3* values[3] = {&s.position, &s.rotation, &s.scale};
        for (int p = 0; p < 3; ++p)
            for (int a = 0; a < 3; ++a) {
                const Curve& c = props[p]->axis(a);
                if (c.empty()) continue;
                (*values[p])[a] = c.evaluate(time);
                // Rotation Y has p = 1 and a = 1, so it sets bit 4.
                s.mask |= static_cast<uint16_t>(1u << (p * 3 + a));
            }
    }
}

}  // namespace engine
