#pragma once
// Picks each agent's level of detail (CrowdDetailSettings) from its distance on the ground to the
// nearest focus point, a slice of the crowd a frame. Internal to the navigation module.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/CrowdDetailSettings.h"

namespace engine::nav_detail {

class CrowdDetail {
public:
    // Calls lower(i, far) for each agent index whose detail should change this frame; count is the
    // agents walking, position(i) and isFar(i) read the agent's place and current detail.
    template <class Position, class IsFar, class Lower>
    void update(const std::vector<glm::vec3>& focus, int count, Position position, IsFar isFar, Lower lower);

    // Whether far agents are simplified at all for a crowd of count walking agents.
    bool active(int count) const { return settings_.enabled && count > settings_.budget; }

    const CrowdDetailSettings& settings() const { return settings_; }
    void setSettings(const CrowdDetailSettings& s) { settings_ = s; }

private:
    CrowdDetailSettings settings_;
    uint64_t frame_ = 0;
};

template <class Position, class IsFar, class Lower>
void CrowdDetail::update(const std::vector<glm::vec3>& focus, int count, Position position, IsFar isFar,
                         Lower lower) {
    ++frame_;
    // Back to full detail at once when the crowd fits again (or nothing is watched); otherwise a
    // slice of the crowd a frame.
    if (!active(count) || focus.empty()) {
        for (int i = 0; i < count; ++i)
            if (isFar(i)) lower(i, false);
        return;
    }
    const int every = settings_.refreshFrames > 0 ? settings_.refreshFrames : 1;
    const float r2 = settings_.nearRadius * settings_.nearRadius;
    for (int i = static_cast<int>(frame_ % static_cast<uint64_t>(every)); i < count; i += every) {
        const glm::vec3 p = position(i);
        bool far = true;
        for (const glm::vec3& c : focus) {
            const float dx = p.x - c.x, dz = p.z - c.z;
            if (dx * dx + dz * dz <= r2) {
                far = false;
                break;
            }
        }
        if (far != isFar(i)) lower(i, far);
    }
}

}  // namespace engine::nav_detail
