// What other modules of the suite reach by name: the global functions with their arguments as
// values (a missing one counts as null) and the parameter records, created as their own types.
#include <gtest/gtest.h>

#include "docshare/functions/pass_var_dzcx1.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/class_registry.h"
#include "tests/docshare/docshare_fixture.h"

namespace {

// Functions and records are reached through the runtime's registries by a string name, not through
// their headers. Arguments go in as a list of base::Value and the result is read back as an
// integer or text, so a wrong name, argument order or result type shows up here and not at compile
// time. The first test fills the tables and registry keys that the called functions read.
class ByName : public docshare_test::Database {};

TEST_F(ByName, OtherModulesReachTheFunctionsByName) {
  exec("insert into xt_user (ygbh, uname, bmbm, ssgzz) values ('E001', 'u1', 'D1', 'P1')");
  // Document D has class 001002, the rule row pairs 001 with D9, and E001 belongs to D1. Both
  // checks answer -3, so a row for 001 also covers the longer code; 002 has no row and gives 0.
  exec("insert into gw_wjsx (xlh, gdrq, wjlb) values ('D', '2024-03-01 00:00:00', '001002')");
  exec("insert into gw_wjflkdyfw_bm values ('001', 'D9')");
  EXPECT_EQ(rt::call_function("dyqxjc", {base::Value("D")}).integer(), -3);
  EXPECT_EQ(rt::call_function("DYQXJC", {}).integer(), 0);  // names no document
  EXPECT_EQ(rt::call_function("dyqxjc_wjfl", {base::Value("001002")}).integer(), -3);
  EXPECT_EQ(rt::call_function("dyqxjc_wjfl", {base::Value("002")}).integer(), 0);

  ASSERT_EQ(registry_store.set("HKEY_CLASSES_ROOT\\.xtg", "", "Xtg.File"), 1);
  ASSERT_EQ(registry_store.set("HKEY_CLASSES_ROOT\\Xtg.File\\shell\\open\\command", "",
                               "\"/opt/xtg/view\" %1"),
            1);
  EXPECT_EQ(rt::call_function("find_reg_exec", {base::Value("xtg")}).text(), "/opt/xtg/view");
  EXPECT_EQ(rt::call_function("find_reg_exec", {}).text(), "error");

  // E002 has a waiting copy, hence 2 for E002 directly. E002 also delegates to E001, hence 3 from
  // check_mail_nb_wt.
  exec("insert into gw_wjcsdx (xlh, csrbh, jsbz) values ('D', 'E002', 0)");
  exec(
      "insert into gw_nbyjlssq (wtrbh, bwtrbh, ksrq, jsrq) values "
      "('E002', 'E001', '2025-12-01 00:00:00', null)");
  EXPECT_EQ(rt::call_function("check_mail_nb", {base::Value("E002")}).integer(), 2);
  EXPECT_EQ(rt::call_function("check_mail_nb", {}).integer(), 0);
  EXPECT_EQ(rt::call_function("check_mail_nb_wt", {}).integer(), 3);
}

TEST_F(ByName, RecordsAreCreatedAsTheirOwnTypes) {
  auto doc = rt::classes().create_object("pass_var_wjsxjnr");
  // The cast yields null if the registry built some other type under this name.
  ASSERT_NE(dynamic_cast<pass_var_wjsxjnr*>(doc.get()), nullptr);
  auto node = rt::classes().create_object("pass_var_flbm1");
  ASSERT_NE(dynamic_cast<pass_var_flbm1*>(node.get()), nullptr);
  auto query = rt::classes().create_object("pass_var_dzcx1");
  ASSERT_NE(dynamic_cast<pass_var_dzcx1*>(query.get()), nullptr);
}

}  // namespace
