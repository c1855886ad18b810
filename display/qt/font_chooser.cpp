// Font choice: requested face, then the CJK face, then whatever the platform falls back to.
#include "display/qt/font_chooser.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace qtd {
namespace {

const QStringList& known_cjk() {
  static const QStringList faces = {
      "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC",        "Source Han Sans SC",
      "WenQuanYi Zen Hei",   "AR PL UMing CN",   "Droid Sans Fallback",
  };
  return faces;
}

}  // namespace

QString FontChooser::cjk_family_from(const QStringList& installed) {
  for (const QString& f : known_cjk()) {
    if (installed.contains(f, Qt::CaseInsensitive)) return f;
  }
  return {};
}

QString FontChooser::cjk_family() {
  static const QString chosen = cjk_family_from(QFontDatabase::families());
  return chosen;
}

QFont FontChooser::font(const QString& face, int points, int weight, bool italic, bool underline) {
  // Every control of every window asks again for the same few fonts; the installed faces do
  // not change while the program runs, so each answer is made once and handed out shared.
  struct Made {
    QFont application;  // the application font it was made from
    QFont font;
  };
  static QHash<QString, Made> made;
  const QString key = face + QChar(0) + QString::number(points) + QChar(0) +
                      QString::number(weight) + (italic ? u'i' : u'-') + (underline ? u'u' : u'-');
  const QFont application = QGuiApplication::font();
  if (auto it = made.constFind(key); it != made.constEnd() && it->application == application)
    return it->font;
  QFont f = application;
  QStringList families;
  if (!face.isEmpty() && QFontDatabase::families().contains(face, Qt::CaseInsensitive)) {
    families << face;
  }
  if (const QString cjk = cjk_family(); !cjk.isEmpty()) families << cjk;
  if (!families.isEmpty()) f.setFamilies(families);
  if (points > 0) f.setPointSize(points);
  f.setWeight(QFont::Weight(qBound(100, weight, 900)));
  f.setItalic(italic);
  f.setUnderline(underline);
  made.insert(key, {application, f});
  return f;
}

QFont FontChooser::application_font() {
  QFont f = QGuiApplication::font();
  if (const QString cjk = cjk_family(); !cjk.isEmpty()) f.setFamilies({cjk});
  f.setPointSize(9);
  return f;
}

}  // namespace qtd
