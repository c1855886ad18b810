// Message boxes answered by a person, and filters and masks as the dialogs and edits take them.
#include "display/qt/standard_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "display/qt/mask_format.h"

namespace {

using qtd::StandardDialogs;
using B = StandardDialogs::Buttons;

// Presses the button with `text` on the modal box once it shows; Escape when text is empty.
void answer_when_shown(const QString& text, QString* seen_default = nullptr) {
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (seen_default && box->defaultButton()) *seen_default = box->defaultButton()->text();
    if (text.isEmpty()) {
      box->reject();
      return;
    }
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == text) {
        b->click();
        return;
      }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    box->reject();
  });
}

TEST(MessageBox, AnswersTheNumberOfThePressedButton) {
  struct Case {
    B buttons;
    int def;
    const char* press;
    int answer;
    const char* shown_default;
  } cases[] = {
      {B::Ok, 1, "确定", 1, "确定"},
      {B::YesNo, 1, "否(&N)", 2, "是(&Y)"},
      {B::YesNo, 2, "是(&Y)", 1, "否(&N)"},
      {B::OkCancel, 2, "", 2, "取消"},  // Escape is the cancel
      {B::YesNoCancel, 3, "否(&N)", 2, "取消"},
      {B::Ok, 7, "", 1, "确定"},  // a default outside the set is the first button
  };
  for (const Case& c : cases) {
    QString shown;
    answer_when_shown(c.press, &shown);
    EXPECT_EQ(StandardDialogs::run(nullptr, "注意！！！", "是否保存？", QMessageBox::Question,
                                   c.buttons, c.def),
              c.answer)
        << c.press;
    EXPECT_EQ(shown, c.shown_default);
  }
}

TEST(FileDialogFilter, PairsBecomeQtFilters) {
  EXPECT_EQ(StandardDialogs::qt_filters("exe,*.exe,com,*.com"),
            QStringList({"exe (*.exe)", "com (*.com)"}));
  EXPECT_EQ(StandardDialogs::qt_filters("所有文件(*.*),*.*"), QStringList({"所有文件(*.*) (*)"}));
  EXPECT_EQ(StandardDialogs::qt_filters("*.S,*.S,全部,*.*"),
            QStringList({"*.S (*.S)", "全部 (*)"}));
  EXPECT_EQ(StandardDialogs::qt_filters("docs,*.doc;*.txt"), QStringList({"docs (*.doc *.txt)"}));
  EXPECT_EQ(StandardDialogs::qt_filters(""), QStringList({"* (*)"}));
}

TEST(EditMask, FixedMasksTakeDigitsInTheirPositions) {
  QLineEdit e;
  e.setInputMask(qtd::MaskFormat::input_mask("yyyy/mm/dd"));
  e.insert("20030923");
  EXPECT_EQ(e.text(), "2003/09/23");
  e.clear();
  e.setInputMask(qtd::MaskFormat::input_mask("#####"));
  e.insert("12a3");
  EXPECT_EQ(e.text(), "123");
  EXPECT_FALSE(qtd::MaskFormat::is_decimal("#####"));
  // a literal that is a Qt mask letter stays a literal
  EXPECT_EQ(qtd::MaskFormat::input_mask("A-#"), "\\A-9; ");
}

TEST(EditMask, DecimalMasksBoundIntegerAndFraction) {
  ASSERT_TRUE(qtd::MaskFormat::is_decimal("##########.00"));
  const QRegularExpression re(
      QRegularExpression::anchoredPattern(qtd::MaskFormat::decimal_pattern("##########.00")));
  for (const char* ok : {"", "0", "1234567890.12", "-5.1", "7."})
    EXPECT_TRUE(re.match(ok).hasMatch()) << ok;
  for (const char* bad : {"12345678901", "1.234", "1e5", "abc"})
    EXPECT_FALSE(re.match(bad).hasMatch()) << bad;
}

}  // namespace
