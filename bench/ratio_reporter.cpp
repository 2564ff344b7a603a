/*
 * Prints the normal console report while collecting times, then compares benchmarks whose names
 * differ only in a last part of "engine" or "raw". ReportRuns() chooses which runs count and
 * note() stores their times in seconds, both by full name and by pair. printSummary() belongs
 * after the runs: it prints one ratio per pair and returns whether the goal was met.
 */
#include "bench/ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace vlm::bench {

namespace {

// Runs are matched by this text, so the statistic has to be registered under the same name.
constexpr const char* FastestName = "fastest";

} // namespace

double RatioReporter::fastest(const std::vector<double>& times)
{
    // Zero stands for no measurement, which printSummary() also takes it to mean.
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // Without repetitions the one iteration run is the result. With them, the individual runs
        // are skipped and just the fastest and median aggregates are used.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool aggregate = run.run_type == Run::RT_Aggregate
            && (run.aggregate_name == FastestName || run.aggregate_name == "median");
        if (!single && !aggregate)
            continue;
        const std::string& name = run.run_name.function_name;
        note(all_[name], run, single);
        // Splits at the last slash, so "post/sale/raw" becomes work "post/sale" and side "raw".
        // Names with another ending stay in all_ but join no pair.
        const auto slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        const std::string work = name.substr(0, slash);
        const std::string side = name.substr(slash + 1);
        if (side == "engine" || side == "raw")
            note(side == "engine" ? pairs_[work].engine : pairs_[work].raw, run, single);
    }
}

void RatioReporter::note(Times& times, const Run& run, bool single)
{
    const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
    // The adjusted time is per iteration in the run's own unit; dividing by the multiplier brings
    // it back to seconds, so 2.5 ms becomes 0.0025. Runs reported in different units can then be
    // compared.
    const double seconds = run.GetAdjustedRealTime() / unit;
    // A single run fills both the fastest and the median. Aggregates arrive separately, and each
    // sets only its own fields.
    if (single || run.aggregate_name == FastestName) {
        times.fastest = seconds;
        times.fastestCpu = run.GetAdjustedCPUTime() / unit;
    }
    if (single || run.aggregate_name == "median")
        times.median = seconds;
}

const RatioReporter::Times* RatioReporter::timesOf(const std::string& name) const
{
    const auto found = all_.find(name);
    return found == all_.end() ? nullptr : &found->second;
}

bool RatioReporter::printSummary(std::ostream& out) const
{
    // With no pairs the answer is false, so a run that compared nothing does not count as meeting
    // the goal.
    bool allWithinGoal = !pairs_.empty();
    if (pairs_.empty())
        return allWithinGoal;
    out << "\nEngine against " << yardstick_
        << ": ratio = engine time / raw time of the fastest runs, goal <= " << goal_
        << " (medians in brackets; then the same ratio of CPU time)\n";
    for (const auto& [work, p] : pairs_) {
        char line[320];
        // A side that never ran still holds no positive time. Catching it here avoids a division
        // by zero and makes the whole summary fail.
        if (p.engine.fastest <= 0 || p.raw.fastest <= 0) {
            std::snprintf(line, sizeof line, "  %-20s  not measured on both sides\n", work.c_str());
            allWithinGoal = false;
        } else {
            // An engine time of 3.0 ms against 2.0 ms raw gives 1.50. Only this ratio of fastest
            // times decides the verdict; the median and CPU ratios are printed for information.
            const double ratio = p.engine.fastest / p.raw.fastest;
            const bool within = ratio <= goal_;
            allWithinGoal = allWithinGoal && within;
            std::snprintf(line, sizeof line,
                "  %-20s  engine %10.3f ms   raw %10.3f ms   ratio %5.2f  %-10s (%.3f / %.3f ms = %.2f)"
                "   cpu %.3f / %.3f ms = %.2f\n",
                work.c_str(), p.engine.fastest * 1e3, p.raw.fastest * 1e3, ratio, within ? "ok" : "ABOVE GOAL",
                p.engine.median * 1e3, p.raw.median * 1e3, p.raw.median > 0 ? p.engine.median / p.raw.median : 0.0,
                p.engine.fastestCpu * 1e3, p.raw.fastestCpu * 1e3,
                p.raw.fastestCpu > 0 ? p.engine.fastestCpu / p.raw.fastestCpu : 0.0);
        }
        out << line;
    }
    out.flush();
    return allWithinGoal;
}

} // namespace vlm::bench
