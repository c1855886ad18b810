// The keyword and value codes still in use; see keyword_codes.h.
#include "docadmin/codetables/keyword_codes.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "database/transaction.h"

namespace codetables {

namespace {

// Constant views, so this file runs nothing before main.
// Every column that holds a keyword code, besides the definitions themselves.
constexpr std::string_view kCarriers =
    "select gjcbm c from gw_zhbmb union all select gjcbm from gw_gdgjc union all "
    "select gjcbm from gw_bmgjcnr union all select xsnr from gw_dzcx_xssz union all "
    "select tjzdm from gw_dzcx_tjsz union all select jzrqzd from gw_dzcx_sz";
// Glob tests the whole text, so only codes of exactly five digits pass. Equal length makes text
// order agree with number order, for max as well as for the bound: "99899" passes, "99900" does
// not.
constexpr std::string_view kKeywordCode = "c glob '[0-9][0-9][0-9][0-9][0-9]' and c < '99900'";
constexpr std::string_view kValueCode = "c glob '[0-9][0-9][0-9][0-9]'";

}  // namespace

// An aggregate returns one row even when nothing matches, so an empty result is a success with a
// null highest, while false means the query failed.
bool highest_keyword_code(base::Str& highest) {
  return db::execsql.select_into("select max(c) from (select gjcbm c from gw_bmgjcbm union all " +
                                     std::string(kCarriers) + ") u where " +
                                     std::string(kKeywordCode),
                                 {}, highest) == 0;
}

// Leaves the definitions out, so a keyword about to be deleted does not count as its own carrier.
bool keyword_code_carried(const base::Str& code) {
  int32_t n = 1;
  if (db::execsql.select_into("select count(*) from (" + std::string(kCarriers) + ") u where c = ?",
                              {base::Value(code)}, n) != 0) {
    return true;
  }
  return n > 0;
}

// The statement has two placeholders for the same keyword, hence the value bound twice.
bool highest_value_code(const base::Str& keyword, base::Str& highest) {
  return db::execsql.select_into(
             "select max(c) from (select bm c from gw_zhbmb where gjcbm = ? union all "
             "select gjcnr_str from gw_bmgjcnr where gjcbm = ?) u where " +
                 std::string(kValueCode),
             {base::Value(keyword), base::Value(keyword)}, highest) == 0;
}

// Different keywords can use the same four digits, so the count needs both columns.
bool value_code_carried(const base::Str& keyword, const base::Str& code) {
  int32_t n = 1;
  if (db::execsql.select_into("select count(*) from gw_bmgjcnr where gjcbm = ? and gjcnr_str = ?",
                              {base::Value(keyword), base::Value(code)}, n) != 0) {
    return true;
  }
  return n > 0;
}

}  // namespace codetables
