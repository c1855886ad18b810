// The routing-relation sheet: the department and person tree and its refusals, the frame
// commands, clicks, drags and layout; the send targets listed, added and removed with their
// rollbacks; departments and persons edited through the suite's attribute windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/routing/w_wjcdgx.h"
#include "runtime/control.h"
#include "runtime/window_manager.h"
#include "suite/w_qxgl_bmsxbj.h"
#include "suite/w_qxgl_yfsxbj.h"
#include "tests/docadmin/routing/routing_fixture.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using explorer_test::geometry;
using Lines = std::vector<std::string>;

class RoutingSheet : public routing_test::Routing {
 protected:
  static w_wjcdgx& sheet() {
    EXPECT_EQ(rt::Open("w_wjcdgx"), 1);
    return dynamic_cast<w_wjcdgx&>(*rt::classes().global_window("w_wjcdgx"));
  }
  // E001 may send to 王五, to a person of an unloaded department, to nobody known and to 李四.
  void relations() {
    exec(
        "insert into gw_rygx (fwrybm, swrybm) values ('E001', 'E003'), ('E001', 'E009'), "
        "('E001', 'E777'), ('E001', 'E002'), ('E003', 'E004')");
  }
  std::string targets_of(const std::string& sender) {
    return joined("select swrybm from gw_rygx where fwrybm = ? order by swrybm", ",",
                  {base::Value(sender)});
  }
  // The person picker answers `reply` as the user's choice.
  void picker_replies(const std::string& reply) {
    display.on_open("w_xzry", [reply](rt::Window& w) { rt::CloseWithReturn(w, reply); });
  }
  static void select(w_wjcdgx& w, const std::string& code) {
    w.tv_1.keyboard_select(handle_of(w.tv_1, code));
  }
  static void choose_target(w_wjcdgx& w, const std::string& ygbh) {
    for (int32_t i = 1; i <= w.lv_1.TotalItems(); ++i) {
      rt::ListViewItem item;
      w.lv_1.GetItem(i, item);
      if (item.Data.text() == ygbh) w.lv_1.click(i);
    }
  }
};

TEST_F(RoutingSheet, OpeningShowsTheDepartmentsOfTheSetWithTheirPersonsCollapsed) {
  organisation();
  w_wjcdgx& w = sheet();
  EXPECT_EQ(tree(w.tv_1),
            (Lines{"01 办公室 1/2", "  E001 张三 3/3", "  E002 李四 3/3", "02 财务部 1/2",
                   "  E003 王五 3/3", "  E004 赵六 3/3", "03 后勤部 1/2"}));
  for (rt::TreeHandle h : w.tv_1.children(0)) {
    rt::TreeViewItem item;
    w.tv_1.GetItem(h, item);
    EXPECT_FALSE(item.Expanded) << item.Label;
  }
  EXPECT_EQ(w.tv_1.pictures(), (Lines{"Library!", "LibraryList!", "Custom076!", "Update!"}));
  ASSERT_EQ(w.lv_1.TotalColumns(), 2);
  EXPECT_EQ(w.lv_1.columns()[0].header, "部门名");
  EXPECT_EQ(w.lv_1.columns()[0].width, 400);
  EXPECT_EQ(w.lv_1.columns()[1].header, "人员汉字名");
  EXPECT_EQ(w.lv_1.columns()[1].width, 500);
  EXPECT_EQ(w.lv_1.TotalItems(), 0);
  EXPECT_EQ(w.fwrbm.str(), "none");
  EXPECT_EQ(w.gnkq, 1);
  EXPECT_TRUE(display.messages().empty());
}

