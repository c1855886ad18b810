// File functions: stream reads in pieces of 32,765 bytes, writes in pieces, whole lines in line
// mode, lengths of missing files, locks between handles, copies, and injected failures; the
// private temporary copies, and the refusal of the open database's own files.
#include "runtime/file_functions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "database/transaction.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// text, so the callers compare with a text that isn't empty.
std::string text_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// lstat looks at the name itself and not at what a link points to. A symbolic link left in place
// would show S_IFLNK and fail a comparison with S_IFREG | 0600. A missing name gives 0, which
// matches no real mode.
mode_t mode_of(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A fresh folder, removed with what it holds.
class Folder {
 public:
  Folder() {
    std::string name = ::testing::TempDir() + "xtgl_files_XXXXXX";
    // mkdtemp writes the chosen letters over the six X in place, so it needs the string's own
    // writable buffer.
    path_ = ::mkdtemp(name.data());
  }
  ~Folder() {
    std::error_code ignored;
    // The form with an error code doesn't throw, which matters in a destructor. Symbolic links
    // inside are removed as links, and their targets are not followed.
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

class Files : public ::testing::Test {
 protected:
  void TearDown() override {
    // Both names are the same in every test of this fixture, and some tests depend on a file being
    // absent at their start. Removing a name that isn't there does no harm.
    std::remove(path.c_str());
    std::remove(copy.c_str());
  }
  // Makes path a file of exactly n bytes, through the functions under test. With n = 0 the loop
  // doesn't run, but opening with Replace still leaves an empty file. It returns void because the
  // ASSERT macros need that.
  void write_bytes(size_t n) {
    int32_t h = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Write,
                             rt::FileLock::LockWrite, rt::WriteMode::Replace);
    ASSERT_GT(h, 0);
    base::Blob b(n, 'x');
    for (size_t at = 0; at < n; at += rt::kFilePiece) {
      // The end is cut to n, so the last piece holds only what remains and the iterator never
      // passes the end of the blob.
      base::Blob piece(b.begin() + static_cast<long>(at),
                       b.begin() + static_cast<long>(std::min(n, at + rt::kFilePiece)));
      ASSERT_EQ(rt::FileWrite(h, piece), static_cast<int32_t>(piece.size()));
    }
    rt::FileClose(h);
  }
  std::string path = ::testing::TempDir() + "file_functions_test.bin";
  std::string copy = ::testing::TempDir() + "file_functions_test.copy";
};

TEST_F(Files, StreamReadsComeInPiecesOf32765Bytes) {
  struct Case {
    size_t length;
    int reads;
    int32_t last;
  };
  // The lengths sit on both sides of a piece boundary. 65531 is 2 * 32765 + 1, so a third read
  // brings 1 byte; 100000 - 3 * 32765 leaves 1705 for the fourth.
  for (Case c : {Case{0, 0, 0}, Case{32765, 1, 32765}, Case{32766, 2, 1}, Case{65531, 3, 1},
                 Case{100000, 4, 1705}}) {
    write_bytes(c.length);
    EXPECT_EQ(rt::FileLength(path), static_cast<int64_t>(c.length));
    int32_t h =
        rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read, rt::FileLock::LockRead);
    ASSERT_GT(h, 0);
    int reads = 0;
    int32_t last = 0, n;
    base::Blob piece;
    // The loop ends on an error as well as at the end of the file, so the check for -100 after it
    // tells the two apart. For an empty file the very first read answers -100, and both counters
    // stay 0.
    while ((n = rt::FileRead(h, piece)) > 0) {
      ++reads;
      last = n;
      EXPECT_EQ(piece.size(), static_cast<size_t>(n));
    }
    EXPECT_EQ(n, -100);
    EXPECT_EQ(reads, c.reads) << c.length;
    EXPECT_EQ(last, c.last) << c.length;
    rt::FileClose(h);
  }
}

TEST_F(Files, LineModeReadsAndWritesWholeLines) {
  int32_t h = rt::FileOpen(path, rt::FileMode::LineMode, rt::FileAccess::Write,
                           rt::FileLock::LockWrite, rt::WriteMode::Replace);
  ASSERT_GT(h, 0);
  // The count leaves out the line break that line mode adds: 6 for the six characters, and 0 for
  // an empty line. So 0 is a success here, and the empty line does reach the file, as the reading
  // below shows.
  EXPECT_EQ(rt::FileWrite(h, std::string("[xtgl]")), 6);
  EXPECT_EQ(rt::FileWrite(h, std::string("")), 0);
  rt::FileClose(h);
  // Stream mode adds no line break of its own, so the test decides each line end: one is CR LF and
  // the last line has none.
  h = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Write, rt::FileLock::LockWrite,
                   rt::WriteMode::Append);
  rt::FileWrite(h, std::string("文件分类\r\nlast, no line break"));
  rt::FileClose(h);

  h = rt::FileOpen(path, rt::FileMode::LineMode, rt::FileAccess::Read, rt::FileLock::LockRead);
  ASSERT_GT(h, 0);
  std::vector<std::string> lines;
  std::string line;
  int32_t n;
  // The test is >= 0 because an empty line answers 0; with > 0 the loop would stop at the second
  // line. The count is in bytes and not in characters.
  while ((n = rt::FileRead(h, line)) >= 0) {
    EXPECT_EQ(static_cast<size_t>(n), line.size());
    lines.push_back(line);
  }
  EXPECT_EQ(n, -100);
  rt::FileClose(h);
  // The CR LF is gone from the third line, and the last line counts although no break ends it.
  EXPECT_EQ(lines, (std::vector<std::string>{"[xtgl]", "", "文件分类", "last, no line break"}));
}

