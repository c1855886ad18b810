// The module-binding window: the tree of systems and modules with the bound ones marked, the
// double-click that flips a binding, and what OK, Cancel and a failed save leave stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "docadmin/appshell/w_szyhz_szqx_bak.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

// Opens the binding window with a number, changes its tree and checks what is shown and what
// xt_mkm then holds. A test hands run() an action and a closing button; the action works on the
// live window, and anything needed later is copied out as text. Double-clicks change only the tree
// until cb_1 saves them, while cb_3 and the close box drop them. Tests that save or cancel read
// the stored number with binding() once run() has returned.
class ModuleBinding : public shell_test::Shell {
 protected:
  // Opens the window with `number` as a user would reach it, acts on it with `act` and
  // closes it with `button` ("" for the close box).
  void run(double number, const std::function<void(w_szyhz_szqx_bak&)>& act, const char* button) {
    // Registered before the window is opened, because OpenWithParm comes back only after the
    // handler has acted and closed the window.
    display.on_open("w_szyhz_szqx_bak", [&](rt::Window& w) {
      // The cast to a reference throws if another class was opened under this name.
      auto& window = dynamic_cast<w_szyhz_szqx_bak&>(w);
      act(window);
      if (*button) {
        window.click(button);
      } else {
        window.close_box();
      }
    });
    rt::OpenWithParm("w_szyhz_szqx_bak", number);
  }
  // Label and picture of each item, depth first.
  static std::vector<std::string> tree(const rt::TreeView& tv) {
    std::vector<std::string> out;
    // Held in a std::function so that the lambda can call itself. Each level adds two spaces, so a
    // bound module reads "  收文登记 4/4".
    std::function<void(rt::TreeHandle, const std::string&)> walk = [&](rt::TreeHandle parent,
                                                                       const std::string& indent) {
      for (rt::TreeHandle h : tv.children(parent)) {
        rt::TreeViewItem item;
        tv.GetItem(h, item);
        out.push_back(indent + item.Label + " " + std::to_string(item.PictureIndex) + "/" +
                      std::to_string(item.SelectedPictureIndex));
        walk(h, indent + "  ");
      }
    };
    // Handle 0 is the root; its children are the systems.
    walk(0, "");
    return out;
  }
  // Searches only the modules, one level below the systems, and answers the first match. 0 means
  // that none was found, so a system's label gives 0 too.
  static rt::TreeHandle find(const rt::TreeView& tv, const std::string& label) {
    for (rt::TreeHandle s : tv.children(0)) {
      for (rt::TreeHandle h : tv.children(s)) {
        rt::TreeViewItem item;
        tv.GetItem(h, item);
        if (item.Label == label) return h;
      }
    }
    return 0;
  }
  std::string binding(const char* dyyym) {
    base::Value v;
    read("select xttxbh from xt_mkm where dyyym = ?", {base::Value(dyyym)}, v);
    // A null is kept apart from "0", the number stored for a module that has been unbound.
    return v.is_null() ? "null" : std::to_string(v.whole());
  }
};

TEST_F(ModuleBinding, MarksTheModulesBoundToTheNumber) {
  log_in_as("admin", "manager");
  // A module with a null number must be listed as unbound, just like one with 0.
  exec("update xt_mkm set xttxbh = null where dyyym = 'dacx'");
  std::vector<std::string> shown;
  run(
      1,
      [&](w_szyhz_szqx_bak& w) {
        EXPECT_EQ(w.Title.get(), "绑定应用模块");
        shown = tree(w.tv_1);
      },
      "cb_3");
  // Systems show 1/2, modules bound to the opened number 4/4 and the rest 3/3. 档案管理 is bound to 2,
  // so for number 1 it counts as not bound.
  const std::vector<std::string> expected = {
      "公文管理系统 1/2", "  收文登记 4/4", "  发文拟稿 4/4", "  内部邮件 3/3",
      "档案管理系统 1/2", "  档案管理 3/3", "  档案查询 3/3"};
  EXPECT_EQ(shown, expected);
}

