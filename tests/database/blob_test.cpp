// SELECTBLOB and UPDATEBLOB, whole and in 32,765-byte pieces.
#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "db_fixture.h"

using db::execsql;
using db::sqlca;

// The two rows share xlh and differ in fjh, and wjnr starts as NULL in both. The tests rely on it:
// a condition on xlh alone finds two rows, and fjh 2 reads as a NULL value.
class Blobs : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec("CREATE TABLE gw_wjnr (xlh char(10), fjh int, wjnr blob)");
    exec("INSERT INTO gw_wjnr (xlh, fjh) VALUES ('0000000001', 1), ('0000000001', 2)");
  }
  static base::Blob pattern(size_t n) {
    base::Blob b(n);
    // i * 7 repeats every 256 bytes; i / 251 moves the pattern on, so byte 0 is 0 and byte 256 is
    // 1. Pieces lost, repeated or put in the wrong order then show in a comparison.
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return b;
  }
};

TEST_F(Blobs, WholeBlobsRoundTripAndAMissingRowAnswers100) {
  auto content = pattern(70000);
  // A zero byte near the start shows that the value is carried by its length and does not end
  // there.
  content[10] = 0;
  ASSERT_EQ(sqlca.update_blob("UPDATE gw_wjnr SET wjnr = ? WHERE xlh = ? AND fjh = ?",
                              {content, "0000000001", 2}),
            0);
  EXPECT_EQ(sqlca.SQLNRows, 1);
  ASSERT_TRUE(sqlca.commit());
  // The target starts with a byte in it, so equality below proves that the read replaces the
  // content and does not append.
  base::Blob got{9};
  ASSERT_EQ(execsql.select_blob("SELECT wjnr FROM gw_wjnr WHERE xlh = ? AND fjh = ?",
                                {"0000000001", 2}, got),
            0);
  EXPECT_EQ(got, content);

  base::Blob kept{1, 2, 3};
  EXPECT_EQ(execsql.select_blob("SELECT wjnr FROM gw_wjnr WHERE xlh = ? AND fjh = ?",
                                {"0000000001", 9}, kept),
            100);
  EXPECT_EQ(kept, (base::Blob{1, 2, 3}));
  EXPECT_EQ(execsql.update_blob("UPDATE gw_wjnr SET wjnr = ? WHERE xlh = ? AND fjh = ?",
                                {content, "0000000009", 1}),
            100);
  EXPECT_EQ(db::statement_log().entries().back().sqlcode, 100);
  // The update just made is the last entry, and its first parameter is the blob, which the log
  // keeps as a short text and not as bytes.
  auto logged = db::statement_log().entries().back().params[0];
  EXPECT_EQ(logged.text(), "<blob 70000 bytes>");
}

TEST_F(Blobs, PiecesOf32765BytesWriteAndReadTheWholeValue) {
  // 3 * 32765 + 1705 = 100000, so three full pieces and a short last one.
  const size_t total = 3 * db::kBlobPiece + 1705;
  auto content = pattern(total);
  size_t at = 0;
  std::vector<size_t> written;
  ASSERT_EQ(execsql.update_blob_pieces("gw_wjnr", "wjnr", "xlh = ? AND fjh = ?", {"0000000001", 1},
                                       static_cast<int64_t>(total),
                                       [&](std::span<uint8_t> piece) {
                                         // The source has to fill the whole span it is given; at
                                         // remembers how far the earlier pieces went.
                                         std::copy_n(content.begin() + at, piece.size(),
                                                     piece.begin());
                                         at += piece.size();
                                         written.push_back(piece.size());
                                       }),
            0)
      << execsql.SQLErrText;
  EXPECT_EQ(written, (std::vector<size_t>{32765, 32765, 32765, 1705}));

  base::Blob got;
  std::vector<size_t> read;
  ASSERT_EQ(sqlca.select_blob_pieces("gw_wjnr", "wjnr", "xlh = ? AND fjh = ?", {"0000000001", 1},
                                     [&](std::span<const uint8_t> piece) {
                                       got.insert(got.end(), piece.begin(), piece.end());
                                       read.push_back(piece.size());
                                       return true;
                                     }),
            0);
  EXPECT_EQ(read, written);
  EXPECT_EQ(got, content);

  // A NULL value reads as no piece; a missing row answers 100.
  int pieces = 0;
  EXPECT_EQ(sqlca.select_blob_pieces("gw_wjnr", "wjnr", "fjh = ?", {2},
                                     [&](auto) { return ++pieces > 0; }),
            0);
  EXPECT_EQ(pieces, 0);
  EXPECT_EQ(sqlca.select_blob_pieces("gw_wjnr", "wjnr", "fjh = ?", {3}, [&](auto) { return true; }),
            100);
  EXPECT_EQ(execsql.update_blob_pieces("gw_wjnr", "wjnr", "fjh = ?", {3}, 5, [](auto) {}), 100);
  // xlh alone finds both rows, and a piece write needs exactly one, so it answers -1, while no row
  // answers 100.
  EXPECT_EQ(
      execsql.update_blob_pieces("gw_wjnr", "wjnr", "xlh = ?", {"0000000001"}, 5, [](auto) {}), -1);
  // SQL cannot bind a table name as a parameter, so the name is part of the statement's own text;
  // one that is more than a plain name answers -1.
  EXPECT_EQ(
      execsql.update_blob_pieces("gw_wjnr; DROP TABLE x", "wjnr", "fjh = ?", {1}, 5, [](auto) {}),
      -1);
}

