// The DataWindow engine against plain code doing the same work: a Retrieve of gw_wjsx rows
// against the raw SQLite loop reading the same values (and the rows' peak heap against the
// values' own UTF-8 bytes), a two-column Find against a plain loop over the same strings, and
// an Update of modified rows against raw prepared statements. XTGL_BENCH_SMALL=1 shrinks the
// sizes for CI's smoke run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "database/sql_functions.h"
#include "database/statement_log.h"
#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "datawindow/object_registry.h"
#include "datawindow/row_memory.h"

// A counting allocator: every allocation carries its size in front, so the heap in use and its
// peak are known at any moment; aligned ones too.
namespace {
std::atomic<int64_t> g_in_use{0};
std::atomic<int64_t> g_peak{0};
constexpr size_t kHead = 16;

void count(int64_t n) {
  const int64_t now = g_in_use.fetch_add(n) + n;
  int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}
void* counted_alloc(size_t n) {
  void* p = std::malloc(n + kHead);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  count(static_cast<int64_t>(n));
  return static_cast<char*>(p) + kHead;
}
void counted_free(void* p) {
  if (!p) return;
  char* b = static_cast<char*>(p) - kHead;
  g_in_use.fetch_sub(static_cast<int64_t>(*reinterpret_cast<size_t*>(b)));
  std::free(b);
}
// Aligned, the size goes in a head of the alignment's own size.
void* counted_alloc(size_t n, std::align_val_t al) {
  const size_t a = std::max(static_cast<size_t>(al), kHead);
  void* p = std::aligned_alloc(a, (n + 2 * a - 1) / a * a);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  count(static_cast<int64_t>(n));
  return static_cast<char*>(p) + a;
}
void counted_free(void* p, std::align_val_t al) {
  if (!p) return;
  char* b = static_cast<char*>(p) - std::max(static_cast<size_t>(al), kHead);
  g_in_use.fetch_sub(static_cast<int64_t>(*reinterpret_cast<size_t*>(b)));
  std::free(b);
}
}  // namespace

void* operator new(size_t n) { return counted_alloc(n); }
void* operator new[](size_t n) { return counted_alloc(n); }
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, size_t) noexcept { counted_free(p); }
void operator delete[](void* p, size_t) noexcept { counted_free(p); }
void* operator new(size_t n, std::align_val_t al) { return counted_alloc(n, al); }
void* operator new[](size_t n, std::align_val_t al) { return counted_alloc(n, al); }
void operator delete(void* p, std::align_val_t al) noexcept { counted_free(p, al); }
void operator delete[](void* p, std::align_val_t al) noexcept { counted_free(p, al); }
void operator delete(void* p, size_t, std::align_val_t al) noexcept { counted_free(p, al); }
void operator delete[](void* p, size_t, std::align_val_t al) noexcept { counted_free(p, al); }

namespace {

const int kRows = bench::small() ? 2000 : 100000;
const int kUpdates = bench::small() ? 500 : 10000;

const char* kSelect =
    "SELECT xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, tqgdr, tqgdrd, flbm, gdr, gdrq, mj, "
    "zynr FROM gw_wjsx";

const char* kWjsx = R"(
datawindow style=grid
column xlh char(10) dbname=gw_wjsx.xlh key update
column swrbm char(6) update
column swrq datetime update
column wjm char(50) update
column cjrq datetime update
column uname char(6) update
column sftlg long update
column wjlb char(15) update
column tqgdr char(6) update
column tqgdrd datetime update
column flbm char(15) update
column gdr char(6) update
column gdrq datetime update
column mj char(1) update
column zynr char(250) update
select 'SELECT xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, tqgdr, tqgdrd, flbm, gdr, gdrq,
        mj, zynr FROM gw_wjsx'
update table=gw_wjsx
)";

const char* kMkm = R"(
column zxtm char(4)
column dyyym char(40)
column gnmm char(40)
select 'SELECT zxtm, dyyym, gnmm FROM bench_mkm'
)";

const char* kUpd = R"(
column id char(10) key update
column name char(40) update
column n long update
select 'SELECT id, name, n FROM bench_upd'
update table=bench_upd
)";

std::string serial(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%010d", i);
  return buf;
}

struct Fixture {
  std::filesystem::path dir;
  std::string file;
  sqlite3* raw = nullptr;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* update = nullptr;

