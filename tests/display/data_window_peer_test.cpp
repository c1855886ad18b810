// DataWindows on the screen: freeform, grid and tabular objects show their rows' values at
// their positions, and what a person types, picks or ticks reaches the buffer only through
// the engine's itemchanged rules.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <string>
#include <vector>

#include "datawindow/object_registry.h"
#include "display/qt/data_window_view.h"
#include "display/qt/unit_scale.h"
#include "qt_fixture.h"
#include "runtime/data_window.h"
#include "runtime/single_line_edit.h"

namespace {

using qtd::DataWindowView;
using qtd::UnitScale;

const char* kForm = R"(datawindow style=freeform
column xlh char(10)
column wjm char(20)
column cjrq datetime
column qd char(1)
column mj char(1)
band detail height=400
text xlh_t x=9 y=8 width=300 height=64 text='文件序号：'
field xlh x=320 y=8 width=400 height=64 tabsequence=0
field wjm x=320 y=80 width=600 height=64 tabsequence=10 edit.limit=6
field cjrq x=320 y=150 width=400 height=64 tabsequence=20 editmask.mask='yyyy/mm/dd'
   format='yyyy年mm月dd日'
field qd x=320 y=220 width=400 height=64 tabsequence=30 checkbox.text='确定分类'
   checkbox.on=1 checkbox.off=0
field mj x=320 y=290 width=400 height=64 tabsequence=40 dddw.name=dt_qt_mj
   dddw.displaycolumn=mjmc dddw.datacolumn=mj
)";

const char* kLevels = R"(datawindow style=grid
column mj char(1)
column mjmc char(10)
band detail height=64
field mjmc x=0 y=0 width=300 height=64
)";

const char* kGrid = R"(datawindow style=grid
column bm char(3)
column bmnr char(20)
column sfbl char(1)
band header height=72
band detail height=68
text bm_t band=header x=0 y=4 width=200 height=64 text='编码'
text bmnr_t band=header x=201 y=4 width=600 height=64 text='编码内容'
field bm x=0 y=2 width=200 height=64 tabsequence=0
field bmnr x=201 y=2 width=600 height=64 tabsequence=10
field sfbl x=802 y=2 width=200 height=64 tabsequence=20 checkbox.on=1 checkbox.off=0
)";

const char* kTabular = R"(datawindow style=tabular
column fjh char(2)
column cjrq datetime
column mj char(1)
band header height=72
band detail height=80
text fjh_t band=header x=9 y=4 width=150 height=64 text='编号'
field fjh x=9 y=4 width=150 height=64 tabsequence=0
field cjrq x=170 y=4 width=400 height=64 tabsequence=10 editmask.mask='yyyy/mm/dd'
   format='yyyy年mm月dd日'
field mj x=580 y=4 width=300 height=64 tabsequence=20 dddw.name=dt_qt_mj
   dddw.displaycolumn=mjmc dddw.datacolumn=mj
)";

const char* kChoices = R"(datawindow style=freeform
column sfbl char(1)
code sfbl '是' 1
code sfbl '否' 0
column cxfs char(1)
code cxfs '随机查询' s
code cxfs '月查询' y
band detail height=200
field sfbl x=20 y=8 width=800 height=64 tabsequence=10 radiobuttons.columns=2
field cxfs x=20 y=100 width=600 height=64 tabsequence=20 edit.style=ddlb
)";

// A code list that shows each code beside its text, and a value picked from it by code.
const char* kCodes = R"(datawindow style=tabular
column bm char(4)
column bmnr char(100)
band header height=76
band detail height=72
text bm_t band=header x=9 y=4 width=315 height=64 text='编码'
field bm x=9 y=4 width=315 height=64
field bmnr x=334 y=4 width=1349 height=64
)";

const char* kCoded = R"(datawindow style=grid
column lsgjc char(4)
band detail height=76
field lsgjc x=9 y=4 width=1300 height=64 tabsequence=10 dddw.name=dt_qt_codes
   dddw.displaycolumn=bm dddw.datacolumn=bm dddw.allowedit=yes
)";

