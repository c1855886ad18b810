// The edit and the events the control raises through the hooks: itemchanged with its answers
// and the nested AcceptText, the implicit type check, the row focus events and the column change.
#include <gtest/gtest.h>

#include <functional>

#include "dw_fixture.h"

namespace {

// Edits a DataStore over the seeded t_code rows and records the hooks it raises as text lines, so
// that a test can compare a whole sequence of events with the expected one. The recorder also
// gives the answers: a test sets a handler or a veto beforehand and so decides whether a value or
// a row change goes through. Text is put in with SetText and taken by AcceptText or by a change of
// row or column. Each test starts with the three rows of group 001, row 1 current and an empty
// log.
struct Recorder : dw::EventHooks {
  std::vector<std::string> log;
  std::function<int(int32_t, std::string_view, const std::string&)> on_itemchanged;
  int veto_row_change = 0;
  int itemchanged(int32_t row, std::string_view dwo, const std::string& data) override {
    // Logged before the handler runs, so events the handler causes come after this line.
    log.push_back("itemchanged " + std::to_string(row) + " " + std::string(dwo) + " " + data);
    // Without a handler the answer is 0, which lets the value be stored.
    return on_itemchanged ? on_itemchanged(row, dwo, data) : 0;
  }
  int rowfocuschanging(int32_t cur, int32_t next) override {
    log.push_back("rowfocuschanging " + std::to_string(cur) + " " + std::to_string(next));
    return veto_row_change;
  }
  void rowfocuschanged(int32_t cur) override {
    log.push_back("rowfocuschanged " + std::to_string(cur));
  }
  void column_changed() override { log.push_back("column_changed"); }
};

class Events : public DwTest {
 protected:
  void SetUp() override {
    DwTest::SetUp();
    seed_codes();
    ds.SetDataObject("dt_codes");
    ds.SetTransObject(db::sqlca);
    ds.set_hooks(&hooks);
    ASSERT_EQ(ds.Retrieve("001"), 3);
    // Drops the events raised by the first Retrieve, so a test sees only its own.
    hooks.log.clear();
  }
  // Declared before ds, which is given its address: members are destroyed in reverse order, so the
  // hooks outlive the store.
  Recorder hooks;
  dw::DataStore ds;
};

TEST_F(Events, ItemchangedRunsBeforeTheValueIsTakenAndItsAnswerDecides) {
  EXPECT_EQ(ds.GetColumnName(), "code");  // the first column in tab order
  ASSERT_EQ(ds.SetColumn("name"), 1);
  // Answer 0 stores the text. 1 refuses it and keeps the edit pending, so AcceptText fails. 2
  // refuses it too but drops the edit, so AcceptText succeeds with the old value in place.
  struct Case {
    int answer;
    const char* stored;
    bool still_pending;
    int accept;
  } cases[] = {{0, "新", false, 1}, {1, "甲", true, -1}, {2, "甲", false, 1}};
  for (const auto& c : cases) {
    // Puts 甲 back after answer 0 has stored 新; otherwise the next case could not tell a refused
    // value from a stored one.
    ds.Retrieve("001");
    ds.SetColumn("name");
    hooks.on_itemchanged = [&](int32_t, std::string_view, const std::string&) { return c.answer; };
    ds.SetText("新");
    EXPECT_EQ(ds.AcceptText(), c.accept) << c.answer;
    EXPECT_EQ(ds.GetItemString(1, "name"), c.stored) << c.answer;
    EXPECT_EQ(ds.edit_pending(), c.still_pending) << c.answer;
  }
  // The text of an unchanged value raises nothing.
  hooks.log.clear();
  ds.Retrieve("001");
  ds.SetColumn("name");
  ds.SetText("甲");
  EXPECT_EQ(ds.AcceptText(), 1);
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"rowfocuschanged 1", "column_changed"}));
}

