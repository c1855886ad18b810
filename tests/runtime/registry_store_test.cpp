// The registry store: names without case, missing told from empty, path normalisation,
// subkey deletion, the file form and its escapes, and paths that name no key.
#include "runtime/registry_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/desktop_associations.h"

namespace {

const char* const kQavo = "HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo";

TEST(RegistryStore, NamesCompareWithoutCaseAndKeepTheirSpelling) {
  rt::RegistryStore s;
  ASSERT_EQ(s.set("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001", "Path", "\"/usr/bin/x\""), 1);
  EXPECT_EQ(s.get("hkey_local_machine\\SOFTWARE\\veltrix\\QAVO\\001", "path").value_or("?"),
            "\"/usr/bin/x\"");
  std::vector<std::string> names;
  s.values("HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\001", names);
  EXPECT_EQ(names, std::vector<std::string>{"Path"});
  s.keys("HKEY_LOCAL_MACHINE\\SOFTWARE", names);
  EXPECT_EQ(names, std::vector<std::string>{"Veltrix"});
}

TEST(RegistryStore, MissingIsNotEmptyAndTrailingOrDoubledBackslashesDoNotMatter) {
  rt::RegistryStore s;
  s.set(kQavo, "txbz", "2");
  s.set("HKEY_CLASSES_ROOT\\.s", "", "");
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.s\\", "").value_or("?"), "");
  EXPECT_FALSE(s.get("HKEY_CLASSES_ROOT\\.t", "").has_value());
  EXPECT_FALSE(s.get(kQavo, "temp").has_value());
  EXPECT_EQ(s.get("HKEY_LOCAL_MACHINE\\\\Software\\Veltrix\\qavo\\", "TXBZ").value_or("?"), "2");

  rt::set_registry(&s);
  std::string target = "unchanged";
  EXPECT_EQ(rt::RegistryGet(kQavo, "temp", target), -1);
  EXPECT_EQ(target, "unchanged");
  EXPECT_EQ(rt::RegistryGet(kQavo, "txbz", target), 1);
  EXPECT_EQ(target, "2");
  rt::set_registry(nullptr);
}

TEST(RegistryStore, DeletingAKeyTakesItsValuesAndSubkeysButNeverAHive) {
  rt::RegistryStore s;
  std::string key = std::string(kQavo) + "\\001";
  s.set(key, "path", "p");
  s.set(key + "\\deeper", "x", "y");
  s.set(kQavo, "txbz", "2");
  EXPECT_EQ(s.remove(key, ""), 1);
  EXPECT_FALSE(s.get(key, "path").has_value());
  EXPECT_FALSE(s.get(key + "\\deeper", "x").has_value());
  EXPECT_EQ(s.get(kQavo, "txbz").value_or("?"), "2");
  EXPECT_EQ(s.remove(key, ""), -1);
  EXPECT_EQ(s.remove("HKEY_LOCAL_MACHINE", ""), -1);
  EXPECT_TRUE(s.get(kQavo, "txbz").has_value());
}

TEST(RegistryStore, PathsOutsideTheHivesOrWithControlCharactersNameNoKey) {
  rt::RegistryStore s;
  for (const char* bad : {"Software\\x", "HKEY_CURRENT_USER\\x", "", "\\",
                          "HKEY_LOCAL_MACHINE\\a\nb", "..\\HKEY_LOCAL_MACHINE\\x"}) {
    EXPECT_EQ(s.set(bad, "v", "d"), -1) << bad;
    EXPECT_FALSE(s.get(bad, "v").has_value()) << bad;
  }
  EXPECT_EQ(s.set(kQavo, "v", "two\nlines"), -1);
  EXPECT_EQ(s.to_text(), "");
  EXPECT_TRUE(rt::registry_component_ok("001"));
  for (const char* bad : {"", "a\\b", "a\tb"}) EXPECT_FALSE(rt::registry_component_ok(bad));
}

TEST(RegistryStore, FileRoundTripsEscapesAndSkipsComments) {
  std::string path = ::testing::TempDir() + "registry_store_test.reg";
  std::remove(path.c_str());
  {
    rt::RegistryStore s(path);
    s.set(std::string(kQavo) + "\\001", "path", "\"C:\\prog\\x.exe\"");
    s.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001]\n"
                            "\"path\"=\"\\\"C:\\\\prog\\\\x.exe\\\"\"\n"),
            std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("@=\"txtfile\""), std::string::npos);

  rt::RegistryStore again(path);
  EXPECT_EQ(again.get(std::string(kQavo) + "\\001", "PATH").value_or("?"), "\"C:\\prog\\x.exe\"");
  EXPECT_EQ(again.get("HKEY_CLASSES_ROOT\\.TXT", "").value_or("?"), "txtfile");

  rt::RegistryStore parsed;
  parsed.load_text("; comment\n[HKEY_CLASSES_ROOT\\.s]\r\n@=\"sfile\"\r\nnot a line\n");
  EXPECT_EQ(parsed.get("HKEY_CLASSES_ROOT\\.s", "").value_or("?"), "sfile");
  std::remove(path.c_str());
}

TEST(RegistryStore, InjectedWriteFailuresAnswerMinusOne) {
  rt::RegistryStore s;
  s.fail_next_writes(1);
  EXPECT_EQ(s.set(kQavo, "txbz", "2"), -1);
  EXPECT_FALSE(s.get(kQavo, "txbz").has_value());
  EXPECT_EQ(s.set(kQavo, "txbz", "2"), 1);
}

TEST(RegistryStore, ClassesRootFallsBackOnlyWhereTheStoreHasNoEntry) {
  rt::RegistryStore s;
  s.set_class_fallback([](std::string_view, std::string_view) -> std::optional<std::string> {
    return "from the desktop";
  });
  s.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  s.set("HKEY_CLASSES_ROOT\\.nodefault", "Content Type", "text/x");
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.TXT", "").value_or("?"), "txtfile");
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.s", "").value_or("?"), "from the desktop");
  EXPECT_FALSE(s.get("HKEY_CLASSES_ROOT\\.txt", "other").has_value());
  EXPECT_FALSE(s.get("HKEY_CLASSES_ROOT\\.NoDefault", "").has_value());
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.nodefault\\sub", "").value_or("?"), "from the desktop");
  EXPECT_FALSE(s.get(kQavo, "path").has_value());
  EXPECT_FALSE(s.get("HKEY_CURRENT_USER\\.s", "").has_value());
}

TEST(DesktopAssociations, AnswerOnlyInTheShapeARegistryHolds) {
  for (const char* key : {"HKEY_CLASSES_ROOT\\.zzqqxx-no-such-type", "HKEY_CLASSES_ROOT\\.",
                          "HKEY_CLASSES_ROOT\\.a/b.txt", "HKEY_CLASSES_ROOT\\.txt\\shell",
                          "HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command",
                          "HKEY_CLASSES_ROOT\\text/plain\\shell\\edit\\command"}) {
    EXPECT_FALSE(rt::desktop_class_lookup(key, "")) << key;
  }
  EXPECT_FALSE(rt::desktop_class_lookup("HKEY_CLASSES_ROOT\\.txt", "named value"));
  // Where this machine has a program for plain text, only its path is quoted.
  if (auto cmd =
          rt::desktop_class_lookup("HKEY_CLASSES_ROOT\\text/plain\\shell\\open\\command", "")) {
    EXPECT_EQ(cmd->rfind("\"/", 0), 0u) << *cmd;
    EXPECT_EQ(cmd->substr(cmd->size() - 4), "\" %1") << *cmd;
  }
}

}  // namespace