// A keyword list that shows only each keyword's name while the cell shows and takes its code.
const char* kNames = R"(datawindow style=grid
column gjcbm char(5)
column gjcmc char(50)
band detail height=72
field gjcmc x=9 y=4 width=1239 height=64 tabsequence=0
)";

const char* kNamed = R"(datawindow style=grid
column gjcbm char(5)
band detail height=76
field gjcbm x=9 y=4 width=320 height=64 tabsequence=10 dddw.name=dt_qt_names
   dddw.displaycolumn=gjcbm dddw.datacolumn=gjcbm
)";

// A number and a date a person may type wrongly; the heading names each.
const char* kTyped = R"(datawindow style=grid
column bmsx long
column cjrq datetime
band header height=72
band detail height=68
text bmsx_t band=header x=0 y=4 width=300 height=64 text='编码顺序'
text cjrq_t band=header x=301 y=4 width=400 height=64 text='创建日期：'
field bmsx x=0 y=2 width=300 height=64 tabsequence=10
field cjrq x=301 y=2 width=400 height=64 tabsequence=20 editmask.mask='yyyy/mm/dd'
)";

struct Change {
  int32_t row;
  std::string dwo, data;
};

class w_dw_qt : public rt::Window {
 public:
  w_dw_qt() {
    Width = 3000;
    Height = 2000;
    dw_1.Move(20, 20);
    dw_1.Resize(2800, 1700);
    dw_1.VScrollBar = true;
    dw_1.itemchanged = [this](int32_t row, const rt::DwObject& dwo, const std::string& data) {
      changes.push_back({row, dwo.name, data});
      return data == "bad" ? 1 : 0;
    };
  }
  rt::DataWindow dw_1{this, "dw_1"};
  std::vector<Change> changes;
};

// The same with another control to hold the focus first.
class w_dw_sle_qt : public w_dw_qt {
 public:
  rt::SingleLineEdit sle_1{this, "sle_1"};
};

class DataWindows : public qtd::testing::QtTest {
 protected:
  static void SetUpTestSuite() {
    auto& r = dw::ObjectRegistry::instance();
    r.add("dt_qt_form", kForm);
    r.add("dt_qt_mj", kLevels);
    r.add("dt_qt_grid", kGrid);
    r.add("dt_qt_tabular", kTabular);
    r.add("dt_qt_choices", kChoices);
    r.add("dt_qt_codes", kCodes);
    r.add("dt_qt_coded", kCoded);
    r.add("dt_qt_names", kNames);
    r.add("dt_qt_named", kNamed);
    r.add("dt_qt_typed", kTyped);
    rt::classes().add_window<w_dw_qt>("w_dw_qt");
    rt::classes().add_window<w_dw_sle_qt>("w_dw_sle_qt");
  }

  // Opens the window with `dataobject` and `rows` empty rows; the levels child holds two.
  w_dw_qt& open(const char* dataobject, int rows, const char* window = "w_dw_qt") {
    rt::Open(window);
    auto* w = dynamic_cast<w_dw_qt*>(rt::classes().global_window(window));
    EXPECT_EQ(w->dw_1.SetDataObject(dataobject), 1);
    for (int i = 0; i < rows; ++i) w->dw_1.InsertRow(0);
    dw::DataStore* child = nullptr;
    if (w->dw_1.GetChild("mj", child) == 1) {
      for (auto [code, name] : {std::pair{"1", "秘密"}, std::pair{"2", "机密"}}) {
        const int32_t r = child->InsertRow(0);
        child->SetItem(r, "mj", base::Value(base::Str(code)));
        child->SetItem(r, "mjmc", base::Value(base::Str(name)));
      }
    }
    view_ = widget_of<DataWindowView>(w->dw_1);
    EXPECT_NE(view_, nullptr);
    view_->window()->show();
    settle();
    return *w;
  }
  const dw::VisualObject& object(w_dw_qt& w, const char* name) {
    return *w.dw_1.definition().find_object(name);
  }
  void click(w_dw_qt& w, int32_t row, const char* name, int dx = 0) {
    QRect r = view_->object_rect(row, object(w, name));
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {},
                      QPoint(r.left() + 6 + dx, r.center().y()));
  }
  QLineEdit* line_editor() const { return qobject_cast<QLineEdit*>(view_->editor()); }
  void type_and_tab(const QString& text) {
    QLineEdit* e = line_editor();
    ASSERT_NE(e, nullptr);
    type_text(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
  }

  // Answers every message box that opens while it lives, keeping "title/text" of each.
  struct Boxes {
    Boxes() {
      timer.setInterval(5);
      QObject::connect(&timer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen.push_back((box->windowTitle() + "/" + box->text()).toStdString());
        box->done(QMessageBox::Ok);
      });
      timer.start();
    }
    std::vector<std::string> take() { return std::exchange(seen, {}); }
    QTimer timer;
    std::vector<std::string> seen;
  };

  DataWindowView* view_ = nullptr;
};

