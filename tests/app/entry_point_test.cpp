// The executable's entry point: a whole run on a display, answered with the exit code. Its
// own program, since it registers every library's classes for good.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "app/xtgl_main.h"
#include "password/password.h"
#include "runtime/registry_store.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

class EntryPoint : public shell_test::Shell {};

TEST_F(EntryPoint, AnswersWhetherTheRunReachedAWindow) {
  display.expect_message("错误", "该程序初始化文件出错！！！");
  EXPECT_EQ(xtgl_main(display, ""), 1);  // no "nelt.ini": the box, and the run ends

  write_ini(ini());
  EXPECT_EQ(xtgl_main(display, "admin " + test_support::test_passwords().admin), 0);
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
  EXPECT_EQ(xtgl_main(display, ""), 0);

  display.expect_message("错误", "用户名或口令参数错");
  EXPECT_EQ(xtgl_main(display, "admin wrong"), 1);
}

TEST_F(EntryPoint, SaysWhichLinesOfTheRegistryFileItCouldNotRead) {
  write_ini(ini());
  const std::string text = "[HKEY_CLASSES_ROOT\\.s]\n\"path\"=\"/opt/x\n";
  std::ofstream("broken.reg") << text;
  rt::RegistryStore store("broken.reg");
  rt::RegistryStore* previous = rt::set_registry(&store);
  display.expect_message("提示",
                         "The registry file broken.reg has lines that could not be read: 2. They "
                         "are kept as they stand; correct them there.");
  EXPECT_EQ(xtgl_main(display, ""), 0);
  rt::set_registry(previous);
}

// The number of places in this process's memory that hold `length` bytes equal to `masked`
// unmasked (each byte xor kMask), so the scan itself holds no clear copy to find.
constexpr char kMask = 0x5a;
int copies_in_memory(const char* masked, size_t length) {
  constexpr size_t kChunk = 1 << 20;
  void* buffer = mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (buffer == MAP_FAILED) return -1;
  const auto* bytes = static_cast<const char*>(buffer);
  const auto own = reinterpret_cast<uintptr_t>(buffer);
  const int mem = open("/proc/self/mem", O_RDONLY);
  std::ifstream maps("/proc/self/maps");
  int found = 0;
  for (std::string line; std::getline(maps, line);) {
    uintptr_t from = 0, to = 0;
    char perms[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &from, &to, perms) != 3) continue;
    if (perms[0] != 'r' || line.find("[vvar") != std::string::npos) continue;
    // Our own buffer, and reservations far beyond any heap of this test (reading them would
    // only fault in empty pages).
    if ((from <= own && own < to) || to - from > (uintptr_t{1} << 30)) continue;
    // Chunks overlap by length - 1 bytes; a match starting in the overlap counts in the next.
    const size_t stride = kChunk - (length - 1);
    for (uintptr_t at = from; at < to; at += stride) {
      const size_t want = std::min<uintptr_t>(kChunk, to - at);
      const ssize_t n = pread(mem, buffer, want, static_cast<off_t>(at));
      if (n <= 0) break;
      const bool last = at + want >= to;
      for (size_t i = 0; i + length <= static_cast<size_t>(n) && (last || i < stride); ++i) {
        size_t k = 0;
        while (k < length && static_cast<char>(bytes[i + k] ^ kMask) == masked[k]) ++k;
        if (k == length) ++found;
      }
      if (last) break;
    }
  }
  close(mem);
  munmap(buffer, kChunk);
  return found;
}

// Counts the clear copies of a password once the log-in has let the session begin.
class CountingDisplay : public rt::testing::ScriptedDisplay {
 public:
  CountingDisplay(const char* masked, size_t length) : masked_(masked), length_(length) {}
  void run_event_loop() override { copies = copies_in_memory(masked_, length_); }
  int copies = -1;

 private:
  const char* masked_;
  size_t length_;
};

// After the log-in only user_pass and the run's command line hold the password.
TEST_F(EntryPoint, NoOtherClearCopyOfThePasswordOutlivesTheLogIn) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's allocator keeps its heap in reservations the scan leaves out";
#endif
  // A password long enough to live on the heap, held masked; the clear texts made from it are
  // wiped once used.
  std::string masked(40, '\0');
  std::mt19937 random(std::random_device{}());
  const std::string alphabet = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  for (char& c : masked) c = static_cast<char>(alphabet[random() % alphabet.size()] ^ kMask);
  auto unmask_into = [&](std::string& out) {
    for (const char c : masked) out += static_cast<char>(c ^ kMask);
  };
  {
    std::string clear;
    clear.reserve(masked.size());
    unmask_into(clear);
    const std::string hash = pw::hash_password(clear);
    explicit_bzero(clear.data(), clear.size());
    exec("update xt_user set mmhx = ? where uname = 'admin'", {base::Value(hash)});
  }
  write_ini(ini());
  std::string line;
  line.reserve(6 + masked.size());
  line = "admin ";
  unmask_into(line);

  CountingDisplay counting(masked.data(), masked.size());
  EXPECT_EQ(xtgl_main(counting, std::move(line)), 0);
  EXPECT_EQ(counting.copies, 2);
}

// Neither the process list nor a program started later reads the password, however it came.
TEST(CommandLine, IsWipedFromTheProcessOnceRead) {
  struct Case {
    const char* what;
    std::string run;
  } cases[] = {
      {"arguments", std::string(XTGL_COMMAND_LINE_PROBE) + " admin 's3cret two'"},
      {"inherited variable",
       "XTGL_COMMAND_LINE='admin s3cret two' " + std::string(XTGL_COMMAND_LINE_PROBE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FILE* out = popen(c.run.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    ASSERT_EQ(pclose(out), 0);
    const size_t first = text.find('\n');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.substr(0, first), "admin s3cret two");
    EXPECT_EQ(text.find("s3cret", first), std::string::npos) << text.substr(first);
  }
}

}  // namespace
