// Every DataWindow object the libraries carry, read from the registry and retrieved against a
// database made from the schema, a file or a copy on the test server: a broken definition or a
// SELECT that the schema cannot run fails here, whether or not a window's test opens it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "datawindow/object_registry.h"
#include "docadmin/register_docadmin.h"
#include "tests/support/test_database.h"

namespace {

TEST(LibraryObjects, EveryDefinitionParsesAndRetrievesAgainstTheSchema) {
  register_docadmin();
  auto& r = dw::ObjectRegistry::instance();
  EXPECT_EQ(r.check_all(), std::vector<std::string>{});
  ASSERT_FALSE(r.names().empty());

  const auto dir =
      std::filesystem::temp_directory_path() / ("xtgl_dwlib_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const test_support::TestDatabase database(dir, db::schema::Content::Tables);
  db::sqlca.DBMS = "SQLITE";
  database.point_at(db::sqlca);
  ASSERT_EQ(db::sqlca.connect(), 0) << db::sqlca.SQLErrText;
  for (const auto& name : r.names()) {
    dw::DataStore ds(name);
    if (ds.GetSQLSelect().empty()) continue;  // built in code or never retrieved
    ds.SetTransObject(db::sqlca);
    EXPECT_GE(ds.Retrieve(), 0) << name << ": " << db::sqlca.SQLErrText;
  }
  db::sqlca.rollback();
  db::sqlca.disconnect();
  std::filesystem::remove_all(dir);
}

// Typing is cut only where a window is meant to limit it; everywhere else a value too long
// for its column reaches the save, which refuses it with a message instead of losing the rest.
TEST(LibraryObjects, OnlyTheEditLimitsTheWindowsSetCutTyping) {
  register_docadmin();
  auto& r = dw::ObjectRegistry::instance();
  std::map<std::string, int> limits;
  for (const auto& name : r.names()) {
    const auto def = r.find(name);
    if (def == nullptr) continue;
    for (const dw::VisualObject& o : def->objects) {
      const int limit = o.props.number("edit.limit", 0);
      if (limit > 0) limits[name + "." + o.name] = limit;
    }
  }
  EXPECT_EQ(limits, (std::map<std::string, int>{{"dw_gjc.gw_gdgjc_lsgjc", 40},
                                                {"dw_wjlxbm.wjlxdm", 3},
                                                {"dw_wjlxbm1.wjlxdm", 3},
                                                {"dw_wjlxbm1.wjlxmc", 20},
                                                {"dw_wjlxbm1.glcx", 20}}));
}

}  // namespace
