#pragma once
// Frame times of a run, reported as percentiles at exit (--stats).
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    // interval: start of one frame to the start of the next (what the player sees);
    // work: the frame's own time (input, hooks, drawing and the swap), without the pacing wait.
    void add(double intervalMs, double workMs);
    size_t count() const { return interval_.size(); }
    // p in 0..100; 0 when empty.
    double intervalPercentile(double p) const { return percentile(interval_, p); }
    double workPercentile(double p) const { return percentile(work_, p); }
    double averageFps() const;
    // "frames 600, 59.9 fps; frame ms p50 16.7 p90 16.9 p99 17.8 max 20.1; work ms p50 4.1 ..."
    std::string report() const;

private:
    static double percentile(const std::vector<double>& v, double p);
    std::vector<double> interval_;
    std::vector<double> work_;
};

}  // namespace engine
