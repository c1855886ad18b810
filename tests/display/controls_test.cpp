// Controls on the screen: tree items with their pictures and the runtime's click rules, a
// drag from one tree to another reaching the drop event, list views in report view with
// sortable columns, tab pages, pop-up menus answering the item chosen, and colours that come
// and go with the runtime's codes.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "display/qt/picture_store.h"
#include "display/qt/unit_scale.h"
#include "qt_fixture.h"
#include "runtime/check_box.h"
#include "runtime/drop_down_list_box.h"
#include "runtime/list_view.h"
#include "runtime/menu.h"
#include "runtime/multi_line_edit.h"
#include "runtime/radio_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "runtime/tree_view.h"

namespace {

// Opens small runtime windows and checks both directions between a runtime control and its Qt
// widget: a change made on the runtime side must show in the widget, and input given to the widget
// must come back as runtime state and events. The window classes are registered by name once for
// the suite; a test opens one by that name, finds the widget behind a control and compares the
// two. Event handlers append short texts to a vector in the window, so a test can check which
// events ran and in what order. Runtime positions of items, pictures, columns and tab pages count
// from 1, while Qt's rows, columns and indexes count from 0.
class w_tree_qt : public rt::Window {
 public:
  w_tree_qt() {
    Width = 3000;
    Height = 2000;
    tv_1.Move(20, 20);
    tv_1.Resize(900, 1300);
    tv_2.Move(1000, 20);
    tv_2.Resize(900, 1300);
    lv_1.Move(2000, 20);
    lv_1.Resize(900, 1300);
    // The order matters: picture numbers count from 1 and the tests use them in pairs, plain then
    // selected. Picture 1 goes with 2 (yjwj1.gif, yjwj2.gif) and 3 with 4 (ejwj1.gif, ejwj2.gif).
    tv_1.set_picture_names({"yjwj1.gif", "yjwj2.gif", "ejwj1.gif", "ejwj2.gif"});
    // The flags are compared as whole values, so a move with no button held, or with some other
    // combination, starts no drag.
    tv_1.mousemove = [this](int32_t flags, int32_t, int32_t) {
      if (flags == 1 || flags == 9) tv_1.Drag(rt::DragMode::Begin);
    };
    tv_1.clicked = [this](rt::TreeHandle h) { log.push_back("clicked " + std::to_string(h)); };
    tv_1.rightclicked = [this](rt::TreeHandle h) {
      log.push_back("rightclicked " + std::to_string(h));
    };
    // The text names tv_1 only when the source pointer is that very control, so the log proves
    // where the drag began as well as the handle it ended on.
    tv_2.dragdrop = [this](rt::Control* source, int64_t h) {
      log.push_back((source == &tv_1 ? "drop from tv_1 on " : "drop on ") + std::to_string(h));
    };
    // Sorts in the current direction and flips it afterwards: the first click sorts ascending, the
    // second descending. The direction belongs to the window, not to a column, so a click on
    // another column carries on the alternation.
    lv_1.columnclick = [this](int32_t column) {
      lv_1.Sort(descending ? rt::SortType::Descending : rt::SortType::Ascending, column);
      descending = !descending;
    };
  }
  rt::TreeView tv_1{this, "tv_1"};
  rt::TreeView tv_2{this, "tv_2"};
  rt::ListView lv_1{this, "lv_1"};
  std::vector<std::string> log;
  // Direction the next header click will use, not the one the list is sorted in now.
  bool descending = false;
};

class w_tabs_qt : public rt::Window {
 public:
  w_tabs_qt() {
    Width = 2000;
    Height = 1500;
    tab_1.Resize(1800, 1200);
    // Both numbers are runtime positions, so going from the first page to the second is logged as
    // "1>2".
    tab_1.selectionchanged = [this](int32_t from, int32_t to) {
      changes.push_back(std::to_string(from) + ">" + std::to_string(to));
    };
    tabpage_3.Enabled = false;
  }
  rt::Tab tab_1{this, "tab_1"};
  // The pages are given the address of tab_1, which is therefore declared before them, since
  // members are constructed in declaration order. The order of the pages is also their order on
  // screen: tabpage_2 is Qt's index 1.
  rt::TabPage tabpage_1{&tab_1, "tabpage_1", "基本属性"};
  rt::TabPage tabpage_2{&tab_1, "tabpage_2", "关键词"};
  rt::TabPage tabpage_3{&tab_1, "tabpage_3", "传递路径"};
  std::vector<std::string> changes;
};

class w_choices_qt : public rt::Window {
 public:
  w_choices_qt() {
    Width = 2000;
    Height = 1200;
    cbx_1.Resize(600, 80);
    rb_1.Move(0, 100);
    rb_1.Resize(600, 80);
    rb_2.Move(0, 200);
    rb_2.Resize(600, 80);
    ddlb_1.Move(0, 300);
    // The height covers the opened list, not just the closed line; the test of the drop-down's
    // height counts on 400 units being more than one line.
    ddlb_1.Resize(600, 400);
    ddlb_1.AddItem("公文");
    ddlb_1.AddItem("档案");
    // One button of the pair starts checked, so that a click on rb_2 has something to clear.
    rb_1.Checked = true;
    // Reads the property inside the event, so "ticked" in the log also proves that Checked had its
    // new value before the script ran.
    cbx_1.clicked = [this] { log.push_back(cbx_1.Checked ? "ticked" : "cleared"); };
    rb_2.clicked = [this] { log.push_back("rb_2"); };
    ddlb_1.selectionchanged = [this](int32_t i) { log.push_back("picked " + std::to_string(i)); };
  }
  rt::CheckBox cbx_1{this, "cbx_1", "可发文对象控制"};
  rt::RadioButton rb_1{this, "rb_1", "部门"};
  rt::RadioButton rb_2{this, "rb_2", "人员"};
  rt::DropDownListBox ddlb_1{this, "ddlb_1"};
  rt::StaticText st_1{this, "st_1"};
  std::vector<std::string> log;
};

class w_fields_qt : public rt::Window {
 public:
  w_fields_qt() {
    Width = 2000;
    Height = 1200;
    // The three fields get the same size and border, which leaves DisplayOnly as the difference
    // the colour test sees. sle_2 stays an entry field for contrast.
    for (rt::TextEdit* e : std::initializer_list<rt::TextEdit*>{&sle_1, &sle_2, &mle_1}) {
      e->Resize(600, 92);
      e->Border = true;
      e->BorderStyle = rt::BorderStyle::Lowered;
    }
    sle_2.Move(0, 120);
    mle_1.Move(0, 240);
    sle_1.DisplayOnly = true;
    mle_1.DisplayOnly = true;
  }
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::SingleLineEdit sle_2{this, "sle_2"};
  rt::MultiLineEdit mle_1{this, "mle_1"};
};

class Controls : public qtd::testing::QtTest {
 protected:
  // Runs once, before the first test of the suite. The names given here are the ones the tests
  // pass to open().
  static void SetUpTestSuite() {
    rt::classes().add_window<w_tree_qt>("w_tree_qt");
    rt::classes().add_window<w_tabs_qt>("w_tabs_qt");
    rt::classes().add_window<w_choices_qt>("w_choices_qt");
    rt::classes().add_window<w_fields_qt>("w_fields_qt");
  }
  // Opens the window registered under the name and returns the instance the class registry holds
  // for it. W must be the class registered under that name, as the cast depends on it. The widget
  // is shown before settling, so positions, visibility and mouse hits can be relied on when a test
  // goes on.
  template <typename W>
  W& open(const char* name) {
    rt::Open(name);
    auto* w = dynamic_cast<W*>(rt::classes().global_window(name));
    qtd::WidgetPeer::of(*w)->widget()->show();
    settle();
    return *w;
  }
  // Adds an item as the last child of the parent and returns its handle; parent 0 puts it at the
  // top level. The selected picture is the one after the plain picture: 3 gives 3 and 4, that is
  // ejwj1.gif and ejwj2.gif.
  static rt::TreeHandle add(rt::TreeView& tv, rt::TreeHandle parent, const char* label,
                            int16_t picture) {
    rt::TreeViewItem item;
    item.Label = label;
    item.PictureIndex = picture;
    item.SelectedPictureIndex = int16_t(picture + 1);
    return tv.InsertItemLast(parent, item);
  }
  // The row counts from 0 among top-level items. The point is in the viewport's coordinates, so
  // mouse events that use it must go to the viewport and not to the tree widget.
  static QPoint centre_of(QTreeWidget* t, int top_level_row) {
    return t->visualItemRect(t->topLevelItem(top_level_row)).center();
  }
  // Sends one raw event straight to the widget, whatever lies under the point, and returns when it
  // has been handled. The button is the one that changed and held is the state after the event: a
  // move has no button but left held, a release has left but nothing held.
  static void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button,
                    Qt::MouseButtons held) {
    QMouseEvent e(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
};

TEST_F(Controls, TreeShowsItemsWithTheirPicturesAndTheRuntimeDecidesSelection) {
  auto& w = open<w_tree_qt>("w_tree_qt");
  const rt::TreeHandle a = add(w.tv_1, 0, "公文", 1);
  add(w.tv_1, a, "通知", 3);
  const rt::TreeHandle b = add(w.tv_1, 0, "档案", 1);
  auto* t = widget_of<QTreeWidget>(w.tv_1);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->topLevelItemCount(), 2);
  // only the item with children has an expansion button, whatever record made the other
  rt::TreeViewItem record;
  // Copies the record of the item with a child onto the childless one; whatever it says about
  // children must not give the second row a button.
  w.tv_1.GetItem(a, record);
  w.tv_1.SetItem(b, record);
  // Qt draws the button for an item that has children, and also for a childless one whose policy
  // is ShowIndicator, so both have to be looked at.
  auto button = [t](QTreeWidgetItem* qi) {
    return qi->childCount() > 0 || qi->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
  };
  EXPECT_TRUE(button(t->topLevelItem(0)));
  EXPECT_FALSE(button(t->topLevelItem(1)));
  // The record came from the first item, so the second row reads 公文 at this point. Its own label
  // goes back in before the rows are told apart by text; the picture number is 1 in both.
  record.Label = "档案";
  w.tv_1.SetItem(b, record);
  EXPECT_EQ(t->topLevelItem(0)->text(0), "公文");
  EXPECT_EQ(t->topLevelItem(0)->child(0)->text(0), "通知");
  // Pixmaps cannot be compared by content, so both sides are turned into images first.
  const QImage plain = qtd::PictureStore::pixmap("yjwj1.gif").toImage();
  EXPECT_EQ(t->topLevelItem(1)->icon(0).pixmap(16).toImage(), plain);

  // a right click does not select; a left click selects and shows the selected picture
  mouse(t->viewport(), QEvent::MouseButtonPress, centre_of(t, 1), Qt::RightButton, Qt::RightButton);
  // -1 means that no item is current, which also shows that inserting items selected none of them.
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), -1);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centre_of(t, 1));
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), b);
  EXPECT_EQ(t->currentItem(), t->topLevelItem(1));
  EXPECT_EQ(t->topLevelItem(1)->icon(0).pixmap(16).toImage(),
            qtd::PictureStore::pixmap("yjwj2.gif").toImage());
  // The whole log is compared: one press of the right button and one full left click give one
  // entry each, with nothing extra for the release.
  EXPECT_EQ(w.log, (std::vector<std::string>{"rightclicked " + std::to_string(b),
                                             "clicked " + std::to_string(b)}));

  // expanding with the item's button reaches the runtime; deleting removes the row
  t->topLevelItem(0)->setExpanded(true);
  rt::TreeViewItem item;
  w.tv_1.GetItem(a, item);
  EXPECT_TRUE(item.Expanded);
  // The child goes with its parent, and the remaining item moves up to Qt's row 0 while keeping
  // its handle.
  w.tv_1.DeleteItem(a);
  ASSERT_EQ(t->topLevelItemCount(), 1);
  EXPECT_EQ(t->topLevelItem(0)->text(0), "档案");
}

