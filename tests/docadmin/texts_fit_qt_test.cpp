// Every text of the built windows fits where their layouts put it, at the unit mapping and the
// application font of the Qt display: labels, buttons, check and radio boxes, the list
// columns' headings and cells and the DataWindows' text objects, read back from the widgets on
// the offscreen platform. What
// fitted in the layouts at the font they were made for must fit here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "datawindow/data_store.h"
#include "display/qt/data_window_view.h"
#include "display/qt/font_chooser.h"
#include "display/qt/widget_peer.h"
#include "docshare/explorer/w_explorer.h"
#include "runtime/menu.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"

namespace {

// The texts under `root` that Qt needs more room for than they have, each with its widget.
// Cells of the list columns in `free_text` (free texts such as a summary) may be cut.
std::vector<std::string> cut_texts(QWidget* root, std::initializer_list<int> free_text = {}) {
  std::vector<std::string> out;
  auto cut = [&out](const QWidget* w, const QString& text, int need, int have) {
    if (need > have) {
      out.push_back(QString("%1 \"%2\": needs %3 px, has %4")
                        .arg(w->metaObject()->className(), text)
                        .arg(need)
                        .arg(have)
                        .toStdString());
    }
  };
  for (QLabel* l : root->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(root) || l->text().isEmpty() || !l->pixmap().isNull()) continue;
    if (l->wordWrap()) {
      cut(l, l->text(), l->heightForWidth(l->width()), l->height());
    } else {
      cut(l, l->text(), l->sizeHint().width(), l->width());
    }
  }
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(root) || b->text().isEmpty()) continue;
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
      cut(b, b->text(), b->sizeHint().width(), b->width());
    } else if (qobject_cast<QPushButton*>(b)) {
      // the style's 80-pixel least width aside: the text and the button's own margins
      const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
      cut(b, b->text(), b->fontMetrics().horizontalAdvance(b->text()) + margin, b->width());
    }
  }
  for (QTreeWidget* t : root->findChildren<QTreeWidget*>()) {
    if (!t->isVisibleTo(root) || t->isHeaderHidden()) continue;
    const int header_margin = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t);
    for (int c = 0; c < t->columnCount(); ++c) {
      const QString heading = t->headerItem()->text(c);
      cut(t, heading, t->fontMetrics().horizontalAdvance(heading) + 2 * header_margin,
          t->columnWidth(c));
      if (t->topLevelItemCount() > 0 &&
          std::find(free_text.begin(), free_text.end(), c) == free_text.end()) {
        cut(t, t->topLevelItem(0)->text(c), t->sizeHintForIndex(t->model()->index(0, c)).width(),
            t->columnWidth(c));
      }
    }
  }
  // the DataWindows' text objects, drawn in their own fonts within 2 pixels of each side
  for (qtd::DataWindowView* v : root->findChildren<qtd::DataWindowView*>()) {
    if (!v->isVisibleTo(root) || v->store() == nullptr) continue;
    for (const dw::VisualObject& o : v->store()->definition().objects) {
      if (o.kind != dw::ObjectKind::Text || !o.visible() || o.text().empty()) continue;
      const QString text = v->text_at(1, o);
      int points = o.props.number("font.height", -9);
      const QFont font =
          qtd::FontChooser::font(QString::fromStdString(o.props.text("font.face")),
                                 points < 0 ? -points : points, o.props.number("font.weight", 400));
      cut(v, text, QFontMetrics(font).horizontalAdvance(text) + 4, v->object_rect(1, o).width());
    }
  }
  return out;
}

using TextsFit = shell_test::ShellQt;

TEST_F(TextsFit, InTheExplorerWithItsListFilled) {
  start_as_admin();
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  ASSERT_TRUE(frame->MenuID()->find("m_w文件浏览器")->select());
  auto* w = dynamic_cast<w_explorer*>(frame->GetActiveSheet());
  ASSERT_NE(w, nullptr);
  const rt::TreeHandle business = w->tv_1.children(0).at(1);
  w->tv_1.ExpandItem(business);
  w->tv_1.clicked(w->tv_1.children(business).at(1));  // 合同协议, with one document
  QApplication::processEvents();
  ASSERT_EQ(w->lv_1.TotalItems(), 1);
  EXPECT_EQ(cut_texts(widget(*w), {1, 4}), std::vector<std::string>());  // title, summary
}

TEST_F(TextsFit, InEveryDialogAndWindowOfTheShell) {
  start_as_admin();
  QApplication::processEvents();
  struct Case {
    const char* window;
    std::function<void()> open;
  } cases[] = {
      {"about", [] { rt::Open("about"); }},
      {"w_xyjtx", [] { rt::OpenWithParm("w_xyjtx", base::Str("1")); }},
      {"w_lrxlh", [] { rt::Open("w_lrxlh"); }},
      {"w_flmc", [] { rt::Open("w_flmc"); }},
      {"w_yfjc_comm1", [] { rt::Open("w_yfjc_comm1"); }},
      {"w_xzwjlb", [] { rt::OpenWithParm("w_xzwjlb", base::Str("001")); }},
      {"w_szyhz_szqx_bak", [] { rt::OpenWithParm("w_szyhz_szqx_bak", 1.0); }},
      {"w_explorer_nomid_xz", [] { rt::Open("w_explorer_nomid_xz"); }},
      {"w_xtcssz", [] { rt::Open("w_xtcssz"); }},
      {"w_fzgj", [] { rt::Open("w_fzgj"); }},
      {"w_dyfw_gd", [] { rt::OpenWithParm("w_dyfw_gd", base::Str("0000000004")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::vector<std::string> cut;
    bool seen = false;
    auto inspect = [&] {
      rt::Window* w = nullptr;
      for (rt::Window* open : rt::WindowManager::get().open_windows()) {
        if (open->ClassName() == c.window) w = open;
      }
      if (w == nullptr || !w->is_open() || seen) return;  // not yet, or done
      seen = true;
      QApplication::processEvents();
      QWidget* shown = widget(*w);
      ASSERT_NE(shown, nullptr);
      cut = cut_texts(shown);
      rt::Close(*w);
    };
    QTimer timer;  // a response window runs its own loop meanwhile
    QObject::connect(&timer, &QTimer::timeout, inspect);
    timer.start(10);
    c.open();
    if (!seen) inspect();
    EXPECT_TRUE(seen);
    EXPECT_EQ(cut, std::vector<std::string>());
  }
}

}  // namespace
