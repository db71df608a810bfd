// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A console reporter that also keeps each benchmark's time per iteration, so that a benchmark
// program can print its figures and ratios at the end: the median when the runs are repeated
// (whether or not the single runs are reported), else the median of the single runs.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Cpu, Real };
    explicit MedianReporter(Clock clock) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double time = clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            const double seconds = time / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration)
                single_[run.run_name.str()].push_back(seconds);
            else if (run.aggregate_name == "median")
                median_[run.run_name.str()] = seconds;
        }
    }

    // Seconds per iteration; negative when the benchmark did not run (filtered out) or failed.
    // A benchmark timed by hand is found by its plain name too (Google Benchmark adds
    // "/manual_time").
    double Seconds(const std::string& name) const {
        for (const std::string& n : {name, name + "/manual_time"})
            if (auto it = median_.find(n); it != median_.end())
                return it->second;
        for (const std::string& n : {name, name + "/manual_time"}) {
            if (auto it = single_.find(n); it != single_.end()) {
                std::vector<double> t = it->second;
                std::sort(t.begin(), t.end());
                return t[t.size() / 2];
            }
        }
        return -1;
    }

private:
    Clock clock_;
    std::map<std::string, std::vector<double>> single_;
    std::map<std::string, double> median_;
};
