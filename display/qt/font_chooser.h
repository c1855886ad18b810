// Fonts for the peers: the face a window asks for where it is installed, and the chosen CJK
// face behind it so Chinese text always has glyphs. The faces the system names (宋体, Arial,
// MS Sans Serif) are rarely present on Linux; the CJK face then draws everything.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace qtd {

class FontChooser {
 public:
  // The first installed of the CJK faces we know, best first; empty when none is.
  static QString cjk_family();
  // Picks from `installed` so tests can pass a fixed list.
  static QString cjk_family_from(const QStringList& installed);

  // A font for face/points/weight (CSS-style 100..900, 400 normal, 700 bold). points <= 0
  // keeps the application's size.
  static QFont font(const QString& face, int points, int weight = 400, bool italic = false,
                    bool underline = false);

  // The application-wide default: the CJK face at 9 points, or Qt's own when none is found.
  static QFont application_font();
};

}  // namespace qtd
