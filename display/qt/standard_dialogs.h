// Message boxes and file dialogs as a person answers them: the runtime's icon, button set
// and default button on a QMessageBox, answering the button's number (1 = OK/Yes, counted
// left to right); "description,pattern" filters on a QFileDialog.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace qtd {

class StandardDialogs {
 public:
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

  // Runs the box modally over `parent` and answers the number of the button pressed. A close
  // without a button (Escape, where the set has a cancel) answers the cancel's number.
  static int run(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon,
                 Buttons buttons, int default_button);

  // The button texts of a set, left to right.
  static QStringList texts(Buttons buttons);

  // The filter "desc,pattern[,desc,pattern...]" as QFileDialog's "desc (pattern)" list.
  // "*.*" is every file, as it means on the desktop the filters were written for; the
  // program suffixes "*.exe" and "*.com" become one entry of every file, of which the dialog
  // shows only those that may be run.
  static QStringList qt_filters(const QString& filter);

  // Open and save dialogs. The path chosen, or nothing on cancel. A default extension is
  // added on save only to a name that has none. A save dialog whose start names no folder
  // proposes that name in the user's home folder.
  static std::optional<QString> open_file(QWidget* parent, const QString& title,
                                          const QString& start, const QString& filter);
  static std::optional<QString> save_file(QWidget* parent, const QString& title,
                                          const QString& start, const QString& filter,
                                          const QString& default_ext);
};

}  // namespace qtd
