// The database layer on the shared server against a raw libpq loop doing the same reads on the
// same server database: the full read of gw_wjsx, point reads by key, and a BLOB read in
// 32,765-byte pieces from a table holding every document's attachment; for the record, the point
// reads in a read scope against the same without one. The same work through the layer on a SQLite
// file is printed beside it. The server is the one XTGL_TEST_DB names (scripts/test-server starts
// one); without it the program says so and measures nothing. XTGL_BENCH_SMALL=1 shrinks the sizes.
#include <libpq-fe.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_main.h"
#include "database/sql_rewrite.h"
#include "database/statement_log.h"
#include "database/transaction.h"
#include "schema/schema.h"
#include "tests/support/server_database.h"

namespace {

const int kRows = bench::small() ? 1000 : 100000;
const int kPoints = bench::small() ? 200 : 1000;
const int64_t kBlobBytes = bench::small() ? (1 << 20) : 16LL * 1024 * 1024;

const char* kSelect =
    "SELECT xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, tqgdr, tqgdrd, flbm, gdr, gdrq, mj, "
    "zynr FROM gw_wjsx";
const char* kPoint = "SELECT wjm, cjrq FROM gw_wjsx WHERE xlh = ?";

std::string serial(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%010d", i);
  return buf;
}

// The rows and the BLOB, written once on the server's own side.
const char* kFill =
    "INSERT INTO gw_wjsx (xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, flbm, gdr, gdrq, mj, "
    "zynr) SELECT lpad(g::text, 10, '0'), '000012', '2024-03-05 14:07:09', "
    "'关于印发年度档案工作要点的通知', '2024-03-01 09:00:00', '000007', g % 3, '001002003', "
    "'001002', '000001', '2024-03-06 10:30:00', '1', '本文件规定了档案整理、归档和借阅的要求。' "
    "FROM generate_series(0, $1::int - 1) g";
// Other documents' small attachments first, so the BLOB's row is found among many, as in an
// archive.
const char* kFillAttachments =
    "INSERT INTO gw_wjnr (xlh, fjh, wjnr) SELECT lpad(g::text, 10, '0'), '02', '\\x5a5a'::bytea "
    "FROM generate_series(0, $1::int - 1) g";
const char* kFillBlob =
    "INSERT INTO gw_wjnr (xlh, fjh, wjnr) VALUES ('0000000001', '01', "
    "decode(repeat('5a', $1::int), 'hex'))";

const char* kWholeBlob = "SELECT wjnr FROM gw_wjnr WHERE xlh = '0000000001' AND fjh = '01'";

// Both sides' server processes on one processor and this program on another, so neither side
// meets a busier processor than the other; best effort, as the server may run as another user.
void pin(PGconn* raw, db::Transaction& layer) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
  int cpus[2], found = 0;
  for (int c = CPU_SETSIZE - 1; c >= 0 && found < 2; --c)
    if (CPU_ISSET(c, &allowed)) cpus[found++] = c;
  PGresult* r = PQexec(raw, "SELECT pg_backend_pid()");
  const pid_t raw_pid = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(r, 0, 0)) : 0;
  PQclear(r);
  int64_t layer_pid = 0;
  if (raw_pid == 0 || layer.select_into("SELECT pg_backend_pid()", {}, layer_pid) != 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpus[0], &one);
  const bool ok = sched_setaffinity(raw_pid, sizeof one, &one) == 0 &&
                  sched_setaffinity(static_cast<pid_t>(layer_pid), sizeof one, &one) == 0;
  CPU_ZERO(&one);
  CPU_SET(cpus[1], &one);
  if (!ok || sched_setaffinity(0, sizeof one, &one) != 0)
    std::printf("server_bench: server processes not pinned; the ratios are noisier\n");
}

struct Server {
  std::unique_ptr<test_support::ServerCopy> copy;
  PGconn* raw = nullptr;
  db::Transaction layer{"bench", db::Commit::Auto};
  std::filesystem::path dir;
  db::Transaction file{"bench_file", db::Commit::Auto};