TEST_F(DataWindows, FreeformShowsFieldsAndLabelsAtTheirPositions) {
  w_dw_qt& w = open("dt_qt_form", 1);
  w.dw_1.SetItem(1, "xlh", base::Value(base::Str("0000000001")));
  w.dw_1.SetItem(1, "cjrq", base::Value(base::DateTime{{2003, 9, 23}, {}}));
  EXPECT_EQ(view_->object_rect(1, object(w, "xlh")), UnitScale::rect(320, 8, 400, 64));
  EXPECT_EQ(view_->object_rect(1, object(w, "xlh_t")), UnitScale::rect(9, 8, 300, 64));
  EXPECT_EQ(view_->text_at(1, object(w, "xlh_t")), "文件序号：");
  EXPECT_EQ(view_->text_at(1, object(w, "xlh")), "0000000001");
  EXPECT_EQ(view_->text_at(1, object(w, "cjrq")), "2003年09月23日");
  EXPECT_EQ(view_->text_at(1, object(w, "qd")), "确定分类");
  EXPECT_FALSE(view_->grab().isNull());  // paints every edit style without trouble
}

TEST_F(DataWindows, FreeformEditsGoThroughItemchanged) {
  w_dw_qt& w = open("dt_qt_form", 1);
  click(w, 1, "xlh");  // tab order 0: the editor never goes there
  EXPECT_NE(w.dw_1.GetColumnName(), "xlh");
  EXPECT_TRUE(view_->editor() == nullptr ||
              view_->editor()->geometry() != view_->object_rect(1, object(w, "xlh")));

  click(w, 1, "wjm");
  ASSERT_NE(line_editor(), nullptr);
  type_and_tab("通知abcdef");  // the limit keeps six characters
  ASSERT_EQ(w.changes.size(), 1u);
  EXPECT_EQ(w.changes[0].dwo, "wjm");
  EXPECT_EQ(w.changes[0].data, "通知abcd");
  EXPECT_EQ(w.dw_1.GetItemString(1, "wjm").str(), "通知abcd");
  EXPECT_EQ(w.dw_1.GetColumnName(), "cjrq");  // Tab went on in tab order

  type_and_tab("20030923");  // the edit mask
  EXPECT_EQ(w.changes.back().dwo, "cjrq");
  EXPECT_EQ(w.dw_1.GetItemDateTime(1, "cjrq").date().day, 23);
  EXPECT_EQ(view_->text_at(1, object(w, "cjrq")), "2003年09月23日");

  click(w, 1, "qd");  // the check box ticks through itemchanged
  EXPECT_EQ(w.changes.back().data, "1");
  EXPECT_EQ(w.dw_1.GetItemString(1, "qd").str(), "1");
  click(w, 1, "qd");
  EXPECT_EQ(w.dw_1.GetItemString(1, "qd").str(), "0");

  click(w, 1, "mj");  // the drop-down DataWindow lists the display column
  auto* combo = qobject_cast<QComboBox*>(view_->editor());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1), "机密");
  emit combo->activated(1);
  EXPECT_EQ(w.changes.back().data, "2");
  EXPECT_EQ(w.dw_1.GetItemString(1, "mj").str(), "2");
  EXPECT_EQ(view_->text_at(1, object(w, "mj")), "机密");
}

