// Bytes of files for the tests of stored contents and external programs: reading and writing a
// whole file, a patterned content, and a program runner that records what it was asked to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/value.h"
#include "runtime/program_runner.h"

namespace test_files {

inline base::Blob bytes(const std::string& s) { return base::Blob(s.begin(), s.end()); }

// A patterned content of n bytes.
inline base::Blob pattern(size_t n) {
  base::Blob b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 7 + i / 251) & 0xff);
  return b;
}

inline base::Blob read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return bytes(s.str());
}

inline void write(const std::string& path, const base::Blob& b) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Records each command line and what the temporary file held when the program started.
struct Recorder : rt::ProgramRunner {
  std::vector<std::string> lines;
  std::vector<base::Blob> seen;
  std::string temp;
  int32_t run_and_wait(const std::string& line) override {
    lines.push_back(line);
    seen.push_back(read(temp));
    return 0;
  }
};

}  // namespace test_files
