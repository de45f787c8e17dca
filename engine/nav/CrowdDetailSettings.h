#pragma once
// The crowd's level of detail (NavigationSystem::setCrowdDetail). While more agents walk than the
// budget, those farther than nearRadius from every focus point (whatever the game names with
// NavigationSystem::setFocusPoints: its monsters, say) walk with cheaper steering: no avoidance of each
// other, no separation, no shortcuts by line of sight, and neighbours looked for at arm's length only. Near
// ones keep it all. Off, or within the budget, every agent has full detail. A record content can set.
#include "engine/core/Fields.h"

namespace engine {

struct CrowdDetailSettings {
    bool enabled = true;
    int budget = 300;            // walking agents at full detail before far ones are simplified
    float nearRadius = 45.0f;    // metres (on the ground) from a focus point that keep full detail
    int refreshFrames = 10;      // how often an agent's detail is looked at again
    float farQueryRadii = 2.5f;  // a far agent's neighbour search, in its radii

    static void describe(RecordBuilder<CrowdDetailSettings>& b) {
        b.field("Enabled", &CrowdDetailSettings::enabled)
            .field("Budget", &CrowdDetailSettings::budget)
            .field("NearRadius", &CrowdDetailSettings::nearRadius)
            .field("RefreshFrames", &CrowdDetailSettings::refreshFrames)
            .field("FarQueryRadii", &CrowdDetailSettings::farQueryRadii);
    }
};

}  // namespace engine