TEST_F(DataWindows, RefusedValueStaysInTheEditorAndOutOfTheBuffer) {
  w_dw_qt& w = open("dt_qt_form", 1);
  w.dw_1.SetItem(1, "wjm", base::Value(base::Str("原名")));
  click(w, 1, "wjm");
  line_editor()->clear();
  type_and_tab("bad");
  EXPECT_EQ(w.changes.size(), 1u);
  EXPECT_EQ(w.dw_1.GetItemString(1, "wjm").str(), "原名");
  EXPECT_EQ(w.dw_1.GetColumnName(), "wjm");
  ASSERT_NE(line_editor(), nullptr);
  EXPECT_EQ(line_editor()->text(), "bad");
}

// Whether the DataWindow takes the focus from another control by a person's click on the
// editor that already stands on its current cell or by a script's SetFocus, the keys go to
// that editor, not to the list around it.
TEST_F(DataWindows, TheFocusComingFromAnotherControlLandsInTheCellsEditor) {
  for (const bool by_click : {true, false}) {
    SCOPED_TRACE(by_click ? "click" : "SetFocus");
    auto& w = dynamic_cast<w_dw_sle_qt&>(open("dt_qt_form", 1, "w_dw_sle_qt"));
    w.dw_1.SetItem(1, "wjm", base::Value(base::Str("通知")));
    ASSERT_EQ(w.dw_1.SetRow(1), 1);
    ASSERT_EQ(w.dw_1.SetColumn("wjm"), 1);
    w.sle_1.SetFocus();
    settle();
    QLineEdit* e = line_editor();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(widget_of(w)->focusWidget(), e);
    if (by_click) {
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    } else {
      w.dw_1.SetFocus();
    }
    settle();
    EXPECT_EQ(w.focused(), &w.dw_1);
    QWidget* keys = widget_of(w)->focusWidget();
    ASSERT_EQ(keys, e);
    e->end(false);
    QTest::keyClicks(keys, "ab");
    type_text(keys, "稿");
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_EQ(w.dw_1.GetItemString(1, "wjm").str(), "通知ab稿");
    rt::Close(w);
    settle();
  }
}

TEST_F(DataWindows, GridShowsHeaderAndRowsAndAClickMakesTheRowCurrent) {
  w_dw_qt& w = open("dt_qt_grid", 40);
  for (int32_t r = 1; r <= 40; ++r) {
    w.dw_1.SetItem(r, "bm", base::Value(base::Str(std::to_string(100 + r))));
  }
  const QRect head = view_->object_rect(0, object(w, "bmnr_t"));
  const QRect row1 = view_->object_rect(1, object(w, "bmnr"));
  const QRect row2 = view_->object_rect(2, object(w, "bmnr"));
  EXPECT_EQ(head.top(), UnitScale::px_y(4));
  EXPECT_EQ(row1.top(), view_->header_px() + UnitScale::px_y(2));
  EXPECT_EQ(row2.top() - row1.top(), view_->detail_px());
  EXPECT_EQ(view_->text_at(0, object(w, "bmnr_t")), "编码内容");
  EXPECT_EQ(view_->text_at(3, object(w, "bm")), "103");

  int32_t focused = 0;
  w.dw_1.rowfocuschanged = [&](int32_t row) { focused = row; };
  click(w, 3, "bmnr");
  EXPECT_EQ(w.dw_1.GetRow(), 3);
  EXPECT_EQ(focused, 3);
  type_and_tab("办公室");
  EXPECT_EQ(w.dw_1.GetItemString(3, "bmnr").str(), "办公室");
  click(w, 3, "sfbl");
  EXPECT_EQ(w.dw_1.GetItemString(3, "sfbl").str(), "1");

  // rows below the visible ones scroll into view when they become current
  EXPECT_EQ(view_->verticalScrollBar()->value(), 0);
  for (int i = 0; i < 37; ++i) QTest::keyClick(view_, Qt::Key_Down);
  EXPECT_EQ(w.dw_1.GetRow(), 40);
  EXPECT_GT(view_->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(view_->viewport()->rect().contains(view_->object_rect(40, object(w, "bm")).center()));

  // a script's new row made current after the insert comes into view at once, and the
  // editor follows a script's move to another column, also one made by a helper that is
  // handed the control as a plain datastore
  const int32_t added = w.dw_1.InsertRow(1);
  w.dw_1.ScrollToRow(added);
  EXPECT_EQ(w.dw_1.GetRow(), 1);
  EXPECT_EQ(view_->verticalScrollBar()->value(), 0);
  ASSERT_EQ(w.dw_1.SetColumn("sfbl"), 1);
  EXPECT_EQ(view_->editor(), nullptr);  // a check box is edited in place
  dw::DataStore& store = w.dw_1;
  ASSERT_EQ(store.SetColumn(2), 1);  // bmnr
  ASSERT_NE(view_->editor(), nullptr);
  EXPECT_EQ(view_->editor()->geometry(), view_->object_rect(1, object(w, "bmnr")));
}

// The first click of a double-click on an editable cell opens the editor under the pointer;
// the double-click still reaches the list's doubleclicked, with its row and column.
TEST_F(DataWindows, ADoubleClickOnAnEditedCellIsTheListsDoubleClick) {
  w_dw_qt& w = open("dt_qt_grid", 3);
  int32_t row = 0;
  std::string column;
  w.dw_1.doubleclicked = [&](int32_t, int32_t, int32_t r, const rt::DwObject& dwo) {
    row = r;
    column = dwo.name;
  };
  click(w, 2, "bmnr");
  QLineEdit* e = line_editor();
  ASSERT_NE(e, nullptr);
  QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(6, e->height() / 2));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, "bmnr");
}

