#pragma once

#include <benchmark/benchmark.h>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vlm::bench {

// The console report, plus what the engine costs against the raw side: benchmarks named
// "<work>/engine" and "<work>/raw" are paired and their times divided. With repetitions, the
// fastest runs are paired (other programs on the machine only ever add time, so the fastest run is
// the closest to the work's own cost) and the medians are shown beside them; with one run, that run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `yardstick` names the raw side in the summary.
    RatioReporter(double goal, std::string yardstick)
        : goal_(goal)
        , yardstick_(std::move(yardstick))
    {
    }

    // The statistic to add to every benchmark so that the fastest run is reported.
    static double fastest(const std::vector<double>& times);

    struct Times {
        double fastest = -1; // seconds
        double median = -1;
        double fastestCpu = -1; // the process's own time, which other programs on the machine do not add to
    };

    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per work; false when a ratio is above the goal or a side is missing.
    bool printSummary(std::ostream& out) const;
    // The times of any benchmark, paired or not, by its whole name; null when it did not run.
    const Times* timesOf(const std::string& name) const;

private:
    static void note(Times& times, const Run& run, bool single);

    struct Pair {
        Times engine;
        Times raw;
    };

    double goal_;
    std::string yardstick_;
    std::map<std::string, Pair> pairs_;
    std::map<std::string, Times> all_;
};

} // namespace vlm::bench
