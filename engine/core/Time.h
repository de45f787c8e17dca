#pragma once
// Frame time: scaled game time (stops at time scale 0) and unscaled real time.
#include <cstdint>

namespace engine {

class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // While held (a full-screen ad covers the game) game time stands still whatever the scale, and
    // the scale stays for when the hold ends. A hold taken mid-frame stops the rest of that frame.
    bool held() const { return held_; }
    void setHeld(bool held) {
        held_ = held;
        if (held) deltaTime_ = 0.0f;
    }

    // Frames per second the loop aims at; <= 0 means as fast as possible.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The physics step and the headless loop use this fixed step.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : fixedDeltaTime_; }

    // Longest real frame counted; a stall (debugger, window drag) does not teleport the game.
    float maximumDeltaTime() const { return maximumDeltaTime_; }

    // Called by the engine at the start of each frame.
    void advance(float realDelta) {
        if (realDelta < 0.0f) realDelta = 0.0f;
        if (realDelta > maximumDeltaTime_) realDelta = maximumDeltaTime_;
        unscaledDeltaTime_ = realDelta;
        deltaTime_ = held_ ? 0.0f : realDelta * timeScale_;
        unscaledTime_ += static_cast<double>(realDelta);
        time_ += static_cast<double>(deltaTime_);
        ++frameCount_;
    }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    bool held_ = false;
    int targetFrameRate_ = 60;
    float fixedDeltaTime_ = 1.0f / 60.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace engine