// A fill in one batch shows what the tree and the list hold, as item by item: nesting,
// pictures, a bold label, an expansion and the selection made during the fill, each row
// still mapped to its handle or position.
TEST_F(Controls, TreeAndListFilledInABatchShowWhatTheyHold) {
  auto& w = open<w_tree_qt>("w_tree_qt");
  auto* t = widget_of<QTreeWidget>(w.tv_1);
  auto* l = widget_of<QTreeWidget>(w.lv_1);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(l, nullptr);
  rt::TreeHandle a = 0, c = 0, b = 0;
  {
    // The batch lasts until the end of this block. Until then the runtime takes the changes but
    // the widget stays empty, as the count of 0 below checks; the rows appear when the batch is
    // destroyed.
    const rt::ItemBatch batch(w.tv_1);
    a = add(w.tv_1, 0, "公文", 1);
    c = add(w.tv_1, a, "通知", 3);
    b = add(w.tv_1, 0, "档案", 1);
    rt::TreeViewItem bold;
    // The record is read before it is written back, so that Bold changes and the label and picture
    // stay.
    w.tv_1.GetItem(b, bold);
    bold.Bold = true;
    w.tv_1.SetItem(b, bold);
    w.tv_1.ExpandItem(a);
    w.tv_1.SelectItem(c);
    EXPECT_EQ(t->topLevelItemCount(), 0);
  }
  ASSERT_EQ(t->topLevelItemCount(), 2);
  QTreeWidgetItem* qa = t->topLevelItem(0);
  ASSERT_EQ(qa->childCount(), 1);
  EXPECT_EQ(qa->child(0)->text(0), "通知");
  EXPECT_TRUE(qa->isExpanded());
  EXPECT_TRUE(t->topLevelItem(1)->font(0).bold());
  EXPECT_FALSE(qa->font(0).bold());
  EXPECT_EQ(t->currentItem(), qa->child(0));
  // The item selected during the fill has picture 3, so it must show 4, ejwj2.gif, while its
  // unselected parent stays on picture 1.
  EXPECT_EQ(qa->child(0)->icon(0).pixmap(16).toImage(),
            qtd::PictureStore::pixmap("ejwj2.gif").toImage());
  EXPECT_EQ(qa->icon(0).pixmap(16).toImage(), qtd::PictureStore::pixmap("yjwj1.gif").toImage());
  // With the first item expanded, its child's row lies between the two top-level rows. The click
  // must still resolve to the second item's handle.
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centre_of(t, 1));
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), b);

  w.lv_1.AddColumn("文件名", rt::Alignment::Left, 400);
  w.lv_1.AddColumn("页数", rt::Alignment::Right, 200);
  // The list holds this single picture, so number 1 can be drawn and number 2 is out of range.
  w.lv_1.AddSmallPicture("Custom039!");
  w.lv_1.View = rt::ListViewView::Report;
  {
    const rt::ItemBatch batch(w.lv_1);
    w.lv_1.DeleteItems();
    // A tab in the text separates the columns: 通知 goes to the first and 3 to the second.
    w.lv_1.AddItem("通知\t3", 1);
    w.lv_1.AddItem("报告\t12", 2);  // a picture outside the list draws nothing
    w.lv_1.SelectItem(2);
  }
  ASSERT_EQ(l->topLevelItemCount(), 2);
  EXPECT_EQ(l->topLevelItem(1)->text(0), "报告");
  EXPECT_EQ(l->topLevelItem(1)->text(1), "12");
  // The value may carry vertical alignment flags as well, so the horizontal one is masked out
  // before comparing.
  EXPECT_EQ(l->topLevelItem(1)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
  EXPECT_FALSE(l->topLevelItem(0)->icon(0).isNull());
  EXPECT_TRUE(l->topLevelItem(1)->icon(0).isNull());
  EXPECT_TRUE(l->topLevelItem(1)->isSelected());
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                    l->visualItemRect(l->topLevelItem(0)).center());
  // The click replaces the selection the script made: position 1 is Qt's row 0, and row 1 must
  // lose its highlight.
  EXPECT_EQ(w.lv_1.SelectedIndex(), 1);
  EXPECT_TRUE(l->topLevelItem(0)->isSelected());
  EXPECT_FALSE(l->topLevelItem(1)->isSelected());
}