TEST_F(Blobs, PiecesWrittenOnSqlcaStayPendingUntilCommit) {
  auto content = pattern(40000);
  size_t at = 0;
  auto fill = [&](std::span<uint8_t> piece) {
    std::copy_n(content.begin() + at, piece.size(), piece.begin());
    at += piece.size();
  };
  ASSERT_EQ(sqlca.update_blob_pieces("gw_wjnr", "wjnr", "fjh = ?", {1}, 40000, fill), 0);
  EXPECT_TRUE(sqlca.pending());
  base::Blob seen;
  EXPECT_EQ(execsql.select_blob("SELECT wjnr FROM gw_wjnr WHERE fjh = ?", {1}, seen), 0);
  // execsql is another connection and sees the committed NULL, which a whole read gives as an
  // empty blob with code 0.
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(sqlca.rollback());
  // fill holds at by reference, so the second write starts from byte 0 again only after this
  // reset.
  at = 0;
  ASSERT_EQ(sqlca.update_blob_pieces("gw_wjnr", "wjnr", "fjh = ?", {1}, 40000, fill), 0);
  ASSERT_TRUE(sqlca.commit());
  EXPECT_EQ(execsql.select_blob("SELECT wjnr FROM gw_wjnr WHERE fjh = ?", {1}, seen), 0);
  EXPECT_EQ(seen, content);
}

// A piece write that fails after the value was sized, or whose source throws, leaves the old
// value and nothing pending on either connection.
TEST_F(Blobs, AFailedPieceWriteLeavesTheOldValue) {
  const base::Blob old = pattern(100);
  ASSERT_EQ(execsql.update_blob("UPDATE gw_wjnr SET wjnr = ? WHERE fjh = ?", {old, 1}), 0);
  const auto throws = [](std::span<uint8_t>) { throw std::runtime_error("unreadable"); };
  const auto zeros = [](std::span<uint8_t> piece) { std::fill(piece.begin(), piece.end(), 0); };
  struct Case {
    const char* what;
    db::Transaction& t;
    const char* setup;
    std::function<void(std::span<uint8_t>)> fill;
    bool thrown;
    bool sqlite_only;
  } cases[] = {
      {"the source throws on execsql", execsql, nullptr, throws, true, false},
      {"the source throws on sqlca", sqlca, nullptr, throws, true, false},
      // SQLite opens no indexed value for writing; the server writes the value whole.
      {"opening for writing refused", execsql, "CREATE INDEX gw_wjnr_wjnr ON gw_wjnr (wjnr)", zeros,
       false, true},
  };
  for (auto& c : cases) {
    // The skip comes before the setup, so the index is made on SQLite only. It stays on the table
    // afterwards, so this case has to stand last.
    if (c.sqlite_only && on_server()) continue;
    if (c.setup) exec(c.setup);
    auto write = [&] {
      return c.t.update_blob_pieces("gw_wjnr", "wjnr", "fjh = ?", {1}, 50000, c.fill);
    };
    if (c.thrown)
      EXPECT_THROW(write(), std::runtime_error) << c.what;
    else
      EXPECT_EQ(write(), -1) << c.what;
    EXPECT_FALSE(execsql.pending()) << c.what;
    EXPECT_FALSE(sqlca.pending()) << c.what;
    base::Blob now;
    EXPECT_EQ(execsql.select_blob("SELECT wjnr FROM gw_wjnr WHERE fjh = ?", {1}, now), 0);
    EXPECT_EQ(now, old) << c.what;
  }
}

TEST_F(Blobs, PieceReadsStopWhenAskedAndRefuseMoreThanOneRow) {
  const base::Blob content = pattern(3 * db::kBlobPiece);
  ASSERT_EQ(execsql.update_blob("UPDATE gw_wjnr SET wjnr = ? WHERE fjh = ?", {content, 1}), 0);
  int pieces = 0;
  // The reader answers false on the second of three pieces; the read ends there and still counts
  // as a success.
  EXPECT_EQ(execsql.select_blob_pieces("gw_wjnr", "wjnr", "fjh = ?", {1},
                                       [&](auto) { return ++pieces < 2; }),
            0);
  EXPECT_EQ(pieces, 2);
  pieces = 0;
  EXPECT_EQ(execsql.select_blob_pieces("gw_wjnr", "wjnr", "xlh = ?", {"0000000001"},
                                       [&](auto) { return ++pieces > 0; }),
            -1);
  EXPECT_EQ(execsql.SQLErrText, "the SELECTBLOB found more than one row");
  // No piece was handed out, so the row count is settled before the first callback.
  EXPECT_EQ(pieces, 0);
}