  Fixture() {
    db::statement_log().set_enabled(false);  // as in the program
    dir = std::filesystem::temp_directory_path() / ("xtgl_dwbench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / "bench.db").string();
    for (db::Transaction* t : {&db::execsql, &db::sqlca}) {
      t->Database = file;
      t->create_if_missing = true;
      t->AutoCommit = t == &db::execsql;
      if (t->connect() != 0) std::abort();
    }
    // Opened as the layer opens its connections (no mutex, the same settings and functions):
    // a connection with its mutex pays a lock on every step and column read.
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 3000);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    db::register_sql_functions(raw);
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE gw_wjsx (xlh char(10) PRIMARY KEY, swrbm char(6), swrq datetime,"
                 " wjm char(50), cjrq datetime, uname char(6), sftlg int, wjlb char(15),"
                 " tqgdr char(6), tqgdrd datetime, flbm char(15), gdr char(6), gdrq datetime,"
                 " mj char(1), zynr char(250));"
                 "CREATE TABLE bench_mkm (zxtm char(4), dyyym char(40), gnmm char(40));"
                 "CREATE TABLE bench_upd (id char(10) PRIMARY KEY, name char(40), n int);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "INSERT INTO gw_wjsx VALUES (?, '000012', '2024-03-05 14:07:09',"
                       " '关于印发年度档案工作要点的通知', '2024-03-01 09:00:00', '000007', ?,"
                       " '001002003', null, null, '001002', '000001', '2024-03-06 10:30:00', '1',"
                       " '本文件规定了档案整理、归档和借阅的要求。')",
                       -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const std::string x = serial(i);
      sqlite3_bind_text(st, 1, x.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, i % 3);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(raw, "INSERT INTO bench_mkm VALUES (?, ?, '模块名称')", -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const std::string z = std::to_string(i % 50), d = "w_module_" + std::to_string(i);
      sqlite3_bind_text(st, 1, z.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, d.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(raw, "INSERT INTO bench_upd VALUES (?, '原名称', ?)", -1, &st, nullptr);
    for (int i = 0; i < kUpdates; ++i) {
      const std::string x = serial(i);
      sqlite3_bind_text(st, 1, x.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, i);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    auto& r = dw::ObjectRegistry::instance();
    r.add("bench_wjsx", kWjsx, "bench");
    r.add("bench_mkm", kMkm, "bench");
    r.add("bench_upd", kUpd, "bench");
    // The raw side's statements, prepared once and reused as the layer reuses its own.
    sqlite3_prepare_v2(raw, kSelect, -1, &read, nullptr);
    sqlite3_prepare_v2(raw, "UPDATE bench_upd SET name = ? WHERE id = ?", -1, &update, nullptr);
  }
  ~Fixture() {
    sqlite3_finalize(read);
    sqlite3_finalize(update);
    sqlite3_close(raw);
    db::sqlca.disconnect();
    db::execsql.disconnect();
    std::filesystem::remove_all(dir);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The floor any retrieve stands on, the best loop for the statement: each value read once
// with the call of its column's type (the text of a datetime, the integer of sftlg) from a
// statement prepared once, and none kept, so no copy or allocation is counted.
double read_raw() {
  auto& f = fixture();
  constexpr int kIntColumn = 6;
  return bench::seconds([&] {
    int n = 0;
    while (sqlite3_step(f.read) == SQLITE_ROW) {
      for (int c = 0; c < 15; ++c) {
        if (c == kIntColumn) {
          benchmark::DoNotOptimize(sqlite3_column_int(f.read, c));
        } else {
          benchmark::DoNotOptimize(sqlite3_column_text(f.read, c));
          benchmark::DoNotOptimize(sqlite3_column_bytes(f.read, c));
        }
      }
      ++n;
    }
    sqlite3_reset(f.read);
    if (n != kRows) std::abort();
  });
}

// The best plain loop that keeps every value: each row's texts in one buffer with their ends,
// one allocation per row as the engine makes, all of it freed at the end.
double keep_raw() {
  auto& f = fixture();
  struct Row {
    std::string bytes;
    std::array<uint32_t, 15> end;
    int32_t number;
  };
  constexpr int kIntColumn = 6;
  return bench::seconds([&] {
    std::vector<Row> rows;
    while (sqlite3_step(f.read) == SQLITE_ROW) {
      Row& r = rows.emplace_back();
      size_t total = 0;
      for (int c = 0; c < 15; ++c)
        if (c != kIntColumn) total += static_cast<size_t>(sqlite3_column_bytes(f.read, c));
      r.bytes.reserve(total);
      for (int c = 0; c < 15; ++c) {
        if (c == kIntColumn) {
          r.number = sqlite3_column_int(f.read, c);
        } else if (auto* p = reinterpret_cast<const char*>(sqlite3_column_text(f.read, c))) {
          r.bytes.append(p, static_cast<size_t>(sqlite3_column_bytes(f.read, c)));
        }
        r.end[static_cast<size_t>(c)] = static_cast<uint32_t>(r.bytes.size());
      }
    }
    sqlite3_reset(f.read);
    if (static_cast<int>(rows.size()) != kRows) std::abort();
    benchmark::DoNotOptimize(rows.data());
  });
}

// Into an empty datastore, as a window's first retrieve is, and the datastore destroyed.
double retrieve_datastore() {
  fixture();
  return bench::seconds([] {
    auto ds = std::make_unique<dw::DataStore>("bench_wjsx");
    ds->SetTransObject(db::execsql);
    if (ds->Retrieve() != kRows) std::abort();
    ds.reset();
  });
}

struct FindData {
  std::vector<std::pair<std::string, std::string>> plain;
  dw::DataStore ds;
  FindData() {
    fixture();
    ds.SetDataObject("bench_mkm");
    ds.SetTransObject(db::execsql);
    ds.Retrieve();
    for (int32_t r = 1; r <= ds.RowCount(); ++r)
      plain.emplace_back(ds.GetItemString(r, "zxtm").str(), ds.GetItemString(r, "dyyym").str());
  }
};

FindData& find_data() {
  static FindData d;
  return d;
}

// Each repetition searches a few times, so one search's microseconds are well above the
// clock's grain.
constexpr int kFinds = 20;

double find_loop() {
  auto& d = find_data();
  const std::string z = std::to_string((kRows - 1) % 50);
  const std::string m = "w_module_" + std::to_string(kRows - 1);
  return bench::seconds([&] {
    for (int k = 0; k < kFinds; ++k) {
      int32_t found = 0;
      for (size_t i = 0; i < d.plain.size(); ++i)
        if (d.plain[i].first == z && d.plain[i].second == m) {
          found = static_cast<int32_t>(i + 1);
          break;
        }
      if (found != kRows) std::abort();
      benchmark::DoNotOptimize(found);
    }
  });
}

double find_datastore() {
  auto& d = find_data();
  const std::string expr = "zxtm='" + std::to_string((kRows - 1) % 50) + "' and dyyym='" +
                           "w_module_" + std::to_string(kRows - 1) + "'";
  return bench::seconds([&] {
    for (int k = 0; k < kFinds; ++k) {
      const int32_t found = d.ds.Find(expr, 1, d.ds.RowCount());
      if (found != kRows) std::abort();
      benchmark::DoNotOptimize(found);
    }
  });
}

int g_round = 0;

// The raw side holds the keys and the new name as the datastore holds them, so each row only
// binds what is already there.
double update_raw() {
  auto& f = fixture();
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> v;
    for (int i = 0; i < kUpdates; ++i) v.push_back(serial(i));
    return v;
  }();
  const std::string name = "新名称" + std::to_string(++g_round);
  const double t = bench::seconds([&] {
    sqlite3_exec(f.raw, "BEGIN; SAVEPOINT bench", nullptr, nullptr, nullptr);
    for (const std::string& id : ids) {
      sqlite3_bind_text(f.update, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
      sqlite3_bind_text(f.update, 2, id.c_str(), static_cast<int>(id.size()), SQLITE_STATIC);
      if (sqlite3_step(f.update) != SQLITE_DONE || sqlite3_changes(f.raw) != 1) std::abort();
      sqlite3_reset(f.update);
    }
    sqlite3_exec(f.raw, "RELEASE bench", nullptr, nullptr, nullptr);
  });
  sqlite3_exec(f.raw, "ROLLBACK", nullptr, nullptr, nullptr);
  return t;
}

double update_datastore() {
  fixture();
  static dw::DataStore& ds = []() -> dw::DataStore& {
    static dw::DataStore d("bench_upd");
    d.SetTransObject(db::sqlca);
    if (d.Retrieve() != kUpdates) std::abort();
    return d;
  }();
  const std::string name = "新名称" + std::to_string(++g_round);
  for (int32_t r = 1; r <= kUpdates; ++r) ds.SetItem(r, "name", name);
  const double t = bench::seconds([] {
    if (ds.Update() != 1) std::abort();
  });
  db::sqlca.rollback();
  return t;
}

// Peak heap of a retrieve (the rows kept and everything made on the way) over the values'
// UTF-8 bytes, numbers counted by their decimal digits.
double retrieve_memory_ratio() {
  auto& f = fixture();
  int64_t bytes = 0;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(f.raw, kSelect, -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < 15; ++c) {
      if (sqlite3_column_type(st, c) == SQLITE_INTEGER)
        bytes += static_cast<int64_t>(std::to_string(sqlite3_column_int(st, c)).size());
      else if (sqlite3_column_type(st, c) != SQLITE_NULL)
        bytes += sqlite3_column_bytes(st, c);
    }
  sqlite3_finalize(st);
  dw::DataStore ds("bench_wjsx");
  ds.SetTransObject(db::execsql);
  const int64_t base = g_in_use.load();
  g_peak.store(base);
  // a room kept from an earlier retrieve was counted before; the retrieve's if it takes it
  const auto kept = static_cast<int64_t>(dw::kept_room());
  ds.Retrieve();
  const int64_t peak = g_peak.load() - base + (dw::kept_room() == 0 ? kept : 0);
  return bytes > 0 ? static_cast<double>(peak) / static_cast<double>(bytes) : 0;
}

}  // namespace

bench::Program bench::program() {
  return {{
              {"retrieve_gw_wjsx", 1.5, retrieve_datastore, read_raw},
              {"find_two_columns", 3.0, find_datastore, find_loop},
              {"update_modified_rows", 2.0, update_datastore, update_raw},
              // For the record, not a target: the retrieve against a loop that also keeps
              // every value.
              {"retrieve_gw_wjsx_vs_keeping_text", 0, retrieve_datastore, keep_raw},
          },
          [] {
            std::printf("target retrieve_gw_wjsx_memory ratio %.3f limit 3.0\n",
                        retrieve_memory_ratio());
          }};
}