// An item the fill made, whose label or picture then changes while it is shown, is repainted:
// the view hears of that row, with its label and picture as they now are.
TEST_F(Controls, TreeTellsTheViewOfAChangeToAnItemTheFillMade) {
  auto& w = open<w_tree_qt>("w_tree_qt");
  auto* t = widget_of<QTreeWidget>(w.tv_1);
  ASSERT_NE(t, nullptr);
  rt::TreeHandle b = 0;
  {
    const rt::ItemBatch batch(w.tv_1);
    add(w.tv_1, 0, "公文", 1);
    b = add(w.tv_1, 0, "档案", 1);
  }
  ASSERT_EQ(t->topLevelItemCount(), 2);
  // The index can be kept through the test because changing a label or picture neither adds,
  // removes nor moves rows.
  const QModelIndex row = t->model()->index(1, 0);
  // Declared before the object that owns the connection and so destroyed after it; the lambda
  // holds a reference to this vector and cannot run once it is gone.
  std::vector<std::pair<QModelIndex, QModelIndex>> told;
  QObject listening;  // the connection ends with the test
  QObject::connect(
      t->model(), &QAbstractItemModel::dataChanged, &listening,
      [&told](const QModelIndex& from, const QModelIndex& to) { told.emplace_back(from, to); });
  // Accepts a report that starts at this row's first column and ends in the same row, at whatever
  // column. A range over rows 0 to 1 would not count. The list is emptied on each call, so an
  // answer covers just the changes since the previous one.
  const auto told_of_row = [&told, &row] {
    const bool any = std::any_of(told.begin(), told.end(), [&row](const auto& change) {
      return change.first == row && change.second.isValid() && change.second.row() == row.row();
    });
    told.clear();
    return any;
  };

  rt::TreeViewItem record;
  w.tv_1.GetItem(b, record);
  record.Label = "人事档案";
  w.tv_1.SetItem(b, record);
  EXPECT_TRUE(told_of_row());
  EXPECT_EQ(t->topLevelItem(1)->text(0), "人事档案");

  w.tv_1.SelectItem(b);  // the selected picture
  EXPECT_TRUE(told_of_row());
  EXPECT_EQ(t->topLevelItem(1)->icon(0).pixmap(16).toImage(),
            qtd::PictureStore::pixmap("yjwj2.gif").toImage());
}

