// The splash window over QSplashScreen, and the application-wide filter through which presses
// reach PreTranslateAppMessage before any other window sees them.
#include "app/frame/SplashWnd.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include "app/shell/AppGlobals.h"

using namespace app;

namespace {

constexpr int kPictureWidth = 480;   // pixels
constexpr int kPictureHeight = 280;  // pixels
constexpr int kTitlePointSize = 28;
constexpr int kVersionPointSize = 12;
constexpr QRgb kPanelColour = 0xFF1F3B5C;
constexpr QRgb kTextColour = 0xFFFFFFFF;

// Both flags start false, so ShowSplashScreen does nothing until EnableSplashScreen(true), and
// presses pass through until SetDismissFlag(true).
bool g_enabled = false;
bool g_dismiss = false;
// Set by ShowSplashScreen and cleared by HideSplashScreen; null means no splash is up, which the
// functions below test first.
CSplashWnd* g_splash = nullptr;

bool IsDismissingPress(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:  // Alt combinations (the system keys) arrive here too
      return true;
    default:
      return false;
  }
}

// Installed on the application while a splash exists.
class SplashFilter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override { return CSplashWnd::PreTranslateAppMessage(*event); }
};

// Installing and removing must name the same object, so both go through this one instance, made on
// first use.
SplashFilter& Filter() {
  static SplashFilter* filter = new SplashFilter;  // lives as long as the application
  return *filter;
}

}  // namespace

QPixmap app::MakeSplashPicture() {
  QPixmap picture(kPictureWidth, kPictureHeight);
  picture.fill(QColor::fromRgba(kPanelColour));
  QPainter p(&picture);
  p.setPen(QColor::fromRgba(kTextColour));
  QFont title = p.font();
  title.setPointSize(kTitlePointSize);
  title.setBold(true);
  p.setFont(title);
  // The title is centred in rows 0 to 185 and the version in rows 140 to 279; the areas overlap,
  // but their centres lie near rows 93 and 210, which keeps the texts apart.
  const QRect upper(0, 0, kPictureWidth, kPictureHeight * 2 / 3);
  p.drawText(upper, Qt::AlignCenter, QStringLiteral("Halvane Mold"));
  QFont version = p.font();
  version.setPointSize(kVersionPointSize);
  version.setBold(false);
  p.setFont(version);
  const QRect lower(0, kPictureHeight / 2, kPictureWidth, kPictureHeight / 2);
  p.drawText(lower, Qt::AlignCenter, QStringLiteral("Version ") + QString::fromLatin1(kVersionNumber));
  return picture;
}

CSplashWnd::CSplashWnd(const QPixmap& picture) : QSplashScreen(picture) {
  setCursor(Qt::ArrowCursor);
  timer_.setSingleShot(true);
  timer_.setInterval(kSplashTimeoutMs);
  // Capturing this is sound because timer_ is a member: the connection ends with the window.
  QObject::connect(&timer_, &QTimer::timeout, [this] { OnTimer(); });
}

void CSplashWnd::EnableSplashScreen(bool enable) { g_enabled = enable; }
void CSplashWnd::SetDismissFlag(bool dismiss) { g_dismiss = dismiss; }
bool CSplashWnd::DismissFlag() { return g_dismiss; }
CSplashWnd* CSplashWnd::Current() { return g_splash; }

// A call while a splash is up changes nothing. parent only gives the position; it does not own the
// splash.
void CSplashWnd::ShowSplashScreen(QWidget* parent) {
  if (!g_enabled || g_splash != nullptr) return;
  const QPixmap picture = MakeSplashPicture();
  if (picture.isNull()) return;
  g_splash = new CSplashWnd(picture);
  const QRect around = parent != nullptr                             ? parent->frameGeometry()
                       : QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->geometry()
                                                                     : QRect(QPoint(0, 0), picture.size());
  // On a 1920 x 1080 screen at the origin the 480 x 280 picture lands at (720, 400); with neither
  // parent nor screen it stays at (0, 0).
  QRect frame(QPoint(0, 0), picture.size());
  frame.moveCenter(around.center());
  g_splash->move(frame.topLeft());
  qApp->installEventFilter(&Filter());
  g_splash->show();
  g_splash->repaint();  // painted at once: the event loop may not run before start-up ends
  g_splash->timer_.start();
}

void CSplashWnd::HideSplashScreen() {
  if (g_splash == nullptr) return;
  qApp->removeEventFilter(&Filter());
  CSplashWnd* splash = g_splash;
  // Cleared before the window is hidden, so that events arising from hiding find no splash and
  // cannot dismiss it twice.
  g_splash = nullptr;
  splash->timer_.stop();
  splash->hide();
  // Deletion waits for the event loop because this call can come from inside an event on its way
  // to the splash itself.
  splash->deleteLater();
  if (QWidget* main = QApplication::activeWindow()) main->update();
}

// True makes the filter swallow the press, so the click or key that dismisses the splash does not
// also act on the window beneath.
bool CSplashWnd::PreTranslateAppMessage(const QEvent& event) {
  if (g_splash == nullptr || !g_dismiss || !IsDismissingPress(event.type())) return false;
  HideSplashScreen();
  return true;
}

void CSplashWnd::BringSplashToTop() {
  if (g_splash == nullptr) return;
  g_splash->setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides the window; shown again below
  g_splash->show();
  g_splash->raise();
}

// Left empty because QSplashScreen's own handler hides the window on a click, which would bypass
// the dismiss flag and leave g_splash and the filter in place.
void CSplashWnd::mousePressEvent(QMouseEvent*) {}