// The persons of a department are the consecutive rows from its first one; a row without a
// code goes with the department before it.
TEST_F(RoutingSheet, TheTreeTakesEachDepartmentsConsecutivePersonRows) {
  struct Case {
    std::vector<const char*> codes;  // the department code of persons P1, P2, ...
    Lines tree;
  };
  const Case cases[] = {
      {{"01", "01", "02", "02"},
       {"01 办公室 1/2", "  P1 P1 3/3", "  P2 P2 3/3", "02 财务部 1/2", "  P3 P3 3/3",
        "  P4 P4 3/3", "03 后勤部 1/2"}},
      {{"01", "02", "01"},
       {"01 办公室 1/2", "  P1 P1 3/3", "02 财务部 1/2", "  P2 P2 3/3", "03 后勤部 1/2"}},
      {{"01", nullptr, "02"},
       {"01 办公室 1/2", "  P1 P1 3/3", "  P2 P2 3/3", "02 财务部 1/2", "  P3 P3 3/3",
        "03 后勤部 1/2"}},
      {{nullptr, "01", "02"},
       {"01 办公室 1/2", "  P2 P2 3/3", "02 财务部 1/2", "  P3 P3 3/3", "03 后勤部 1/2"}},
  };
  organisation();
  w_wjcdgx& w = sheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.tree));
    for (rt::TreeHandle h : w.tv_1.children(0)) w.tv_1.DeleteItem(h);
    w.rybm->Reset();
    for (size_t i = 0; i < c.codes.size(); ++i) {
      const int32_t row = w.rybm->InsertRow(0);
      const std::string p = "P" + std::to_string(i + 1);
      w.rybm->SetItem(row, "ygbh", base::Value(p));
      w.rybm->SetItem(row, "hzm", base::Value(p));
      w.rybm->SetItem(row, "bmbm", c.codes[i] ? base::Value(c.codes[i]) : base::Value());
    }
    w.build_tree();
    EXPECT_EQ(tree(w.tv_1), c.tree);
  }
}

// Too few departments or persons refuse the definition: the frame's insert and delete stay
// disabled at every activation, while the pop-up follows the rights alone.
TEST_F(RoutingSheet, FewDepartmentsOrPersonsDisableTheFrameCommandsAtEachActivation) {
  struct Case {
    const char* ztbm;
    const char* persons;  // ygbh of xt_user rows kept
    Lines messages;
  };
  const Case cases[] = {
      {"01", "'E001', 'E002', 'E003'", {}},
      {"01", "'E001', 'E002'", {"系统内人员未超过2人，不能进行发文关系定义"}},
      {"77",
       "'E001'",
       {"系统内未设置任何部门，不能进行发文关系定义", "系统内人员未超过2人，不能进行发文关系定义"}},
  };
  organisation();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.persons);
    exec(std::string("delete from xt_user where ygbh not in (") + c.persons + ")");
    rt::global("ztbm") = base::Value(c.ztbm);
    for (const std::string& text : c.messages) display.expect_message("提示", text);
    w_wjcdgx& w = sheet();
    display.verify();
    const bool refused = !c.messages.empty();
    EXPECT_EQ(w.gnkq, refused ? 0 : 1);
    for (int activation = 0; activation < 2; ++activation) {
      edit_item("m_insert").Enabled = true;
      edit_item("m_delete").Enabled = true;
      w.activate();
      EXPECT_EQ(edit_item("m_insert").ToolbarItemText.get(), "增加新的可发文人员");
      EXPECT_EQ(edit_item("m_insert").Enabled.get(), !refused);
      EXPECT_EQ(edit_item("m_delete").Enabled.get(), !refused);
    }
    EXPECT_TRUE(w.l_m->Item(1).Enabled.get());
    EXPECT_TRUE(w.l_m->Item(2).Enabled.get());
    EXPECT_FALSE(w.l_m->Item(3).Enabled.get());
    EXPECT_FALSE(w.l_m->Item(4).Enabled.get());
    rt::Close(w);
  }
}

// Without the right to add or delete, the pop-up item is off and the function does nothing,
// whoever calls it.
TEST_F(RoutingSheet, AddingAndRemovingNeedTheirOwnRight) {
  organisation();
  relations();
  rt::global("user_gzfl") = base::Value("clerk");
  exec("insert into xt_yhqx (sqlx, sqdx, ckm, gndm) values ('u', 'u1', 'w_wjcdgx', 'i')");
  w_wjcdgx& w = sheet();
  EXPECT_TRUE(w.l_m->Item(1).Enabled.get());
  EXPECT_FALSE(w.l_m->Item(2).Enabled.get());
  w.tv_1.click(handle_of(w.tv_1, "E001"));
  choose_target(w, "E003");
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(targets_of("E001"), "E002,E003,E009,E777");

  exec("delete from xt_yhqx");
  exec("insert into xt_yhqx (sqlx, sqdx, ckm, gndm) values ('u', 'u1', 'w_wjcdgx', 'd')");
  rt::Close(w);
  w_wjcdgx& again = sheet();
  again.tv_1.click(handle_of(again.tv_1, "E001"));
  EXPECT_EQ(again.call_function("insertrow"), 0);  // no picker opens
  EXPECT_TRUE(display.modal_runs().empty());
}

