// The executable xtgl: the administration module in real windows. The command line, its
// arguments joined by one blank, is the runtime's command line; "nelt.ini" is read from the
// current directory by the start-up. XTGL_OPEN (a class name) and XTGL_OPEN_PARM (its string
// parameter) open a window that nothing in this module opens, once the frame is open.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <string>

#include "display/qt/font_chooser.h"
#include "display/qt/picture_store.h"
#include "display/qt/qt_display.h"
#include "docadmin/appshell/xtgl_main.h"
#include "runtime/class_registry.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace {

bool display_available() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void say_how_to_run() {
  std::fputs(
      "xtgl: there is no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY\n"
      "is set). Run it where a desktop is, or give it one:\n"
      "  an X server without a screen:   xvfb-run -a scripts/run <user> <password>\n"
      "  Qt's VNC platform (then connect a VNC viewer to port 5900):\n"
      "                                  QT_QPA_PLATFORM=vnc scripts/run <user> <password>\n",
      stderr);
}

// Once the frame is open, opens the class XTGL_OPEN names with XTGL_OPEN_PARM.
void open_requested_window_when_ready() {
  const QByteArray name = qgetenv("XTGL_OPEN");
  if (name.isEmpty()) return;
  const QByteArray parm = qgetenv("XTGL_OPEN_PARM");
  auto* poll = new QTimer(qApp);
  poll->setInterval(100);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, name, parm] {
    rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
    if (!rt::IsValid(frame) || !frame->is_open()) return;
    poll->stop();
    poll->deleteLater();
    if (rt::OpenWithParm(name.toStdString(), base::Str(parm.toStdString())) != 1) {
      std::fprintf(stderr, "xtgl: XTGL_OPEN names no window class: %s\n", name.constData());
    }
  });
  poll->start();
}

}  // namespace

int main(int argc, char** argv) {
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  if (!display_available()) {
    say_how_to_run();
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("xtgl");
  QApplication::setFont(qtd::FontChooser::application_font());
  QApplication::setWindowIcon(QIcon(qtd::PictureStore::pixmap("Library!", 32)));
  qtd::QtDisplay display;
  open_requested_window_when_ready();
  return xtgl_main(display, command_line);
}
