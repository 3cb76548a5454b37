// Whether this display gives the OpenGL 3.3 core context the render window needs: the GL tests
// skip where it does not (the offscreen platform, a machine without GL). The application must
// exist before the probe.
#pragma once
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace testsupport {

// The window platforms a GL widget can be shown on. The offscreen and minimal platforms may still
// make a context (through the X server of DISPLAY) but crash when a GL widget draws on them.
inline bool PlatformShowsGlWidgets() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

inline bool ContestoGl33() {
  if (!PlatformShowsGlWidgets()) return false;
  QSurfaceFormat format;
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  QOpenGLContext probe;
  probe.setFormat(format);
  return probe.create() && probe.format().majorVersion() >= 3;
}

}  // namespace testsupport
