// Linked into every test program. CTest runs each test in a process of its own, many at a
// time, so each process gets a private temporary folder (what ::testing::TempDir() answers),
// made before main and removed when the process ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct PrivateTmpDir {
  std::string dir;
  PrivateTmpDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xtgl-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir = pattern;
    setenv("TEST_TMPDIR", (dir + "/").c_str(), 1);
  }
  ~PrivateTmpDir() {
    if (dir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

const PrivateTmpDir private_tmpdir;

}  // namespace
