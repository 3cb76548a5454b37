// The scroll-bar sizes of the window code: the style's extent and the system record's new-shell
// pixel.
#include <QApplication>
#include <QStyle>

#include "app/shell/SystemVersion.h"

using namespace app;

int GetVScrollWidth() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + GetSystemVersion().newShell;
}

int GetHScrollHeight() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + GetSystemVersion().newShell;
}
