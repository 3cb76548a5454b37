// CMultiPagePreviewView: the print preview of a print area: 1 to 30 pages at once in the grid
// chosen from the "PAGES" menu, nine zoom states stepped by clicks on a page, first, previous,
// next and last page, Print and Close. The pages are drawn by the printing path in preview mode.
#pragma once
#include <QWidget>

#include <functional>

#include "docwindows/print/PagePrinter.h"
#include "docwindows/print/PrintTiling.h"

class CCadDC;
class QPushButton;
class QScrollArea;

namespace print {

class PreviewCanvas;

}  // namespace print

class CMultiPagePreviewView : public QWidget {
 public:
  // The job of source over pages of that printer; onPrint runs the print command (the preview
  // closes first).
  CMultiPagePreviewView(const print::PrintSource& source, const print::PrinterPage& page, CCadDC& dc,
                        std::function<void()> onPrint = {}, QWidget* parent = nullptr);
  ~CMultiPagePreviewView() override;

  int ZoomState() const { return zoomState_; }
  int CurrentPage() const { return currentPage_; }  // 1-based first page shown
  int PagesShown() const { return pagesShown_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int MaxPage() const { return pageCount_; }
  // A choice of the PAGES menu (its command id).
  void ChoosePages(int command);
  // A click on shown page n (0-based in the display) at a point of the canvas.
  void ClickPage(int n, QPoint at);
  void SetZoomState(int state, int n, QPoint at);
  void FirstPage();
  void LastPage();
  void NextPage();
  void PreviousPage();
  // The screen rectangle of shown page n in the canvas.
  QRect PageRect(int n) const;
  QPushButton* Button(int id) const;

 private:
  friend class print::PreviewCanvas;
  void UpdateButtons();
  void Relayout();
  void PaintPages(QPainter& painter);
  QSizeF UnscaledSize() const;
  double FitRatio() const;

  print::PrintSource source_;
  print::PrinterPage page_;
  CCadDC& dc_;
  std::function<void()> onPrint_;
  CPrintTiling tiling_;
  int pageCount_ = 1;
  int zoomState_ = 0;
  int currentPage_ = 1;
  int pagesShown_ = 1;
  int zoomOutPages_ = 1;
  int columns_ = 1, rows_ = 1;
  QScrollArea* scroll_ = nullptr;
  print::PreviewCanvas* canvas_ = nullptr;
};
