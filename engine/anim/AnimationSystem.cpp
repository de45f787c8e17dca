/*
 * Advances the registered animators, then poses the crowd, once per frame. Both clocks move before
 * any posing, so crowd times are read from the current frame. Crowd instances with an equal clip,
 * phase and speed share a group: the first one met in a frame samples the clip, and the others
 * reuse its samples on their own parts. Groups left idle are dropped in a periodic sweep.
 */
#include "engine/anim/AnimationSystem.h"

#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/CrowdAnimator.h"
#include "engine/core/Engine.h"

namespace engine {

size_t AnimationSystem::GroupHash::operator()(const GroupKey& k) const {
    size_t h = std::hash<const void*>()(k.clip);
    h ^= std::hash<int64_t>()(k.phase) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<float>()(k.speed) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

void AnimationSystem::onFrame(FramePhase phase) {
    if (phase != FramePhase::AfterUpdate) return;
    const Time& t = scene_.engine().time();
    update(t.deltaTime(), t.unscaledDeltaTime());
}

void AnimationSystem::update(float dt, float dtUnscaled) {
    // Counting up before updateCrowd keeps the number above 0, the value in a new Group, so a new
    // group is sampled on first use.
    ++frame_;
    clock_ += static_cast<double>(dt);
    unscaledClock_ += static_cast<double>(dtUnscaled);
    // Posing moves transforms only; no animator is enabled or disabled under the loop.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        a->advance(a->unscaledTime ? dtUnscaled : dt);
    }
    updateCrowd();
}

void AnimationSystem::updateCrowd() {
    crowdEvaluations_ = 0;
    crowdInstances_ = 0;
    // The clocks have already advanced, so if posing is switched on later the crowd continues at
    // the current time.
    if (scene_.engine().config().headless && !poseHeadless_) return;
    constexpr double kStartStep = 1.0 / 30.0;
    constexpr float kInstanceRadius = 3.0f;
    for (CrowdAnimator* c : crowd_) {
        if (viewTest_ && !viewTest_(c->transform().position(), kInstanceRadius)) continue;
        const AnimationClip* clip = c->currentClip();
        if (!clip) continue;
        double now = crowdClock(c->unscaledTime);
        double len = static_cast<double>(clip->length());
        GroupKey key{clip, 0, c->speed};
        double time;
        if (clip->loop()) {
            key.phase = c->bucket_;
            // Each bucket shifts the clip by an equal share of its length. With 8 buckets, length
            // 0.8, bucket 2 and speed 1, the shift is 0.2, so clock 3.1 gives 3.3 and wraps to
            // 0.1.
            time = std::fmod(now * static_cast<double>(c->speed) + len * c->bucket_ / buckets_, len);
        } else {
            // Instances that started within the same step share the same pose.
            int64_t step = static_cast<int64_t>(std::floor(c->startTime_ / kStartStep));
            // A start at 1.05 s falls in step 31, which gives phase -32.
            key.phase = -1 - step;
            // Time counts from the start of the step, not from the instance's own start, so that
            // members agree on one pose; min holds the last pose.
            time =
                std::min(len, (now - static_cast<double>(step) * kStartStep) * static_cast<double>(c->speed));
        }
        Group& g = groups_[key];
        if (g.frame != frame_) {
            clip->sample(static_cast<float>(time), g.samples);
            g.frame = frame_;
            ++crowdEvaluations_;
        }
        const auto& parts = c->parts_[c->clip];
        for (size_t i = 0; i < parts.size() && i < g.samples.size(); ++i)
            if (Transform* t = parts[i].target.get()) BoundPart::write(*t, parts[i].pose(g.samples[i]));
        ++crowdInstances_;
    }
    // Forget groups nobody used for a while (clips that do not loop make a new one per start).
    if (frame_ % 300 == 0)
        for (auto it = groups_.begin(); it != groups_.end();)
            it = it->second.frame + 300 < frame_ ? groups_.erase(it) : std::next(it);
}

}  // namespace engine
