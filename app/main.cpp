// The executable xtgl: the administration module in real windows. The runtime's command line
// is XTGL_COMMAND_LINE or the arguments joined by one blank, wiped once read (xtgl_main.h);
// "nelt.ini" is read from the current directory by the start-up. XTGL_OPEN (a class name) and
// XTGL_OPEN_PARM (its string parameter) open a window that nothing in this module opens, once the
// frame is open, a sheet class as a sheet of the frame; a window that takes a number instead
// (the module binding) gets XTGL_OPEN_NUMBER, one that takes a record (the document window)
// XTGL_OPEN_RECORD.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/xtgl_main.h"
#include "database/statement_log.h"
#include "display/qt/font_chooser.h"
#include "display/qt/picture_store.h"
#include "display/qt/qt_display.h"
#include "display/qt/translations.h"
#include "runtime/class_registry.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace {

// Why no window can be shown, or "" when a display is there. Qt itself would only abort.
std::string missing_display() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return {};
  const QString x = qEnvironmentVariable("DISPLAY");
  if (x.isEmpty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  // a local X server ":N" listens on its socket; a remote one is left for Qt to reach
  const QRegularExpressionMatch local = QRegularExpression("^:(\\d+)").match(x);
  if (local.hasMatch() && !QFileInfo::exists("/tmp/.X11-unix/X" + local.captured(1))) {
    return "no X server answers on DISPLAY=" + x.toStdString();
  }
  return {};
}

void say_how_to_run(const std::string& why) {
  std::fprintf(stderr,
               "xtgl: there is no display to show the windows on (%s).\n"
               "Run it where a desktop is, or give it one:\n"
               "  an X server without a screen:  xvfb-run -a scripts/run\n"
               "  Qt's VNC platform, then a VNC viewer on port 5900:\n"
               "                                 QT_QPA_PLATFORM=vnc scripts/run\n",
               why.c_str());
}

// Once the frame is open, opens the class XTGL_OPEN names with XTGL_OPEN_PARM, with the
// number XTGL_OPEN_NUMBER when that is set, or with the record XTGL_OPEN_RECORD writes as text.
// Answers false when the request cannot be carried out.
bool open_requested_window_when_ready() {
  const QByteArray name = qgetenv("XTGL_OPEN");
  const bool by_record = qEnvironmentVariableIsSet("XTGL_OPEN_RECORD");
  if (name.isEmpty()) {
    if (!by_record) return true;
    std::fprintf(stderr, "xtgl: XTGL_OPEN_RECORD needs XTGL_OPEN to name the window\n");
    return false;
  }
  const QByteArray parm = qgetenv("XTGL_OPEN_PARM");
  const bool by_number = qEnvironmentVariableIsSet("XTGL_OPEN_NUMBER");
  if (by_number && by_record) {
    std::fprintf(stderr, "xtgl: give XTGL_OPEN_NUMBER or XTGL_OPEN_RECORD, not both\n");
    return false;
  }
  bool is_number = true;
  const double number = by_number ? qgetenv("XTGL_OPEN_NUMBER").trimmed().toDouble(&is_number) : 0;
  if (!is_number) {
    std::fprintf(stderr, "xtgl: XTGL_OPEN_NUMBER is not a number: %s\n",
                 qgetenv("XTGL_OPEN_NUMBER").constData());
    return false;
  }
  std::shared_ptr<rt::Structure> record;
  if (by_record) {
    std::string why;
    record = record_from_text(qgetenv("XTGL_OPEN_RECORD").toStdString(), why);
    if (!record) {
      std::fprintf(stderr, "xtgl: XTGL_OPEN_RECORD is refused: %s\n", why.c_str());
      return false;
    }
  }
  auto* poll = new QTimer(qApp);
  poll->setInterval(100);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, name, parm, by_number, number, record] {
    rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
    if (!rt::IsValid(frame) || !frame->is_open()) return;
    poll->stop();
    poll->deleteLater();
    const std::string class_name = name.toStdString();
    const int32_t opened = record ? open_by_class_name(class_name, record)
                           : by_number
                               ? open_by_class_name(class_name, number)
                               : open_by_class_name(class_name, base::Str(parm.toStdString()));
    if (opened != 1) {
      std::fprintf(stderr, "xtgl: XTGL_OPEN names no window class: %s\n", name.constData());
    }
  });
  poll->start();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command_line = xtgl_command_line(argc, argv);
  if (const std::string why = missing_display(); !why.empty()) {
    say_how_to_run(why);
    return 2;
  }
  // Qt sees only the program's name: the command line is the runtime's, and now wiped.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  QApplication::setApplicationName("xtgl");
  QApplication::setFont(qtd::FontChooser::application_font());
  qtd::Translations::install();
  QApplication::setWindowIcon(QIcon(qtd::PictureStore::pixmap("Library!", 32)));
  qtd::QtDisplay display;
  // The statement log serves tests that count statements; a long session here would only
  // grow it.
  db::statement_log().set_enabled(false);
  if (!open_requested_window_when_ready()) return 2;
  return xtgl_main(display, std::move(command_line));
}
