// The program look-up by suffix: the registry store's HKEY_CLASSES_ROOT (an in-memory store
// per test, with the desktop's associations behind it as the program's own store has them)
// and, where it holds no key, a fixture MIME database and desktop entries of this program's
// own. main() points GIO at the fixture and moves into it before anything reads the desktop's
// associations or opens the program's store, so the machine's own never answer here.
#include "docshare/functions/find_reg_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/desktop_associations.h"
#include "runtime/registry_store.h"

namespace {

std::filesystem::path g_fixture;

// MIME types known by suffix: one whose default application names its program by absolute
// path, one whose application names it as a bare name found on PATH, one without any
// application, and one whose only application names a missing program.
void write_fixture() {
  char pattern[] = "/tmp/xtgl-mime-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  g_fixture = pattern;
  namespace fs = std::filesystem;
  fs::create_directories(g_fixture / "data/mime");
  fs::create_directories(g_fixture / "data/applications");
  fs::create_directories(g_fixture / "config");
  fs::create_directories(g_fixture / "bin");
  std::ofstream(g_fixture / "data/mime/globs2") << "50:application/x-xtgl-sample:*.xtgs\n"
                                                   "50:application/x-xtgl-bare:*.xtgb\n"
                                                   "50:application/x-xtgl-noapp:*.xtgn\n"
                                                   "50:application/x-xtgl-gone:*.xtgg\n";
  for (const char* name : {"xtgl-viewer", "xtgl-bare"}) {
    const fs::path program = g_fixture / "bin" / name;
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    chmod(program.c_str(), 0755);
  }
  std::ofstream(g_fixture / "data/applications/xtgl-viewer.desktop")
      << "[Desktop Entry]\nType=Application\nName=Viewer\nExec="
      << (g_fixture / "bin/xtgl-viewer").string() << " %f\nMimeType=application/x-xtgl-sample;\n";
  std::ofstream(g_fixture / "data/applications/xtgl-bare.desktop")
      << "[Desktop Entry]\nType=Application\nName=Bare\nExec=xtgl-bare %U\n"
         "MimeType=application/x-xtgl-bare;\n";
  std::ofstream(g_fixture / "data/applications/xtgl-gone.desktop")
      << "[Desktop Entry]\nType=Application\nName=Gone\nExec=" << (g_fixture / "bin/none").string()
      << " %f\nMimeType=application/x-xtgl-gone;\n";
  std::ofstream(g_fixture / "config/mimeapps.list")
      << "[Default Applications]\napplication/x-xtgl-sample=xtgl-viewer.desktop\n"
         "application/x-xtgl-bare=xtgl-bare.desktop\n"
         "application/x-xtgl-gone=xtgl-gone.desktop\n";
  setenv("XDG_DATA_HOME", (g_fixture / "data").c_str(), 1);
  setenv("XDG_DATA_DIRS", (g_fixture / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_fixture / "config").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (g_fixture / "config").c_str(), 1);
  const char* path = std::getenv("PATH");
  setenv("PATH", ((g_fixture / "bin").string() + ":" + (path ? path : "")).c_str(), 1);
  // The program's own store is named relative to the current directory: none here.
  std::filesystem::current_path(g_fixture);
}

class FindRegExec : public ::testing::Test {
 protected:
  FindRegExec() {
    store_.set_class_fallback(rt::desktop_class_lookup);
    previous_ = rt::set_registry(&store_);
  }
  ~FindRegExec() override { rt::set_registry(previous_); }

  // HKEY_CLASSES_ROOT\.<suffix> -> <id>, and <id>\shell\open\command -> `command`.
  void associate(const std::string& suffix, const std::string& id, const std::string& command) {
    ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\." + suffix, "", id), 1);
    ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\" + id + "\\shell\\open\\command", "", command), 1);
  }

