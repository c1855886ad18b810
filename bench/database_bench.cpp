// The database layer against the raw SQLite API on the same file and statement: reading the
// rows of gw_wjsx, writing and reading back a BLOB in 32,765-byte pieces, single-row
// inserts in autocommit on execsql, and singleton SELECTs by key in one read scope (a listing's
// look-ups), and the inserts again with the disk's syncs off on both sides, where the layer's own
// cost per statement shows. The raw side prepares each statement once on a connection opened
// as the layer's and reads every value with the call of its column's declared type into
// buffers it reuses, as the layer does.
// XTGL_BENCH_SMALL=1 shrinks the sizes for CI's smoke run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "database/column_width.h"
#include "database/sql_functions.h"
#include "database/statement_log.h"
#include "database/transaction.h"

namespace {

const int kRows = bench::small() ? 1000 : 100000;
const int64_t kBlobBytes = bench::small() ? (1 << 20) : 50LL * 1024 * 1024;
const int kInserts = bench::small() ? 200 : 10000;
const int kPoints = bench::small() ? 500 : 5000;

const char* kSelect =
    "SELECT xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, tqgdr, tqgdrd, flbm, gdr, gdrq, mj, "
    "zynr FROM gw_wjsx";
const char* kPoint = "SELECT wjm, uname FROM gw_wjsx WHERE xlh = ?";
const char* kInsert =
    "INSERT INTO ins_wjsx (xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, tqgdr, tqgdrd, flbm, "
    "gdr, gdrq, mj, zynr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::string table_sql(const std::string& name) {
  using db::width_check;
  auto c = db::WidthUnit::Characters;
  return "CREATE TABLE " + name +
         " (xlh char(10) PRIMARY KEY, swrbm char(6), swrq datetime, wjm char(50), cjrq datetime,"
         " uname char(6), sftlg int, wjlb char(15), tqgdr char(6), tqgdrd datetime, flbm char(15),"
         " gdr char(6), gdrq datetime, mj char(1), zynr char(250), " +
         width_check("xlh", 10, c) + ", " + width_check("wjm", 50, c) + ", " +
         width_check("zynr", 250, c) + ")";
}

// One database file for the whole run, reached through the layer and through raw SQLite.
struct Fixture {
  std::filesystem::path dir;
  std::string file;
  sqlite3* raw = nullptr;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* point = nullptr;
  sqlite3_stmt* find_blob = nullptr;
  sqlite3_stmt* size_blob = nullptr;

  Fixture() {
    db::statement_log().set_enabled(false);  // as in the program
    dir = std::filesystem::temp_directory_path() / ("xtgl_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / "bench.db").string();
    db::execsql.Database = file;
    db::execsql.create_if_missing = true;
    db::execsql.AutoCommit = true;
    if (db::execsql.connect() != 0) std::abort();
    db::execsql.execute_script(table_sql("gw_wjsx") + ";" + table_sql("ins_wjsx") +
                               "; CREATE TABLE gw_wjnr (xlh char(10), fjh char(2), wjnr blob);"
                               " INSERT INTO gw_wjnr (xlh, fjh) VALUES ('0000000001', '01')");
    if (db::execsql.SQLCode != 0) std::abort();
    // Opened as the layer opens its connections, with the functions its width checks call.
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    db::register_sql_functions(raw);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, kInsert, -1, &st, nullptr);
    sqlite3_stmt* into = nullptr;
    std::string fill = kInsert;
    fill.replace(fill.find("ins_wjsx"), 8, "gw_wjsx");
    sqlite3_prepare_v2(raw, fill.c_str(), -1, &into, nullptr);
    for (int i = 0; i < kRows; ++i) bind_row(into, i), sqlite3_step(into), sqlite3_reset(into);
    sqlite3_finalize(into);
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    // The raw side's statements, prepared once and reused as the layer reuses its own.
    sqlite3_prepare_v2(raw, kSelect, -1, &read, nullptr);
    sqlite3_prepare_v2(raw, kInsert, -1, &insert, nullptr);
    sqlite3_prepare_v2(raw, kPoint, -1, &point, nullptr);
    sqlite3_prepare_v2(raw, "SELECT rowid FROM gw_wjnr WHERE xlh = ? AND fjh = ?", -1, &find_blob,
                       nullptr);
    sqlite3_prepare_v2(raw, "UPDATE gw_wjnr SET wjnr = zeroblob(?) WHERE rowid = ?", -1, &size_blob,
                       nullptr);
  }
  ~Fixture() {
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    sqlite3_finalize(point);
    sqlite3_finalize(find_blob);
    sqlite3_finalize(size_blob);
    sqlite3_close(raw);
    db::execsql.disconnect();
    std::filesystem::remove_all(dir);
  }