TEST_F(Events, NestedAcceptTextStoresTheTextAndTheHandlersSetItemSticks) {
  ds.SetColumn("name");
  int calls = 0;
  hooks.on_itemchanged = [&](int32_t row, std::string_view, const std::string&) {
    ++calls;
    ds.AcceptText();  // raises no second itemchanged
    EXPECT_EQ(ds.GetItemString(row, "name"), "新");
    // The outer AcceptText still has to finish after this. It must not write 新 over 改 when the
    // handler answers 0.
    ds.SetItem(row, "name", "改");
    return 0;
  };
  ds.SetText("新");
  EXPECT_EQ(ds.AcceptText(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ds.GetItemString(1, "name"), "改");
  EXPECT_FALSE(ds.edit_pending());
}

TEST_F(Events, TheTypeCheckRefusesTextThatIsNoNumberBeforeItemchanged) {
  ds.SetColumn("seq");
  ds.SetText("12a");
  EXPECT_EQ(ds.AcceptText(), -1);
  EXPECT_TRUE(ds.edit_pending());
  EXPECT_EQ(hooks.log, std::vector<std::string>{"column_changed"});
  EXPECT_EQ(ds.SetRow(2), -1);  // the refused edit keeps the row
  ds.SetText("12");
  EXPECT_EQ(ds.AcceptText(), 1);
  EXPECT_EQ(ds.GetItemNumber(1, "seq").real(), 12.0);
  // No rowfocuschanging 1 2 appears: the refused edit stopped SetRow before the row hook was
  // asked.
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"column_changed", "itemchanged 1 seq 12"}));
}

TEST_F(Events, ColumnChangesTakeThePendingEditThenTell) {
  ds.SetColumn("seq");
  hooks.log.clear();
  struct Case {
    const char* pending;  // nullptr: no edit pending
    // Numbers follow the column lines of kCodes from 1, so 3 is name, after grp and code. There
    // are five columns, so 9 is out of range and refused.
    int column;           // 0: by the name "name"
    int answer;
    std::vector<std::string> log;
  } cases[] = {
      {nullptr, 0, 1, {"column_changed"}},
      {"7", 3, 1, {"itemchanged 1 seq 7", "column_changed"}},
      {"7a", 0, -1, {}},  // the type check refuses the edit: the column stays
      {nullptr, 9, -1, {}},
  };
  for (const auto& c : cases) {
    // Set before Retrieve, which has to keep the current column: the refused cases expect to find
    // seq still current.
    ds.SetColumn("seq");
    ds.Retrieve("001");
    hooks.log.clear();
    if (c.pending) ds.SetText(c.pending);
    EXPECT_EQ(c.column ? ds.SetColumn(c.column) : ds.SetColumn("name"), c.answer) << c.column;
    EXPECT_EQ(hooks.log, c.log) << c.column;
    EXPECT_EQ(ds.GetColumnName(), c.answer == 1 ? "name" : "seq") << c.column;
  }
}

TEST_F(Events, RowChangesTakeThePendingEditThenAskThenTell) {
  ds.SetColumn("name");
  ds.SetText("新");
  EXPECT_EQ(ds.SetRow(3), 1);
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"column_changed", "itemchanged 1 name 新",
                                                 "rowfocuschanging 1 3", "rowfocuschanged 3"}));
  hooks.log.clear();
  // Any refusal by the hook leaves row 3 current and makes ScrollToRow answer -1.
  hooks.veto_row_change = 1;
  EXPECT_EQ(ds.ScrollToRow(1), -1);
  EXPECT_EQ(ds.GetRow(), 3);
  hooks.veto_row_change = 0;
  EXPECT_EQ(ds.ScrollToRow(99), 1);  // past the end: the last row
  EXPECT_EQ(ds.GetRow(), 3);
  // Row 0 is refused, whereas a row past the end is taken as the last one.
  EXPECT_EQ(ds.SetRow(0), -1);
  // Deleting the current row moves the focus and says so.
  hooks.log.clear();
  ds.DeleteRow(3);
  // Row 3 was the last, so the focus falls to row 2. Only rowfocuschanged is raised, so a handler
  // cannot veto this move.
  EXPECT_EQ(ds.GetRow(), 2);
  EXPECT_EQ(hooks.log, std::vector<std::string>{"rowfocuschanged 2"});
}

}  // namespace
