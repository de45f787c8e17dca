#pragma once
// Turns real frame times into a whole number of fixed simulation steps: the window runs as many steps
// as the real time since the last frame holds (several when drawing is slow, none when it is fast),
// so a match plays the same at any frame rate. The remainder carries over to the next frame; a stall
// longer than maxCatchUp seconds is dropped rather than replayed in a burst.
namespace engine {

class FixedStepClock {
public:
    explicit FixedStepClock(float step, float maxCatchUp = 0.25f);

    // Steps to run for a frame that took realDelta seconds.
    int advance(double realDelta);
    // How far the simulation time stands into the next step, 0..1 (for interpolated drawing).
    float alpha() const { return static_cast<float>(carry_ / step_); }
    float step() const { return static_cast<float>(step_); }

private:
    double step_;
    double maxCatchUp_;
    double carry_ = 0.0;
};

}  // namespace engine
