// The one main() of the benchmark programs: each target becomes one benchmark whose
// iterations are its repetitions, both sides in each.
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

namespace bench {
namespace {

struct Best {
  double ours = std::numeric_limits<double>::infinity();
  double raw = std::numeric_limits<double>::infinity();
};

void run_target(benchmark::State& state, const Target& t, Best& best) {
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
    state.SetIterationTime(o + r);
  }
  state.counters["ours_ms"] = best.ours * 1e3;
  state.counters["raw_ms"] = best.raw * 1e3;
  state.counters["ratio"] = best.ours / best.raw;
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
    benchmark::RegisterBenchmark(t.name.c_str(),
                                 [&t, &b](benchmark::State& s) { bench::run_target(s, t, b); })
        ->Iterations(bench::repetitions())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& t : p.targets) {
    const bench::Best& b = best[t.name];
    if (b.raw == std::numeric_limits<double>::infinity()) continue;  // filtered out
    const double ratio = b.raw > 0 ? b.ours / b.raw : 0;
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
