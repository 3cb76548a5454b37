// Icon lookups: the theme set-up and the built-in SVG icons' resource paths.
#include "app/controls/Icons.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The built-in icons live in a static library: nothing else would pull their resource data in.
static void RegisterOwnIcons() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)registered;
}

namespace icons {

void UseFallbackTheme() {
  static const bool done = [] {
    QIcon::setFallbackThemeName(QString::fromLatin1(kFallbackTheme));
    // Without a desktop (or with a platform that names no theme) the fallback is the theme, and
    // the system's icon folders may have to be added to where themes are looked for.
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QString::fromLatin1(kFallbackTheme));
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList system = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                         QStandardPaths::LocateDirectory);
    for (const QString& folder : system) {
      if (!paths.contains(folder)) paths << folder;
    }
    QIcon::setThemeSearchPaths(paths);
    return true;
  }();
  (void)done;
}

QIcon Themed(const char* freedesktopName) {
  UseFallbackTheme();
  // Newer themes (the fallback among them) ship many standard icons only in their symbolic form.
  const QString name = QString::fromLatin1(freedesktopName);
  return QIcon::fromTheme(name, QIcon::fromTheme(name + QStringLiteral("-symbolic")));
}

QIcon Own(const char* name) {
  RegisterOwnIcons();
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name)));
}

}  // namespace icons
