// QMessageBox and QFileDialog set up the way the system's boxes and dialogs look.
#include "display/qt/standard_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <vector>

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

// A pattern that asks for programs by a desktop's program suffixes. Programs here carry no
// suffix; what marks them is the execute bit.
bool is_program_pattern(const QString& pattern) {
  const QString p = pattern.trimmed().toLower();
  return p == "*.exe" || p == "*.com";
}

struct QtFilter {
  QString text;   // "description (patterns)"
  bool programs;  // lists the files that may be run
};

std::vector<QtFilter> parse_filters(const QString& filter) {
  std::vector<QtFilter> out;
  const QStringList parts = filter.split(',');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QStringList given = parts[i + 1].split(';', Qt::SkipEmptyParts);
    const bool programs =
        !given.isEmpty() && std::all_of(given.begin(), given.end(), is_program_pattern);
    if (programs) {
      // one entry for the program suffixes side by side, as they all mean the same here
      if (!out.empty() && out.back().programs) {
        out.back().text.insert(out.back().text.lastIndexOf(" (*)"), ", " + description);
      } else {
        out.push_back({QString("%1 (*)").arg(description), true});
      }
      continue;
    }
    QStringList patterns;
    for (QString p : given) {
      p = p.trimmed();
      patterns << (p == "*.*" ? QString("*") : p);
    }
    out.push_back({QString("%1 (%2)").arg(description, patterns.join(' ')), false});
  }
  if (out.empty()) out.push_back({"* (*)", false});
  return out;
}

// Hides the files that may not be run while a program filter is chosen; folders stay.
class ProgramsOnly : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void set_on(bool on) {
    if (on == on_) return;
    on_ = on;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (!on_) return true;
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex at = files->index(row, 0, parent);
    return files->isDir(at) || files->fileInfo(at).isExecutable();
  }

 private:
  bool on_ = false;
};

// The dialog's name filters from `filter`, with programs shown by their execute bit.
void set_filters(QFileDialog& dlg, const QString& filter) {
  const std::vector<QtFilter> filters = parse_filters(filter);
  QStringList texts, programs;
  for (const QtFilter& f : filters) {
    texts << f.text;
    if (f.programs) programs << f.text;
  }
  dlg.setNameFilters(texts);
  if (programs.isEmpty()) return;
  auto* only = new ProgramsOnly(&dlg);
  dlg.setProxyModel(only);
  only->set_on(programs.contains(texts.front()));
  QObject::connect(
      &dlg, &QFileDialog::filterSelected, only,
      [only, programs](const QString& chosen) { only->set_on(programs.contains(chosen)); });
}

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
  for (const QtFilter& f : parse_filters(filter)) out << f.text;
  return out;
}

std::optional<QString> StandardDialogs::open_file(QWidget* parent, const QString& title,
                                                  const QString& start, const QString& filter) {
  NameOnlyIconProvider names;
  QFileDialog dlg(parent, title, start);
  dlg.setIconProvider(&names);
  dlg.setOption(QFileDialog::DontUseNativeDialog);  // Qt's own, in the system's language
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  set_filters(dlg, filter);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return dlg.selectedFiles().front();
}

std::optional<QString> StandardDialogs::save_file(QWidget* parent, const QString& title,
                                                  const QString& start, const QString& filter,
                                                  const QString& default_ext) {
  NameOnlyIconProvider names;
  // not beside the workspace's database, where the program runs
  const QString proposed = start.contains('/') ? start : QDir::home().filePath(start);
  QFileDialog dlg(parent, title, proposed);
  dlg.setIconProvider(&names);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  set_filters(dlg, filter);
  if (!default_ext.isEmpty()) dlg.setDefaultSuffix(default_ext);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return dlg.selectedFiles().front();
}

}  // namespace qtd