TEST_F(ModuleBinding, DoubleClicksFlipAndOkSaves) {
  log_in_as("admin", "manager");
  run(
      2,
      [&](w_szyhz_szqx_bak& w) {
        const rt::TreeHandle mail = find(w.tv_1, "内部邮件");
        w.tv_1.double_click(mail);
        rt::TreeViewItem item;
        w.tv_1.GetItem(mail, item);
        EXPECT_EQ(item.PictureIndex, 4);
        EXPECT_EQ(item.SelectedPictureIndex, 4);
        const rt::TreeHandle archive = find(w.tv_1, "档案管理");
        w.tv_1.double_click(archive);  // bound to 2: unbound
        w.tv_1.double_click(archive);  // and bound again
        // Bound to 2 at the start, so a single double-click unbinds it and 0 is stored below.
        w.tv_1.double_click(find(w.tv_1, "档案查询"));
        w.tv_1.double_click(find(w.tv_1, "收文登记"));  // bound to 1: moves to 2
        w.tv_1.double_click(w.tv_1.children(0)[0]);     // a system item changes nothing
        w.tv_1.GetItem(w.tv_1.children(0)[0], item);
        EXPECT_EQ(item.PictureIndex, 1);
      },
      "cb_1");
  EXPECT_EQ(binding("nbyj"), "2");
  EXPECT_EQ(binding("xtgl"), "2");
  EXPECT_EQ(binding("dacx"), "0");
  EXPECT_EQ(binding("swdj"), "2");
  // Never clicked, so the save must leave its number 1 alone.
  EXPECT_EQ(binding("fwng"), "1");
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(ModuleBinding, CancelAndTheCloseBoxLeaveTheDatabase) {
  log_in_as("admin", "manager");
  // Saved by mistake, the clicks would give "1" and "0", the reverse of what is expected. The
  // second pass relies on the first having stored nothing.
  for (const char* button : {"cb_3", ""}) {
    run(
        1,
        [&](w_szyhz_szqx_bak& w) {
          w.tv_1.double_click(find(w.tv_1, "内部邮件"));
          w.tv_1.double_click(find(w.tv_1, "收文登记"));
        },
        button);
    EXPECT_EQ(binding("nbyj"), "0");
    EXPECT_EQ(binding("swdj"), "1");
  }
}

TEST_F(ModuleBinding, AFailedSaveIsReportedAndRolledBack) {
  log_in_as("admin", "manager");
  // The save can fail at the update or only at the commit; the user sees the same fixed text for
  // both, without the database's own message.
  for (const char* failing : {"update xt_mkm", "commit"}) {
    SCOPED_TRACE(failing);
    db::faults().fail_matching(failing, -1, "locked");
    display.expect_message("错误", "本次权限设置出现意外错误，权限设置未能成功");
    run(
        1, [&](w_szyhz_szqx_bak& w) { w.tv_1.double_click(find(w.tv_1, "内部邮件")); }, "cb_1");
    db::faults().clear();
    EXPECT_EQ(binding("nbyj"), "0");
    // A transaction left open would hold the change and spill into the next pass.
    EXPECT_FALSE(db::sqlca.pending());
  }
}

TEST_F(ModuleBinding, NumbersCompareAsSixteenBitIntegers) {
  log_in_as("admin", "manager");
  // 65537 is 65536 + 1, so its low 16 bits are 1 and the module must show as bound to 1.
  exec("update xt_mkm set xttxbh = 65537 where dyyym = 'nbyj'");
  // The opener's number becomes a long by its low 32 bits, even beyond a long's range.
  for (double number : {1.0, 4294967297.0}) {
    SCOPED_TRACE(number);
    std::vector<std::string> shown;
    run(
        number, [&](w_szyhz_szqx_bak& w) { shown = tree(w.tv_1); }, "cb_3");
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], "  收文登记 4/4");
    EXPECT_EQ(shown[3], "  内部邮件 4/4");
  }
}

TEST_F(ModuleBinding, AQuoteInACodeFindsItsOwnRow) {
  log_in_as("admin", "manager");
  // The doubled quotes are SQL escapes: the stored codes are 0'3 and a'b. The first links the
  // module to its system, so the quote has to survive the reading of the tree as well as the save.
  exec("insert into xt_zxt (zxtm, zxthzm) values ('0''3', '引号系统')");
  exec("insert into xt_mkm (zxtm, gnmm, dyyym, xttxbh) values ('0''3', '引号模块', 'a''b', 0)");
  run(
      7, [&](w_szyhz_szqx_bak& w) { w.tv_1.double_click(find(w.tv_1, "引号模块")); }, "cb_1");
  // The code is passed as a parameter here, so its quote is written once. The row began with 0, so
  // 7 can come only from this save.
  EXPECT_EQ(binding("a'b"), "7");
}

}  // namespace
