#pragma once
// Picks each agent's level of detail (CrowdDetailSettings) from its distance on the ground to the
// nearest focus point, a slice of the crowd a frame. Internal to the navigation module.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/CrowdDetailSettings.h"

namespace engine::nav_detail {

// An agent's level of detail: full (close to a focus point or no level of detail at all), near,
// far.
enum class Detail : uint8_t { Close, Near, Far };

class CrowdDetail {
public:
    // Calls lower(i, detail) for each agent index whose detail should change this frame; count is
    // the agents walking, position(i) and detailOf(i) read the agent's place and current detail.
    template <class Position, class DetailOf, class Lower>
    void update(const std::vector<glm::vec3>& focus, int count, Position position, DetailOf detailOf,
                Lower lower);

    // Whether far agents are simplified at all for a crowd of count walking agents.
    bool active(int count) const { return settings_.enabled && count > settings_.budget; }

    const CrowdDetailSettings& settings() const { return settings_; }
    void setSettings(const CrowdDetailSettings& s) { settings_ = s; }

private:
    CrowdDetailSettings settings_;
    uint64_t frame_ = 0;
};

template <class Position, class DetailOf, class Lower>
void CrowdDetail::update(const std::vector<glm::vec3>& focus, int count, Position position, DetailOf detailOf,
                         Lower lower) {
    ++frame_;
    // Back to full detail at once when the crowd fits again (or nothing is watched); otherwise a
    // slice of the crowd a frame.
    if (!active(count) || focus.empty()) {
        for (int i = 0; i < count; ++i)
            if (detailOf(i) != Detail::Close) lower(i, Detail::Close);
        return;
    }
    const int every = settings_.refreshFrames > 0 ? settings_.refreshFrames : 1;
    const float near2 = settings_.nearRadius * settings_.nearRadius;
    const float closeRadius = std::min(settings_.closeRadius, settings_.nearRadius);
    const float close2 = closeRadius * closeRadius;
    for (int i = static_cast<int>(frame_ % static_cast<uint64_t>(every)); i < count; i += every) {
        const glm::vec3 p = position(i);
        float nearest = std::numeric_limits<float>::max();
        for (const glm::vec3& c : focus) {
            const float dx = p.x - c.x, dz = p.z - c.z;
            nearest = std::min(nearest, dx * dx + dz * dz);
            if (nearest <= close2) break;
        }
        const Detail d = nearest <= close2 ? Detail::Close : nearest <= near2 ? Detail::Near : Detail::Far;
        if (d != detailOf(i)) lower(i, d);
    }
}

}  // namespace engine::nav_detail
