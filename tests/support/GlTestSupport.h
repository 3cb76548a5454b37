// Whether this display gives the OpenGL 3.3 core context the render window needs: the GL tests
// skip where it does not (the offscreen platform, a machine without GL). The application must
// exist before the probe.
#pragma once
#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace testsupport {

inline bool ContestoGl33() {
  QSurfaceFormat format;
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  QOpenGLContext probe;
  probe.setFormat(format);
  return probe.create() && probe.format().majorVersion() >= 3;
}

}  // namespace testsupport
