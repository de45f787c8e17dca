#pragma once
// The player's "reduce flashes and shake" choice, read by every screen effect at the moment it
// starts: camera shakes are dropped, full-screen flashes are drawn faint, splashes over the view
// are left out. Off by default.
namespace engine::fx {

class ReducedFlashes {
public:
    // How opaque a full-screen flash may start when flashes are reduced.
    static constexpr float FlashAlpha = 0.25f;

    static bool on();
    static void set(bool reduced);
    // The opacity a flash of `alpha` starts at under the current choice.
    static float flashAlpha(float alpha) { return on() ? alpha * FlashAlpha : alpha; }
};

}  // namespace engine::fx
