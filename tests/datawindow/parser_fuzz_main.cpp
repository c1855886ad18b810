// The parsers' fuzz bodies under libFuzzer's guided search, built where the compiler is clang.
// The first byte of an input picks the parser; the custom mutator now and then starts again
// from a valid text, so the search stays near the two languages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "parser_fuzz.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    fuzz::expression(text);
  else
    fuzz::object_syntax(text);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed) {
  if ((size == 0 || seed % 16 == 0) && max_size > 1) {
    const bool syntax = (seed / 16) % 2 == 1;
    const auto& seeds = syntax ? fuzz::syntax_seeds() : fuzz::expression_seeds();
    const std::string& s = seeds[(seed / 32) % seeds.size()];
    data[0] = syntax ? 1 : 0;
    size = 1 + std::min(s.size(), max_size - 1);
    std::memcpy(data + 1, s.data(), size - 1);
  }
  return LLVMFuzzerMutate(data, size, max_size);
}
