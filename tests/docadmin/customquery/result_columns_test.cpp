// The one allocation of result columns, with the type of each row given by the caller: the
// numbering per letter afresh at every run, rows without a type left as they are, the limits,
// and a caller's step that stops the run.
#include "docadmin/customquery/result_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/register_docadmin.h"
#include "tests/docshare/docshare_fixture.h"

namespace {

class ResultColumns : public docshare_test::Database {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    ASSERT_EQ(columns.SetDataObject("dw_dzcx_xssz1"), 1);
  }

  // A display-column list whose rows have these types and result columns.
  void rows(const std::vector<std::pair<const char*, const char*>>& typed) {
    columns.Reset();
    for (const auto& [type, result] : typed) {
      const int32_t r = columns.InsertRow(0);
      columns.SetItem(r, "xsllx", base::Value(type));
      columns.SetItem(r, "jgbzdm", base::Value(result));
    }
  }
  std::vector<std::string> results() const {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= columns.RowCount(); ++r) {
      const base::Str c = columns.GetItemString(r, "jgbzdm");
      out.push_back(c.is_null() ? "<null>" : c.str());
    }
    return out;
  }
  int32_t allocate(const customquery::RowStep& step = {}) {
    return customquery::allocate_result_columns(
        columns, [this](int32_t row) { return columns.GetItemString(row, "xsllx"); }, step);
  }

  dw::DataStore columns;
};

TEST_F(ResultColumns, EachLetterCountsFromOneInRowOrder) {
  rows({{"zf", "m3"},
        {"rq", nullptr},
        {nullptr, "s7"},
        {"bm", nullptr},
        {"xx", "d2"},
        {"sz", nullptr},
        {"zf", nullptr}});
  EXPECT_EQ(allocate(), 0);
  EXPECT_EQ(results(), (std::vector<std::string>{"s1", "d1", "s7", "s2", "d2", "m1", "s3"}));
  // A deleted row moves the later ones of its letter down at the next run.
  columns.DeleteRow(1);
  EXPECT_EQ(allocate(), 0);
  EXPECT_EQ(results(), (std::vector<std::string>{"d1", "s7", "s1", "d2", "m1", "s2"}));
}

TEST_F(ResultColumns, TheStepSeesEachRowAndCanStopTheRun) {
  rows({{"sz", nullptr}, {nullptr, nullptr}, {"rq", nullptr}, {"zf", nullptr}});
  std::vector<std::string> seen;
  EXPECT_EQ(allocate([&](int32_t row, const customquery::ResultColumn& c) {
              seen.push_back(std::to_string(row) + " " + c.name + " " + c.value_column);
              return row == 3 ? 7 : 0;
            }),
            7);
  EXPECT_EQ(seen, (std::vector<std::string>{"1 m1 gjcnr_money", "2  ", "3 d1 gjcnr_datetime"}));
  EXPECT_EQ(results(), (std::vector<std::string>{"m1", "<null>", "d1", "<null>"}));
}

TEST_F(ResultColumns, ALimitRefusesAtTheFirstColumnOverIt) {
  std::vector<std::pair<const char*, const char*>> typed(5, {"rq", nullptr});
  typed.push_back({"zf", nullptr});
  typed.push_back({"rq", "d9"});
  typed.push_back({"zf", nullptr});
  rows(typed);
  display.expect_message("提示", "最多只能有5个日期型显示列");
  EXPECT_EQ(allocate(), customquery::kLimitRefused);
  EXPECT_EQ(results(),
            (std::vector<std::string>{"d1", "d2", "d3", "d4", "d5", "s1", "d9", "<null>"}));
}

}  // namespace