  Server() {
    db::statement_log().set_enabled(false);  // as in the program
    copy = std::make_unique<test_support::ServerCopy>();
    copy->point_at(layer);
    if (layer.connect() != 0) std::abort();
    const auto& w = copy->where();
    const std::string conninfo = w.dbparm + " dbname=" + w.database;
    raw = PQconnectdb(conninfo.c_str());
    if (PQstatus(raw) != CONNECTION_OK) std::abort();
    const std::string rows = std::to_string(kRows), bytes = std::to_string(kBlobBytes);
    for (auto [sql, value] : {std::pair{kFill, &rows}, std::pair{kFillAttachments, &rows},
                              std::pair{kFillBlob, &bytes}}) {
      const char* v[] = {value->c_str()};
      PGresult* r = PQexecParams(raw, sql, 1, nullptr, v, nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_COMMAND_OK) std::abort();
      PQclear(r);
    }
    // Settled before timing: no side pays the new rows' first visit or meets autovacuum.
    PQclear(PQexec(raw, "VACUUM (ANALYZE) gw_wjsx, gw_wjnr"));
    // Both sides' server processes hold the whole BLOB once, as the raw side's did by writing
    // it. A server process that has held a value that large keeps the memory it frees; one that
    // never has may give its heap back after every piece and grow it again for the next (four
    // brk calls and two page faults a piece): a cost of that process's history, not of either
    // side's loop, which fell on the layer's side only, and only in some runs.
    PQclear(PQexec(raw, kWholeBlob));
    base::Blob whole;
    if (layer.select_blob(kWholeBlob, {}, whole) != 0 || std::ssize(whole) != kBlobBytes)
      std::abort();
    pin(raw, layer);
    // The raw side runs the very texts the layer sends the server, insertion order included.
    for (auto [name, sql] : {std::pair{"full", kSelect}, std::pair{"point", kPoint}}) {
      const db::RewrittenSql r = db::rewrite_sql(sql, db::Dialect::server);
      PQclear(PQprepare(raw, name, (r.ordered.empty() ? r.text : r.ordered).c_str(), 0, nullptr));
    }
    PQclear(PQprepare(
        raw, "piece",
        "SELECT substring(wjnr FROM $1 FOR $2) FROM gw_wjnr WHERE xlh = $3 AND fjh = '01'", 0,
        nullptr));
    // The same rows in a SQLite file, through the layer.
    dir =
        std::filesystem::temp_directory_path() / ("xtgl_server_bench_" + std::to_string(getpid()));
    file.Database = db::schema::make_database(dir).string();
    if (file.connect() != 0 || file.savepoint("fill") != 0) std::abort();
    for (int i = 0; i < kRows; ++i) {
      file.execute(
          "INSERT INTO gw_wjsx (xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, flbm, gdr, gdrq, "
          "mj, zynr) VALUES (?, '000012', '2024-03-05 14:07:09', '关于印发年度档案工作要点的通知', "
          "'2024-03-01 09:00:00', '000007', ?, '001002003', '001002', '000001', "
          "'2024-03-06 10:30:00', '1', '本文件规定了档案整理、归档和借阅的要求。')",
          {serial(i), i % 3});
      file.execute("INSERT INTO gw_wjnr (xlh, fjh, wjnr) VALUES (?, '02', ?)",
                   {serial(i), base::Value(base::Blob(2, 0x5a))});
    }
    file.execute("INSERT INTO gw_wjnr (xlh, fjh, wjnr) VALUES ('0000000001', '01', ?)",
                 {base::Value(base::Blob(static_cast<size_t>(kBlobBytes), 0x5a))});
    if (file.release_savepoint("fill") != 0) std::abort();
  }
  ~Server() {
    PQfinish(raw);
    layer.disconnect();
    file.disconnect();
    copy.reset();
    std::filesystem::remove_all(dir);
  }
};

std::unique_ptr<Server>& held() {
  static std::unique_ptr<Server> s;
  return s;
}

Server& server() {
  if (!held()) held() = std::make_unique<Server>();
  return *held();
}

double full_layer(db::Transaction& t) {
  return bench::seconds([&] {
    int n = 0;
    t.query(kSelect, {}, [&](const db::Row&) { return ++n > 0; });
    if (n != kRows) std::abort();
  });
}

