// The archive generator: the tree level by level, then the users, then the documents, each
// through one prepared INSERT in one transaction.
#include "schema/archive.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

#include "schema/sqlite_connection.h"

namespace db::schema {
namespace {

// Fills the classification, user and document tables with generated rows. add_archive works out
// how many rows each level gets and sends every row through Insert, whose run throws when a step
// fails. The codes made at one level become the parents of the next, with fan_out sharing the
// children among them, and the documents then draw on the codes and employee numbers made before.
// The draws share one generator, so adding, dropping or reordering one changes those after it. An
// exception before COMMIT closes the connection, which rolls the archive back.
class Insert {
 public:
  Insert(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("preparing the archive's insert: ") +
                               sqlite3_errmsg(db));
  }
  ~Insert() { sqlite3_finalize(st_); }
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  // Binds the texts in order (nullptr: null) and runs the statement.
  void run(std::initializer_list<const std::string*> values) {
    // SQLite numbers placeholders from 1. A reset keeps the old bindings, so the caller gives one
    // value per placeholder; a missing one would leave a pointer from an earlier row in use.
    // SQLITE_STATIC copies nothing, so the texts must live until run returns.
    int i = 1;
    for (const std::string* v : values) {
      if (v)
        sqlite3_bind_text(st_, i++, v->c_str(), static_cast<int>(v->size()), SQLITE_STATIC);
      else
        sqlite3_bind_null(st_, i++);
    }
    const int rc = sqlite3_step(st_);
    // The reset comes before the check so that the statement can be run again and holds no lock
    // after a failure; sqlite3_errmsg still describes the failed step.
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE)
      throw std::runtime_error(std::string("adding the archive: ") + sqlite3_errmsg(db_));
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

// The width is a minimum: digits(7, 3) gives "007", but digits(1000, 3) gives "1000". The padding
// makes text order equal numeric order, which the max() queries on these columns rely on.
std::string digits(int64_t n, int width) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(n));
  return buf;
}

// An empty table's max() arrives here as "", so numbering starts at 0 + 1. Text that does not
// begin with a number, or is too large for the type, counts as 0 as well.
int64_t number_or_zero(const std::string& s) {
  try {
    return s.empty() ? 0 : std::stoll(s);
  } catch (const std::exception&) {
    return 0;
  }
}

// How many of `children` each of `parents` gets: uneven (about one parent in ten none, the
// rest by an exponential weight), at most 999 each, all of them placed.
std::vector<int32_t> fan_out(int32_t parents, int32_t children, std::mt19937& rng) {
  std::vector<double> weight(static_cast<size_t>(parents));
  std::uniform_real_distribution<double> u(0, 1);
  std::exponential_distribution<double> e(1.0);
  double total = 0;
  for (auto& w : weight) total += (w = u(rng) < 0.1 ? 0 : 0.2 + e(rng));
  // With few parents every weight can come out 0; equal weights then avoid dividing by zero.
  if (total == 0) weight.assign(weight.size(), 1), total = parents;
  std::vector<int32_t> n(static_cast<size_t>(parents));
  int32_t placed = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    // The cast rounds down, so the shares never add up to more than children. With weights 1, 2, 0
    // and 10 children they are 3, 6 and 0, and the loop below gives the one left over to the first
    // parent: 4, 6, 0.
    n[i] = std::min<int32_t>(999, static_cast<int32_t>(children * weight[i] / total));
    placed += n[i];
  }
  for (size_t i = 0; placed < children; i = (i + 1) % n.size()) {
    if (n[i] < 999 && weight[i] > 0) ++n[i], ++placed;
    if (i + 1 == n.size() && std::all_of(n.begin(), n.end(), [](int32_t k) { return k >= 999; }))
      throw std::runtime_error("more than 999 classifications under one parent");
  }
  return n;
}

// The sizes of these tables are repeated as plain numbers where they are indexed (10, 10, 8 and
// 6), so a changed table needs its modulus changed too.
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
const char* const kGiven[] = {"建国", "丽", "明", "敏", "洋", "伟", "芳", "强", "静", "磊"};
const char* const kTopics[] = {"文书", "会计", "人事", "基建", "设备", "科研", "声像", "合同"};
const char* const kTitles[] = {
    "关于印发年度档案工作要点的通知", "会议纪要", "工作总结", "项目验收报告", "请示", "批复"};

}  // namespace

