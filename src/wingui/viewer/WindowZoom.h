// The zoom request of a scrolling drawing window as it stands now: its canvas, window and client
// sizes, scroll position and the mouse pointer in window coordinates, for the zoom planners.
#pragma once
#include <QCursor>
#include <QPoint>

#include "app/windows/ScrollZoomWnd.h"
#include "wingui/viewer/ViewerMath.h"

namespace viewer {

inline ZoomRequest ZoomRequestOf(const CScrollZoomWnd& wnd, double factor, ZoomAnchor anchor) {
  ZoomRequest request;
  request.canvas = wnd.GetTotalSize();
  request.window = {wnd.width(), wnd.height()};
  request.client = {wnd.viewport()->width(), wnd.viewport()->height()};
  request.scroll = wnd.GetDeviceScrollPosition();
  const QPoint cursor = wnd.mapFromGlobal(QCursor::pos());
  request.cursor = {cursor.x(), cursor.y()};
  request.factor = factor;
  request.anchor = anchor;
  return request;
}

}  // namespace viewer