TEST_F(RoutingSheet, AClickOnAPersonListsHisTargetsAndOnADepartmentEmptiesTheList) {
  organisation();
  relations();
  w_wjcdgx& w = sheet();
  w.tv_1.click(handle_of(w.tv_1, "E001"));
  EXPECT_EQ(listed(w.lv_1), (Lines{"财务部|王五=E003", "办公室|李四=E002"}));
  EXPECT_EQ(w.lv_1.View.get(), rt::ListViewView::Report);
  EXPECT_EQ(w.fwrbm.str(), "E001");
  EXPECT_EQ(w.fwdx->RowCount(), 4);  // the rows without an item stay

  w.tv_1.click(0);  // no item: nothing changes
  EXPECT_EQ(w.lv_1.TotalItems(), 2);
  w.tv_1.click(handle_of(w.tv_1, "E002"));  // nobody to send to
  EXPECT_TRUE(listed(w.lv_1).empty());
  w.tv_1.click(handle_of(w.tv_1, "E003"));
  EXPECT_EQ(listed(w.lv_1), (Lines{"财务部|赵六=E004"}));
  w.tv_1.click(handle_of(w.tv_1, "02"));
  EXPECT_TRUE(listed(w.lv_1).empty());
  EXPECT_EQ(w.fwrbm.str(), "none");
  EXPECT_EQ(w.fwdx->RowCount(), 1);

  EXPECT_EQ(w.listview_d(base::Str::null(), 2), 100);
  EXPECT_EQ(w.listview_d("E404", 2), 100);
  EXPECT_EQ(w.fwdx->RowCount(), 1);
}

TEST_F(RoutingSheet, RightClicksPopTheMenuOverAPersonAndOverTheList) {
  organisation();
  w_wjcdgx& w = sheet();
  select(w, "E002");
  w.tv_1.right_click(handle_of(w.tv_1, "01"));  // a department: no menu
  w.tv_1.right_click(0);
  display.set_pointer_position(321, 654);
  display.expect_popmenu(0);
  w.tv_1.right_click(handle_of(w.tv_1, "E003"));
  display.verify();
  ASSERT_EQ(display.popups().size(), 1u);
  EXPECT_EQ(display.popups()[0].menu, w.l_m.get());
  EXPECT_EQ(display.popups()[0].origin, &w);  // no frame here: the sheet's own pointer
  EXPECT_EQ(display.popups()[0].x, 321);
  EXPECT_EQ(display.popups()[0].y, 654);
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), handle_of(w.tv_1, "E002"));
  display.expect_popmenu(0);
  w.lv_1.right_click(0);  // the list pops it up even when empty
  display.verify();
  // The add item runs insertrow for the selected person.
  picker_replies("u4");
  display.expect_popmenu(1);
  w.lv_1.right_click(0);
  EXPECT_EQ(targets_of("E002"), "E004");
}

TEST_F(RoutingSheet, TheTreeDragsWithTheLeftButtonAloneOrWithCtrlAndNothingTakesIt) {
  organisation();
  w_wjcdgx& w = sheet();
  for (int32_t flags : {1, 9, 5, 3, 0}) {
    SCOPED_TRACE(flags);
    w.tv_1.mouse_move(flags, 0, 0);
    EXPECT_EQ(rt::DraggedObject() == &w.tv_1, flags == 1 || flags == 9);
    w.tv_1.drop(handle_of(w.tv_1, "02"));
    w.lv_1.drop();
  }
  EXPECT_EQ(tree(w.tv_1).size(), 7u);
  EXPECT_TRUE(display.messages().empty());
}