Archive add_archive(const std::filesystem::path& database, const ArchiveSize& size) {
  if (size.classifications < 5 || size.documents < size.listed || size.users < 1 || size.listed < 0)
    throw std::runtime_error(
        "an archive needs at least five classifications, one user and "
        "no more listed documents than documents");
  SqliteConnection c(database, false);
  // Takes the write lock at once, so no other connection can add rows between the max() queries
  // and the inserts numbered from them.
  c.exec("BEGIN IMMEDIATE");
  std::mt19937 rng(20240305);
  Archive a;
  const int32_t n = size.classifications;
  // Level 5 takes what the shares leave: 10000 gives 10, 60, 300, 1500 and 8130. The minimum of 1
  // keeps every level filled, so 5 gives one at each.
  a.per_level = {std::max(1, n / 1000), std::max(1, n * 6 / 1000), std::max(1, n * 3 / 100),
                 std::max(1, n * 15 / 100), 0};
  a.per_level[4] = n - a.per_level[0] - a.per_level[1] - a.per_level[2] - a.per_level[3];

  const int64_t first = number_or_zero(c.text("SELECT max(wjlxdm) FROM gw_bmwjlb")) + 1;
  // A level-1 code has three digits. If the highest held is 015 and ten are made, they run from
  // 016 to 025.
  if (first + a.per_level[0] - 1 > 999)
    throw std::runtime_error("more than 999 classifications at level 1");
  std::vector<std::string> codes;  // of the level made last
  {
    Insert ins(c.handle(), "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc, kfxg) VALUES (?, ?, 1)");
    for (int32_t i = 0; i < a.per_level[0]; ++i) {
      codes.push_back(digits(first + i, 3));
      const std::string name = std::string(kTopics[i % 8]) + "类" + digits(i + 1, 3);
      ins.run({&codes.back(), &name});
    }
  }
  std::vector<std::string> leaves;  // every classification, for the documents
  leaves.insert(leaves.end(), codes.begin(), codes.end());
  for (int level = 2; level <= 5; ++level) {
    const std::string sql = "INSERT INTO gw_bmfl" + std::to_string(level) +
                            " (sjbm, bm, bmnr, gdrbh) VALUES (?, ?, ?, NULL)";
    Insert ins(c.handle(), sql.c_str());
    // per_level counts from 0, so level 2 reads per_level[1]; codes still holds the level above.
    const auto counts = fan_out(static_cast<int32_t>(codes.size()), a.per_level[level - 1], rng);
    std::vector<std::string> made;
    made.reserve(static_cast<size_t>(a.per_level[level - 1]));
    for (size_t p = 0; p < codes.size(); ++p)
      for (int32_t k = 1; k <= counts[p]; ++k) {
        const std::string bm = digits(k, 3);
        const std::string name =
            "第" + std::to_string(level) + "级" + kTopics[(p + k) % 8] + "分类" + bm;
        ins.run({&codes[p], &bm, &name});
        // Below level 1 a row stores its parent's full code and its own three digits apart, while
        // the full code joins them: child 2 of "016" becomes "016002". Numbering can start at 1
        // because the level-1 codes are new.
        made.push_back(codes[p] + bm);
      }
    codes = std::move(made);
    leaves.insert(leaves.end(), codes.begin(), codes.end());
  }
  // After the loop codes holds level 5 only, so this is a level-5 code.
  a.listed = codes.front();

  const int64_t first_user = number_or_zero(c.text("SELECT max(ygbh) FROM xt_user")) + 1;
  std::vector<std::string> creators;
  {
    Insert ins(c.handle(),
               "INSERT INTO xt_user (ygbh, uname, hzm, bmbm, gzfl) "
               "VALUES (?, ?, ?, '0001', 'user')");
    for (int32_t i = 0; i < size.users; ++i) {
      creators.push_back(digits(first_user + i, 6));
      const std::string uname = "a" + creators.back();
      // The given name moves on once per ten users, so user 12 takes surname 2 and given name 1,
      // and the pairs repeat after 100.
      const std::string hzm = std::string(kSurnames[i % 10]) + kGiven[(i / 10) % 10];
      ins.run({&creators.back(), &uname, &hzm});
    }
    a.users = size.users;
  }

  int64_t serial = number_or_zero(c.text("SELECT max(xlh) FROM gw_wjsx")) + 1;
  Insert ins(c.handle(),
             "INSERT INTO gw_wjsx (xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, flbm, gdr, "
             "gdrq, mj, zynr) VALUES (?, '0001', ?, ?, ?, ?, 0, ?, ?, ?, ?, '1', ?)");
  std::uniform_int_distribution<size_t> pick_user(0, creators.size() - 1);
  std::uniform_int_distribution<int> day(0, 365 * 20);
  std::uniform_real_distribution<double> u(0, 1);
  // Documents gather in some classifications more than in others.
  std::vector<double> weight(leaves.size());
  std::exponential_distribution<double> e(1.0);
  for (auto& w : weight) w = e(rng);
  std::discrete_distribution<size_t> pick_class(weight.begin(), weight.end());
  const std::string unknown = "999999";  // no user has it: the list shows no name
  for (int32_t i = 0; i < size.documents; ++i) {
    const bool listed = i < size.listed;
    // The first size.listed documents go to the listed classification. The others are drawn again
    // until they miss it, which keeps its count exact; the minimum of five classifications ensures
    // there is another to draw.
    const std::string* wjlb = &a.listed;
    while (!listed && *wjlb == a.listed) wjlb = &leaves[pick_class(rng)];
    const std::string xlh = digits(serial++, 10);
    const int d = day(rng);
    char date[40];
    // Month and day stay valid for each d, the day never passing 28. For d = 400 the year is 2000
    // + 1, the month 1 + 35 / 31 = 2 and the day 1 + 28 % 28 = 1: 2001-02-01.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d 09:30:00", 2000 + d / 365, 1 + d % 365 / 31,
                  1 + d % 31 % 28);
    const std::string cjrq = date;
    const std::string title = std::string(kTitles[i % 6]) + "（第" + std::to_string(i + 1) + "号）";
    const std::string& creator = u(rng) < 0.01 ? unknown : creators[pick_user(rng)];
    // Listed documents are always archived; about one in ten of the others gets null in gdr and
    // gdrq.
    const bool archived = listed || u(rng) < 0.9;
    const std::string content = "本文件记录了" + title + "的主要内容。";
    ins.run({&xlh, &cjrq, &title, &cjrq, &creator, wjlb, wjlb, archived ? &creator : nullptr,
             archived ? &cjrq : nullptr, &content});
  }
  a.documents = size.documents;
  c.exec("COMMIT");
  return a;
}

}  // namespace db::schema