TEST_F(Files, MissingFilesAndBadHandles) {
  EXPECT_EQ(rt::FileLength(path), -1);
  EXPECT_FALSE(rt::FileExists(path));
  EXPECT_EQ(rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read), -1);
  base::Blob b;
  // 999 is a number that no open in this test has handed out.
  EXPECT_EQ(rt::FileRead(999, b), -1);
  EXPECT_EQ(rt::FileWrite(999, b), -1);
  EXPECT_EQ(rt::FileClose(999), -1);
  // A source that can't be read answers -1; a target that is refused answers -2, as the copy tests
  // below show.
  EXPECT_EQ(rt::FileCopy(path, copy), -1);
}

TEST_F(Files, LocksRefuseWhatTheyForbidBetweenHandles) {
  write_bytes(10);
  int32_t reader =
      rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read, rt::FileLock::LockRead);
  ASSERT_GT(reader, 0);
  // Others may write but not read while it is open.
  EXPECT_EQ(
      rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read, rt::FileLock::Shared), -1);
  // Append matters only in that it doesn't empty the file; the point is that a second handle may
  // write while LockRead is held.
  int32_t writer = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Write,
                                rt::FileLock::Shared, rt::WriteMode::Append);
  EXPECT_GT(writer, 0);
  rt::FileClose(writer);
  rt::FileClose(reader);
  // The same call was refused above. It succeeds now because the lock ended when its handle was
  // closed.
  int32_t again =
      rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read, rt::FileLock::Shared);
  EXPECT_GT(again, 0);
  rt::FileClose(again);
}