TEST_F(DataWindows, RadioButtonsAndDropDownListsTakeTheirCodes) {
  w_dw_qt& w = open("dt_qt_choices", 1);
  const QRect radios = view_->object_rect(1, object(w, "sfbl"));
  // the second of two options side by side
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {},
                    QPoint(radios.left() + radios.width() * 3 / 4, radios.center().y()));
  ASSERT_FALSE(w.changes.empty());
  EXPECT_EQ(w.changes.back().dwo, "sfbl");
  EXPECT_EQ(w.dw_1.GetItemString(1, "sfbl").str(), "0");

  click(w, 1, "cxfs");
  auto* combo = qobject_cast<QComboBox*>(view_->editor());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1), "月查询");
  emit combo->activated(1);
  EXPECT_EQ(w.dw_1.GetItemString(1, "cxfs").str(), "y");
  EXPECT_EQ(view_->text_at(1, object(w, "cxfs")), "月查询");
}

TEST_F(DataWindows, ADropDownListsTheRowsItsChildHoldsWhenItOpens) {
  w_dw_qt& w = open("dt_qt_form", 1);
  w.dw_1.SetItem(1, "mj", base::Value(base::Str("2")));
  click(w, 1, "mj");
  auto* combo = qobject_cast<QComboBox*>(view_->editor());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  // A script fills the child again while the editor stands on the cell.
  dw::DataStore* child = nullptr;
  ASSERT_EQ(w.dw_1.GetChild("mj", child), 1);
  child->Reset();
  for (auto [code, name] : {std::pair{"3", "绝密"}, std::pair{"2", "机密"}}) {
    const int32_t r = child->InsertRow(0);
    child->SetItem(r, "mj", base::Value(base::Str(code)));
    child->SetItem(r, "mjmc", base::Value(base::Str(name)));
  }
  combo->showPopup();
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "绝密");
  EXPECT_EQ(combo->currentText(), "机密");  // the cell's value stays chosen
  combo->hidePopup();
  emit combo->activated(0);
  EXPECT_EQ(w.dw_1.GetItemString(1, "mj").str(), "3");
}