// The best loop for the full read: the layer's very text, prepared once, the result taken at
// once (as the layer takes it) and every cell's text copied once into a reused buffer.
double full_raw() {
  auto& s = server();
  return bench::seconds([&] {
    PGresult* r = PQexecPrepared(s.raw, "full", 0, nullptr, nullptr, nullptr, 0);
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::string cell;
    for (int i = 0; i < rows; ++i)
      for (int c = 0; c < cols; ++c) cell.assign(PQgetvalue(r, i, c), PQgetlength(r, i, c));
    PQclear(r);
    if (rows != kRows) std::abort();
  });
}

double points_layer(db::Transaction& t) {
  return bench::seconds([&] {
    for (int i = 0; i < kPoints; ++i) {
      base::Str wjm;
      base::DateTime cjrq;
      if (t.select_into(kPoint, {serial(i * 7 % kRows)}, wjm, cjrq) != 0) std::abort();
    }
  });
}

// The same point reads sharing one read transaction, as a fill's reads do in a read scope.
double points_in_a_read_scope(db::Transaction& t) {
  const db::ReadScope scope(t);
  return points_layer(t);
}

// The best loop for the look-ups: one prepared statement, each row's two texts copied once.
double points_raw() {
  auto& s = server();
  return bench::seconds([&] {
    for (int i = 0; i < kPoints; ++i) {
      const std::string key = serial(i * 7 % kRows);
      const char* v[] = {key.c_str()};
      PGresult* r = PQexecPrepared(s.raw, "point", 1, v, nullptr, nullptr, 0);
      if (PQntuples(r) != 1) std::abort();
      std::string wjm(PQgetvalue(r, 0, 0)), cjrq(PQgetvalue(r, 0, 1));
      PQclear(r);
    }
  });
}

double blob_layer(db::Transaction& t) {
  return bench::seconds([&] {
    int64_t got = 0;
    t.select_blob_pieces("gw_wjnr", "wjnr", "xlh = ? AND fjh = '01'", {"0000000001"},
                         [&](std::span<const uint8_t> p) {
                           got += static_cast<int64_t>(p.size());
                           return true;
                         });
    if (got != kBlobBytes) std::abort();
  });
}

// The best loop for a piecewise read on the server: one prepared statement selecting each
// piece's bytes in binary, so no piece is escaped or unescaped.
double blob_raw() {
  auto& s = server();
  return bench::seconds([&] {
    int64_t got = 0;
    for (int64_t off = 0; off < kBlobBytes; off += db::kBlobPiece) {
      const std::string from = std::to_string(off + 1), count = std::to_string(db::kBlobPiece);
      const char* v[] = {from.c_str(), count.c_str(), "0000000001"};
      PGresult* r = PQexecPrepared(s.raw, "piece", 3, v, nullptr, nullptr, 1);
      got += PQgetlength(r, 0, 0);
      PQclear(r);
    }
    if (got != kBlobBytes) std::abort();
  });
}

}  // namespace

namespace bench {

Program program() {
  if (!test_support::test_server()) {
    std::printf("server_bench: XTGL_TEST_DB names no server; nothing measured\n");
    return {};
  }
  Program p;
  // Most of each side's time is the server's, whose speed a shared machine's load moves.
  if (!bench::small()) p.repetitions = 31;
  p.targets = {
      {"server_full_read", 1.2, [] { return full_layer(server().layer); }, full_raw},
      {"server_point_reads", 1.2, [] { return points_layer(server().layer); }, points_raw},
      {"server_blob_pieces", 1.2, [] { return blob_layer(server().layer); }, blob_raw},
      // For the record: in a read scope over without one.
      {"server_point_reads_in_a_read_scope", 0,
       [] { return points_in_a_read_scope(server().layer); },
       [] { return points_layer(server().layer); }},
  };
  p.more = [] {
    auto& s = server();
    struct Work {
      const char* name;
      double (*run)(db::Transaction&);
    } works[] = {{"full_read", full_layer},
                 {"point_reads", points_layer},
                 {"point_reads_in_a_read_scope", points_in_a_read_scope},
                 {"blob_pieces", blob_layer}};
    for (const auto& w : works) {
      double file = 1e9, shared = 1e9;
      for (int i = 0; i < repetitions(); ++i) {
        file = std::min(file, w.run(s.file));
        shared = std::min(shared, w.run(s.layer));
      }
      std::printf("sqlite %s seconds %.4f beside server %.4f\n", w.name, file, shared);
    }
  };
  p.finish = [] { held().reset(); };
  return p;
}

}  // namespace bench
