// The MDI background: painted on the MDI area's viewport in place of its plain fill.
#include "app/mdi/SfondoMDI.h"

#include <QDesktopServices>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "app/mdi/MdiTabsLogic.h"
#include "app/shell/AppGlobals.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace sfondo_mdi {
// Draws the backdrop and serves its links by filtering the events of one viewport widget. Paint
// events go to Paint and end there; mouse moves and releases are tested against
// mditabs::LinkRects, set the cursor, call opener_ on a left release over a link, and then go on
// to the viewport. Positions are worked out from the viewport's current size at each event, so
// only the loaded picture is kept between them.
const QColor kFill(1, 88, 129);
const QColor kTitleShadow(128, 112, 0);
const QColor kTitle(255, 224, 0);
const QColor kWebSiteShadow(128, 128, 0);
constexpr int kForumTextHeight = 16;
constexpr int kWebSiteTextHeight = 30;

// drawText expects a baseline, so the ascent is added to top; subtracting the text's width makes
// it end at right whatever its length.
void DrawRightAligned(QPainter& p, int right, int top, const QString& text) {
  const QFontMetrics metrics(p.font());
  p.drawText(right - metrics.horizontalAdvance(text), top + metrics.ascent(), text);
}
void DrawCentred(QPainter& p, int centre, int top, const QString& text) {
  const QFontMetrics metrics(p.font());
  p.drawText(centre - metrics.horizontalAdvance(text) / 2, top + metrics.ascent(), text);
}
}  // namespace sfondo_mdi

CSfondoMDI::CSfondoMDI(QMdiArea& mdi) : QObject(&mdi), viewport_(mdi.viewport()) {
  // The viewport is kept from here on: while the area is destroyed its scroll-area part is gone
  // before the viewport's last events arrive, so the filter never asks the area for it again.
  viewport_->installEventFilter(this);
  // Without tracking, moves arrive only while a button is held and the cursor would not change
  // over a link.
  viewport_->setMouseTracking(true);
  opener_ = [](const std::string& address) { QDesktopServices::openUrl(QUrl(QString::fromStdString(address))); };
}

const char* CSfondoMDI::WebSiteAddress() { return "https://halvanemold.example"; }

void CSfondoMDI::Paint() {
  using namespace sfondo_mdi;
  QWidget& area = *viewport_;
  const int w = area.width();
  const int h = area.height();
  QPainter p(&area);
  p.fillRect(area.rect(), kFill);
  const std::filesystem::path bitmap = g_strCartellaInstallazione / "IsBackground.bmp";
  // The file is looked for only while no picture is held: a failed load is tried again at the next
  // paint, a successful one is kept.
  if (picture_.isNull() && !g_strCartellaInstallazione.empty() && std::filesystem::exists(bitmap)) {
    picture_.load(QString::fromStdString(bitmap.string()), "BMP");
  }
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
  QFont title(QStringLiteral("Arial"));
  // A width below 12 divides to 0, which is no valid pixel size, hence the lower bound of 1.
  title.setPixelSize(std::max(1, w / 12));
  title.setItalic(true);
  title.setWeight(QFont::Black);
  p.setFont(title);
  const QString name = QStringLiteral("Halvane Mold ") + QString::fromLatin1(kVersionNumber);
  p.setPen(kTitleShadow);
  DrawRightAligned(p, w - 60, mditabs::TitleY(h), name);
  p.setPen(kTitle);
  // The bright text goes over its shadow, 3 pixels further left and up, so it has to be drawn
  // second.
  DrawRightAligned(p, w - 63, mditabs::TitleY(h) - 3, name);
  QFont forum(QStringLiteral("Arial"));
  forum.setPixelSize(kForumTextHeight);
  forum.setWeight(QFont::ExtraLight);
  p.setFont(forum);
  p.setPen(Qt::white);
  DrawCentred(p, w / 2, h - 40, QString::fromStdString(platform::LoadString(platform::kStrForumInvitation)));
  p.setPen(Qt::yellow);
  // h - 25 is also the top of the forum rectangle in LinkRects; the two have to move together.
  DrawCentred(p, w / 2, h - 25, QString::fromStdString(platform::LoadString(platform::kStrForumAddress)));
  QFont site(QStringLiteral("Arial"));
  site.setPixelSize(kWebSiteTextHeight);
  site.setWeight(QFont::ExtraBold);
  p.setFont(site);
  p.setPen(kWebSiteShadow);
  DrawRightAligned(p, w - 58, mditabs::WebSiteY(h) + 2, QString::fromLatin1(WebSiteAddress()));
  p.setPen(Qt::yellow);
  DrawRightAligned(p, w - 60, mditabs::WebSiteY(h), QString::fromLatin1(WebSiteAddress()));
}

bool CSfondoMDI::eventFilter(QObject* watched, QEvent* event) {
  if (viewport_.isNull() || watched != viewport_.data()) return false;
  QWidget& area = *viewport_;
  if (event->type() == QEvent::Paint) {
    Paint();
    // Stops the event here, so the viewport's own painting does not cover the backdrop.
    return true;
  }
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
    const mditabs::BackgroundLinks links = mditabs::LinkRects(area.width(), area.height());
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const bool onSite = links.webSite.Contains(at.x(), at.y());
    const bool onForum = links.forum.Contains(at.x(), at.y());
    area.setCursor(onSite || onForum ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      if (onSite && opener_) opener_(WebSiteAddress());
      if (onForum && opener_) opener_(platform::LoadString(platform::kStrForumAddress));
    }
  }
  // Every text is placed by the size, so the whole area is repainted, not just a newly exposed
  // strip.
  if (event->type() == QEvent::Resize) area.update();
  return false;
}
