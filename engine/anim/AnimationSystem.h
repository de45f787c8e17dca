#pragma once
// Runs the scene's animators once per frame after the every-frame hooks and routines
// (FramePhase::AfterUpdate), so parameters set in onUpdate show in the same frame.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Scene.h"

namespace engine {

class Animator;
class CrowdAnimator;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : scene_(scene) {}
    static AnimationSystem& of(Scene& scene) { return scene.system<AnimationSystem>(); }

    void add(Animator& a) { animators_.push_back(&a); }
    void remove(Animator& a) { erase(animators_, &a); }
    void add(CrowdAnimator& c) { crowd_.push_back(&c); }
    void remove(CrowdAnimator& c) { erase(crowd_, &c); }

    // Crowd phases: instances are spread over this many buckets (1 makes them all move alike).
    void setPhaseBuckets(int n) { buckets_ = n > 0 ? n : 1; }
    int nextBucket() { return static_cast<int>(nextBucket_++ % static_cast<uint32_t>(buckets_)); }
    double crowdClock(bool unscaled) const { return unscaled ? unscaledClock_ : clock_; }

    // Crowd poses only show on screen, so nothing poses them where nothing draws (a headless engine)
    // unless asked, and in a window only those the view test passes (the renderer sets it from the
    // last frame's view; radius is a generous bound of an instance).
    void setPoseCrowdsHeadless(bool on) { poseHeadless_ = on; }
    using ViewTest = std::function<bool(const glm::vec3& centre, float radius)>;
    void setViewTest(ViewTest test) { viewTest_ = std::move(test); }

    // Last frame: clip samplings done for crowds, and crowd instances posed.
    int crowdEvaluations() const { return crowdEvaluations_; }
    int crowdInstances() const { return crowdInstances_; }

    void onFrame(FramePhase phase) override;
    // Advances every animator by dt (game time) and dtUnscaled; what onFrame does each frame.
    void update(float dt, float dtUnscaled);

private:
    struct GroupKey {
        const AnimationClip* clip;
        int64_t phase;
        float speed;
        bool operator==(const GroupKey&) const = default;
    };
    struct GroupHash {
        size_t operator()(const GroupKey& k) const;
    };
    struct Group {
        uint64_t frame = 0;
        std::vector<TrackSample> samples;
    };
    template <class T>
    static void erase(std::vector<T*>& v, T* p) {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == p) {
                v[i] = v.back();
                v.pop_back();
                return;
            }
    }
    void updateCrowd();

    Scene& scene_;
    std::vector<Animator*> animators_;
    std::vector<CrowdAnimator*> crowd_;
    std::unordered_map<GroupKey, Group, GroupHash> groups_;
    int buckets_ = 8;
    uint32_t nextBucket_ = 0;
    double clock_ = 0.0, unscaledClock_ = 0.0;
    uint64_t frame_ = 0;
    int crowdEvaluations_ = 0;
    int crowdInstances_ = 0;
    bool poseHeadless_ = false;
    ViewTest viewTest_;
};

}  // namespace engine
