// The DataWindow control raises the engine's events in order: a left click makes the row
// current (rowfocuschanging may refuse) before clicked; a right button press leaves the
// current row; a typed value goes through itemchanged when the cell is left or the control
// loses the focus, and a refused one is not taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawindow/object_registry.h"
#include "runtime/class_registry.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/window_manager.h"

namespace {

const char* const kObject = R"(
datawindow style=grid
column code char(4) dbname=t_rt.code key update
column name char(20) dbname=t_rt.name update
select 'SELECT code, name FROM t_rt'
update table=t_rt
band header height=64
text name_t band=header x=200 y=0 width=300 height=60 text='名称'
band detail height=80
field code x=0 y=0 width=200 height=64 tabsequence=10
field name x=200 y=0 width=300 height=64 tabsequence=20
)";

// An order and a date that a person may type wrongly; only the order has a heading.
const char* const kTyped = R"(
datawindow style=grid
column seq long
column day date
band header height=64
text seq_t band=header x=0 y=0 width=300 height=60 text='顺序号：'
band detail height=80
field seq x=0 y=0 width=300 height=64 tabsequence=10
field day x=300 y=0 width=300 height=64 tabsequence=20
)";

std::vector<std::string> g_log;

class w_dw : public rt::Window {
 public:
  w_dw() {
    dw_1.clicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject& dwo) {
      g_log.push_back("clicked " + std::to_string(row) + " " + dwo.name + " " + dwo.type +
                      " current " + std::to_string(dw_1.GetRow()));
    };
    dw_1.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
      g_log.push_back("rbuttondown " + std::to_string(row) + " current " +
                      std::to_string(dw_1.GetRow()));
    };
    dw_1.rowfocuschanging = [this](int32_t from, int32_t to) {
      g_log.push_back("rowfocuschanging " + std::to_string(from) + "->" + std::to_string(to));
      return to == refuse_row ? 1 : 0;
    };
    dw_1.rowfocuschanged = [](int32_t row) {
      g_log.push_back("rowfocuschanged " + std::to_string(row));
    };
    dw_1.itemchanged = [this](int32_t row, const rt::DwObject& dwo, const std::string& data) {
      g_log.push_back("itemchanged " + std::to_string(row) + " " + dwo.name + " " + data);
      return data == "bad" ? 1 : 0;
    };
  }
  rt::DataWindow dw_1{this, "dw_1", "d_rt_test"};
  rt::CommandButton cb_1{this, "cb_1"};
  int32_t refuse_row = -1;
};

class DataWindowControl : public rt::testing::RuntimeTest {
 protected:
  DataWindowControl() {
    g_log.clear();
    dw::ObjectRegistry::instance().add("d_rt_test", kObject);
    dw::ObjectRegistry::instance().add("d_rt_typed", kTyped);
    rt::classes().add_window<w_dw>("w_dw");
    rt::Open("w_dw");
    w = dynamic_cast<w_dw*>(rt::classes().global_window("w_dw"));
    for (const char* code : {"001", "002", "003"}) {
      int32_t r = w->dw_1.InsertRow(0);
      w->dw_1.SetItem(r, "code", base::Value(code));
    }
    g_log.clear();
  }
  w_dw* w = nullptr;
};

TEST_F(DataWindowControl, LeftClickMakesTheRowCurrentBeforeClicked) {
  ASSERT_TRUE(w->dw_1.has_object());
  w->dw_1.click(2, "code");
  w->dw_1.right_click(3, "name");
  ASSERT_GE(g_log.size(), 3u);
  EXPECT_EQ(g_log.front().rfind("rowfocuschanging", 0), 0u) << g_log.front();
  EXPECT_EQ(g_log[g_log.size() - 2], "clicked 2 code column current 2");
  EXPECT_EQ(g_log.back(), "rbuttondown 3 current 2");
}

TEST_F(DataWindowControl, ARefusedRowChangeKeepsTheRowAndClickedStillRuns) {
  w->dw_1.click(1);
  w->refuse_row = 3;
  g_log.clear();
  w->dw_1.click(3);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"rowfocuschanging 1->3", "clicked 3  datawindow current 1"}));
  g_log.clear();
  w->dw_1.click(0, "name_t");  // a header label: no row, no row change
  EXPECT_EQ(g_log, std::vector<std::string>{"clicked 0 name_t text current 1"});
}

TEST_F(DataWindowControl, TypedValuesPassItemchangedWhenTheFocusLeaves) {
  w->dw_1.type(1, "name", "收文");
  EXPECT_TRUE(w->dw_1.GetItemString(1, "name").is_null());  // still pending
  w->click("cb_1");
  EXPECT_EQ(w->dw_1.GetItemString(1, "name").str(), "收文");
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "itemchanged 1 name 收文"), g_log.end());

  w->dw_1.type(1, "name", "bad");
  w->dw_1.leave_cell();
  EXPECT_EQ(w->dw_1.GetItemString(1, "name").str(), "收文");
}

// A value the column's type refuses is told by its heading (its name where it has none) and
// what it takes, once for each act of the person however often a save takes the edit.
TEST_F(DataWindowControl, ARefusedValueIsToldOnceForEachAct) {
  ASSERT_EQ(w->dw_1.SetDataObject("d_rt_typed"), 1);
  w->dw_1.InsertRow(0);
  w->dw_1.type(1, "seq", "x1");
  display.expect_message("提示", "顺序号应为整数");
  {
    rt::Scope save;  // one act: a save takes the edit, then its update takes it again
    EXPECT_EQ(w->dw_1.AcceptText(), -1);
    EXPECT_EQ(w->dw_1.AcceptText(), -1);
  }
  display.expect_message("提示", "顺序号应为整数");
  w->dw_1.leave_cell();  // the next act hears of it again
  EXPECT_TRUE(w->dw_1.edit_pending());
  w->dw_1.type(1, "seq", "7");
  w->dw_1.type(1, "day", "2026-13-45");
  display.expect_message("提示", "day不是有效的日期");
  w->dw_1.leave_cell();
  EXPECT_EQ(w->dw_1.GetItemNumber(1, "seq").real(), 7.0);
}

TEST_F(DataWindowControl, PrintGoesThroughTheDisplay) {
  EXPECT_EQ(w->dw_1.Print(), 1);
  EXPECT_EQ(display.prints(), 1);
}

}  // namespace