TEST_F(Files, CopyAndInjectedFailures) {
  // 70000 bytes are more than two pieces of 32,765, so a copy that stopped after a piece would
  // show in the length.
  write_bytes(70000);
  EXPECT_EQ(rt::FileCopy(path, copy), 1);
  EXPECT_EQ(rt::FileLength(copy), 70000);
  // With false as the third argument an existing target is not replaced. Without it the target is
  // replaced, as the last copy in this group shows.
  EXPECT_EQ(rt::FileCopy(path, copy, false), -2);
  EXPECT_EQ(rt::FileCopy(path, path), -2);  // onto itself: refused, nothing lost
  EXPECT_EQ(rt::FileLength(path), 70000);
  // The count is used up by the failing copy, so the copy after it works again.
  rt::fail_next_file_copies(1);
  EXPECT_LT(rt::FileCopy(path, copy), 1);
  EXPECT_EQ(rt::FileCopy(path, copy), 1);

  // The file exists, so both -1 answers come from the injection. Two failures are ordered and two
  // opens use them up, which lets the third succeed.
  rt::fail_next_file_opens(2);
  EXPECT_EQ(rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read), -1);
  EXPECT_EQ(rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read), -1);
  int32_t h = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Write,
                           rt::FileLock::LockWrite, rt::WriteMode::Replace);
  ASSERT_GT(h, 0);
  rt::limit_file_writes(5);
  EXPECT_EQ(rt::FileWrite(h, base::Blob(10, 'y')), 5);  // a short write shows in the count
  // -1 lifts the limit. The limit is not tied to this handle, so leaving it set would cut short
  // the writes of later tests.
  rt::limit_file_writes(-1);
  rt::FileClose(h);
  EXPECT_TRUE(rt::FileDelete(path));
  EXPECT_FALSE(rt::FileExists(path));
}

// A planted link and a file linked into the folder from elsewhere keep their content and
// mode; the temporary copy replaces the name with a fresh file of its own, 0600 even under a
// umask that would leave every bit.
TEST(PrivateCopies, ReplaceANameWithoutWritingThroughIt) {
  Folder f;
  // victim is the target of the planted symbolic link, and foreign shares its inode with the
  // planted hard link. Writing through either name would change the one or the other.
  const fs::path victim = f / "victim", foreign = f / "foreign";
  std::ofstream(victim) << "victim";
  std::ofstream(foreign) << "foreign";
  ::chmod(victim.c_str(), 0644);
  ::chmod(foreign.c_str(), 0664);
  std::ofstream(f / "source") << "attachment";
  // The mask belongs to the whole process, so it is put back after the loop. With 0 a file created
  // with mode 0666 would really get 0666, so only an explicit 0600 passes the check.
  const mode_t old_mask = ::umask(0);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
  };
  const std::vector<Case> cases = {
      {"nothing there", [](const fs::path&) {}},
      {"a link to another file", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
      {"a link to nowhere", [&](const fs::path& p) { fs::create_symlink(f / "nowhere", p); }},
      {"another file's hard link", [&](const fs::path& p) { fs::create_hard_link(foreign, p); }},
  };
  // Each case is planted under two names, one for the private open and one for the private copy,
  // so both functions meet the same obstacle.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path written = f / "temp001.txt", copied = f / "lswj0001";
    c.plant(written);
    c.plant(copied);
    const int32_t h = rt::FileOpenPrivate(written.string());
    ASSERT_GT(h, 0);
    EXPECT_EQ(rt::FileWrite(h, std::string("content")), 7);
    rt::FileClose(h);
    EXPECT_EQ(rt::FileCopyPrivate((f / "source").string(), copied.string()), 1);

    EXPECT_EQ(text_of(written), "content");
    EXPECT_EQ(text_of(copied), "attachment");
    for (const fs::path& p : {written, copied}) EXPECT_EQ(mode_of(p), S_IFREG | 0600) << p;
    EXPECT_EQ(text_of(victim), "victim");
    EXPECT_EQ(mode_of(victim), S_IFREG | 0644);
    EXPECT_EQ(text_of(foreign), "foreign");
    EXPECT_EQ(mode_of(foreign), S_IFREG | 0664);
    // Opening a dangling link for writing would create its target, so this name must still be
    // missing.
    EXPECT_FALSE(fs::exists(f / "nowhere"));
    // The names must be free again before the next case, because creating a link over an existing
    // name throws.
    fs::remove(written);
    fs::remove(copied);
  }
  ::umask(old_mask);

  // A name that cannot be removed (a folder that holds a file) is a failure, not a write.
  fs::create_directories(f / "held" / "inside");
  // The open answers -1 and the copy -2, since for the copy it is the target that fails. The inner
  // folder must still be there afterwards.
  EXPECT_EQ(rt::FileOpenPrivate((f / "held").string()), -1);
  EXPECT_EQ(rt::FileCopyPrivate((f / "source").string(), (f / "held").string()), -2);
  EXPECT_TRUE(fs::is_directory(f / "held" / "inside"));
  EXPECT_EQ(rt::FileCopyPrivate((f / "missing").string(), (f / "copy").string()), -1);
  rt::fail_next_file_opens(1);
  EXPECT_EQ(rt::FileOpenPrivate((f / "copy").string()), -1);
  rt::fail_next_file_copies(1);
  EXPECT_LT(rt::FileCopyPrivate((f / "source").string(), (f / "copy").string()), 1);
}