TEST_F(RoutingSheet, ExpandingSwitchesThePicturesOfTheSelectedItem) {
  organisation();
  w_wjcdgx& w = sheet();
  const rt::TreeHandle office = handle_of(w.tv_1, "01");
  select(w, "01");
  w.tv_1.user_expand(office);
  EXPECT_EQ(tree(w.tv_1)[0], "01 办公室 2/2");
  w.tv_1.user_collapse(office);
  EXPECT_EQ(tree(w.tv_1)[0], "01 办公室 1/1");
  // A selected person takes 5 when another item expands, 4 when it collapses.
  select(w, "E003");
  w.tv_1.user_expand(office);
  EXPECT_EQ(tree(w.tv_1)[4], "  E003 王五 5/5");
  w.tv_1.user_collapse(office);
  EXPECT_EQ(tree(w.tv_1)[4], "  E003 王五 4/4");
}

TEST_F(RoutingSheet, TheTreeFollowsTheWindowDownwardsAndTheListBothWays) {
  struct Case {
    int16_t width, height;
    const char *tree, *list;
  };
  const Case cases[] = {
      {2011, 1628, "23,124 850x1344", "896,120 1074x1344"},
      {2500, 2000, "23,124 850x1716", "896,120 1563x1716"},
      {1500, 1200, "23,124 850x1344", "896,120 1074x1344"},
  };
  organisation();
  w_wjcdgx& w = sheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int redraws = w.redraw_calls();
    w.user_resize(c.width, c.height);
    EXPECT_EQ(geometry(w.tv_1), c.tree);
    EXPECT_EQ(geometry(w.lv_1), c.list);
    EXPECT_EQ(geometry(w.st_2), "878,120 14x1348");
    EXPECT_EQ(geometry(w.st_1), "896,60 402x48");
    EXPECT_EQ(w.redraw_calls(), redraws + 2);
  }
}

TEST_F(RoutingSheet, TheSplitterIsBlackUntilReleasedAndStaysWithinThePanes) {
  organisation();
  w_wjcdgx& w = sheet();
  EXPECT_EQ(w.st_2.BackColor.get(), 0);
  auto drag_bar = [&](int32_t x, bool move) {
    display.set_key(rt::Key::LeftButton, true);
    w.st_2.mouse_down(1, 0, 0);
    EXPECT_EQ(w.st_2.BackColor.get(), 0);
    if (move) {
      display.set_pointer_position(x, 300);
      w.st_2.mouse_move(1, 0, 0);
    }
    display.set_key(rt::Key::LeftButton, false);
    w.st_2.mouse_up(0, 0, 0);
  };
  drag_bar(0, false);
  EXPECT_EQ(w.st_2.BackColor.get(), w.BackColor.get());
  EXPECT_EQ(geometry(w.tv_1), "23,124 855x1344");
  EXPECT_EQ(geometry(w.st_2), "878,120 13x1348");
  EXPECT_EQ(geometry(w.lv_1), "891,120 1079x1344");

  drag_bar(1200, true);
  EXPECT_EQ(geometry(w.tv_1), "23,124 1177x1344");
  EXPECT_EQ(geometry(w.lv_1), "1213,120 757x1344");
  w.user_resize(2011, 1628);  // the list keeps its minimum from its new left edge
  EXPECT_EQ(geometry(w.lv_1), "1213,120 1074x1344");
  EXPECT_EQ(geometry(w.st_2), "1200,120 13x1348");

  const int32_t right = w.lv_1.X.get() + w.lv_1.Width.get();
  drag_bar(9000, true);
  EXPECT_EQ(w.st_2.X.get(), right - 13);
  EXPECT_EQ(w.lv_1.Width.get(), 0);
  drag_bar(-50, true);
  EXPECT_EQ(w.st_2.X.get(), 23);
  EXPECT_EQ(w.tv_1.Width.get(), 0);
  EXPECT_EQ(w.lv_1.X.get() + w.lv_1.Width.get(), right);
}

