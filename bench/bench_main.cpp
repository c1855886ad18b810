// The one main() of the benchmark programs: each target becomes one benchmark whose
// iterations are its repetitions, both sides in each.
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Runs {
  std::vector<double> ours, raw;
  std::vector<double> ratios;  // each repetition's ours over raw
};

// Takes a copy because sorting would disturb the caller's repetition order. An even count averages
// the middle two: 1, 2, 4, 10 gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The samples go into `runs`, which outlives the call, so a further call for the same target adds
// to them and the medians then cover both.
void run_target(benchmark::State& state, const Target& t, Runs& runs) {
  bool ours_first = true;
  for (auto _ : state) {
    double o = 0, r = 0;
    if (ours_first) {
      o = t.ours();
      r = t.raw();
    } else {
      r = t.raw();
      o = t.ours();
    }
    ours_first = !ours_first;
    runs.ours.push_back(o);
    runs.raw.push_back(r);
    runs.ratios.push_back(r > 0 ? o / r : 0);
    // The benchmark is registered with UseManualTime, so each iteration must report its own time;
    // only what the sides timed counts, not their preparation.
    state.SetIterationTime(o + r);
  }
  state.counters["ours_ms"] = median(runs.ours) * 1e3;
  state.counters["raw_ms"] = median(runs.raw) * 1e3;
  // This need not equal ours_ms / raw_ms: ours 2, 4, 9 against raw 1, 4, 3 has ratios 2, 1, 3 and
  // median 2, while the medians 4 and 3 divide to 1.33.
  state.counters["ratio"] = median(runs.ratios);
}

}  // namespace

bool small() {
  const char* s = std::getenv("XTGL_BENCH_SMALL");
  return s && *s && std::string(s) != "0";
}

int repetitions() { return small() ? 3 : 15; }

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const bench::Program p = bench::program();
  std::map<std::string, bench::Runs> runs;
  for (const auto& t : p.targets) {
    // A map's elements stay in place as others are added, so the reference captured below remains
    // valid; `p` must likewise outlive the run, since `t` points into it.
    bench::Runs& r = runs[t.name];
    benchmark::RegisterBenchmark(t.name.c_str(),
                                 [&t, &r](benchmark::State& s) { bench::run_target(s, t, r); })
        ->Iterations(t.repetitions > 0   ? t.repetitions
                     : p.repetitions > 0 ? p.repetitions
                                         : bench::repetitions())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& t : p.targets) {
    const bench::Runs& r = runs[t.name];
    if (r.ratios.empty()) continue;  // filtered out
    const double ratio = bench::median(r.ratios);
    const auto [lo, hi] = std::minmax_element(r.ratios.begin(), r.ratios.end());
    if (t.limit > 0)
      std::printf("target %s ratio %.3f limit %.1f", t.name.c_str(), ratio, t.limit);
    else
      std::printf("note %s ratio %.3f", t.name.c_str(), ratio);
    std::printf("  (min %.3f median %.3f max %.3f of %zu; ours %.2f ms raw %.2f ms)\n", *lo, ratio,
                *hi, r.ratios.size(), bench::median(r.ours) * 1e3, bench::median(r.raw) * 1e3);
  }
  if (p.more) p.more();
  std::fflush(stdout);
  // Runs last, after the output is flushed, because `more` may still need what it tears down.
  if (p.finish) p.finish();
  benchmark::Shutdown();
  return 0;
}