// While sqlca or execsql has the database open, none of its files can be opened, read,
// written or copied by the file functions, by its name or through a link; once it is closed
// they can.
TEST(DatabaseFiles, AreRefusedWhileTheDatabaseIsOpen) {
  Folder f;
  const std::string database = (f / "xtgl.db").string();
  // Both settings have to be in place before connect, which uses them to find and create the
  // database.
  db::execsql.Database = database;
  db::execsql.create_if_missing = true;
  ASSERT_EQ(db::execsql.connect(), 0) << db::execsql.SQLErrText;
  ASSERT_EQ(db::execsql.execute("create table t (a int)"), 0);
  ASSERT_EQ(db::execsql.execute("insert into t values (1)"), 0);
  fs::create_symlink(database, f / "link");
  std::ofstream(f / "other") << "other";

  // The two side files are tried under their own names, and the link shows that the target of a
  // name counts, not its spelling.
  for (const std::string& p :
       {database, database + "-wal", database + "-shm", (f / "link").string()}) {
    SCOPED_TRACE(p);
    ASSERT_TRUE(fs::exists(p));
    // Taken before the attempts and compared after them: an open with Replace that got through
    // would have emptied the file.
    const auto size = fs::file_size(p);
    EXPECT_TRUE(rt::IsDatabaseFile(p));
    EXPECT_EQ(
        rt::FileOpen(p, rt::FileMode::StreamMode, rt::FileAccess::Read, rt::FileLock::LockRead),
        -1);
    EXPECT_EQ(rt::FileOpen(p, rt::FileMode::StreamMode, rt::FileAccess::Write,
                           rt::FileLock::LockWrite, rt::WriteMode::Replace),
              -1);
    EXPECT_EQ(rt::FileOpenPrivate(p), -1);
    // As the source a database file answers -1, as the target -2, the same codes as for other
    // files that can't be read or replaced.
    EXPECT_EQ(rt::FileCopy(p, (f / "copy").string()), -1);
    EXPECT_EQ(rt::FileCopy((f / "other").string(), p), -2);
    EXPECT_EQ(rt::FileCopyPrivate((f / "other").string(), p), -2);
    EXPECT_EQ(fs::file_size(p), size);
  }
  EXPECT_FALSE(fs::exists(f / "copy"));
  EXPECT_FALSE(rt::IsDatabaseFile((f / "other").string()));
  base::Value a;
  // The connection still works and reads its row after all the refused attempts.
  EXPECT_EQ(db::execsql.select_into("select a from t", {}, a), 0);

  // The connection is closed while the folder still exists; f removes the database file when the
  // test ends. execsql outlives the test, so its settings are put back too.
  ASSERT_EQ(db::execsql.disconnect(), 0);
  db::execsql.Database.clear();
  db::execsql.create_if_missing = false;
  EXPECT_FALSE(rt::IsDatabaseFile(database));
  const int32_t h = rt::FileOpen(database, rt::FileMode::StreamMode, rt::FileAccess::Read,
                                 rt::FileLock::LockRead);
  EXPECT_GT(h, 0);
  rt::FileClose(h);
}

}  // namespace