  rt::RegistryStore store_;
  rt::RegistryStore* previous_ = nullptr;
};

TEST_F(FindRegExec, CutsTheAnswerOutOfTheOpenCommand) {
  struct Case {
    std::string command;
    std::string answer;
  } cases[] = {
      {R"("C:\Office\wps.exe" /n /dde)", R"(C:\Office\wps.exe)"},
      {R"("C:\Office\wps.exe" "%1")", R"(C:\Office\wps.exe" "%1)"},
      {R"(C:\Office\wps.exe "%1")", R"(:\Office\wps.exe "%1)"},
      {R"(C:\Office\wps.exe /n %1)", ""},
      {"", ""},
      {R"(")", ""},
      {R"(a")", ""},
      {R"("D:\程序\编辑器.exe" %1)", R"(D:\程序\编辑器.exe)"},
      {R"(编"x")", R"("x)"},
  };
  for (const Case& c : cases) {
    associate("doc", "Doc.File", c.command);
    EXPECT_EQ(find_reg_exec("doc").str(), c.answer) << c.command;
  }
}

TEST_F(FindRegExec, AnswersErrorWhenThereIsNothingToRead) {
  // A key named by the empty suffix would answer if it were read.
  associate("", "Empty.File", R"("/bin/empty" %1)");
  EXPECT_EQ(find_reg_exec(base::Str::null()), "error");
  EXPECT_EQ(find_reg_exec(""), "error");

  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\.nodefault", "Content Type", "text/x"), 1);
  EXPECT_EQ(find_reg_exec("nodefault"), "error");
  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\.nocommand", "", "No.Command"), 1);
  EXPECT_EQ(find_reg_exec("nocommand"), "error");
  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\.novalue", "", "No.Value"), 1);
  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\No.Value\\shell\\open\\command", "x", "y"), 1);
  EXPECT_EQ(find_reg_exec("novalue"), "error");
  EXPECT_EQ(find_reg_exec("neverheardof"), "error");
}

TEST_F(FindRegExec, UsesSuffixAndIdentifierAsRead) {
  associate(".txt", "Dotted", R"("/bin/dotted" %1)");  // key "..txt"
  EXPECT_EQ(find_reg_exec(".txt"), "/bin/dotted");
  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\.blankid", "", ""), 1);
  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\shell\\open\\command", "", R"("/bin/root" %1)"), 1);
  EXPECT_EQ(find_reg_exec("blankid"), "/bin/root");
  associate("Up", "Case.File", R"("/bin/case" %1)");
  EXPECT_EQ(find_reg_exec("uP"), "/bin/case");
}

TEST_F(FindRegExec, ASuffixThatIsNotOneKeyAnswersError) {
  associate("a", "A.File", R"("/bin/a" %1)");
  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\.a\\b", "", "A.File"), 1);
  EXPECT_EQ(find_reg_exec("a"), "/bin/a");
  EXPECT_EQ(find_reg_exec("a\\b"), "error");
  EXPECT_EQ(find_reg_exec("a\tb"), "error");
  EXPECT_EQ(find_reg_exec(std::string("a\nb")), "error");
}

TEST_F(FindRegExec, FallsBackToTheDesktopWhereTheStoreHasNoKey) {
  const std::string viewer = (g_fixture / "bin/xtgl-viewer").string();
  // Every reader of the hive sees the desktop's entries in the shape a registry holds.
  std::string type, command;
  ASSERT_EQ(rt::RegistryGet("HKEY_CLASSES_ROOT\\.xtgs", "", type), 1);
  EXPECT_EQ(type, "application/x-xtgl-sample");
  ASSERT_EQ(rt::RegistryGet("HKEY_CLASSES_ROOT\\" + type + "\\shell\\open\\command", "", command),
            1);
  EXPECT_EQ(command, "\"" + viewer + "\" %1");

  EXPECT_EQ(find_reg_exec("xtgs").str(), viewer);
  EXPECT_EQ(find_reg_exec("XTGS").str(), viewer);
  EXPECT_EQ(find_reg_exec("xtgb").str(), (g_fixture / "bin/xtgl-bare").string());

  EXPECT_EQ(find_reg_exec("xtgn"), "error");    // a type without an application
  EXPECT_EQ(find_reg_exec("xtgg"), "error");    // its program is not on this machine
  EXPECT_EQ(find_reg_exec("zzqq"), "error");    // a suffix the desktop does not know
  EXPECT_EQ(find_reg_exec("x/xtgs"), "error");  // names another file than "file.<suffix>"
}

TEST_F(FindRegExec, AKeyTheStoreHoldsHidesTheDesktop) {
  associate("xtgs", "Own.File", R"("/opt/own" %1)");
  EXPECT_EQ(find_reg_exec("xtgs"), "/opt/own");

  // Without a default value the store's key still answers, with nothing.
  ASSERT_EQ(store_.remove("HKEY_CLASSES_ROOT\\.xtgs", ""), 1);
  ASSERT_EQ(store_.set("HKEY_CLASSES_ROOT\\.xtgs", "Content Type", "x"), 1);
  EXPECT_EQ(find_reg_exec("xtgs"), "error");

  // So does the type's open-command key, for a suffix the desktop answered.
  ASSERT_EQ(
      store_.set("HKEY_CLASSES_ROOT\\application/x-xtgl-bare\\shell\\open\\command", "x", "y"), 1);
  EXPECT_EQ(find_reg_exec("xtgb"), "error");
}

TEST(FindRegExecInTheProgram, TheProgramsOwnStoreAnswersFromTheDesktop) {
  rt::RegistryStore* previous = rt::set_registry(nullptr);
  EXPECT_EQ(find_reg_exec("xtgs").str(), (g_fixture / "bin/xtgl-viewer").string());
  EXPECT_EQ(find_reg_exec("xtgn"), "error");
  rt::set_registry(previous);
}

}  // namespace

int main(int argc, char** argv) {
  write_fixture();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(g_fixture, ignored);
  return result;
}
