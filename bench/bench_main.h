// What every benchmark program shares: the smoke-run switch and one main(), which runs the
// benchmarks and then prints a line "target NAME ratio R limit L" for each of the program's
// targets (R: the best time of ours over the best time of the reference), then the program's
// own lines.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// XTGL_BENCH_SMALL set, and not to "0": the small sizes of CI's smoke run.
bool small();

// The best real time per iteration of each benchmark run, by function name.
using Times = std::map<std::string, double>;

// The best time of `name`, 0 when it did not run.
double best(const Times& times, const std::string& name);

struct Target {
  const char* name;
  const char* ours;
  const char* ref;
  double limit;
};

struct Program {
  std::vector<Target> targets;
  // Lines of the program's own after the targets' (measures that are not a time ratio).
  std::function<void(const Times&)> more = nullptr;
};

// Each program defines it.
Program program();

}  // namespace bench
