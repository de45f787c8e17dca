#pragma once
// The cheap animator for crowds: a list of looping clips, one playing, no state machine. All
// instances playing the same clip at the same speed fall into a few phase buckets, and each bucket
// samples the clip once per frame for all its members; a crowd of hundreds costs a handful of clip
// evaluations. Clips that do not loop share by start time (to a thirtieth of a second).
//
//   {"type": "CrowdAnimator", "Clips": ["Anim/Walker/Idle", "Anim/Walker/Run"], "Clip": 0}
//   crowd->play(1);  // run
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BoundPart.h"
#include "engine/core/Component.h"

namespace engine {

class CrowdAnimator : public Component {
public:
    std::vector<std::string> clips;  // clip files
    int clip = 0;                    // the clip playing (index into clips)
    float speed = 1.0f;
    bool randomPhase = true;  // spread instances over the phase buckets, so a crowd does not march
    bool unscaledTime = false;

    void play(int index);
    // By path or by the path's last part ("Run").
    void play(std::string_view name);
    int clipIndex() const { return clip; }
    const AnimationClip* currentClip();

    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;
    bool ensureBound();

    bool bound_ = false;
    std::vector<std::shared_ptr<const AnimationClip>> loaded_;
    std::vector<std::vector<BoundPart>> parts_;  // per clip, per track
    int bucket_ = 0;
    double startTime_ = 0.0;  // crowd clock when the clip started (clips that do not loop)
};

}  // namespace engine