// Adding stores the pair for the selected person and lists it when his targets are shown; the
// sheet refuses neither a duplicate (the key does) nor the sender himself.
TEST_F(RoutingSheet, AddingStoresTheChosenPersonAsATargetOfTheSelectedOne) {
  organisation();
  relations();
  w_wjcdgx& w = sheet();
  w.tv_1.click(handle_of(w.tv_1, "E001"));
  struct Case {
    const char* reply;
    const char* stored;
    Lines list;
  };
  const Case cases[] = {
      {"u4",
       "E002,E003,E004,E009,E777",
       {"财务部|王五=E003", "办公室|李四=E002", "财务部|赵六=E004"}},
      {"no select",
       "E002,E003,E004,E009,E777",
       {"财务部|王五=E003", "办公室|李四=E002", "财务部|赵六=E004"}},
      {"nobody",
       "E002,E003,E004,E009,E777",
       {"财务部|王五=E003", "办公室|李四=E002", "财务部|赵六=E004"}},
      // Already a target: the key refuses it, silently; the next addition still goes in.
      {"u3",
       "E002,E003,E004,E009,E777",
       {"财务部|王五=E003", "办公室|李四=E002", "财务部|赵六=E004"}},
      {"u1",
       "E001,E002,E003,E004,E009,E777",
       {"财务部|王五=E003", "办公室|李四=E002", "财务部|赵六=E004", "办公室|张三=E001"}},
      // A department that is not loaded shows an empty department column.
      {"u9",
       "E001,E002,E003,E004,E009,E777",
       {"财务部|王五=E003", "办公室|李四=E002", "财务部|赵六=E004", "办公室|张三=E001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    picker_replies(c.reply);
    EXPECT_EQ(w.call_function("insertrow"), 0);
    EXPECT_EQ(targets_of("E001"), c.stored);
    EXPECT_EQ(listed(w.lv_1), c.list);
  }
  EXPECT_EQ(w.fwdx->RowCount(), 6);
  EXPECT_FALSE(db::sqlca.pending());
  EXPECT_TRUE(display.messages().empty());

  w.tv_1.click(handle_of(w.tv_1, "E004"));
  picker_replies("u9");
  w.insertrow();
  EXPECT_EQ(targets_of("E004"), "E009");
  EXPECT_EQ(listed(w.lv_1), (Lines{"|钱九=E009"}));
}

TEST_F(RoutingSheet, AddingWithoutAPersonSelectedOpensNoPicker) {
  organisation();
  w_wjcdgx& w = sheet();
  EXPECT_EQ(w.insertrow(), 0);  // nothing selected
  select(w, "01");
  EXPECT_EQ(w.insertrow(), 0);
  // A person item without employee number.
  const rt::TreeHandle person = handle_of(w.tv_1, "E002");
  rt::TreeViewItem item;
  w.tv_1.GetItem(person, item);
  item.Data = base::Value(base::Str::null());
  w.tv_1.SetItem(person, item);
  w.tv_1.keyboard_select(person);
  display.expect_message("错误", "该人员未定义员工编号，不能增加可发文对象");
  EXPECT_EQ(w.insertrow(), -1);
  EXPECT_TRUE(display.modal_runs().empty());
  EXPECT_EQ(scalar("select count(*) from gw_rygx"), "0");
}

// The relation goes to the selected person even when the list shows another one's targets;
// the list then stays his.
TEST_F(RoutingSheet, ATargetAddedForAnotherPersonThanTheListedOneIsStoredNotShown) {
  organisation();
  relations();
  w_wjcdgx& w = sheet();
  w.tv_1.click(handle_of(w.tv_1, "E001"));
  select(w, "E004");
  picker_replies("u2");
  w.insertrow();
  EXPECT_EQ(targets_of("E004"), "E002");
  EXPECT_EQ(listed(w.lv_1), (Lines{"财务部|王五=E003", "办公室|李四=E002"}));
  EXPECT_EQ(w.fwrbm.str(), "E001");
}

TEST_F(RoutingSheet, RemovingDeletesTheChosenTargetWithoutAsking) {
  organisation();
  relations();
  w_wjcdgx& w = sheet();
  w.tv_1.click(handle_of(w.tv_1, "E001"));
  EXPECT_EQ(w.erase(), 0);  // no item chosen
  EXPECT_EQ(targets_of("E001"), "E002,E003,E009,E777");
  choose_target(w, "E003");
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(targets_of("E001"), "E002,E009,E777");
  EXPECT_EQ(listed(w.lv_1), (Lines{"办公室|李四=E002"}));
  EXPECT_FALSE(db::sqlca.pending());
  EXPECT_TRUE(display.messages().empty());
}

// A refused write or commit is rolled back silently, leaves the list and the tables as they
// were, and does not ride along with the next change.
TEST_F(RoutingSheet, ARefusedChangeIsDroppedAndTheNextOneIsWritten) {
  struct Case {
    const char* pattern;
    bool adding;
  };
  const Case cases[] = {{"INSERT", true}, {"COMMIT", true}, {"DELETE", false}, {"COMMIT", false}};
  organisation();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + (c.adding ? " adding" : " removing"));
    exec("delete from gw_rygx");
    relations();
    w_wjcdgx& w = sheet();
    w.tv_1.click(handle_of(w.tv_1, "E001"));
    const Lines before = listed(w.lv_1);
    db::faults().fail_matching(c.pattern, -1, "disk I/O error");
    if (c.adding) {
      picker_replies("u4");
      w.insertrow();
    } else {
      choose_target(w, "E003");
      w.erase();
    }
    EXPECT_EQ(targets_of("E001"), "E002,E003,E009,E777");
    EXPECT_EQ(listed(w.lv_1), before);
    EXPECT_FALSE(db::sqlca.pending());
    // The next change goes in alone.
    choose_target(w, "E002");
    w.erase();
    EXPECT_EQ(targets_of("E001"), "E003,E009,E777");
    picker_replies("u4");
    w.insertrow();
    EXPECT_EQ(targets_of("E001"), "E003,E004,E009,E777");
    EXPECT_TRUE(display.messages().empty());
    rt::Close(w);
  }
}

