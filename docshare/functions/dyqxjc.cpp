// The consult-right checks, statement by statement in the order that decides the answer:
// archive, secrecy, the document's own scope, then the classification scopes from the
// document's own classification up to level 1. Every count starts at 0 and every statement's
// result is tested, so a database error never reads as "no rows" and never admits.
#include "docshare/functions/dyqxjc.h"

#include <optional>
#include <string_view>

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "runtime/globals.h"

namespace {

constexpr int16_t kSecrecy = -1;
constexpr int16_t kDocumentScope = -2;
constexpr int16_t kClassificationScope = -3;
constexpr int16_t kNotArchived = -100;

// The four counts of one consult scope: all rows of the department table for the key, those
// of the user's department, all rows of the person table, those of the user.
struct ScopeQueries {
  std::string_view departments;
  std::string_view department_match;
  std::string_view persons;
  std::string_view person_match;
};

constexpr ScopeQueries kDocument{
    "select count(*) from gw_wjkdyfw_bm where xlh = ?",
    "select count(*) from gw_wjkdyfw_bm where xlh = ? and bmbm = ?",
    "select count(*) from gw_wjkdyfw_ry where xlh = ?",
    "select count(*) from gw_wjkdyfw_ry where xlh = ? and ygbh = ?",
};

constexpr ScopeQueries kClassification{
    "select count(*) from gw_wjflkdyfw_bm where wjflbm = ?",
    "select count(*) from gw_wjflkdyfw_bm where wjflbm = ? and bmbm = ?",
    "select count(*) from gw_wjflkdyfw_ry where wjflbm = ?",
    "select count(*) from gw_wjflkdyfw_ry where wjflbm = ? and ygbh = ?",
};

enum class Scope { None, Admits, Excludes, Failed };

// Counts into `n`, which starts at 0; false when the statement failed.
bool count(std::string_view sql, const db::Params& params, int32_t& n) {
  n = 0;
  return db::execsql.select_into(sql, params, n) >= 0;
}

// A department match admits before the persons are counted; a listed person is admitted
// even when departments are listed and his is not.
Scope test_scope(const ScopeQueries& q, const base::Str& key, const base::Str& bmbm,
                 const base::Str& ygbh) {
  bool excluded = false;
  int32_t n = 0;
  if (!count(q.departments, {key}, n)) return Scope::Failed;
  if (n > 0) {
    if (!count(q.department_match, {key, bmbm}, n)) return Scope::Failed;
    if (n > 0) return Scope::Admits;
    excluded = true;
  }
  if (!count(q.persons, {key}, n)) return Scope::Failed;
  if (n > 0) {
    if (!count(q.person_match, {key, ygbh}, n)) return Scope::Failed;
    return n > 0 ? Scope::Admits : Scope::Excludes;
  }
  return excluded ? Scope::Excludes : Scope::None;
}

// What a scope decides: 0 when it admits, `refused` when it excludes or could not be read;
// nothing when the key has no scope, so the next test decides.
std::optional<int16_t> answer(Scope scope, int16_t refused) {
  switch (scope) {
    case Scope::Admits:
      return int16_t{0};
    case Scope::Excludes:
    case Scope::Failed:
      return refused;
    case Scope::None:
      break;
  }
  return std::nullopt;
}

// The nearest classification on the path of `wjlb` that has a scope decides; a code of n
// characters has n / 3 levels, so trailing characters play no part.
int16_t classification_scope(const base::Str& wjlb, const base::Str& ygbh) {
  const base::Str bmbm = rt::global("user_bmbm").as_str();
  for (int32_t level = base::Len(wjlb) / 3; level >= 1; --level) {
    if (auto a = answer(test_scope(kClassification, base::Left(wjlb, 3 * level), bmbm, ygbh),
                        kClassificationScope)) {
      return *a;
    }
  }
  return 0;
}

}  // namespace

int16_t dyqxjc(const base::Str& xlhh) {
  // Not null before the read: a serial number that names no document passes this test.
  base::Value gdrq = base::Value(base::DateTime{});
  base::Str wjlb;
  base::Str mj;
  if (db::execsql.select_into("select gdrq, wjlb, mj from gw_wjsx where xlh = ?", {xlhh}, gdrq,
                              wjlb, mj) < 0) {
    return kNotArchived;
  }
  if (gdrq.is_null()) return kNotArchived;

  // Read whatever the secrecy level: the employee number serves the person tests.
  base::Str ssgzz;
  base::Str ygbh;
  if (db::execsql.select_into("select ssgzz, ygbh from xt_user where uname = ?",
                              {rt::global("user_name").as_str()}, ssgzz, ygbh) < 0) {
    return kSecrecy;
  }

  if (!mj.is_null() && mj != "0") {
    base::Str kywjmj;
    if (db::execsql.select_into("select kywjmj from xt_bmzwjsx where zwbm = ?", {ssgzz}, kywjmj) <
        0) {
      return kSecrecy;
    }
    if (kywjmj.is_null()) kywjmj = "0";
    if (base::Integer(mj) > base::Integer(kywjmj)) return kSecrecy;
  }

  if (auto a = answer(test_scope(kDocument, xlhh, rt::global("user_bmbm").as_str(), ygbh),
                      kDocumentScope)) {
    return *a;
  }
  return classification_scope(wjlb, ygbh);
}

int16_t dyqxjc_wjfl(const base::Str& wjlb) {
  base::Str ygbh;
  if (db::execsql.select_into("select ygbh from xt_user where uname = ?",
                              {rt::global("user_name").as_str()}, ygbh) < 0) {
    return kClassificationScope;
  }
  return classification_scope(wjlb, ygbh);
}
