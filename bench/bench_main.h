// What every benchmark program shares: the smoke-run switch, the timing of one repetition,
// and one main(), which runs each target's two sides interleaved and then prints a line
// "target NAME ratio R limit L" for each target, followed by the spread of the repetitions'
// ratios (min, median, max) and each side's median time, then the program's own lines.
//
// A target's sides run alternately, repetition by repetition, the side that goes first
// switching each time, so drift on a shared machine lands on both. R is the median of the
// repetitions' own ratios (ours over raw of the same repetition): the two sides of one
// repetition, run back to back, meet the same load, and a median shrugs off the repetitions
// a burst of load hit on one side only, where best over best follows whichever side had the
// luckier moment. Each side times its whole work, destroying what it built included; what it
// does before (resetting a table) is not counted.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// XTGL_BENCH_SMALL set, and not to "0": the small sizes of CI's smoke run.
bool small();

// The seconds one call of `work` takes.
template <typename F>
double seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One repetition of a side: answers the seconds of its timed part (usually seconds(...)).
using Side = std::function<double()>;

struct Target {
  std::string name;
  double limit;  // 0: a note for the record, printed as "note NAME ratio R"
  Side ours;
  Side raw;
  // Repetitions of this target (0: the program's).
  int repetitions = 0;
};

struct Program {
  std::vector<Target> targets;
  // Lines of the program's own after the targets' (measures that are not a time ratio).
  std::function<void()> more = nullptr;
  // What must be torn down before the program exits, while every library's own globals are
  // still there (a QApplication).
  std::function<void()> finish = nullptr;
  // Repetitions of each side (0: the usual number).
  int repetitions = 0;
};

// Each program defines it.
Program program();

// Repetitions of each side: enough for a steady median, three in the smoke run.
int repetitions();

}  // namespace bench
