// The one main() of the benchmark programs.
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

// Keeps each benchmark's best time per iteration for the ratio lines, so a busy machine
// disturbs a repeated one less. Colours only on a terminal, so no escape code leads the first
// target line in a log.
class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  Times times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        const double t = r.GetAdjustedRealTime();
        auto [it, fresh] = times.try_emplace(r.run_name.function_name, t);
        if (!fresh && t < it->second) it->second = t;
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

bool small() {
  const char* s = std::getenv("XTGL_BENCH_SMALL");
  return s && *s && std::string(s) != "0";
}

double best(const Times& times, const std::string& name) {
  auto it = times.find(name);
  return it == times.end() ? 0 : it->second;
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::Recorder rec;
  benchmark::RunSpecifiedBenchmarks(&rec);
  const bench::Program p = bench::program();
  for (const auto& t : p.targets) {
    const double ours = bench::best(rec.times, t.ours);
    const double ref = bench::best(rec.times, t.ref);
    std::printf("target %s ratio %.3f limit %.1f\n", t.name, ref > 0 ? ours / ref : 0, t.limit);
  }
  if (p.more) p.more(rec.times);
  benchmark::Shutdown();
  return 0;
}
