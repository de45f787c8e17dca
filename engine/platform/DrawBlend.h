#pragma once
// How far real time stands past the latest fixed simulation step, in steps (0..1). The windowed
// loop keeps it as an engine service; drawing blends what moved in that step by it. Without one
// (headless runs, tests that tick) things are drawn as the step leaves them.
namespace engine {

struct DrawBlend {
    float value = 1.0f;
    // False during the earlier steps of a frame that runs several: only the last one's start
    // is drawn from, so remembering poses for the others is wasted.
    bool lastStepOfFrame = true;
};

}  // namespace engine
