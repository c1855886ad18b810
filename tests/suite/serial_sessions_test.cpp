// Two client processes drawing serial numbers at once, on the SQLite file and, when
// XTGL_TEST_DB names a server, on a server database: no number is answered twice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "database/transaction.h"
#include "schema/schema.h"
#include "suite/djhcs.h"
#include "tests/support/server_database.h"

namespace {

// Forks two client processes that draw serial numbers from one database at once and checks that no
// number comes out twice. The parent prepares the database, either a SQLite file or a server copy;
// each child then connects by itself and writes its numbers, one to a line, into a shared pipe.
// The parent reads the pipe to its end, collects the exit codes and looks for duplicates. The test
// runs once per engine.
enum class Engine { Sqlite, Server };

class SerialSessions : public ::testing::TestWithParam<Engine> {};

TEST_P(SerialSessions, TwoClientsAtOnceNeverDrawTheSameNumber) {
  std::unique_ptr<test_support::ServerCopy> copy;
  std::filesystem::path folder;
  if (GetParam() == Engine::Server) {
    if (!test_support::test_server()) GTEST_SKIP() << "XTGL_TEST_DB names no test server";
    copy = std::make_unique<test_support::ServerCopy>();
  } else {
    char pattern[] = "/tmp/xtgl-serials-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  // The database is made before the fork so that both children open the same finished file.
  const std::string file = folder.empty() ? "" : db::schema::make_database(folder).string();
  constexpr int kClients = 2, kEach = 40;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  std::vector<pid_t> children;
  for (int c = 0; c < kClients; ++c) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(out[0]);
      // The connection is made after the fork, because a database connection must not be shared
      // across processes.
      db::Transaction t("client", db::Commit::Auto);
      if (copy)
        copy->point_at(t);
      else
        t.Database = file;
      int failed = t.connect() != 0;
      for (int i = 0; i < kEach && !failed; ++i) {
        const base::Str n = suite::djhcs(t, "1");
        failed = n.is_null();
        // Ten digits and a newline make 11 bytes, far below PIPE_BUF, so each write is atomic and
        // the children's lines cannot mix.
        if (!failed) (void)!write(out[1], (n.str() + "\n").c_str(), n.str().size() + 1);
      }
      t.disconnect();
      // _exit skips destructors and exit handlers, so the child does not tear down what it
      // inherited from the parent, such as copy.
      _exit(failed);
    }
    children.push_back(pid);
  }
  // read reports the end only once every write end is closed, so the parent's own must go before
  // the loop.
  close(out[1]);
  std::string all;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
  close(out[0]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a client failed to draw";
  }
  std::set<std::string> seen;
  size_t lines = 0;
  for (size_t at = 0, nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1) {
    ++lines;
    EXPECT_TRUE(seen.insert(all.substr(at, nl - at)).second)
        << "drawn twice: " << all.substr(at, nl - at);
  }
  EXPECT_EQ(lines, static_cast<size_t>(kClients * kEach));
  if (!folder.empty()) std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(, SerialSessions, ::testing::Values(Engine::Sqlite, Engine::Server),
                         [](const auto& p) {
                           return p.param == Engine::Sqlite ? "SQLite" : "Server";
                         });

}  // namespace
