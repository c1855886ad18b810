// Message boxes answered by a person, and filters and masks as the dialogs and edits take them.
#include "display/qt/standard_dialogs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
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

// Once the modal file dialog shows, waits until its list gives every file a type, as a person
// sees it, and cancels it.
void read_listing_and_cancel() {
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* model = dlg->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(dlg->directory().absolutePath());
    QElapsedTimer waited;
    waited.start();
    bool typed = false;
    while (!typed && waited.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      typed = model->rowCount(folder) > 0;
      for (int row = 0; row < model->rowCount(folder); ++row) {
        model->data(model->index(row, 0, folder), Qt::DecorationRole);
        if (model->data(model->index(row, 2, folder)).toString().isEmpty()) typed = false;
      }
    }
    EXPECT_TRUE(typed);
    dlg->reject();
  });
}

// Whether another process finds the file's first byte locked. The probe runs in a child:
// closing a descriptor here would itself drop this process's locks on the file.
bool first_byte_locked(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const pid_t child = ::fork();
  if (child == 0) {
    const int probe = ::open(name.constData(), O_RDONLY);
    struct flock q = {};
    q.l_type = F_WRLCK;
    q.l_whence = SEEK_SET;
    q.l_len = 1;
    _exit(::fcntl(probe, F_GETLK, &q) == 0 && q.l_type != F_UNLCK ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file dialog lists a folder without opening the files in it: closing a file the process
// opened drops every POSIX lock the process holds on it, the database's among them.
TEST(FileDialog, ListsAFolderWithoutOpeningItsFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("archive");  // a name that tells no type
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
  }
  const int held = ::open(QFile::encodeName(path).constData(), O_RDWR);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_len = 1;
  ASSERT_EQ(::fcntl(held, F_SETLK, &lock), 0);
  ASSERT_TRUE(first_byte_locked(path));

  read_listing_and_cancel();
  EXPECT_FALSE(StandardDialogs::open_file(nullptr, "选择文件", dir.path(), "全部,*.*"));
  EXPECT_TRUE(first_byte_locked(path)) << "the open dialog read the file";
  read_listing_and_cancel();
  EXPECT_FALSE(StandardDialogs::save_file(nullptr, "保存文件", dir.path(), "全部,*.*", ""));
  EXPECT_TRUE(first_byte_locked(path)) << "the save dialog read the file";
  ::close(held);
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
