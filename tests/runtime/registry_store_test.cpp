// The registry store: names without case, missing told from empty, path normalisation,
// subkey deletion, the file form and its escapes, and paths that name no key.
#include "runtime/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/desktop_associations.h"

namespace {

// Most tests hang their values on this key or on a subkey of it.
const char* const kQavo = "HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo";

TEST(RegistryStore, NamesCompareWithoutCaseAndKeepTheirSpelling) {
  rt::RegistryStore s;
  ASSERT_EQ(s.set("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001", "Path", "\"/usr/bin/x\""), 1);
  EXPECT_EQ(s.get("hkey_local_machine\\SOFTWARE\\veltrix\\QAVO\\001", "path").value_or("?"),
            "\"/usr/bin/x\"");
  std::vector<std::string> names;
  s.values("HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\001", names);
  EXPECT_EQ(names, std::vector<std::string>{"Path"});
  // The list still holds "Path" from the call before, so this also shows that the old content is
  // replaced. Only the direct subkey is named, not qavo below it.
  s.keys("HKEY_LOCAL_MACHINE\\SOFTWARE", names);
  EXPECT_EQ(names, std::vector<std::string>{"Veltrix"});
}

TEST(RegistryStore, MissingIsNotEmptyAndTrailingOrDoubledBackslashesDoNotMatter) {
  rt::RegistryStore s;
  s.set(kQavo, "txbz", "2");
  s.set("HKEY_CLASSES_ROOT\\.s", "", "");
  // The "?" stands in for a missing value, so an empty answer proves that the entry exists.
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.s\\", "").value_or("?"), "");
  EXPECT_FALSE(s.get("HKEY_CLASSES_ROOT\\.t", "").has_value());
  EXPECT_FALSE(s.get(kQavo, "temp").has_value());
  EXPECT_EQ(s.get("HKEY_LOCAL_MACHINE\\\\Software\\Veltrix\\qavo\\", "TXBZ").value_or("?"), "2");

  // RegistryGet reads the installed store. That store is a local object here, so it must be
  // uninstalled before the test ends, or the pointer would outlive it.
  rt::set_registry(&s);
  std::string target = "unchanged";
  // A missing value answers -1 and leaves the target as it was.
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
  // An empty value name here means the whole key with everything below it, while the parent key
  // keeps its own values. A second removal finds nothing and answers -1.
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
  // The paths fail in different ways: no hive at the front, a hive the store doesn't keep, nothing
  // at all, or a control character inside.
  for (const char* bad : {"Software\\x", "HKEY_CURRENT_USER\\x", "", "\\",
                          "HKEY_LOCAL_MACHINE\\a\nb", "..\\HKEY_LOCAL_MACHINE\\x"}) {
    EXPECT_EQ(s.set(bad, "v", "d"), -1) << bad;
    EXPECT_FALSE(s.get(bad, "v").has_value()) << bad;
  }
  EXPECT_EQ(s.set(kQavo, "v", "two\nlines"), -1);
  // None of the refused calls left a trace, not even an empty section.
  EXPECT_EQ(s.to_text(), "");
  EXPECT_TRUE(rt::registry_component_ok("001"));
  // A component is a single step of a path, so it can't be empty or contain the separator.
  for (const char* bad : {"", "a\\b", "a\tb"}) EXPECT_FALSE(rt::registry_component_ok(bad));
}

TEST(RegistryStore, FileRoundTripsEscapesAndSkipsComments) {
  std::string path = ::testing::TempDir() + "registry_store_test.reg";
  std::remove(path.c_str());
  {
    // The store lives only in this block, so what is read afterwards comes from the file and not
    // from its memory.
    rt::RegistryStore s(path);
    s.set(std::string(kQavo) + "\\001", "path", "\"C:\\prog\\x.exe\"");
    s.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Inside the quotes a quote is written as \" and a backslash as \\, so the value
  // \"C:\\prog\\x.exe\" in C++ notation gets a second layer of escapes in the file.
  EXPECT_NE(text.str().find("[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001]\n"
                            "\"path\"=\"\\\"C:\\\\prog\\\\x.exe\\\"\"\n"),
            std::string::npos)
      << text.str();
  // The value with the empty name is written as @ without quotes.
  EXPECT_NE(text.str().find("@=\"txtfile\""), std::string::npos);

  rt::RegistryStore again(path);
  EXPECT_EQ(again.get(std::string(kQavo) + "\\001", "PATH").value_or("?"), "\"C:\\prog\\x.exe\"");
  EXPECT_EQ(again.get("HKEY_CLASSES_ROOT\\.TXT", "").value_or("?"), "txtfile");

  rt::RegistryStore parsed;
  // Both kinds of line end are accepted, and a line that can't be understood doesn't stop the
  // entries around it from being read.
  parsed.load_text("; comment\n[HKEY_CLASSES_ROOT\\.s]\r\n@=\"sfile\"\r\nnot a line\n");
  EXPECT_EQ(parsed.get("HKEY_CLASSES_ROOT\\.s", "").value_or("?"), "sfile");
  std::remove(path.c_str());
}

// Binary mode keeps each CR, which the comparisons byte for byte need.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// What a person wrote by hand survives a write byte for byte, around the one changed line.
TEST(RegistryStore, AWriteKeepsEveryLineItDidNotChangeAsItStands) {
  const std::string head =
      "; registry store of xtgl\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo]\n"
      "\"txbz\"=\"0\"\n"
      "\n"
      "; the viewer, set by hand\n"
      "\"path\"=\"/usr/bin/x\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001\n"
      "\"path\"=\"/opt/prog\"\n";
  const std::string tail = "[hkey_classes_root\\.s]\r\n@=\"sfile\"\r\n";
  // A changed line is written anew with a plain LF, while its neighbours keep their CR LF. Among
  // duplicates the last one counts, so that is the line replaced. A value added after the broken
  // section line needs its header repeated, as it would otherwise stand under the wrong section.
  struct Case {
    const char* what;
    const char* key;
    const char* value;
    const char* data;
    std::string before, after;
  } cases[] = {
      {"a value changed in place", kQavo, "TXBZ", "1", head + tail,
       "; registry store of xtgl\n"
       "[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo]\n"
       "\"txbz\"=\"1\"\n" +
           head.substr(head.find("\n; the viewer")) + tail},
      {"a new value after a broken section line gets its section again", kQavo, "temp", "/tmp",
       head + tail,
       head + "[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo]\n\"temp\"=\"/tmp\"\n" + tail},
      {"a value set to what it holds", "HKEY_CLASSES_ROOT\\.S", "", "sfile", head + tail,
       head + tail},
      {"a line-end kept on lines not changed", "HKEY_CLASSES_ROOT\\.s", "", "other", tail,
       "[hkey_classes_root\\.s]\r\n@=\"other\"\n"},
      {"a duplicate's earlier line kept", "HKEY_CLASSES_ROOT\\.s", "", "third",
       tail + "@=\"second\"\n", tail + "@=\"third\"\n"},
  };
  const std::string path = ::testing::TempDir() + "registry_by_hand.reg";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path, c.before);
    {
      // The first store checks its answer from memory; the second one below has to read the same
      // answer back from the file.
      rt::RegistryStore s(path);
      ASSERT_EQ(s.set(c.key, c.value, c.data), 1);
      EXPECT_EQ(s.get(c.key, c.value).value_or("?"), c.data);
    }
    EXPECT_EQ(file_text(path), c.after);
    rt::RegistryStore again(path);
    EXPECT_EQ(again.get(c.key, c.value).value_or("?"), c.data);
  }
  // The path after the broken section line stays unread, in its place.
  write_file(path, head + tail);
  rt::RegistryStore s(path);
  // The numbers count from 1: the two broken lines, and the path line that lost its section.
  EXPECT_EQ(s.unread_lines(), (std::vector<int32_t>{6, 7, 8}));
  EXPECT_FALSE(s.get(std::string(kQavo) + "\\001", "path").has_value());
  const std::string told = s.problems();
  EXPECT_NE(told.find(path), std::string::npos) << told;
  EXPECT_NE(told.find("6, 7, 8"), std::string::npos) << told;
  std::remove(path.c_str());
}