  static std::string serial(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%010d", i);
    return buf;
  }
  static void bind_row(sqlite3_stmt* st, int i) {
    std::string x = serial(i);
    sqlite3_bind_text(st, 1, x.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "000012", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "2024-03-05 14:07:09", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, "关于印发年度档案工作要点的通知", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 5, "2024-03-01 09:00:00", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 6, "000007", -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 7, i % 3);
    sqlite3_bind_text(st, 8, "001002003", -1, SQLITE_STATIC);
    sqlite3_bind_null(st, 9);
    sqlite3_bind_null(st, 10);
    sqlite3_bind_text(st, 11, "001002", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 12, "000001", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 13, "2024-03-06 10:30:00", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 14, "1", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 15, "本文件规定了档案整理、归档和借阅的要求。", -1, SQLITE_STATIC);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The best loop that hands a caller each row's values, as the layer's query does: a statement
// prepared once, each value read once with the call of its column's type into one buffer per
// column, kept from row to row and run to run, so nothing is allocated.
double read_raw() {
  auto& f = fixture();
  static std::array<std::string, 15> text;
  static std::array<bool, 15> null{};
  constexpr int kIntColumn = 6;
  return bench::seconds([&] {
    int64_t n = 0, number = 0;
    while (sqlite3_step(f.read) == SQLITE_ROW) {
      for (int c = 0; c < 15; ++c) {
        if (c == kIntColumn) {
          number = sqlite3_column_int64(f.read, c);
          null[c] = number == 0 && sqlite3_column_type(f.read, c) == SQLITE_NULL;
          continue;
        }
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(f.read, c));
        null[c] = p == nullptr;
        if (p) text[c].assign(p, static_cast<size_t>(sqlite3_column_bytes(f.read, c)));
      }
      benchmark::DoNotOptimize(text.data());
      benchmark::DoNotOptimize(number);
      ++n;
    }
    sqlite3_reset(f.read);
    if (n != kRows) std::abort();
  });
}

double read_layer() {
  fixture();
  return bench::seconds([] {
    int64_t n = 0;
    db::execsql.query(kSelect, {}, [&](const db::Row& row) {
      benchmark::DoNotOptimize(row.data());
      ++n;
      return true;
    });
    if (n != kRows) std::abort();
  });
}

// The best loop for a piecewise write and read: the row found and sized by statements prepared
// once, then one open handle writing and reading every piece from one reused buffer.
double blob_raw() {
  auto& f = fixture();
  static std::vector<uint8_t> piece(db::kBlobPiece, 0x5a);
  return bench::seconds([&] {
    sqlite3_exec(f.raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_text(f.find_blob, 1, "0000000001", -1, SQLITE_STATIC);
    sqlite3_bind_text(f.find_blob, 2, "01", -1, SQLITE_STATIC);
    sqlite3_step(f.find_blob);
    const int64_t rowid = sqlite3_column_int64(f.find_blob, 0);
    sqlite3_reset(f.find_blob);
    sqlite3_bind_int64(f.size_blob, 1, kBlobBytes);
    sqlite3_bind_int64(f.size_blob, 2, rowid);
    sqlite3_step(f.size_blob);
    sqlite3_reset(f.size_blob);
    sqlite3_blob* b = nullptr;
    sqlite3_blob_open(f.raw, "main", "gw_wjnr", "wjnr", rowid, 1, &b);
    for (int64_t off = 0; off < kBlobBytes; off += db::kBlobPiece) {
      int n = static_cast<int>(std::min<int64_t>(db::kBlobPiece, kBlobBytes - off));
      sqlite3_blob_write(b, piece.data(), n, static_cast<int>(off));
    }
    sqlite3_blob_close(b);
    sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_blob_open(f.raw, "main", "gw_wjnr", "wjnr", rowid, 0, &b);
    int total = sqlite3_blob_bytes(b);
    int64_t sum = 0;
    for (int off = 0; off < total; off += static_cast<int>(db::kBlobPiece)) {
      int n = std::min<int>(static_cast<int>(db::kBlobPiece), total - off);
      sqlite3_blob_read(b, piece.data(), n, off);
      sum += piece[0];
    }
    sqlite3_blob_close(b);
    benchmark::DoNotOptimize(sum);
  });
}

double blob_layer() {
  fixture();
  return bench::seconds([] {
    if (db::execsql.update_blob_pieces(
            "gw_wjnr", "wjnr", "xlh = ? AND fjh = ?", {"0000000001", "01"}, kBlobBytes,
            [](std::span<uint8_t> p) { std::fill(p.begin(), p.end(), uint8_t{0x5a}); }) != 0)
      std::abort();
    int64_t sum = 0;
    db::execsql.select_blob_pieces("gw_wjnr", "wjnr", "xlh = ? AND fjh = ?", {"0000000001", "01"},
                                   [&](std::span<const uint8_t> p) {
                                     sum += p[0];
                                     return true;
                                   });
    benchmark::DoNotOptimize(sum);
  });
}

// The keys the look-ups take, spread over the table.
const std::vector<std::string>& point_keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kPoints; ++i) k.push_back(Fixture::serial(i * 7 % kRows));
    return k;
  }();
  return keys;
}

