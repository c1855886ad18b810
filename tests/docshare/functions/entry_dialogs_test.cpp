// The small response windows as their callers open them and a person answers them: the
// serial-number and classification-name entry, the new-mail reminder and the about window,
// with the reply flag that tells a reply from a close through the control menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/check_box.h"
#include "runtime/command_button.h"
#include "runtime/multi_line_edit.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"

namespace {

// Each test scripts the person first: display.on_open stores a handler that checks the open window
// and then types, clicks or closes it. The window runs inside rt::Open, so handlers and expected
// messages have to be in place before the call. Once it returns, the test reads rt::message, where
// ReplySet tells a reply from a plain close and StringParm holds the reply or what was there
// before. Database rows, injected faults and the registry store supply what the windows look up or
// write.
class EntryDialogs : public docshare_test::Database {
 protected:
  // Opens `class_name` as its callers do, with StringParm holding what an earlier dialog left.
  void open(const std::string& class_name) {
    // This leftover has to differ from each reply the tests expect. A StringParm that still reads
    // "earlier" then shows that the window closed without writing to it.
    rt::message.StringParm = "earlier";
    ASSERT_EQ(rt::Open(class_name), 1);
  }
};

// Returns a reference because the tests compare its address with w.focused().
rt::SingleLineEdit& edit(rt::Window& w) { return w.control<rt::SingleLineEdit>("sle_1"); }

TEST_F(EntryDialogs, SerialNumberIsRepliedOnlyWhenAnArchivedDocumentHasIt) {
  exec("insert into gw_wjsx (xlh, gdr) values ('0000000007', '000001')");
  // The number exists but gdr is null, so the document isn't archived. The look-up has to refuse
  // it just like an unknown number.
  exec("insert into gw_wjsx (xlh, gdr) values ('0000000008', null)");
  display.on_open("w_lrxlh", [](rt::Window& w) {
    EXPECT_EQ(w.Title.get(), "录入序列号");
    EXPECT_EQ(w.focused(), &edit(w));
    EXPECT_EQ(w.control<rt::StaticText>("st_1").Text.get(), "请录入文件序列号：");
    // Refused in turn: nothing typed, a number without gdr, and the archived number with a blank
    // before or after it. The entry is therefore matched untrimmed, and a refusal leaves both the
    // window and the typed text as they were.
    for (const char* typed : {"", "0000000008", " 0000000007", "0000000007 "}) {
      edit(w).type(typed);
      w.click("cb_1");
      ASSERT_TRUE(w.is_open()) << "'" << typed << "'";
      EXPECT_EQ(edit(w).Text.get(), typed);
    }
    edit(w).type("0000000007");
    w.click("cb_1");
  });
  // One message for each of the four refused entries; the fifth, "0000000007", is accepted without
  // one.
  for (int i = 0; i < 4; ++i) display.expect_message("提示", "该已归档文件不存在");
  open("w_lrxlh");
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "0000000007");
  EXPECT_EQ(display.messages().at(0).box.icon, rt::Icon::Information);
  EXPECT_EQ(display.messages().at(0).box.buttons, rt::Buttons::OK);
}

TEST_F(EntryDialogs, SerialNumberCancelAndCloseBox) {
  exec("insert into gw_wjsx (xlh, gdr) values ('0000000007', '000001')");
  // Drops what the setup logged, so that the check on "execsql" below sees the dialog's statements
  // alone.
  db::statement_log().clear();
  display.on_open("w_lrxlh", [](rt::Window& w) {
    // A number that would be accepted, so the "^" below can come from the cancel button alone.
    edit(w).type("0000000007");
    w.click("cb_2");
  });
  open("w_lrxlh");
  EXPECT_TRUE(rt::message.ReplySet());
  // Cancel counts as a reply: the flag is set and "^" stands in for a number. A caller has to test
  // for it separately from the close box, which leaves the flag unset.
  EXPECT_EQ(rt::message.StringParm, "^");
  EXPECT_TRUE(sent("execsql").empty());  // cancel reads nothing

  display.on_open("w_lrxlh", [](rt::Window& w) {
    EXPECT_TRUE(w.control<rt::CommandButton>("cb_1").Default.get());
    // Since cb_2 isn't marked as the Cancel button, Escape doesn't press it; Enter does press
    // cb_1, the default.
    EXPECT_FALSE(w.control<rt::CommandButton>("cb_2").Cancel.get());
    edit(w).type("0000000007");
    w.close_box();
  });
  open("w_lrxlh");
  EXPECT_FALSE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "earlier");
}

