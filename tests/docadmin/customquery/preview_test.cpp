// The editor's preview: placement and widths from the display columns in order, hidden result
// columns, title-line geometry and texts by kind, with a fixed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "tests/docadmin/customquery/frame_fixture.h"

namespace {

// One display column to lay out. The width is a Value so that it can be null, and a null title
// leaves xslm unset.
struct Column {
  int order;
  base::Value width;
  const char* jgbzdm;
  const char* title;
};

// Lays out the preview for a header and columns given by each test, apart from the numbering of
// result columns. The clock stands at 4 March 2026, so the date texts can be compared word for
// word.
class Preview : public customquery_test::Frame {
 protected:
  Preview() : Frame(base::DateTime(base::Date(2026, 3, 4), base::Time(9, 0, 0))) {}
  void SetUp() override {
    Frame::SetUp();
    if (HasFatalFailure()) return;
    exec("insert into gw_bmgjclx (lxbm, lxmc) values ('rq', '日期')");
    exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00003', '发文日期', 'rq')");
  }

  // Opens the editor on a header with these values and display columns, runs the preview
  // and hands the editor to `check`.
  void preview(const std::string& header, const std::vector<Column>& columns,
               const std::function<void(w_szdzcx_sxbj&)>& check) {
    // Leaves the header inserted next as the single one, which is why row 1 can be selected in the
    // list below.
    exec("delete from gw_dzcx_sz");
    exec(
        "insert into gw_dzcx_sz (bh, cxmc, cxfs, jzrqzd, fbtlx, fbt, zltlx, zlt, yltlx, ylt) "
        "values " +
        header);
    EXPECT_EQ(suite::opensheetwin("w_szdzcx", frame_, suite::kSheetCascaded), 1);
    auto* list = dynamic_cast<w_szdzcx*>(frame_->GetActiveSheet());
    display.on_open("w_szdzcx_sxbj", [&](rt::Window& w) {
      auto& e = dynamic_cast<w_szdzcx_sxbj&>(w);
      for (const Column& c : columns) {
        const int32_t r = e.dw_2.InsertRow(0);
        e.dw_2.SetItem(r, "xssxh", base::Value(int32_t{c.order}));
        e.dw_2.SetItem(r, "xskd", c.width);
        // The result column is set directly, with no source or type in the row, so the layout is
        // checked against names the test chose.
        e.dw_2.SetItem(r, "jgbzdm", base::Value(c.jgbzdm));
        if (c.title != nullptr) e.dw_2.SetItem(r, "xslm", base::Value(c.title));
      }
      EXPECT_EQ(e.preview(), 0);
      // The second run must succeed as well and leave a single row in dw_4, so repeating the
      // preview does not pile up rows.
      EXPECT_EQ(e.preview(), 0);
      EXPECT_EQ(e.dw_4.RowCount(), 1);
      check(e);
      // Closes the editor from inside the handler, so that open_xj can return to the list.
      w.click("cb_2");
    });
    list->dw_1.SetRow(1);
    list->open_xj();
    rt::Close(*list);
  }
};

TEST_F(Preview, ColumnsArePlacedInOrderAndTheTitlesSpanThem) {
  preview(
      "(1, '报表', 'y', '00003', '2', 'x', null, '左', '3', '右')",
      {{2, base::Value(int32_t{200}), "d1", nullptr}, {1, base::Value(int32_t{300}), "s1", "名称"}},
      [](w_szdzcx_sxbj& e) {
        // The rows are given in reverse, yet order 1 comes first: 9 + 300 + 5 = 314. Without a
        // title, d1 is headed by its own name.
        EXPECT_EQ(e.dw_4.Describe("s1.x s1.width s1_t.x s1_t.text d1.x d1.width d1_t.text"),
                  "9\n300\n9\n名称\n314\n200\nd1");
        // A third column would start at 314 + 200 + 5 = 519, and the titles end up 11 narrower, at
        // 508. The side texts take half each, 254, with the right one starting at 255.
        EXPECT_EQ(e.dw_4.Describe("t_title1.x t_title1.width t_title2.width t_zsj.x "
                                  "t_zsj.width t_ysj.x t_ysj.width"),
                  "0\n508\n508\n0\n254\n255\n254");
        // Kind 2 prints the query date and ignores the stored text x, a null kind prints the
        // stored text, and kind 3 names the base date keyword with a range, here from the clock's
        // day to the same day.
        EXPECT_EQ(e.dw_4.Describe("t_title1.text t_title2.text t_zsj.text t_ysj.text"),
                  "报表\n查询日期：2026年03月04日\n左\n"
                  "发文日期：从2026年03月04日到2026年03月04日");
        EXPECT_EQ(e.dw_4.Describe("s1.visible s1_t.visible d1.visible m1.visible m10_t.visible"),
                  "1\n1\n1\n0\n0");
      });
}

TEST_F(Preview, WidthsBelowAHundredGapsAndRepeatedOrdersAreHandledAsLaidDown) {
  // Widths 99, 0, -5 and none give 100; order 4 of three rows is not placed; of two rows with
  // order 1 the first is.
  preview("(1, null, 's', null, null, null, null, null, '3', null)",
          {{1, base::Value(int32_t{99}), "s1", nullptr},
           {1, base::Value(int32_t{500}), "s2", nullptr},
           {2, base::Value::null(base::Kind::Long), "m2", nullptr},
           {3, base::Value(int32_t{-5}), "m3", nullptr},
           {9, base::Value(int32_t{0}), "d1", nullptr}},
          [](w_szdzcx_sxbj& e) {
            // Each replaced width counts as 100, so the starts are 105 apart: 9, 114, 219.
            EXPECT_EQ(e.dw_4.Describe("s1.x s1.width m2.x m2_t.text m3.x m3.width"),
                      "9\n100\n114\nm2\n219\n100");
            // The second row of order 1 and the row of order 9 stay visible, but at positions
            // outside that sequence.
            EXPECT_EQ(e.dw_4.Describe("s2.x s2.visible d1.x d1.visible"), "265\n1\n2523\n1");
            // Three columns would put the next start at 324, and 324 - 11 = 313. The null name and
            // kind 3 without a base date keyword both leave the word text.
            EXPECT_EQ(e.dw_4.Describe("t_title1.width t_title1.text t_ysj.text"),
                      "313\ntext\ntext");
          });
}

}  // namespace
