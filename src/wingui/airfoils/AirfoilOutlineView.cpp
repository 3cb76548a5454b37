// The airfoil outline area (see AirfoilOutlineView.h): white fill, then a 1-pixel black polyline.
#include "wingui/airfoils/AirfoilOutlineView.h"

#include <QPainter>
#include <QPolygon>

#include "wingui/airfoils/AirfoilPreviewMath.h"

namespace wingui {

AirfoilOutlineView::AirfoilOutlineView(int margin, int inset, QWidget* parent)
    : QWidget(parent), margin_(margin), inset_(inset) {
  setMinimumSize(4 * margin_ + 2 * inset_, 2 * margin_ + 2 * inset_);
}

void AirfoilOutlineView::SetAirfoil(std::optional<CProfilo> airfoil) {
  airfoil_ = std::move(airfoil);
  update();
}

void AirfoilOutlineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect().adjusted(inset_, inset_, -inset_, -inset_);
  painter.fillRect(area, Qt::white);
  if (!airfoil_) return;
  // The pixel rectangle's right and bottom are exclusive, as the outline mapping takes them.
  const std::vector<PuntoPixel> points = AirfoilOutlinePixel(
      *airfoil_, area.left(), area.top(), area.left() + area.width(), area.top() + area.height(), margin_);
  QPolygon outline;
  for (const PuntoPixel& p : points) outline << QPoint(p.x, p.y);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.drawPolyline(outline);
}

}  // namespace wingui
