// Shared by the render tests: the one QGuiApplication a process may have (fonts need it).
#pragma once
#include <QGuiApplication>

namespace render_test {

inline void EnsureGuiApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_render";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives until exit on purpose: Qt dislikes late teardown
}

}  // namespace render_test