TEST_F(Controls, TreeScrollsSidewaysToALabelWiderThanItself) {
  auto& w = open<w_tree_qt>("w_tree_qt");
  auto* t = widget_of<QTreeWidget>(w.tv_1);
  ASSERT_NE(t, nullptr);
  const rt::TreeHandle a = add(w.tv_1, 0, "公文", 1);
  settle();
  // The short label fits, so a scroll range found later must come from the long one.
  EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0);
  add(w.tv_1, a, "关于进一步加强档案管理工作中电子文件归档与移交的若干规定", 3);
  // A row under a collapsed parent takes no part in the tree's width, so the parent is opened
  // before measuring.
  w.tv_1.ExpandItem(a);
  settle();
  EXPECT_GT(t->horizontalScrollBar()->maximum(), 0);
  EXPECT_TRUE(t->horizontalScrollBar()->isVisible());
}

TEST_F(Controls, TreeDragReachesTheDropEventOfTheControlUnderThePointer) {
  auto& w = open<w_tree_qt>("w_tree_qt");
  add(w.tv_1, 0, "公文", 1);
  add(w.tv_2, 0, "甲", 1);
  // The target is the second row, so its handle in the log shows that the item under the pointer
  // was found and not simply the first one.
  const rt::TreeHandle target = add(w.tv_2, 0, "乙", 1);
  auto* from = widget_of<QTreeWidget>(w.tv_1);
  auto* to = widget_of<QTreeWidget>(w.tv_2);
  const QPoint start = centre_of(from, 0);
  mouse(from->viewport(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // the tree's mousemove script sees the left button (flags 1) and starts the drag
  mouse(from->viewport(), QEvent::MouseMove, start + QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
  ASSERT_EQ(rt::DraggedObject(), &w.tv_1);
  // the pointer travels over the other tree, where Qt still sends the moves to tv_1
  const QPoint over =
      from->viewport()->mapFromGlobal(to->viewport()->mapToGlobal(centre_of(to, 1)));
  // The point is still given in tv_1's coordinates but lies over tv_2, so the drop target has to
  // be found from the position on the screen and not from the widget that receives the event.
  mouse(from->viewport(), QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
  mouse(from->viewport(), QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(rt::DraggedObject(), nullptr);
  // back() needs a non-empty log. The last entry is the one compared, since the press on tv_1 may
  // have logged events of its own.
  ASSERT_FALSE(w.log.empty());
  EXPECT_EQ(w.log.back(), "drop from tv_1 on " + std::to_string(target));
}

TEST_F(Controls, ReportListShowsColumnsAndSortsOnAHeaderClick) {
  auto& w = open<w_tree_qt>("w_tree_qt");
  auto* t = widget_of<QTreeWidget>(w.lv_1);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isHeaderHidden());  // not in report view until a document is listed
  w.lv_1.AddColumn("文件名", rt::Alignment::Left, 400);
  w.lv_1.AddColumn("创建日期", rt::Alignment::Left, 400);
  w.lv_1.AddSmallPicture("Custom039!");
  w.lv_1.View = rt::ListViewView::Report;
  // The dates are year first with zero-padded parts, so sorting them as text gives date order.
  // They are added as 2003, 2001, 2002, which neither direction leaves as it is.
  w.lv_1.AddItem("通知\t2003年09月23日", 1);
  w.lv_1.AddItem("报告\t2001年01月05日", 1);
  w.lv_1.AddItem("纪要\t2002年12月31日", 1);
  EXPECT_FALSE(t->isHeaderHidden());
  ASSERT_EQ(t->columnCount(), 2);
  EXPECT_EQ(t->headerItem()->text(1), "创建日期");
  ASSERT_EQ(t->topLevelItemCount(), 3);
  EXPECT_EQ(t->topLevelItem(0)->text(1), "2003年09月23日");
  EXPECT_FALSE(t->topLevelItem(0)->icon(0).isNull());

  // Clicks ten pixels into the second section. The order becomes 报告, 纪要, 通知; the same click again
  // reverses it.
  QTest::mouseClick(t->header()->viewport(), Qt::LeftButton, {},
                    QPoint(t->header()->sectionViewportPosition(1) + 10, 5));
  EXPECT_EQ(t->topLevelItem(0)->text(0), "报告");
  EXPECT_EQ(t->topLevelItem(2)->text(0), "通知");
  QTest::mouseClick(t->header()->viewport(), Qt::LeftButton, {},
                    QPoint(t->header()->sectionViewportPosition(1) + 10, 5));
  EXPECT_EQ(t->topLevelItem(0)->text(0), "通知");

  QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                    t->visualItemRect(t->topLevelItem(1)).center());
  // The rows were sorted since they were added: SelectedIndex is the position in the present
  // order, so Qt's row 1 is 2.
  EXPECT_EQ(w.lv_1.SelectedIndex(), 2);
  // the arrow keys move the runtime's selection too
  QTest::keyClick(t, Qt::Key_Down);
  EXPECT_EQ(w.lv_1.SelectedIndex(), 3);
  EXPECT_EQ(t->currentItem(), t->topLevelItem(2));
}

TEST_F(Controls, TabPagesFollowTheRuntimeAndADisabledPageStaysBehind) {
  auto& w = open<w_tabs_qt>("w_tabs_qt");
  auto* t = widget_of<QTabWidget>(w.tab_1);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->count(), 3);
  EXPECT_EQ(t->tabText(1), "关键词");
  EXPECT_EQ(t->currentIndex(), 0);
  EXPECT_FALSE(t->isTabEnabled(2));
  t->setCurrentIndex(1);  // as the keyboard does
  EXPECT_EQ(w.tab_1.SelectedTab.get(), 2);
  // Exactly one entry: the runtime's answer to the widget's change must not come back as a second
  // change.
  EXPECT_EQ(w.changes, std::vector<std::string>{"1>2"});
  w.tab_1.SelectTab(1);
  EXPECT_EQ(t->currentIndex(), 0);
  w.tabpage_2.Text = "关键词定义";
  EXPECT_EQ(t->tabText(1), "关键词定义");
}

TEST_F(Controls, CheckBoxesRadioButtonsAndListsKeepTheRuntimesState) {
  auto& w = open<w_choices_qt>("w_choices_qt");
  auto* box = widget_of<QCheckBox>(w.cbx_1);
  auto* one = widget_of<QRadioButton>(w.rb_1);
  auto* two = widget_of<QRadioButton>(w.rb_2);
  auto* list = widget_of<QComboBox>(w.ddlb_1);
  ASSERT_TRUE(box && one && two && list);
  EXPECT_EQ(box->text(), "可发文对象控制");
  EXPECT_TRUE(one->isChecked());

  box->click();
  EXPECT_TRUE(w.cbx_1.Checked.get());
  EXPECT_TRUE(box->isChecked());
  two->click();  // the runtime makes the group exclusive
  EXPECT_TRUE(w.rb_2.Checked.get());
  EXPECT_FALSE(w.rb_1.Checked.get());
  EXPECT_FALSE(one->isChecked());
  // The click changes nothing but still runs the script, which is why rb_2 stands twice in the log
  // below.
  two->click();  // a checked radio button stays checked
  EXPECT_TRUE(two->isChecked());

  ASSERT_EQ(list->count(), 2);
  // Qt sends activated for a choice made by a person, unlike currentIndexChanged, which code can
  // cause too. Index 1 is the runtime's item 2.
  emit list->activated(1);
  EXPECT_EQ(w.ddlb_1.SelectedIndex(), 2);
  EXPECT_EQ(w.ddlb_1.Text.get(), "档案");
  w.ddlb_1.SelectItem(1);  // a script's choice shows without an event
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(w.log, (std::vector<std::string>{"ticked", "rb_2", "rb_2", "picked 2"}));

  // typed text in a list that allows editing reaches the runtime as typed
  w.ddlb_1.AllowEdit = true;
  // A combo box has a line edit only while it is editable, so this shows that the property reached
  // the widget.
  ASSERT_NE(list->lineEdit(), nullptr);
  // Emptied first because the field starts with the selected item's text, to which the typed text
  // would be added.
  list->lineEdit()->clear();
  type_text(list->lineEdit(), "公文2");
  EXPECT_EQ(w.ddlb_1.Text.get(), "公文2");
  // 0 means that the text matches no item of the list. The log keeps its four entries, as typing
  // is not a selection.
  EXPECT_EQ(w.ddlb_1.SelectedIndex(), 0);
  EXPECT_EQ(list->currentText(), "公文2");
  EXPECT_EQ(w.log.size(), 4u);
}

TEST_F(Controls, ADropDownListIsOneLineHighHoweverFarItDrops) {
  auto& w = open<w_choices_qt>("w_choices_qt");
  auto* list = widget_of<QComboBox>(w.ddlb_1);
  ASSERT_NE(list, nullptr);
  const int line = list->sizeHint().height();
  const QRect dropped = qtd::UnitScale::rect(0, 300, 600, 400);
  // Makes sure the two heights differ; otherwise the next check could not tell one line from the
  // dropped height.
  ASSERT_GT(dropped.height(), line);
  EXPECT_EQ(list->geometry(), QRect(dropped.topLeft(), QSize(dropped.width(), line)));
  // Lower than one line, it keeps its own height; and it follows a move.
  w.ddlb_1.Resize(600, 20);
  w.ddlb_1.Move(10, 310);
  // The widget takes the smaller of its own height and one line, here 20 units.
  EXPECT_EQ(list->geometry(), qtd::UnitScale::rect(10, 310, 600, 20));
}

TEST_F(Controls, PopupMenuAnswersTheChosenItemAndSkipsHiddenOnes) {
  auto& w = open<w_tree_qt>("w_tree_qt");
  rt::Menu menu;
  menu.add("m_add", "增加");
  menu.add("m_del", "删除").Visible = false;
  menu.add("m_save", "保存");
  int saved = 0;
  // Positions count hidden items too: 保存 is item 3 although it is the second one shown, and
  // likewise index 2 among the popup's actions.
  menu.Item(3).clicked = [&] { ++saved; };
  QStringList shown;
  // Scheduled before the menu opens, because PopMenu returns only after the choice has been made.
  // The captured locals outlive it.
  later([&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    for (QAction* a : popup->actions()) {
      if (a->isVisible()) shown << a->text();
    }
    popup->setActiveAction(popup->actions()[2]);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  menu.PopMenu(100, 100, &w);
  EXPECT_EQ(shown, QStringList({"增加", "保存"}));
  EXPECT_EQ(saved, 1);
}

}  // namespace

TEST_F(Controls, ColoursComeAndGoWithTheRuntimesCodes) {
  auto& w = open<w_choices_qt>("w_choices_qt");
  auto* bar = widget_of<QLabel>(w.st_1);
  ASSERT_NE(bar, nullptr);
  const QPalette plain = QApplication::palette(bar);
  // the splitter's press paints it black, its release gives it the window's colour again
  w.st_1.BackColor = 0;
  EXPECT_TRUE(bar->autoFillBackground());
  EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(0, 0, 0));
  w.st_1.BackColor = 67108864;
  EXPECT_EQ(bar->palette().color(QPalette::Window), plain.color(QPalette::Window));
  // With the fill off, the label no longer paints a background of its own and the parent's shows
  // through.
  EXPECT_FALSE(bar->autoFillBackground());

  w.st_1.TextColor = 255;
  // The lowest byte of a runtime colour is red, so 255 becomes (255, 0, 0). The disabled text
  // keeps its default colour, so a disabled control still looks disabled.
  EXPECT_EQ(bar->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(bar->palette().color(QPalette::Disabled, QPalette::WindowText),
            plain.color(QPalette::Disabled, QPalette::WindowText));
  w.st_1.TextColor = 33554432;
  EXPECT_EQ(bar->palette().color(QPalette::Active, QPalette::WindowText),
            plain.color(QPalette::Active, QPalette::WindowText));
}

// The style keeps what it draws (a button's face) by the palette's identity: a control in
// the default colours shares one palette from window to window instead of a copy per open.
TEST_F(Controls, DefaultColouredControlsShareOnePaletteFromOpenToOpen) {
  auto& first = open<w_choices_qt>("w_choices_qt");
  // The key tells whether two palettes share the same data, not whether their colours are equal; a
  // copy rebuilt with identical colours would fail here. It is kept as a number because the window
  // is closed before the comparison.
  const qint64 shared = widget_of(first.cbx_1)->palette().cacheKey();
  {
    rt::Scope scope;
    rt::Close(first);
  }
  settle();
  auto& again = open<w_choices_qt>("w_choices_qt");
  EXPECT_EQ(widget_of(again.cbx_1)->palette().cacheKey(), shared);
  EXPECT_EQ(widget_of(again.st_1)->palette().cacheKey(), shared);
}

// A display-only field is drawn on the window's colour, as the style draws a field nobody
// types into, and an entry field on the field colour; the look follows the property.
TEST_F(Controls, ADisplayOnlyFieldLooksReadOnly) {
  auto& w = open<w_fields_qt>("w_fields_qt");
  // Reads one pixel of the field as drawn, two thirds across and halfway down, which is clear of
  // the border. The fields are empty, so it shows the background.
  auto inside = [](QWidget* field) {
    return field->grab().toImage().pixelColor(field->width() * 2 / 3, field->height() / 2);
  };
  QWidget* shown = widget_of(w.sle_1);
  QWidget* typed = widget_of(w.sle_2);
  QWidget* lines = widget_of(w.mle_1);
  ASSERT_TRUE(shown && typed && lines);
  const QPalette plain = QApplication::palette(typed);
  // If the style used one colour for both, the checks below would pass whatever the fields looked
  // like.
  ASSERT_NE(plain.color(QPalette::Window), plain.color(QPalette::Base));
  EXPECT_EQ(inside(shown), plain.color(QPalette::Window));
  EXPECT_EQ(inside(lines), plain.color(QPalette::Window));
  EXPECT_EQ(inside(typed), plain.color(QPalette::Base));
  // Both properties are swapped on the open window, so the look has to change at once and in both
  // directions.
  w.sle_1.DisplayOnly = false;
  w.sle_2.DisplayOnly = true;
  EXPECT_EQ(inside(shown), plain.color(QPalette::Base));
  EXPECT_EQ(inside(typed), plain.color(QPalette::Window));
}