TEST_F(RoutingSheet, EditingRelabelsTheItemFromTheEditedRow) {
  organisation();
  relations();
  w_wjcdgx& w = sheet();
  EXPECT_EQ(w.process(), 0);  // nothing selected: no window
  select(w, "02");
  display.on_open("w_qxgl_bmsxbj", [](rt::Window& win) {
    auto& edit = dynamic_cast<suite::w_qxgl_bmsxbj&>(win);
    edit.sle_2.type("财务处");
    edit.click("cb_1");
  });
  EXPECT_EQ(w.call_function("process"), 0);
  EXPECT_EQ(tree(w.tv_1)[3], "02 财务处 1/2");
  EXPECT_EQ(tree(w.tv_1)[4], "  E003 王五 3/3");

  // A cancelled edit leaves the item.
  select(w, "E003");
  display.on_open("w_qxgl_yfsxbj", [](rt::Window& win) {
    auto& edit = dynamic_cast<suite::w_qxgl_yfsxbj&>(win);
    edit.sle_2.type("王武");
    edit.click("cb_2");
  });
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(tree(w.tv_1)[4], "  E003 王五 3/3");
  display.on_open("w_qxgl_yfsxbj", [](rt::Window& win) {
    auto& edit = dynamic_cast<suite::w_qxgl_yfsxbj&>(win);
    edit.sle_2.type("王武");
    edit.click("cb_1");
  });
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(tree(w.tv_1)[4], "  E003 王武 3/3");
  w.tv_1.click(handle_of(w.tv_1, "E001"));
  EXPECT_EQ(listed(w.lv_1), (Lines{"财务处|王武=E003", "办公室|李四=E002"}));
}

TEST_F(RoutingSheet, TheLoggedInUserIsNotEditedHere) {
  organisation();
  w_wjcdgx& w = sheet();
  select(w, "E001");
  display.expect_message("错误", "不能编辑正在使用的用户");
  display.expect_message("错误", "编辑用户错");
  EXPECT_EQ(w.process(), -1);
  EXPECT_TRUE(display.modal_runs().empty());
  EXPECT_EQ(display.messages()[0].box.icon, rt::Icon::StopSign);
}

TEST_F(RoutingSheet, WithoutDepartmentsEditingDoesNothing) {
  organisation();
  rt::global("ztbm") = base::Value("77");
  display.expect_message("提示", "系统内未设置任何部门，不能进行发文关系定义");
  w_wjcdgx& w = sheet();
  EXPECT_EQ(w.process(), 0);
  EXPECT_TRUE(display.modal_runs().empty());
}

}  // namespace
