/*
 * Gathers frame samples in parallel vectors and turns them into percentiles, an average rate and a
 * one-line summary. Samples stay in arrival order, since each percentile sorts its own copy;
 * adding is therefore cheap, and the cost falls on the report.
 */
#include "engine/platform/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

void FrameStats::add(double intervalMs, double workMs) {
    interval_.push_back(intervalMs);
    work_.push_back(workMs);
}

void FrameStats::addSplit(const FrameSplit& split) {
    sim_.push_back(split.simMs);
    draw_.push_back(split.drawMs);
    swap_.push_back(split.swapMs);
    steps_.push_back(split.steps);
}

double FrameStats::percentile(const std::vector<double>& v, double p) {
    if (v.empty()) return 0.0;
    std::vector<double> s(v);
    std::sort(s.begin(), s.end());
    // Nearest rank: the smallest value with at least p% of the samples at or below it.
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(s.size()));
    // Turns the 1-based rank into an index: with 10 samples p50 has rank 5 and reads index 4, p99
    // has rank 10 and reads index 9. p0 has rank 0 and takes the first sample.
    size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return s[std::min(i, s.size() - 1)];
}

double FrameStats::averageFps() const {
    if (interval_.empty()) return 0.0;
    double total = std::accumulate(interval_.begin(), interval_.end(), 0.0);
    // Frames over total time, not a mean of rates: intervals of 10 and 30 ms give 2000 / 40 = 50
    // fps.
    return total > 0.0 ? 1000.0 * static_cast<double>(interval_.size()) / total : 0.0;
}

size_t FrameStats::catchUpFrames() const {
    return static_cast<size_t>(std::count_if(steps_.begin(), steps_.end(), [](int n) { return n > 1; }));
}

std::string FrameStats::report() const {
    char buf[320];
    std::snprintf(
        buf, sizeof buf,
        "frames %zu, %.1f fps; frame ms p50 %.2f p90 %.2f p99 %.2f max %.2f; work ms p50 %.2f p90 %.2f "
        "p99 %.2f max %.2f",
        count(), averageFps(), intervalPercentile(50), intervalPercentile(90), intervalPercentile(99),
        intervalPercentile(100), workPercentile(50), workPercentile(90), workPercentile(99),
        workPercentile(100));
    std::string out = buf;
    // The non-empty test also keeps max_element below from dereferencing end().
    if (!steps_.empty() && steps_.size() == interval_.size()) {
        std::snprintf(buf, sizeof buf,
                      "; sim ms p50 %.2f p99 %.2f; draw ms p50 %.2f p99 %.2f; swap ms p50 %.2f p99 %.2f; "
                      "steps max %d, %zu frames caught up",
                      percentile(sim_, 50), percentile(sim_, 99), percentile(draw_, 50),
                      percentile(draw_, 99), percentile(swap_, 50), percentile(swap_, 99),
                      *std::max_element(steps_.begin(), steps_.end()), catchUpFrames());
        out += buf;
    }
    return out;
}

}  // namespace engine
