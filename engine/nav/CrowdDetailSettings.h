#pragma once
// The crowd's level of detail (NavigationSystem::setCrowdDetail). While more agents walk than the
// budget, those farther than nearRadius from every focus point (whatever the game names with
// NavigationSystem::setFocusPoints: its monsters, say) walk with cheaper steering: they still avoid and
// keep apart from each other and take shortcuts, but with the coarsest avoidance search and a step
// every few frames that covers those frames at once (their look around and ahead can be shortened
// too). Near ones within closeRadius keep it all; the other near ones take the cheapest of the near
// avoidance searches, the far ones' look around and ahead, and their own pace (nearUpdateEvery).
// All beyond closeRadius look for shortcuts along their path every pathEvery of their steps only.
// Off, or within the budget, every agent has full detail. A record content can set.
#include "engine/core/Fields.h"

namespace engine {

struct CrowdDetailSettings {
    bool enabled = true;
    int budget = 300;            // walking agents at full detail before far ones are simplified
    float nearRadius = 45.0f;    // metres (on the ground) from a focus point that keep near detail
    float closeRadius = 15.0f;   // metres from a focus point that keep full detail (at most nearRadius)
    int pathEvery = 4;           // shortcuts looked for every this many steps beyond closeRadius
    int refreshFrames = 10;      // how often an agent's detail is looked at again
    float farQueryRadii = 8.0f;  // a far (or near, paced) agent's neighbour search, in its radii (close: 8)
    float farPathRadii = 30.0f;  // how far ahead it looks for shortcuts, in its radii (close: 30)
    int farUpdateEvery = 2;      // far agents are stepped every this many frames (1 to 3), as far in one go
    int nearUpdateEvery = 1;     // near agents beyond closeRadius likewise (1 or 2)

    static void describe(RecordBuilder<CrowdDetailSettings>& b) {
        b.field("Enabled", &CrowdDetailSettings::enabled)
            .field("Budget", &CrowdDetailSettings::budget)
            .field("NearRadius", &CrowdDetailSettings::nearRadius)
            .field("CloseRadius", &CrowdDetailSettings::closeRadius)
            .field("PathEvery", &CrowdDetailSettings::pathEvery)
            .field("RefreshFrames", &CrowdDetailSettings::refreshFrames)
            .field("FarQueryRadii", &CrowdDetailSettings::farQueryRadii)
            .field("FarPathRadii", &CrowdDetailSettings::farPathRadii)
            .field("FarUpdateEvery", &CrowdDetailSettings::farUpdateEvery)
            .field("NearUpdateEvery", &CrowdDetailSettings::nearUpdateEvery);
    }
};

}  // namespace engine
