// The help window: one CDialHtml, moved under the window that asks for a page so that a modal
// dialog never blocks it, and shown without a modal loop of its own.
#include "app/help/HelpViewer.h"

#include <QApplication>
#include <QPointer>

#include "app/frame/AppWindow.h"
#include "app/help/DialHtml.h"

using namespace app;

namespace help {

namespace {

QPointer<CDialHtml>& Viewer() {
  static QPointer<CDialHtml> viewer;
  return viewer;
}

QWidget* Owner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != Viewer().data()) return active;
  return AppMainWindow();
}

}  // namespace

CDialHtml& ShowInHelpViewer(const std::filesystem::path& page) {
  QWidget* owner = Owner();
  QPointer<CDialHtml>& viewer = Viewer();
  if (viewer.isNull()) {
    viewer = new CDialHtml(owner);
  } else if (viewer->parentWidget() != owner) {
    viewer->setParent(owner, viewer->windowFlags());  // keeps it a dialog window of its new owner
  }
  viewer->ShowPage(page.string());
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return *viewer;
}

CDialHtml* HelpViewer() { return Viewer().data(); }

}  // namespace help
