// Message boxes answered by a person, and filters and masks as the dialogs and edits take them.
#include "display/qt/standard_dialogs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "display/qt/mask_format.h"
#include "display/qt/translations.h"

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
  // programs carry no suffix here: the dialog shows what may be run
  EXPECT_EQ(StandardDialogs::qt_filters("exe,*.exe,com,*.com"), QStringList({"exe, com (*)"}));
  EXPECT_EQ(StandardDialogs::qt_filters("程序,*.EXE,全部,*.*"),
            QStringList({"程序 (*)", "全部 (*)"}));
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

// Runs `act` on the modal file dialog once its list holds `entries` rows, then cancels it.
void when_listed(int entries, std::function<void(QFileDialog&)> act) {
  QTimer::singleShot(0, [=] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* model = dlg->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(dlg->directory().absolutePath());
    QElapsedTimer waited;
    waited.start();
    while (model->rowCount(folder) < entries && waited.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    act(*dlg);
    dlg->reject();
  });
}

// The names the dialog's list shows, sorted.
QStringList listed(QFileDialog& dlg) {
  auto* view = dlg.findChild<QListView*>("listView");
  if (view == nullptr) return {"no list"};
  QStringList out;
  for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
    out << view->model()->index(r, 0, view->rootIndex()).data().toString();
  out.sort();
  return out;
}

TEST(FileDialog, AProgramFilterShowsTheFilesThatMayBeRun) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    QFile::Permissions mode;
  } files[] = {
      {"editor", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
      {"setup.exe", QFile::ReadOwner | QFile::WriteOwner},
      {"notes.txt", QFile::ReadOwner | QFile::WriteOwner},
  };
  for (const auto& f : files) {
    QFile file(dir.filePath(f.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(f.mode));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
  QStringList programs, everything;
  when_listed(4, [&](QFileDialog& dlg) {
    programs = listed(dlg);
    dlg.selectNameFilter("全部 (*)");
    emit dlg.filterSelected("全部 (*)");
    QApplication::processEvents();
    everything = listed(dlg);
  });
  EXPECT_FALSE(StandardDialogs::open_file(nullptr, "请选择一个可执行程序文件", dir.path(),
                                          "exe,*.exe,com,*.com,全部,*.*"));
  EXPECT_EQ(programs, QStringList({"bin", "editor"}));
  EXPECT_EQ(everything, QStringList({"bin", "editor", "notes.txt", "setup.exe"}));
}

TEST(FileDialog, ASaveProposesANameWithoutFolderInTheHomeFolder) {
  QString folder, name;
  when_listed(0, [&](QFileDialog& dlg) {
    folder = dlg.directory().absolutePath();
    if (auto* edit = dlg.findChild<QLineEdit*>("fileNameEdit")) name = edit->text();
  });
  EXPECT_FALSE(
      StandardDialogs::save_file(nullptr, "选择保存目录", "附件01.doc", "*.doc,*.doc", ""));
  EXPECT_EQ(folder, QDir::home().absolutePath());
  EXPECT_EQ(name, "附件01.doc");
}

// Qt's own texts of the dialogs are Chinese, whatever the session's language.
TEST(FileDialog, SpeaksChinese) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ASSERT_TRUE(qtd::Translations::install());
  QStringList texts;
  when_listed(0, [&](QFileDialog& dlg) {
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
      auto* l = dlg.findChild<QLabel*>(label);
      texts << (l ? l->text() : QString("no %1").arg(label));
    }
    for (QPushButton* b : dlg.findChildren<QPushButton*>()) texts << b->text();
  });
  EXPECT_FALSE(StandardDialogs::open_file(nullptr, "选择导入文件", QDir::tempPath(), "全部,*.*"));
  QLocale::setDefault(QLocale::system());
  ASSERT_FALSE(texts.isEmpty());
  for (const QString& t : texts) {
    EXPECT_FALSE(QRegularExpression("[A-Za-z]{3,}").match(t).hasMatch()) << t.toStdString();
  }
  EXPECT_TRUE(texts.contains("取消")) << texts.join('|').toStdString();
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
