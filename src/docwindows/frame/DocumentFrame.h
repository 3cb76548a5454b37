// The MDI child window of a CAD or CAM document as both kinds behave alike: the title from the
// document, the close that goes through the document's own question (refused, the window stays),
// the view row over the command pane kept at its height while the frame is resized, the view told
// to repaint after a move, and the owner told once the frame was closed. Derived is the frame
// class (the closed handler's argument); Document a CMyDocument with GetDisegno().
#pragma once
#include <algorithm>
#include <functional>
#include <span>
#include <utility>

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStyle>

#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/MyDocument.h"

class CMainFrame;

namespace docwindows {

// A document window lets go of the program: the status bar keeps only its message pane (when
// there is a main frame), the program's defaults come back, and the view (once created) shows the
// other window's cursor, inactive, redrawn.
void LetGoOfWindow(CMainFrame* mainFrame, ICadDocumentView* view);
// A document window takes over the status bar: only the message pane stays, as wide as the main
// frame less margin pixels.
void TakeMessagePane(CMainFrame& mainFrame, int margin);
// A document window takes over the toolbars: its document commands on, and only the toolbars of
// ids shown as stored, in this order (the last relays the frame out).
void ShowWindowToolbars(CMainFrame& mainFrame, std::span<const int> ids);

// Row 1 (the command pane) ideally 60 pixels high; row 0 takes the rest, at least 10.
inline constexpr int kCommandPaneHeight = 60;
inline constexpr int kViewPaneMinimumHeight = 10;

// The rows' heights for a client height: row 0 max(10, cy - 3 x border - 60), row 1 60.
inline int ViewRowHeight(int clientHeight, int frameBorder) {
  return std::max(kViewPaneMinimumHeight, std::max(0, clientHeight - 3 * frameBorder - kCommandPaneHeight));
}

template <class Derived, class Document>
class DocumentFrame : public QMdiSubWindow {
 public:
  // Called when the frame was closed and its document may go (the owner deletes both).
  void SetClosedHandler(std::function<void(Derived&)> handler) { onClosed_ = std::move(handler); }

  Document& GetDocument() const { return document_; }
  // The window's title: the document's path (its title while it has none), marked "*" while its
  // drawing has unsaved changes.
  void RefreshTitle() {
    const bool changed = document_.GetDisegno() != nullptr && document_.GetDisegno()->GetChanges() > 0;
    const QString title = QString::fromStdString(WindowTitle(document_, changed));
    if (windowTitle() != title) setWindowTitle(title);
  }

 protected:
  explicit DocumentFrame(Document& document) : QMdiSubWindow(nullptr), document_(document) {}

  // The document's question before the window closes (the save question, a running script's
  // refusal, the wait for a backup being written): false keeps the window open.
  virtual bool MayClose() = 0;
  // Once the client is created: the splitter of the view row over the command pane, and the view.
  virtual QSplitter* ViewRows() const = 0;
  virtual ICadDocumentView* CreatedView() const = 0;

  void closeEvent(QCloseEvent* e) override {
    if (!MayClose()) {
      e->ignore();
      return;
    }
    e->accept();
    auto& self = static_cast<Derived&>(*this);
    self.OnMDIActivate(false);
    if (onClosed_) onClosed_(self);
  }
  void moveEvent(QMoveEvent* e) override {
    QMdiSubWindow::moveEvent(e);
    if (ICadDocumentView* view = CreatedView()) view->SetRedrawPending();
  }
  void resizeEvent(QResizeEvent* e) override {
    QMdiSubWindow::resizeEvent(e);
    QSplitter* rows = ViewRows();
    if (rows == nullptr) return;
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int rowHeight = ViewRowHeight(rows->height(), border);
    rows->setSizes({rowHeight, std::max(0, rows->height() - rowHeight)});
  }

  Document& document_;

 private:
  std::function<void(Derived&)> onClosed_;
};

}  // namespace docwindows
