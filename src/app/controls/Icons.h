// The pictures of buttons and actions: standard actions take the desktop theme's icons by their
// freedesktop names (with a theme installed with the program behind it, so a bare X session
// looks the same), the program's own tools the SVG icons built into the program.
#pragma once
#include <QIcon>

namespace icons {

// The theme behind the desktop's: where the desktop theme has no icon, or there is none at all.
inline constexpr const char* kFallbackTheme = "Adwaita";

// Puts the fallback theme behind the desktop's (once; the lookups below do it themselves).
void UseFallbackTheme();
// A standard action's icon by its freedesktop name ("document-new", "zoom-in", ...).
QIcon Themed(const char* freedesktopName);
// One of the program's own icons: resources/icons/<name>.svg.
QIcon Own(const char* name);

// One button's icon as tables give it: a loader and the name it takes.
struct IconRef {
  QIcon (*load)(const char*) = nullptr;
  const char* name = nullptr;
  QIcon Load() const { return load != nullptr ? load(name) : QIcon(); }
};

}  // namespace icons