TEST_F(DataWindows, ADropDownListsTheFieldsItsChildShowsAndTheCellTakesTheCode) {
  struct Case {
    const char* dataobject;
    const char* column;
    std::vector<std::vector<std::string>> child;  // code first, then the child's other texts
    std::vector<std::vector<QString>> listed;
    int min_width;  // units
  } cases[] = {
      // the code beside its text, as the child lays them out
      {"dt_qt_coded",
       "lsgjc",
       {{"0001", "特急"}, {"0002", "加急"}},
       {{"0001", "特急"}, {"0002", "加急"}},
       9 + 1349},
      // a child that lays out the name alone lists only names
      {"dt_qt_named",
       "gjcbm",
       {{"00001", "主题词"}, {"00002", "发文单位"}},
       {{"主题词"}, {"发文单位"}},
       1239},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataobject);
    w_dw_qt& w = open(c.dataobject, 1);
    dw::DataStore* child = nullptr;
    ASSERT_EQ(w.dw_1.GetChild(c.column, child), 1);
    const std::string code_column = child->definition().columns[0].name;
    const std::string text_column = child->definition().columns[1].name;
    for (const auto& entry : c.child) {
      const int32_t r = child->InsertRow(0);
      child->SetItem(r, code_column, base::Value(base::Str(entry[0])));
      child->SetItem(r, text_column, base::Value(base::Str(entry[1])));
    }
    w.dw_1.SetItem(1, c.column, base::Value(base::Str(c.child[0][0])));
    click(w, 1, c.column);
    auto* combo = qobject_cast<QComboBox*>(view_->editor());
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    ASSERT_EQ(combo->count(), int(c.child.size()));
    auto* list = qobject_cast<QTreeView*>(combo->view());
    ASSERT_NE(list, nullptr);
    std::vector<int> seen;  // the columns a person sees
    for (int col = 0; col < combo->model()->columnCount(); ++col) {
      if (!list->isColumnHidden(col) && list->columnWidth(col) > 0) seen.push_back(col);
    }
    ASSERT_FALSE(seen.empty());
    std::vector<std::vector<QString>> shown;
    for (int r = 0; r < combo->count(); ++r) {
      shown.emplace_back();
      for (int col : seen) shown.back().push_back(combo->model()->index(r, col).data().toString());
      // the open list is tall enough for every entry to be read whole
      const QRect line = list->visualRect(combo->model()->index(r, seen[0]));
      EXPECT_GE(line.top(), 0) << "entry " << r;
      EXPECT_LE(line.bottom(), list->viewport()->rect().bottom()) << "entry " << r;
    }
    EXPECT_EQ(shown, c.listed);
    EXPECT_GE(list->minimumWidth(), UnitScale::px_x(c.min_width));
    EXPECT_EQ(combo->currentText(), QString::fromStdString(c.child[0][0]));  // the cell: code
    combo->hidePopup();
    emit combo->activated(1);
    EXPECT_EQ(w.dw_1.GetItemString(1, c.column).str(), c.child[1][0]);
    EXPECT_EQ(view_->text_at(1, object(w, c.column)).toStdString(), c.child[1][0]);
    rt::Close(w);
    settle();
  }
}

TEST_F(DataWindows, PrintPutsTheHeaderOnEveryPageAndEveryRowOnOne) {
  w_dw_qt& w = open("dt_qt_grid", 120);
  w.dw_1.SetItem(120, "bmnr", base::Value(base::Str("最后一行")));
  const QString file = QDir::temp().filePath("xtgl_dw_print.pdf");
  QPdfWriter pdf(file);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  const int pages = view_->print_to(pdf);
  const int per_page =
      (int(pdf.height() / (pdf.logicalDpiY() / 96.0)) - view_->header_px()) / view_->detail_px();
  EXPECT_EQ(pages, (120 + per_page - 1) / per_page);
  EXPECT_GT(pages, 1);
  EXPECT_GT(QFileInfo(file).size(), 0);
  QFile::remove(file);
}

TEST_F(DataWindows, TabularTakesAMaskedDateAndADropDownPick) {
  w_dw_qt& w = open("dt_qt_tabular", 2);
  click(w, 2, "cjrq");
  EXPECT_EQ(w.dw_1.GetRow(), 2);
  type_and_tab("20040102");
  EXPECT_EQ(view_->text_at(2, object(w, "cjrq")), "2004年01月02日");
  auto* combo = qobject_cast<QComboBox*>(view_->editor());
  ASSERT_NE(combo, nullptr);
  emit combo->activated(0);
  EXPECT_EQ(w.dw_1.GetItemString(2, "mj").str(), "1");
  EXPECT_EQ(view_->text_at(2, object(w, "mj")), "秘密");
  EXPECT_TRUE(w.dw_1.GetItemString(1, "mj").is_null());
}

