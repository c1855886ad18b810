// The suite's DataWindow objects against the demo database, and the drop-down list filled
// from a SELECT as its owners use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawindow/data_store.h"
#include "runtime/data_window.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "suite/u_ddlb_sqlselect_new1.h"
#include "tests/suite/runtime_workspace.h"

namespace {

// Runs the suite's DataWindow objects against the demo database for row order, shown texts and
// written rows, then tests a drop-down list filled from SQL text. column() and entries() turn a
// datastore and a list into string vectors, so one comparison covers count, order and content. The
// two small windows defined here only carry the controls, and must be registered with
// rt::classes() before open_as can open them by name. The owner window's handler records picks in
// the global g_picks, which SetUp empties before each list test.
std::vector<std::string> column(const dw::DataStore& ds, const char* name) {
  std::vector<std::string> out;
  for (int32_t r = 1; r <= ds.RowCount(); ++r) out.push_back(ds.GetItemString(r, name).str());
  return out;
}

class BaseObjects : public suite_test::RuntimeWorkspace {};

TEST_F(BaseObjects, ListsComeInTheirOrder) {
  connect();
  // Both rows are stored last but must not be listed last everywhere: department 0000 comes first
  // in ddww_bmm, and user 000006 comes second in dw_yhgl because of department 0001. The
  // department's ztbm of 02 keeps it out of dw_bmgl, which is asked for 01.
  exec("insert into xt_user (ygbh, uname, hzm, bmbm) values ('000006', 'wubin', '吴斌', '0001')");
  exec("insert into xt_bm (bmbm, bmm, ztbm) values ('0000', '总部', '02')");
  struct Case {
    const char* object;
    std::vector<base::Value> args;
    const char* column;
    std::vector<std::string> values;
  } cases[] = {
      {"ddww_user", {}, "ygbh", {"000001", "000002", "000003", "000004", "000005", "000006"}},
      {"ddww_bmm", {}, "bmbm", {"0000", "0001", "0002", "0003", "0004"}},
      {"dw_bmgl", {base::Value("01")}, "bmbm", {"0001", "0002", "0003", "0004"}},
      // by department; a department's persons in the order they were stored
      {"dw_yhgl", {}, "ygbh", {"000001", "000006", "000002", "000005", "000003", "000004"}},
  };
  for (const Case& c : cases) {
    dw::DataStore ds(c.object);
    ds.SetTransObject(db::sqlca);
    // An empty result would be 0, so only a negative count means that the retrieve failed.
    ASSERT_GE(ds.Retrieve(c.args), 0) << c.object << db::sqlca.SQLErrText;
    EXPECT_EQ(column(ds, c.column), c.values) << c.object;
  }
}

// A parent shows a user's name whichever of the user's numbers it stores.
class w_user_parent : public rt::Window {
 public:
  rt::DataWindow dw_1{this, "dw_1"};
};

TEST_F(BaseObjects, TheUserDropDownShowsTheNameByNumberOrByLoginName) {
  connect();
  rt::classes().add_window<w_user_parent>("w_user_parent");
  w_user_parent* w = open_as<w_user_parent>("w_user_parent");
  ASSERT_NE(w, nullptr);
  std::string err;
  // The same source column is selected twice under the aliases rybh and bzr, which gives the two
  // columns that Modify and GetChild name below. No data is retrieved into the parent; its one row
  // is inserted by hand.
  ASSERT_EQ(
      w->dw_1.Create(dw::SyntaxFromSQL(db::sqlca, "select uname as rybh, uname as bzr from gw_wjsx",
                                       "style(type=grid)", err)),
      1)
      << err;
  // Modify answers an empty string when every setting was accepted, and otherwise an error text.
  // Both lists display hzm, but rybh matches on ygbh and bzr on uname.
  ASSERT_EQ(w->dw_1.Modify("rybh.dddw.name='ddww_user' rybh.dddw.datacolumn='ygbh' "
                           "rybh.dddw.displaycolumn='hzm' bzr.dddw.name='ddww_user' "
                           "bzr.dddw.datacolumn='uname' bzr.dddw.displaycolumn='hzm'"),
            "");
  // Each column has a child datastore of its own, so each needs the connection and a retrieve.
  // Without rows there would be no name to look up for a stored value.
  for (const char* col : {"rybh", "bzr"}) {
    dw::DataStore* child = nullptr;
    ASSERT_EQ(w->dw_1.GetChild(col, child), 1);
    child->SetTransObject(db::sqlca);
    ASSERT_EQ(child->Retrieve(), 5);
  }
  w->dw_1.InsertRow(0);
  w->dw_1.SetItem(1, "rybh", "000002");
  w->dw_1.SetItem(1, "bzr", "zhangli");
  // 000002 and zhangli are the number and login name of one user, so both cells show the same
  // name.
  EXPECT_EQ(w->dw_1.display_text(1, "rybh"), "张丽");
  EXPECT_EQ(w->dw_1.display_text(1, "bzr"), "张丽");
}

TEST_F(BaseObjects, TheReferenceListWritesInsertsAndDeletesByItsKey) {
  connect();
  exec(
      "insert into gw_czwjb (xlh, czwjxlh) values ('0000000009', '0000000001'), "
      "('0000000009', '0000000002')");
  dw::DataStore ds("dw_czwjcl");
  EXPECT_EQ(ds.Modify("datawindow.color=80269524"), "");
  EXPECT_EQ(ds.Describe("datawindow.color"), "80269524");
  EXPECT_EQ(ds.Describe("czwjxlh_t.text"), "参照文号");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve("0000000009"), 2);
  // InsertRow(0) appends and returns the new row's number: deleting one of two rows leaves one, so
  // the new one is row 2. Nothing reaches the database until Update writes the deletion and the
  // insertion together.
  ds.DeleteRow(1);
  const int32_t row = ds.InsertRow(0);
  ds.SetItem(row, "xlh", "0000000009");
  ds.SetItem(row, "czwjxlh", "0000000003");
  ASSERT_EQ(ds.Update(), 1) << db::sqlca.SQLErrText;
  ASSERT_TRUE(db::sqlca.commit());
  std::vector<std::string> cited;
  // A separate connection sees only committed data, so this proves the commit as well as the
  // writes. References 1 and 2 have become 2 and 3.
  db::Transaction t("check", db::Commit::Auto);
  database_->point_at(t);
  ASSERT_EQ(t.connect(), 0);
  t.query("select czwjxlh from gw_czwjb where xlh = '0000000009' order by czwjxlh", {},
          [&](const db::Row& r) {
            cited.push_back(r[0].text());
            return true;
          });
  EXPECT_EQ(cited, (std::vector<std::string>{"0000000002", "0000000003"}));
}

