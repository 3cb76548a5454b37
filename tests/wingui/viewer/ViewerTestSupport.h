// What the tests of the embedded drawing windows share: the application the windows need and
// mouse events sent straight to a widget.
#pragma once
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace viewertest {

inline void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_wingui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // kept until exit: Qt dislikes a late teardown
}

// A press, move or double-click of button at a widget point (moves carry no button).
inline void Send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
  const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), changed, held, modifiers);
  QApplication::sendEvent(target, &event);
}

// The dark pixels of an image (the drawing's ink on the white window), within area when given.
inline long Inked(const QImage& image, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  area = area.intersected(image.rect());
  long count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++count;
  return count;
}

}  // namespace viewertest