// A value the column's type refuses says so at once, naming the column by its heading; the
// editor then stands framed with the text selected, every attempt to leave says so again,
// and Escape brings back the cell's value.
TEST_F(DataWindows, ARefusedValueSaysWhyUntilCorrectedOrEscaped) {
  auto& w = dynamic_cast<w_dw_sle_qt&>(open("dt_qt_typed", 2, "w_dw_sle_qt"));
  w.sle_1.Move(20, 1760);
  w.sle_1.Resize(600, 92);
  w.dw_1.SetItem(1, "bmsx", base::Value(int32_t(12)));
  Boxes boxes;
  click(w, 1, "bmsx");
  QLineEdit* e = line_editor();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->hasFrame());
  e->selectAll();
  type_and_tab("1a");
  EXPECT_EQ(boxes.take(), std::vector<std::string>{"提示/编码顺序应为整数"});
  ASSERT_EQ(line_editor(), e);
  EXPECT_TRUE(e->hasFrame());
  EXPECT_EQ(e->selectedText(), "1a");
  EXPECT_EQ(w.dw_1.GetColumnName(), "bmsx");

  click(w, 2, "cjrq");  // another cell of the list
  EXPECT_EQ(boxes.take(), std::vector<std::string>{"提示/编码顺序应为整数"});
  EXPECT_EQ(w.dw_1.GetRow(), 1);
  view_->window()->activateWindow();  // the box gave the window back
  settle();
  ASSERT_EQ(QApplication::focusWidget(), line_editor());
  QTest::mouseClick(widget_of(w.sle_1), Qt::LeftButton);  // another control
  settle();
  EXPECT_EQ(boxes.take(), std::vector<std::string>{"提示/编码顺序应为整数"});
  EXPECT_EQ(view_->window()->focusWidget(), line_editor());  // the keys stay in the cell

  QTest::keyClick(line_editor(), Qt::Key_Escape);
  ASSERT_NE(line_editor(), nullptr);
  EXPECT_EQ(line_editor()->text(), "12");
  EXPECT_TRUE(line_editor()->hasFrame());  // a fresh editor, framed as every open one
  EXPECT_FALSE(w.dw_1.edit_pending());
  QTest::keyClick(line_editor(), Qt::Key_Tab);
  EXPECT_EQ(boxes.take(), std::vector<std::string>{});
  EXPECT_EQ(w.dw_1.GetColumnName(), "cjrq");

  type_and_tab("20261345");
  EXPECT_EQ(boxes.take(), std::vector<std::string>{"提示/创建日期不是有效的日期"});
  QLineEdit* date = line_editor();
  ASSERT_NE(date, nullptr);
  date->selectAll();
  type_and_tab("20261231");  // corrected: taken
  EXPECT_EQ(boxes.take(), std::vector<std::string>{});
  EXPECT_EQ(w.dw_1.GetItemDateTime(1, "cjrq").date().month, 12);
  EXPECT_EQ(w.dw_1.GetItemNumber(1, "bmsx").real(), 12.0);
}

// An editable cell shows as a field, so a row just added is seen where it stands, and keeps
// that outline while its editor is open; a display-only cell without a border shows nothing.
TEST_F(DataWindows, AnEditableCellShowsAsAFieldEmptyOrOpen) {
  w_dw_qt& w = open("dt_qt_tabular", 2);
  QImage shot = view_->grab().toImage();
  const QColor back = shot.pixelColor(view_->viewport()->mapTo(view_, QPoint(2, 2)));
  auto cell = [&](const char* name) {
    return view_->object_rect(2, object(w, name))
        .translated(view_->viewport()->mapTo(view_, QPoint(0, 0)));
  };
  auto marks = [&](const char* name) {
    const QRect r = cell(name);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += shot.pixelColor(x, y) != back;
    }
    return n;
  };
  EXPECT_GT(marks("cjrq"), 0);
  EXPECT_GT(marks("mj"), 0);
  EXPECT_EQ(marks("fjh"), 0);

  // the outline lies along the cell's edges, clear of the editor's text and cursor
  auto edges = [&](const char* name) {
    const QRect r = cell(name);
    int n = 0;
    for (int x = r.left() + 4; x <= r.right() - 4; ++x) {
      n += (shot.pixelColor(x, r.top()) != back) + (shot.pixelColor(x, r.bottom()) != back);
    }
    return n;
  };
  const int closed = edges("cjrq");
  EXPECT_GT(closed, 0);
  click(w, 2, "cjrq");
  ASSERT_NE(line_editor(), nullptr);
  shot = view_->grab().toImage();
  EXPECT_GE(edges("cjrq"), closed);
}