// An owner of the list: its handler extends the list's own.
std::vector<std::string> g_picks;

class w_list_owner : public rt::Window {
 public:
  w_list_owner() {
    // This runs after the list's own handler, so getdata() already gives the new entry's code.
    // Picking entry 2 with code X is recorded as "2:X".
    ddlb_1.selectionchanged.extend([this](int32_t index) {
      g_picks.push_back(std::to_string(index) + ":" + ddlb_1.getdata());
    });
  }
  suite::u_ddlb_sqlselect_new1 ddlb_1{this, "ddlb_1"};
};

class SelectList : public suite_test::RuntimeWorkspace {
 protected:
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    connect();
    g_picks.clear();
    rt::classes().add_window<w_list_owner>("w_list_owner");
    w = open_as<w_list_owner>("w_list_owner");
    ASSERT_NE(w, nullptr);
  }
  // Each entry is given as "text=code", with list positions counted from 1.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= w->ddlb_1.TotalItems(); ++i)
      out.push_back(w->ddlb_1.item_text(i) + "=" + w->ddlb_1.item_data(i));
    return out;
  }
  w_list_owner* w = nullptr;
};

TEST_F(SelectList, FillingReplacesTheEntriesAndMakesTheFirstCurrent) {
  exec(
      "insert into gw_wbwjmb (wjlxdm, mbbm, mbmc) values ('901', '002', '公文模板'), "
      "('901', '001', '公文模板'), ('902', '001', '报表')");
  // The last three cases have no rows, a single column and a table that does not exist. All of
  // them must leave the list empty, with no text and no current code.
  struct Case {
    const char* sql;
    std::vector<std::string> entries;
    const char* current;
  } cases[] = {
      // duplicate texts keep their own codes, in row order
      {"select mbmc, mbbm from gw_wbwjmb where wjlxdm = '901'",
       {"公文模板=002", "公文模板=001"},
       "002"},
      {"select mbmc, mbbm from gw_wbwjmb where wjlxdm = '902'", {"报表=001"}, "001"},
      {"select mbmc, mbbm from gw_wbwjmb where wjlxdm = '909'", {}, ""},
      {"select mbmc from gw_wbwjmb", {}, ""},
      {"select mbmc, mbbm from nowhere", {}, ""},
  };
  for (const Case& c : cases) {
    // This first fill puts in one entry, so anything left over from it would show up after the
    // second fill.
    w->ddlb_1.createitem("select mbmc, mbbm from gw_wbwjmb where wjlxdm = '902'");
    w->ddlb_1.createitem(c.sql);
    EXPECT_EQ(entries(), c.entries) << c.sql;
    EXPECT_EQ(w->ddlb_1.getdata(), c.current) << c.sql;
    // The text is the part before the equals sign: "公文模板=002" gives "公文模板".
    EXPECT_EQ(w->ddlb_1.Text.get(),
              c.entries.empty() ? "" : c.entries[0].substr(0, c.entries[0].find('=')));
  }
  EXPECT_TRUE(g_picks.empty());  // filling is no pick
  // Even the select that failed must not leave a transaction open.
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(SelectList, APersonsPickRunsTheOwnersHandlerAfterTheLists) {
  w->ddlb_1.createitem("select wjlxmc, wjlxdm from gw_bmwjlx order by wjlxdm");
  // The pick below needs a second entry to exist.
  ASSERT_GE(w->ddlb_1.TotalItems(), 2);
  w->ddlb_1.select(2);
  // Exactly one record is expected, so the handler ran once for the pick and not while the list
  // was being filled.
  EXPECT_EQ(g_picks, std::vector<std::string>{"2:" + w->ddlb_1.item_data(2)});
  EXPECT_EQ(w->ddlb_1.getdata(), w->ddlb_1.item_data(2));
}

TEST_F(SelectList, ATextThatWritesRunsNothing) {
  int32_t before = 0;
  ASSERT_EQ(read("select count(*) from xt_user", {}, before), 0);
  // Each text could pass for a query: RETURNING hands back rows like a select, the second hides
  // its delete behind a harmless select, and the third begins with WITH.
  const char* writes[] = {
      "insert into xt_user (ygbh, uname, hzm) values ('000009', 'x', 'x') returning hzm, ygbh",
      "select hzm, ygbh from xt_user; delete from xt_user",
      "with d as (select 1) delete from xt_user returning hzm, ygbh",
      "update xt_user set hzm = 'x' returning hzm, ygbh",
  };
  for (const char* sql : writes) {
    // A refused text answers -1 and leaves an empty list and no open transaction.
    EXPECT_EQ(w->ddlb_1.createitem(sql), -1) << sql;
    EXPECT_EQ(w->ddlb_1.TotalItems(), 0) << sql;
    EXPECT_FALSE(db::sqlca.pending()) << sql;
  }
  int32_t after = 0;
  // A delete, or an update that sets every name to x, would bring this count below the earlier
  // one.
  ASSERT_EQ(read("select count(*) from xt_user where hzm <> 'x'", {}, after), 0);
  EXPECT_EQ(after, before);
}

}  // namespace
