// Real input for the tests that run under a display: clicks and keys sent to a widget's window as
// the window system would send them (so a window another modal window blocks does not get them),
// and a modal run answered from inside its own loop. A file including this is compiled alone:
// the mouse switch below must come before every inclusion of QTest.
#pragma once
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace realinput {

inline constexpr int kStepMs = 20;  // how often a waiting run looks at the windows

inline bool Exposed(const QWidget& w) { return w.windowHandle() != nullptr && w.windowHandle()->isExposed(); }

// A press and a release at a point of the widget (its centre by default) through its window.
inline void ClickWidget(QWidget& w, QPoint at = QPoint()) {
  QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

// The text typed into the edit: a click into it, its text selected with Home and Shift+End, then
// one key per character.
inline void TypeInto(QLineEdit& edit, const QString& text) {
  ClickWidget(edit);
  QWindow* window = edit.window()->windowHandle();
  QTest::keyClick(window, Qt::Key_Home);
  QTest::keyClick(window, Qt::Key_End, Qt::ShiftModifier);
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
  QApplication::processEvents();
  EXPECT_EQ(edit.text(), text) << "the keys did not reach the edit";
}

// Runs trigger, which should run a modal window of type T; once that window shows, answer runs
// inside its loop and should end it (a window still open afterwards is ended here, so a failed
// step cannot hang the test). True when the window came.
template <class T>
bool RunModal(const std::function<void()>& trigger, const std::function<void(T&)>& answer) {
  bool came = false;
  QTimer poll;
  poll.setInterval(kStepMs);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (window == nullptr || !Exposed(*window)) return;
    poll.stop();
    came = true;
    answer(*window);
    if (window->isVisible()) static_cast<QDialog*>(window)->done(QDialog::Rejected);
  });
  poll.start();
  trigger();
  poll.stop();
  return came;
}

}  // namespace realinput