// When the row's data changes under an open editor, by a script's SetItem or a retrieve that
// keeps the row, the editor shows the cell's new value at once, whatever its edit style.
TEST_F(DataWindows, AnOpenEditorFollowsItsCellsNewValue) {
  w_dw_qt& w = open("dt_qt_form", 1);
  w.dw_1.SetItem(1, "wjm", base::Value(base::Str("原名")));
  w.dw_1.SetItem(1, "cjrq", base::Value(base::DateTime{{2003, 9, 23}, {}}));
  w.dw_1.SetItem(1, "mj", base::Value(base::Str("2")));
  struct Case {
    const char* column;
    base::Value value;
    QString shown;
  } cases[] = {
      {"wjm", base::Value(base::Str("新名")), "新名"},
      {"cjrq", base::Value(base::DateTime{{2026, 3, 4}, {}}), "2026/03/04"},
      {"mj", base::Value(base::Str("1")), "秘密"},
      {"mj", base::Value::null(base::Kind::String), ""},
      {"mj", base::Value(base::Str("9")), ""},  // a code the list does not hold
      {"mj", base::Value(base::Str("2")), "机密"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    click(w, 1, c.column);
    QWidget* e = view_->editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(w.dw_1.SetItem(1, c.column, c.value), 1);
    settle();
    ASSERT_EQ(view_->editor(), e);
    auto* combo = qobject_cast<QComboBox*>(e);
    EXPECT_EQ(combo ? combo->currentText() : qobject_cast<QLineEdit*>(e)->text(), c.shown);
  }
}

// A right click on a cell whose editor is open is the list's right click, as on any other
// cell: its rbuttondown runs with the row and column, and the editor's own edit menu never
// shows.
TEST_F(DataWindows, ARightClickOnAnOpenEditorIsTheListsRightClick) {
  for (const char* dataobject : {"dt_qt_grid", "dt_qt_coded"}) {
    SCOPED_TRACE(dataobject);
    w_dw_qt& w = open(dataobject, 3);
    const char* column = std::string(dataobject) == "dt_qt_grid" ? "bmnr" : "lsgjc";
    int32_t row = 0;
    std::string dwo;
    w.dw_1.rbuttondown = [&](int32_t, int32_t, int32_t r, const rt::DwObject& o) {
      row = r;
      dwo = o.name;
    };
    click(w, 2, column);
    QLineEdit* field = line_editor();
    if (auto* combo = qobject_cast<QComboBox*>(view_->editor())) field = combo->lineEdit();
    ASSERT_NE(field, nullptr);
    std::vector<QString> menus;
    QTimer popups;  // an edit menu that opens is noted and closed, so the test goes on
    popups.setInterval(5);
    QObject::connect(&popups, &QTimer::timeout, [&] {
      if (QWidget* m = QApplication::activePopupWidget()) {
        menus.push_back(m->metaObject()->className());
        m->close();
      }
    });
    popups.start();
    QTest::mouseClick(field, Qt::RightButton, {}, QPoint(6, field->height() / 2));
    settle();
    EXPECT_EQ(row, 2);
    EXPECT_EQ(dwo, column);
    EXPECT_TRUE(menus.empty()) << menus.front().toStdString();
    EXPECT_EQ(w.dw_1.GetRow(), 2);
    rt::Close(w);
    settle();
  }
}

}  // namespace
