// The start-up splash window: the program's picture in a borderless window centred on the screen
// (or its parent), shown while the program starts; it hides itself after ten seconds, or at the
// first click or key press once start-up has set the dismiss flag. At most one exists.
#pragma once
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

class QEvent;

inline constexpr int kSplashTimeoutMs = 10000;  // the splash's own timer

class CSplashWnd : public QSplashScreen {
 public:
  // The global enable switch (start-up sets it before showing the splash).
  static void EnableSplashScreen(bool enable);
  // The application's splash-dismiss flag: while set, a press anywhere hides the splash.
  static void SetDismissFlag(bool dismiss);
  static bool DismissFlag();

  // Creates and paints the splash when it is enabled and none exists yet.
  static void ShowSplashScreen(QWidget* parent = nullptr);
  // Destroys the splash (when there is one) and repaints the application's active window.
  static void HideSplashScreen();
  // The application sees every event here first: with a splash and the dismiss flag set, a mouse
  // button press (client or frame) or a key press hides the splash and is consumed (true).
  static bool PreTranslateAppMessage(const QEvent& event);
  // Keeps the splash above the other windows without moving it, and shows it (the main frame
  // calls this while it creates itself).
  static void BringSplashToTop();
  // The one splash window, null when none.
  static CSplashWnd* Current();

  // The splash's timer (10 s, started at creation); its timeout runs OnTimer.
  const QTimer& Timer() const { return timer_; }
  // The timer's end: hides the splash.
  void OnTimer() { HideSplashScreen(); }

 protected:
  // A click on the picture itself is handled like any other press (by the dismiss flag).
  void mousePressEvent(QMouseEvent* event) override;

 private:
  explicit CSplashWnd(const QPixmap& picture);
  QTimer timer_;
};

namespace app {
// The splash picture: the program's name and version on a plain panel.
QPixmap MakeSplashPicture();
}  // namespace app
