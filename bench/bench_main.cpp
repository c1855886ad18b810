// The one main() of the benchmark programs: each target becomes one benchmark whose
// iterations are its repetitions, both sides in each.
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Best {
  double ours = std::numeric_limits<double>::infinity();
  double raw = std::numeric_limits<double>::infinity();
  std::vector<double> ratios;  // each repetition's ours over raw
  double ratio(bool paired) {
    if (!paired) return raw > 0 ? ours / raw : 0;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    return n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
  }
};

void run_target(benchmark::State& state, const Target& t, bool paired, Best& best) {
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
    best.ours = std::min(best.ours, o);
    best.raw = std::min(best.raw, r);
    best.ratios.push_back(r > 0 ? o / r : 0);
    state.SetIterationTime(o + r);
  }
  state.counters["ours_ms"] = best.ours * 1e3;
  state.counters["raw_ms"] = best.raw * 1e3;
  state.counters["ratio"] = best.ratio(paired);
}

}  // namespace

bool small() {
  const char* s = std::getenv("XTGL_BENCH_SMALL");
  return s && *s && std::string(s) != "0";
}

int repetitions() { return small() ? 2 : 5; }

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const bench::Program p = bench::program();
  std::map<std::string, bench::Best> best;
  for (const auto& t : p.targets) {
    bench::Best& b = best[t.name];
    benchmark::RegisterBenchmark(
        t.name.c_str(), [&t, &b, &p](benchmark::State& s) { bench::run_target(s, t, p.paired, b); })
        ->Iterations(p.repetitions > 0 ? p.repetitions : bench::repetitions())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& t : p.targets) {
    bench::Best& b = best[t.name];
    if (b.raw == std::numeric_limits<double>::infinity()) continue;  // filtered out
    const double ratio = b.ratio(p.paired);
    if (t.limit > 0)
      std::printf("target %s ratio %.3f limit %.1f\n", t.name.c_str(), ratio, t.limit);
    else
      std::printf("note %s ratio %.3f\n", t.name.c_str(), ratio);
  }
  if (p.more) p.more();
  std::fflush(stdout);
  if (p.finish) p.finish();
  benchmark::Shutdown();
  return 0;
}