// The best loop for the look-ups: one statement prepared once, bound in place, each row's two
// texts read into reused buffers, all in one read transaction as the layer's read scope.
double points_raw() {
  auto& f = fixture();
  static std::string wjm, uname;
  const auto& keys = point_keys();
  return bench::seconds([&] {
    sqlite3_exec(f.raw, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& key : keys) {
      sqlite3_bind_text(f.point, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (sqlite3_step(f.point) != SQLITE_ROW) std::abort();
      for (auto [c, out] : {std::pair{0, &wjm}, std::pair{1, &uname}}) {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(f.point, c));
        if (p) out->assign(p, static_cast<size_t>(sqlite3_column_bytes(f.point, c)));
      }
      if (sqlite3_step(f.point) != SQLITE_DONE) std::abort();  // exactly one row, as INTO asks
      sqlite3_reset(f.point);
    }
    sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(wjm.data());
  });
}

double points_layer() {
  fixture();
  static base::Str wjm, uname;
  const auto& keys = point_keys();
  return bench::seconds([&] {
    const db::ReadScope scope(db::execsql);
    for (const std::string& key : keys)
      if (db::execsql.select_into(kPoint, {base::Value(key)}, wjm, uname) != 0) std::abort();
  });
}

void clear_inserts() {
  sqlite3_exec(fixture().raw, "DELETE FROM ins_wjsx", nullptr, nullptr, nullptr);
}

// The best loop for single-row inserts in autocommit: one statement prepared once, its values
// bound from constants, each insert its own commit as the layer's autocommit makes it.
double insert_raw() {
  auto& f = fixture();
  clear_inserts();
  return bench::seconds([&] {
    for (int i = 0; i < kInserts; ++i) {
      Fixture::bind_row(f.insert, i);
      if (sqlite3_step(f.insert) != SQLITE_DONE) std::abort();
      sqlite3_reset(f.insert);
    }
  });
}

double insert_layer() {
  fixture();
  clear_inserts();
  using base::Value;
  return bench::seconds([] {
    for (int i = 0; i < kInserts; ++i) {
      // The values a caller holds, bound as the raw statement binds them.
      db::Params p{Fixture::serial(i),
                   "000012",
                   "2024-03-05 14:07:09",
                   "关于印发年度档案工作要点的通知",
                   "2024-03-01 09:00:00",
                   "000007",
                   int32_t{i % 3},
                   "001002003",
                   Value(),
                   Value(),
                   "001002",
                   "000001",
                   "2024-03-06 10:30:00",
                   "1",
                   "本文件规定了档案整理、归档和借阅的要求。"};
      if (db::execsql.execute(kInsert, p) != 0) std::abort();
    }
  });
}

// The same inserts with the disk's syncs off on both connections, so the layer's own cost per
// statement shows rather than the commits' waits for the disk.
int g_synchronous = -1;  // both connections' setting before

void syncs(bool on) {
  auto& f = fixture();
  if (g_synchronous < 0) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.raw, "PRAGMA synchronous", -1, &st, nullptr);
    if (sqlite3_step(st) != SQLITE_ROW) std::abort();
    g_synchronous = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  const std::string pragma = "PRAGMA synchronous=" + std::to_string(on ? g_synchronous : 0);
  if (sqlite3_exec(f.raw, pragma.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      db::execsql.execute_script(pragma) != 0)
    std::abort();
}

double insert_raw_no_sync() {
  syncs(false);
  const double t = insert_raw();
  syncs(true);
  return t;
}

double insert_layer_no_sync() {
  syncs(false);
  const double t = insert_layer();
  syncs(true);
  return t;
}

}  // namespace

bench::Program bench::program() {
  return {{
      {"read_gw_wjsx_rows", 1.2, read_layer, read_raw},
      {"blob_pieces_write_read", 1.4, blob_layer, blob_raw},
      // Each repetition waits for 10,000 commits to reach the disk: five are enough for the
      // median and keep the run near a minute.
      {"execsql_single_inserts", 1.3, insert_layer, insert_raw, 5},
      {"execsql_point_reads", 1.3, points_layer, points_raw},
      {"execsql_single_inserts_no_sync", 1.3, insert_layer_no_sync, insert_raw_no_sync},
  }};
}
