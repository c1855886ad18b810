// The keyword forms and the keyword-value dialog in the Qt display on the offscreen platform:
// both forms show in a test window and the dialog opens by name, as other modules open it;
// labels and cells are read back from the widgets, and a person's typing and picking reach the
// forms through them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "display/qt/data_window_view.h"
#include "display/qt/qt_display.h"
#include "display/qt/widget_peer.h"
#include "tests/docshare/keywords/keywords_fixture.h"
#include "tests/support/qt_typing.h"

namespace {

// Seeds one document whose three keywords, a code, a string and a date, are shared by both tests,
// and reads the results back through the Qt views rather than the controls' own buffers.
class KeywordsInQt : public docshare_test::Keywords {
 protected:
  void SetUp() override {
    Keywords::SetUp();
    keyword("00002", "密级", "bm");
    keyword("00001", "标题", "zf");
    keyword("00003", "日期", "rq");
    // The last argument sets the display order, which differs on purpose from the code order:
    // 00002 comes first on the forms, while stored() sorts by code and lists 00001 first.
    bind("001", "00002", 0, 1);
    bind("001", "00001", 1, 2);
    bind("001", "00003", 0, 3);
    code("00002", "0001", "秘密", 1);
    code("00002", "0002", "机密", 2);
    document("0000000001");
    value("0000000001", "00001", "gjcnr_str", "A题");
    value("0000000001", "00002", "gjcnr_str", "0001");
    // A date goes into the datetime column, so its stored() line has "-" in the string and money
    // places.
    value("0000000001", "00003", "gjcnr_datetime", base::DateTime{{2003, 9, 10}, {}});
  }
  // Widgets queued with deleteLater go only when DeferredDelete events are delivered, so they are
  // sent explicitly; further rounds catch deletions that earlier ones queue. The display is a
  // member and still exists here.
  void TearDown() override {
    Keywords::TearDown();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // Answers null both for a control without a peer and for a peer whose widget is no
  // DataWindowView.
  static qtd::DataWindowView* view_of(const rt::Object& control) {
    qtd::WidgetPeer* p = qtd::WidgetPeer::of(control);
    return p ? qobject_cast<qtd::DataWindowView*>(p->widget()) : nullptr;
  }
  // What the view draws for `object` in `row`.
  static QString shown(qtd::DataWindowView& v, int32_t row, const char* object) {
    // A missing object yields a text naming it, so the comparison fails readably instead of
    // dereferencing null.
    const dw::VisualObject* o = v.store()->definition().find_object(object);
    return o ? v.text_at(row, *o) : QString("no object %1").arg(object);
  }

  qtd::QtDisplay qt_display;
};

TEST_F(KeywordsInQt, BothFormsShowInAWindowAndTakeWhatIsTypedAndPicked) {
  docshare_test::w_kw_test& w = window();
  ASSERT_EQ(w.dw_2.create_dw("001", "0000000001"), 0);
  ASSERT_EQ(w.dw_3.create_dw("001", ""), 0);
  QApplication::processEvents();
  qtd::DataWindowView* entry = view_of(w.dw_2);
  qtd::DataWindowView* condition = view_of(w.dw_3);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(condition, nullptr);

  // Objects are numbered per prefix, not by position: 00001 is bound second, yet it is s1 because
  // it is the first string keyword.
  EXPECT_EQ(shown(*entry, 1, "b1_t"), "密级");
  // The stored value is 0001; the form shows its text from the code list.
  EXPECT_EQ(shown(*entry, 1, "b1"), "秘密");
  EXPECT_EQ(shown(*entry, 1, "s1_t"), "标题");
  EXPECT_EQ(shown(*entry, 1, "s1"), "A题");
  EXPECT_EQ(shown(*entry, 1, "d1"), "2003/09/10");
  // The cell must be current before editor() is asked for, and the typed text is checked in the
  // control only after accept().
  ASSERT_TRUE(entry->go_to_cell(1, "s1"));
  test_support::retype(entry->editor(), "新标题");
  ASSERT_TRUE(entry->accept());
  EXPECT_EQ(w.dw_2.GetItemString(1, "s1").str(), "新标题");
  ASSERT_TRUE(entry->go_to_cell(1, "b1"));
  auto* codes = qobject_cast<QComboBox*>(entry->editor());
  ASSERT_NE(codes, nullptr);
  ASSERT_EQ(codes->count(), 2);
  EXPECT_EQ(codes->itemText(1), "机密");
  // Changing a combo box from code does not emit activated, so the signal is emitted by hand;
  // index 1 is the second entry, code 0002.
  emit codes->activated(1);
  EXPECT_EQ(w.dw_2.GetItemString(1, "b1").str(), "0002");
  EXPECT_EQ(w.dw_2.save("0000000001"), 0);
  EXPECT_EQ(stored().at(0), "0000000001 00001 新标题|-|-");
  EXPECT_EQ(stored().at(1), "0000000001 00002 0002|-|-");

  EXPECT_EQ(shown(*condition, 1, "s1_t"), "标题");
  EXPECT_EQ(shown(*condition, 1, "d1_t"), "日期");
  ASSERT_TRUE(condition->go_to_cell(1, "zftj1"));
  auto* operators = qobject_cast<QComboBox*>(condition->editor());
  ASSERT_NE(operators, nullptr);
  ASSERT_EQ(operators->count(), 2);
  EXPECT_EQ(operators->itemText(0), "等于");
  EXPECT_EQ(operators->itemText(1), "好像");
  emit operators->activated(1);
  EXPECT_EQ(shown(*condition, 1, "zftj1"), "好像");
  ASSERT_TRUE(condition->go_to_cell(1, "s1"));
  test_support::retype(condition->editor(), "it's");
  ASSERT_TRUE(condition->accept());
  EXPECT_EQ(w.dw_3.getdata(2, "gjcbm").str(), "00001");  // condition 2: bound second
  EXPECT_EQ(w.dw_3.getdata(2, "bj").str(), "like");
  // The condition value comes back as a finished SQL literal: it's is quoted and its inner quote
  // doubled.
  EXPECT_EQ(w.dw_3.getdata(2, "tjz").str(), "'it''s'");
  EXPECT_EQ(w.dw_3.getdata(2, "lj").str(), "and");
}

TEST_F(KeywordsInQt, TheDialogOpensByNameAndConfirms) {
  QString title;
  // Queued before the open, because OpenWithParm does not return until the dialog closes; the
  // lambda runs inside the dialog's own event loop.
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    title = modal->windowTitle();
    auto* list = modal->findChild<qtd::DataWindowView*>();
    ASSERT_NE(list, nullptr);
    // Row 0 stands for the headings, which belong to no data row; the keywords start at row 1.
    EXPECT_EQ(shown(*list, 0, "gw_bmgjcbm_gjcmc_t"), "关键词名称");
    EXPECT_EQ(shown(*list, 0, "gw_gdgjc_lsgjc_t"), "关  键  词  内  容");
    EXPECT_EQ(shown(*list, 1, "gw_bmgjcbm_gjcmc"), "密级");
    EXPECT_EQ(shown(*list, 1, "gw_gdgjc_lsgjc"), "0001");  // the code itself shows
    EXPECT_EQ(shown(*list, 2, "gw_bmgjcbm_gjcmc"), "标题");
    EXPECT_EQ(shown(*list, 2, "gw_gdgjc_lsgjc"), "A题");
    EXPECT_EQ(shown(*list, 3, "gw_gdgjc_lsgjc"), "2003/09/10");

    ASSERT_TRUE(list->go_to_cell(1, "gw_gdgjc_lsgjc"));  // the code list, code and text
    auto* codes = qobject_cast<QComboBox*>(list->editor());
    ASSERT_NE(codes, nullptr);
    codes->showPopup();  // the list the open retrieved after the switch
    ASSERT_EQ(codes->count(), 2);
    EXPECT_EQ(codes->itemText(1), "0002");  // the code, the cell's display column
    codes->hidePopup();
    ASSERT_TRUE(list->go_to_cell(2, "gw_gdgjc_lsgjc"));  // a plain edit again
    // No accept() follows, so the click on the confirm button has to take in the edit that is
    // still open.
    test_support::retype(list->editor(), "改过");
    QPushButton* ok = nullptr;
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == "确    认") ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click();
  });
  // The parameter joins the document number and the category the keywords are bound to, separated
  // by a comma.
  ASSERT_EQ(rt::OpenWithParm("w_xzgjc", base::Str("0000000001,001")), 1);
  EXPECT_EQ(title, "选择关键词");
  // Only the retyped title changes: the code list was opened and closed without a pick, so 0001
  // stays, and the date keeps its midnight time.
  EXPECT_EQ(stored(),
            (std::vector<std::string>{"0000000001 00001 改过|-|-", "0000000001 00002 0001|-|-",
                                      "0000000001 00003 -|-|2003-09-10 00:00:00"}));
}

}  // namespace
