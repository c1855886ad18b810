// QMessageBox and QFileDialog set up the way the system's boxes and dialogs look.
#include "display/qt/standard_dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPushButton>

namespace qtd {
namespace {

struct ButtonSet {
  QStringList texts;
  int cancel;  // the number Escape answers; 0 when the set has no cancel
};

ButtonSet button_set(StandardDialogs::Buttons b) {
  using B = StandardDialogs::Buttons;
  switch (b) {
    case B::Ok:
      return {{"确定"}, 1};
    case B::OkCancel:
      return {{"确定", "取消"}, 2};
    case B::YesNo:
      return {{"是(&Y)", "否(&N)"}, 0};
    case B::YesNoCancel:
      return {{"是(&Y)", "否(&N)", "取消"}, 3};
    case B::RetryCancel:
      return {{"重试(&R)", "取消"}, 2};
    case B::AbortRetryIgnore:
      return {{"中止(&A)", "重试(&R)", "忽略(&I)"}, 0};
  }
  return {{"确定"}, 1};
}

QMessageBox::ButtonRole role_of(int index, int count, int cancel) {
  if (index + 1 == cancel) return QMessageBox::RejectRole;
  if (index == 0) return QMessageBox::AcceptRole;
  return count == 2 ? QMessageBox::NoRole : QMessageBox::ActionRole;
}

// Icons and types from names alone. Qt's own provider reads a file whose name does not tell
// its type; opening and closing the workspace's database file that way drops every lock the
// process holds on it (POSIX locks belong to the process), so other programs would then write
// to the database unguarded, or delete its log while this one still writes to it.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override {
    if (info.isDir()) return QFileIconProvider::icon(Folder);
    return QFileIconProvider::icon(File);
  }
  QString type(const QFileInfo& info) const override {
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
  }
};

}  // namespace

QStringList StandardDialogs::texts(Buttons buttons) { return button_set(buttons).texts; }

int StandardDialogs::run(QWidget* parent, const QString& title, const QString& text,
                         QMessageBox::Icon icon, Buttons buttons, int default_button) {
  const ButtonSet set = button_set(buttons);
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  box.setWindowModality(Qt::ApplicationModal);
  QList<QAbstractButton*> made;
  for (int i = 0; i < set.texts.size(); ++i) {
    made << box.addButton(set.texts[i], role_of(i, int(set.texts.size()), set.cancel));
  }
  const int def = (default_button >= 1 && default_button <= made.size()) ? default_button : 1;
  box.setDefaultButton(qobject_cast<QPushButton*>(made[def - 1]));
  if (set.cancel > 0) box.setEscapeButton(made[set.cancel - 1]);
  box.exec();
  const int pressed = int(made.indexOf(box.clickedButton()));
  if (pressed >= 0) return pressed + 1;
  return set.cancel > 0 ? set.cancel : def;
}

QStringList StandardDialogs::qt_filters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(',');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (QString p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      p = p.trimmed();
      patterns << (p == "*.*" ? QString("*") : p);
    }
    out << QString("%1 (%2)").arg(parts[i].trimmed(), patterns.join(' '));
  }
  if (out.isEmpty()) out << "* (*)";
  return out;
}

std::optional<QString> StandardDialogs::open_file(QWidget* parent, const QString& title,
                                                  const QString& start, const QString& filter) {
  NameOnlyIconProvider names;
  QFileDialog dlg(parent, title, start);
  dlg.setIconProvider(&names);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters(qt_filters(filter));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return dlg.selectedFiles().front();
}

std::optional<QString> StandardDialogs::save_file(QWidget* parent, const QString& title,
                                                  const QString& start, const QString& filter,
                                                  const QString& default_ext) {
  NameOnlyIconProvider names;
  QFileDialog dlg(parent, title, start);
  dlg.setIconProvider(&names);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilters(qt_filters(filter));
  if (!default_ext.isEmpty()) dlg.setDefaultSuffix(default_ext);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return dlg.selectedFiles().front();
}

}  // namespace qtd
