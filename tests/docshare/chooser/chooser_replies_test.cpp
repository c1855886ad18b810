// The document chooser opened the way the document window and the archiving sheet open it:
// by name, without a parameter, reading message.StringParm when the call returns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class Chooser : public explorer_test::Explorer {
 protected:
  // Opens the chooser as its callers do and answers its reply; `act` is the user.
  std::string choose(const std::function<void(w_explorer_nomid_xz&)>& act) {
    display.on_open("w_explorer_nomid_xz",
                    [&](rt::Window& w) { act(dynamic_cast<w_explorer_nomid_xz&>(w)); });
    rt::message.StringParm = "left over";
    EXPECT_EQ(rt::Open("w_explorer_nomid_xz"), 1);
    EXPECT_TRUE(rt::message.ReplySet());
    return rt::message.StringParm.str();
  }
};

TEST_F(Chooser, AnswersTheSerialNumberOfADocumentTheUserMayConsult) {
  // The explorer would not list 发文 for this user; the chooser lists it all the same.
  exec("insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values ('001002', 'D9')");
  exec("update gw_wjsx set wjlb = '001001' where xlh = '0000000001'");
  const std::string reply = choose([&](w_explorer_nomid_xz& w) {
    EXPECT_EQ(w.Title.get(), "归档文件浏览器");
    EXPECT_TRUE(w.is_response());
    EXPECT_EQ(size_t(w.tv_1.item_count()), tree(w.tv_1).size());
    EXPECT_EQ(w.st_2.Text.get(), "请用鼠标双击要选择的文件");
    w.tv_1.click(handle_of(w.tv_1, "001002"));
    EXPECT_EQ(serials(w.lv_1), (Lines{"0000000002", "0000000003"}));
    w.tv_1.click(0);  // a click that reads no item lists nothing
    EXPECT_EQ(serials(w.lv_1), (Lines{"0000000002", "0000000003"}));
    const int beeps = display.beeps();
    // Refused (outside the classification's scope; not archived by date): the same warning.
    for (int32_t i : {1, 2}) {
      display.expect_message("警告", "你没有调阅该文件的权限，也不能复制该文件");
      w.lv_1.double_click(i);
      ASSERT_TRUE(w.is_open());
    }
    EXPECT_EQ(display.beeps(), beeps + 2);  // one as each warning box opens
    w.lv_1.double_click(0);
    w.tv_1.click(handle_of(w.tv_1, "001001"));
    w.lv_1.double_click(1);
  });
  EXPECT_EQ(reply, "0000000001");
}

TEST_F(Chooser, ClosingWithoutAChoiceAnswersNone) {
  EXPECT_EQ(choose([](w_explorer_nomid_xz& w) { w.click("cb_1"); }), "none");
  EXPECT_EQ(choose([](w_explorer_nomid_xz& w) { w.close_box(); }), "none");
  // A name typed into a dialog the chooser opened is not taken for its reply.
  display.on_open("w_flmc", [](rt::Window& w) { w.click("cb_1"); });
  EXPECT_EQ(choose([](w_explorer_nomid_xz& w) {
              EXPECT_EQ(w.call_function("insertrow"), 0);
              w.close_box();
            }),
            "none");
}

TEST_F(Chooser, TheTreeDragsWithTheLeftButtonAndNothingTakesIt) {
  const std::string reply = choose([&](w_explorer_nomid_xz& w) {
    for (int32_t flags : {1, 9, 5, 3, 0}) {
      SCOPED_TRACE(flags);
      w.tv_1.mouse_move(flags, 0, 0);
      EXPECT_EQ(rt::DraggedObject() == &w.tv_1, flags == 1 || flags == 9);
      w.tv_1.drop(handle_of(w.tv_1, "002"));
      w.lv_1.drop();
    }
    w.tv_1.click(handle_of(w.tv_1, "001002"));
    w.lv_1.mouse_move(9, 0, 0);  // the list starts no drag, even for the administrator
    EXPECT_EQ(rt::DraggedObject(), nullptr);
    w.click("cb_1");
  });
  EXPECT_EQ(reply, "none");
  EXPECT_EQ(scalar("select count(*) from gw_wjsx where wjlb = '001002'"), "4");
  EXPECT_TRUE(display.messages().empty());
}

}  // namespace
