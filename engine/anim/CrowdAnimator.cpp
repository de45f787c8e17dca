/*
 * Plays one clip from a list on a game object, leaving the sampling to the scene's
 * AnimationSystem. Enabling registers the component there and takes a phase bucket and start time
 * from it; ensureBound() loads the clips and finds the transforms their tracks name. clips,
 * loaded_ and parts_ share one index, which clip selects, so the three must stay in step.
 */
#include "engine/anim/CrowdAnimator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

CHOMP_COMPONENT(CrowdAnimator, "CrowdAnimator") {
    type.field("Clips", &CrowdAnimator::clips)
        .field("Clip", &CrowdAnimator::clip)
        .field("Speed", &CrowdAnimator::speed)
        .field("RandomPhase", &CrowdAnimator::randomPhase)
        .field("UnscaledTime", &CrowdAnimator::unscaledTime);
}

void CrowdAnimator::onEnable() {
    AnimationSystem& sys = AnimationSystem::of(scene());
    sys.add(*this);
    bucket_ = randomPhase ? sys.nextBucket() : 0;
    startTime_ = sys.crowdClock(unscaledTime);
}

void CrowdAnimator::onDisable() {
    if (AnimationSystem* s = scene().findSystem<AnimationSystem>()) s->remove(*this);
}

bool CrowdAnimator::ensureBound() {
    if (bound_) return !loaded_.empty();
    // Set before loading, so binding runs once and a missing clip or part is reported once, not on
    // each call.
    bound_ = true;
    for (const std::string& path : clips) {
        auto c = ClipLibrary::of(engine()).clip(path);
        if (!c) {
            logError("CrowdAnimator on '", gameObject().name(), "': no clip '", path, "'");
            // An empty clip holds the place, so later indices still match clips.
            c = std::make_shared<const AnimationClip>(path, AnimationClipData{});
        }
        std::vector<BoundPart> parts;
        for (const AnimationTrack& t : c->tracks()) {
            Transform* target = t.path.empty() ? &transform() : transform().find(t.path);
            if (!target)
                logError("CrowdAnimator on '", gameObject().name(), "': clip '", path, "' animates '", t.path,
                         "', which it does not have");
            // Pushed even without a target, to keep the parts aligned with the clip's tracks.
            parts.push_back(BoundPart::bind(target));
        }
        loaded_.push_back(std::move(c));
        parts_.push_back(std::move(parts));
    }
    return !loaded_.empty();
}

const AnimationClip* CrowdAnimator::currentClip() {
    if (!ensureBound() || clip < 0 || clip >= static_cast<int>(loaded_.size())) return nullptr;
    return loaded_[clip].get();
}

void CrowdAnimator::play(int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        logError("CrowdAnimator on '", gameObject().name(), "': no clip ", index);
        return;
    }
    // Asking for the current clip does not restart it.
    if (index == clip) return;
    // Parts the old clip moved go back to rest; the new clip poses its own next frame.
    if (bound_ && clip >= 0 && clip < static_cast<int>(parts_.size()))
        for (const BoundPart& p : parts_[clip])
            if (Transform* t = p.target.get()) BoundPart::write(*t, p.rest());
    clip = index;
    if (AnimationSystem* s = scene().findSystem<AnimationSystem>()) startTime_ = s->crowdClock(unscaledTime);
}

// With "Anim/Walker/Run" in the list, both the full path and "Run" match, but "Walker/Run" does
// not. The first match in list order wins.
void CrowdAnimator::play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        std::string_view p = clips[i];
        size_t slash = p.rfind('/');
        if (p == name || (slash != std::string_view::npos && p.substr(slash + 1) == name)) {
            play(static_cast<int>(i));
            return;
        }
    }
    logError("CrowdAnimator on '", gameObject().name(), "': no clip '", name, "'");
}

}  // namespace engine
