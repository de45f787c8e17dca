#pragma once
// Frame times of a run, reported as percentiles at exit (--stats).
#include <string>
#include <vector>

namespace engine {

// Where a windowed frame's work went: the fixed simulation steps, issuing the drawing (a software
// renderer shades vertices and bins triangles here), and the swap (finishing the pixels and
// presenting them). Steps above one a frame mean the simulation is catching up on slow frames.
struct FrameSplit {
    double simMs = 0.0;
    double drawMs = 0.0;
    double swapMs = 0.0;
    int steps = 0;
};

class FrameStats {
public:
    // interval: start of one frame to the start of the next (what the player sees);
    // work: the frame's own time (input, hooks, drawing and the swap), without the pacing wait.
    void add(double intervalMs, double workMs);
    // The same frame's split (windowed runs); the report shows it when every frame has one.
    void addSplit(const FrameSplit& split);
    size_t count() const { return interval_.size(); }
    // p in 0..100; 0 when empty.
    double intervalPercentile(double p) const { return percentile(interval_, p); }
    double workPercentile(double p) const { return percentile(work_, p); }
    double averageFps() const;
    // Frames that ran more than one simulation step.
    size_t catchUpFrames() const;
    // "frames 600, 59.9 fps; frame ms p50 16.7 p90 16.9 p99 17.8 max 20.1; work ms p50 4.1 ...",
    // then with a split "; sim ms p50 .. p99 ..; draw ms ...; swap ms ...; steps ..."
    std::string report() const;

private:
    static double percentile(const std::vector<double>& v, double p);
    std::vector<double> interval_;
    std::vector<double> work_;
    std::vector<double> sim_, draw_, swap_;
    std::vector<int> steps_;
};

}  // namespace engine
