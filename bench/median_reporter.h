// The console output of a benchmark program that ends with ratios between its own runs: the
// reporter keeps one time per benchmark (the median of its repetitions, or its single run) so
// that the program's summary can compare times measured in the same run. With
// --benchmark_repetitions the runs arrive with their aggregates (mean, median, standard
// deviation, coefficient of variation); only the median is a time to compare.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Iteration) {
        repetitions_[name].push_back(Seconds(r));
      } else if (r.aggregate_name == "median") {
        medians_[name] = Seconds(r);
      }
    }
  }

  // The time of one iteration of a benchmark in seconds (its name as the console shows it,
  // without an aggregate's suffix); 0 when it did not run.
  double Time(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) return m->second;
    auto r = repetitions_.find(name);
    if (r == repetitions_.end() || r->second.empty()) return 0.0;
    std::vector<double> times = r->second;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
  }

  // The names of the benchmarks that ran, in order of their names.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, times] : repetitions_) names.push_back(name);
    for (const auto& [name, time] : medians_)
      if (!repetitions_.count(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static double Seconds(const Run& r) {
    // The time in the run's unit, and that unit in seconds.
    return r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
  }

  std::map<std::string, std::vector<double>> repetitions_;
  std::map<std::string, double> medians_;
};
