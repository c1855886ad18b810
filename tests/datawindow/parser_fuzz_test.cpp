// A short seeded mutation run over the expression compiler and the object syntax reader: texts
// grown from valid ones by flipping, cutting, splicing and repeating pieces (repeats reach the
// nesting limits), each taken the whole way (parser_fuzz.h). The check is that nothing crashes,
// trips a sanitizer or answers what it never may; the texts are the same for the same seed.
//   XTGL_FUZZ_SECONDS  how long each run lasts (default 2)
//   XTGL_FUZZ_SEED     another sequence of texts (default a fixed one)
#include "parser_fuzz.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  size_t below(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
  }

  std::string mutate(std::string s, const std::vector<std::string>& seeds) {
    const size_t steps = 1 + below(4);
    for (size_t i = 0; i < steps; ++i) {
      const size_t at = below(s.size() + 1);
      switch (below(6)) {
        case 0:  // flip a byte
          if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
          break;
        case 1:  // insert a piece
          s.insert(at, fuzz::pieces()[below(fuzz::pieces().size())]);
          break;
        case 2:  // cut a range
          s.erase(at, below(16));
          break;
        case 3: {  // splice in a piece of another seed
          const std::string& o = seeds[below(seeds.size())];
          const size_t from = below(o.size());
          s.insert(at, o.substr(from, below(o.size() - from + 1)));
          break;
        }
        case 4: {  // repeat a short range, often enough to nest deeply
          const std::string part = s.substr(at, 1 + below(6));
          const size_t times = below(3) == 0 ? 150 + below(400) : 1 + below(8);
          std::string rep;
          for (size_t t = 0; t < times; ++t) rep += part;
          s.insert(at, rep);
          break;
        }
        default:  // a random byte
          s.insert(at, 1, static_cast<char>(below(256)));
      }
    }
    if (s.size() > 20000) s.resize(20000);
    return s;
  }

 private:
  std::mt19937 rng_;
};

uint32_t seed() {
  const char* s = std::getenv("XTGL_FUZZ_SEED");
  return s ? static_cast<uint32_t>(std::strtoul(s, nullptr, 10)) : 20031201u;
}

std::chrono::steady_clock::duration budget() {
  const char* s = std::getenv("XTGL_FUZZ_SECONDS");
  return std::chrono::milliseconds(static_cast<int64_t>((s ? std::atof(s) : 2.0) * 1000));
}

// Runs `one` over mutated texts until the budget is spent; answers how many ran.
size_t run(const std::vector<std::string>& seeds, void (*one)(std::string_view)) {
  Mutator m(seed());
  const auto end = std::chrono::steady_clock::now() + budget();
  size_t n = 0;
  std::string current;
  while (std::chrono::steady_clock::now() < end) {
    // Mostly grow the last text further; now and then start again from a seed.
    if (n % 16 == 0) current = seeds[m.below(seeds.size())];
    current = m.mutate(std::move(current), seeds);
    one(current);
    ++n;
  }
  return n;
}

TEST(ParserFuzz, ExpressionsNeverCrashTheEngine) {
  EXPECT_GT(run(fuzz::expression_seeds(), fuzz::expression), 0u);
}

TEST(ParserFuzz, ObjectSyntaxNeverCrashesTheReader) {
  EXPECT_GT(run(fuzz::syntax_seeds(), fuzz::object_syntax), 0u);
}

}  // namespace