TEST(RegistryStore, WritesThroughATemporaryFileRenamedIntoPlace) {
  const std::string dir = ::testing::TempDir() + "registry_rename/";
  // Leftovers of an earlier run would spoil the count of files below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "xtgl.reg";
  write_file(path, "[HKEY_CLASSES_ROOT\\.s]\n@=\"sfile\"\n");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  rt::RegistryStore s(path);
  ASSERT_EQ(s.set(kQavo, "txbz", "1"), 1);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Writing into the old file would keep its inode. A new number shows that another file was
  // renamed over it.
  EXPECT_NE(before.st_ino, after.st_ino);
  // One entry in the folder means that the temporary file is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            1);
  std::filesystem::remove_all(dir);
}

TEST(RegistryStore, AFileThatIsNotTextIsNeverWritten) {
  const std::string path = ::testing::TempDir() + "registry_random.reg";
  std::string bytes;
  // 131 is odd, so 256 steps reach each byte value once, and 512 steps reach each twice. The
  // content is the same on every run.
  for (int i = 0; i < 512; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
  // The second text has the right form except for one byte, 0xFF, which never occurs in UTF-8. A
  // single such byte is enough to make the store read-only.
  for (const std::string& text : {bytes, std::string("[HKEY_CLASSES_ROOT\\.s]\n@=\"\xff\"\n")}) {
    write_file(path, text);
    {
      rt::RegistryStore s(path);
      EXPECT_TRUE(s.read_only());
      EXPECT_EQ(s.set(kQavo, "txbz", "1"), -1);
      EXPECT_EQ(s.remove("HKEY_CLASSES_ROOT\\.s", ""), -1);
      EXPECT_NE(s.problems().find(path), std::string::npos);
    }
    // Compared after the store is gone, so a write in its destructor would show as well.
    EXPECT_EQ(file_text(path), text);
  }
  std::remove(path.c_str());
}

TEST(RegistryStore, InjectedWriteFailuresAnswerMinusOne) {
  rt::RegistryStore s;
  s.fail_next_writes(1);
  EXPECT_EQ(s.set(kQavo, "txbz", "2"), -1);
  // A failed write also leaves the value out of memory, so the store doesn't answer what the write
  // failed to keep.
  EXPECT_FALSE(s.get(kQavo, "txbz").has_value());
  EXPECT_EQ(s.set(kQavo, "txbz", "2"), 1);
}

TEST(RegistryStore, ClassesRootFallsBackOnlyWhereTheStoreHasNoEntry) {
  rt::RegistryStore s;
  // This fallback answers whatever it is asked, so a missing value below means that the store
  // didn't pass on its answer.
  s.set_class_fallback([](std::string_view, std::string_view) -> std::optional<std::string> {
    return "from the desktop";
  });
  s.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  // This key exists but has no default value. Its existence alone keeps the fallback out, while
  // its subkey, which the store lacks, gets the fallback's answer.
  s.set("HKEY_CLASSES_ROOT\\.nodefault", "Content Type", "text/x");
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.TXT", "").value_or("?"), "txtfile");
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.s", "").value_or("?"), "from the desktop");
  EXPECT_FALSE(s.get("HKEY_CLASSES_ROOT\\.txt", "other").has_value());
  EXPECT_FALSE(s.get("HKEY_CLASSES_ROOT\\.NoDefault", "").has_value());
  EXPECT_EQ(s.get("HKEY_CLASSES_ROOT\\.nodefault\\sub", "").value_or("?"), "from the desktop");
  // Outside HKEY_CLASSES_ROOT a missing value stays missing.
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
  // Only the default value, the one with the empty name, can have an answer.
  EXPECT_FALSE(rt::desktop_class_lookup("HKEY_CLASSES_ROOT\\.txt", "named value"));
  // Where this machine has a program for plain text, only its path is quoted.
  if (auto cmd =
          rt::desktop_class_lookup("HKEY_CLASSES_ROOT\\text/plain\\shell\\open\\command", "")) {
    // The expected form is a quoted absolute path followed by a bare %1. The last four characters
    // are the closing quote, a space and %1.
    EXPECT_EQ(cmd->rfind("\"/", 0), 0u) << *cmd;
    EXPECT_EQ(cmd->substr(cmd->size() - 4), "\" %1") << *cmd;
  }
}

}  // namespace