TEST_F(EntryDialogs, SerialNumberCheckThatFailsReadsAsNotFound) {
  exec("insert into gw_wjsx (xlh, gdr) values ('0000000007', '000001')");
  // The number is archived, so only this injected failure can make the look-up miss. The person
  // gets the same not-found message and can try again.
  db::faults().fail_matching("gw_wjsx", -1, "database is locked");
  display.on_open("w_lrxlh", [](rt::Window& w) {
    edit(w).type("0000000007");
    w.click("cb_1");
    EXPECT_TRUE(w.is_open());
    w.close_box();
  });
  display.expect_message("提示", "该已归档文件不存在");
  open("w_lrxlh");
  EXPECT_FALSE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "earlier");
}

TEST_F(EntryDialogs, ClassificationNameIsRepliedAsTyped) {
  const std::string long_name(120, 'n');
  // Empty text, blanks outside and inside, and 120 characters: the window neither refuses, trims
  // nor shortens what it replies.
  for (const std::string& typed : {std::string(), std::string("  财务  类 "), long_name}) {
    display.on_open("w_flmc", [&](rt::Window& w) {
      EXPECT_FALSE(w.TitleBar.get());
      EXPECT_EQ(w.focused(), &edit(w));
      w.close_box();  // there is none to press
      ASSERT_TRUE(w.is_open());
      edit(w).type(typed);
      w.click("cb_1");
    });
    open("w_flmc");
    EXPECT_TRUE(rt::message.ReplySet());
    EXPECT_EQ(rt::message.StringParm, typed);
  }
}

TEST_F(EntryDialogs, ReminderShowsTheTextOfItsCode) {
  const std::string tail = "，请速到Veltrix信箱中接收处理！";
  struct Case {
    // A base::Str, not a std::string, because one case passes null.
    base::Str parm;
    std::string text;
  } cases[] = {
      {"1", "有传递给您的新内部邮件" + tail},
      {"2", "有抄送给您的新内部邮件" + tail},
      {"3", "有传递给您的委托人的新内部邮件" + tail},
      {"0", "none"},
      {"4", "none"},
      {"", "none"},
      {base::Str::null(), "none"},
  };
  // Codes 1 to 3 select a sentence; any other code tried here, empty and null included, leaves the
  // text at "none".
  for (const Case& c : cases) {
    display.on_open("w_xyjtx", [&](rt::Window& w) {
      auto& mle = w.control<rt::MultiLineEdit>("mle_1");
      EXPECT_EQ(mle.Text.get(), c.text) << c.parm.str();
      EXPECT_TRUE(mle.DisplayOnly.get());
      EXPECT_FALSE(w.control<rt::CheckBox>("cbx_1").Checked.get());
      w.click("cb_1");
    });
    ASSERT_EQ(rt::OpenWithParm("w_xyjtx", c.parm), 1);
  }
  // The box stayed unticked in all seven openings, so no value may have been written.
  EXPECT_FALSE(registry_store.get("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo", "txbz"));
}

TEST_F(EntryDialogs, ReminderTickedWritesTxbzEveryTime) {
  // In the second round txbz is already "2", yet the window opens and takes the same clicks. It
  // doesn't suppress itself on the stored value.
  for (int i = 0; i < 2; ++i) {
    display.on_open("w_xyjtx", [](rt::Window& w) {
      w.click("cbx_1");
      w.click("cb_1");
    });
    rt::message.StringParm = "unchanged";
    ASSERT_EQ(rt::OpenWithParm("w_xyjtx", base::Str("1")), 1);
    // The path differs in case and ends in a backslash, and the name is in upper case, unlike the
    // other reads of this value. The store has to treat them as the same entry.
    EXPECT_EQ(registry_store.get("HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\", "TXBZ"), "2");
    EXPECT_FALSE(rt::message.ReplySet());
  }
  // A failed write closes the window all the same.
  registry_store.fail_next_writes(1);
  display.on_open("w_xyjtx", [](rt::Window& w) {
    w.click("cbx_1");
    w.click("cb_1");
  });
  ASSERT_EQ(rt::OpenWithParm("w_xyjtx", base::Str("2")), 1);
  // Two runs from the loop and one with the failed write.
  EXPECT_EQ(display.modal_runs().size(), 3u);
}

TEST_F(EntryDialogs, AboutShowsTheVersionAndRepliesNothing) {
  // Button and close box must end alike here: no reply flag and StringParm untouched, unlike the
  // entry windows, whose buttons do reply.
  for (bool by_button : {true, false}) {
    display.on_open("about", [&](rt::Window& w) {
      auto& version = w.control<rt::StaticText>("st_2");
      EXPECT_EQ(version.Text.get(), "版本号：1.00");
      EXPECT_FALSE(version.Enabled.get());
      EXPECT_EQ(w.focused(), &w.control<rt::CommandButton>("cb_1"));
      if (by_button) {
        w.click("cb_1");
      } else {
        w.close_box();
      }
    });
    db::statement_log().clear();
    open("about");
    EXPECT_FALSE(rt::message.ReplySet());
    EXPECT_EQ(rt::message.StringParm, "earlier");
    EXPECT_TRUE(db::statement_log().entries().empty());
  }
}

}  // namespace
