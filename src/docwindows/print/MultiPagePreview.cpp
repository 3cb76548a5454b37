// The multi-page print preview (see MultiPagePreview.h): tool bar, PAGES menu, page grid,
// zoom states and page stepping.
#include "docwindows/print/MultiPagePreview.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "annotation/render/CadDC.h"
#include "docwindows/print/PreviewLayout.h"
#include "drawing/element/CadElement.h"

namespace print {

// The page area: paints the shown pages and turns clicks into zoom steps.
class PreviewCanvas : public QWidget {
 public:
  // Mouse tracking makes move events arrive with no button held; without it the cursor could not
  // change while the mouse merely passes over a page.
  explicit PreviewCanvas(CMultiPagePreviewView& view) : view_(view) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    view_.PaintPages(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    // The search ends at the first page hit, because ClickPage can change the zoom state and with
    // it the page count and rectangles being tested here.
    for (int n = 0; n < view_.PagesShown(); ++n)
      if (view_.PageRect(n).contains(e->position().toPoint())) {
        view_.ClickPage(n, e->position().toPoint());
        return;
      }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    bool over = false;
    for (int n = 0; n < view_.PagesShown() && !over; ++n) over = view_.PageRect(n).contains(e->position().toPoint());
    // The cross stands for a further zoom step, so it is not shown over the grey surround or at
    // the last zoom state.
    setCursor(over && view_.ZoomState() < kLastZoomState ? Qt::CrossCursor : Qt::ArrowCursor);
  }

 private:
  CMultiPagePreviewView& view_;
};

}  // namespace print

using namespace print;

namespace {

// The id doubles as the button's object name, by which Button finds it again, so an id connected
// in the constructor needs a row in kToolBar.
struct ToolButton {
  int id;
  const char* text;
};
constexpr ToolButton kToolBar[] = {{58116, "Print"}, {58121, "|<"},           {58115, "<"}, {58114, ">"},
                                   {58120, ">|"},    {58119, "Pages number"}, {58117, "+"}, {58118, "-"},
                                   {2100, "1 : 1"},  {58112, "&Close"}};

}  // namespace

// The area in source and its payload must be present, since the tiling is built from them before
// the body runs. Tiling and page count are computed just this once, and dc is held by reference,
// so it must outlive the view.
CMultiPagePreviewView::CMultiPagePreviewView(const PrintSource& source, const PrinterPage& page, CCadDC& dc,
                                             std::function<void()> onPrint, QWidget* parent)
    : QWidget(parent),
      source_(source),
      page_(page),
      dc_(dc),
      onPrint_(std::move(onPrint)),
      tiling_(MakePrintTiling(*source.area->GetPrintAreaData(), page)) {
  pageCount_ = std::max(1, tiling_.GetPageCount());
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  for (const ToolButton& b : kToolBar) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), this);
    button->setObjectName(QString::number(b.id));
    bar->addWidget(button);
  }
  bar->addStretch();
  layout->addLayout(bar);
  scroll_ = new QScrollArea(this);
  // No parent is given because setWidget makes the scroll area the owner of the canvas.
  canvas_ = new PreviewCanvas(*this);
  scroll_->setWidget(canvas_);
  // A resizable widget fills the viewport but does not go below its minimum size, which is how
  // Relayout brings the scroll bars in and takes them away.
  scroll_->setWidgetResizable(true);
  layout->addWidget(scroll_, 1);
  connect(Button(58116), &QPushButton::clicked, this, [this] {
    close();
    if (onPrint_) onPrint_();
  });
  connect(Button(58121), &QPushButton::clicked, this, &CMultiPagePreviewView::FirstPage);
  connect(Button(58115), &QPushButton::clicked, this, &CMultiPagePreviewView::PreviousPage);
  connect(Button(58114), &QPushButton::clicked, this, &CMultiPagePreviewView::NextPage);
  connect(Button(58120), &QPushButton::clicked, this, &CMultiPagePreviewView::LastPage);
  // The step buttons act on the first page shown. Its centre is taken before the state changes, so
  // the point belongs to the old layout.
  connect(Button(58117), &QPushButton::clicked, this,
          [this] { SetZoomState(zoomState_ + 1, 0, PageRect(0).center()); });
  connect(Button(58118), &QPushButton::clicked, this,
          [this] { SetZoomState(zoomState_ - 1, 0, PageRect(0).center()); });
  // State 0 is the page grid; the point stays empty because SetZoomState scrolls just for states
  // above 0.
  connect(Button(2100), &QPushButton::clicked, this, [this] { SetZoomState(0, 0, {}); });
  connect(Button(58112), &QPushButton::clicked, this, &QWidget::close);
  connect(Button(58119), &QPushButton::clicked, this, [this] {
    QMenu menu(this);
    for (const PagesChoice& c : kPagesChoices) menu.addAction(QString::fromUtf8(c.text))->setData(c.command);
    QPushButton* b = Button(58119);
    if (QAction* chosen = menu.exec(b->mapToGlobal(b->rect().bottomLeft()))) ChoosePages(chosen->data().toInt());
  });
  UpdateButtons();
}

CMultiPagePreviewView::~CMultiPagePreviewView() = default;

QPushButton* CMultiPagePreviewView::Button(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CMultiPagePreviewView::ChoosePages(int command) {
  const auto it = std::find_if(std::begin(kPagesChoices), std::end(kPagesChoices),
                               [command](const PagesChoice& c) { return c.command == command; });
  if (it == std::end(kPagesChoices)) return;
  columns_ = it->columns;
  rows_ = it->rows;
  // A grid can have more cells than the job has pages: 2 by 3 cells with a job of 4 pages shows 4,
  // while columns_ and rows_ still size the pages for six cells.
  pagesShown_ = std::min(it->columns * it->rows, pageCount_);
  // Kept apart from pagesShown_, which drops to 1 on zooming in; SetZoomState takes the count from
  // here on the way back to the grid.
  zoomOutPages_ = pagesShown_;
  if (zoomState_ == 0) currentPage_ = ClampFirstPage(currentPage_, pagesShown_, pageCount_);
  Relayout();
}

void CMultiPagePreviewView::ClickPage(int n, QPoint at) { SetZoomState(NextZoomState(zoomState_), n, at); }

void CMultiPagePreviewView::SetZoomState(int state, int n, QPoint at) {
  // Clamping before the comparison turns a step beyond either end into the current state, which
  // then returns without a new layout.
  state = std::clamp(state, 0, kLastZoomState);
  if (state == zoomState_) return;
  const int before = zoomState_;
  zoomState_ = state;
  if (state > 0) {
    // n counts from the first page of the grid: with page 5 first, a click on n = 2 gives page 7.
    // Between two zoomed states the page is already chosen and must not move.
    if (before == 0) currentPage_ = std::min(pageCount_, currentPage_ + n);
    pagesShown_ = 1;
  } else {
    pagesShown_ = zoomOutPages_;
    currentPage_ = ClampFirstPage(currentPage_, pagesShown_, pageCount_);
  }
  Relayout();
  if (state > 0) scroll_->ensureVisible(at.x() * 2, at.y() * 2);
}

void CMultiPagePreviewView::FirstPage() {
  currentPage_ = 1;
  Relayout();
}

void CMultiPagePreviewView::LastPage() {
  // As the stock preview: the page before the last with one page shown.
  currentPage_ = std::max(1, pageCount_ - 1);
  Relayout();
}

void CMultiPagePreviewView::NextPage() {
  // The step is one page, not a screenful, and ends when the last page is in view: with 10 pages
  // and 4 shown it stops at page 7, as 7 + 4 - 1 = 10.
  if (currentPage_ + pagesShown_ - 1 < pageCount_) ++currentPage_;
  Relayout();
}

void CMultiPagePreviewView::PreviousPage() {
  if (currentPage_ > 1) --currentPage_;
  Relayout();
}

void CMultiPagePreviewView::UpdateButtons() {
  Button(58117)->setEnabled(zoomState_ < kLastZoomState);
  Button(58118)->setEnabled(zoomState_ > 0);
  Button(2100)->setEnabled(zoomState_ > 0);
  Button(58115)->setEnabled(currentPage_ > 1);
  Button(58114)->setEnabled(currentPage_ + pagesShown_ - 1 < pageCount_);
  // First and last copy the state of previous and next, so those two must be set before these
  // lines.
  Button(58121)->setEnabled(Button(58115)->isEnabled());
  Button(58120)->setEnabled(Button(58114)->isEnabled());
}

// Page size in screen pixels at scale 1: a 254 mm page at 96 dpi is 960 pixels wide. One dpi
// serves both directions, which keeps the page's proportions.
QSizeF CMultiPagePreviewView::UnscaledSize() const {
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  return QSizeF(page_.width * dpi / 25.4, page_.height * dpi / 25.4);
}

double CMultiPagePreviewView::FitRatio() const {
  const QSize client = scroll_->viewport()->size();
  const PreviewCells cells = ComputeCells(client.width(), client.height(), columns_, rows_);
  const QSizeF u = UnscaledSize();
  // The smaller ratio makes the whole page fit its cell both ways; the floor of 0.01 keeps the
  // scale above zero when the window leaves no room.
  return std::max(0.01, std::min(cells.cellWidth / u.width(), cells.cellHeight / u.height()));
}

QRect CMultiPagePreviewView::PageRect(int n) const {
  const QSize client = scroll_->viewport()->size();
  const double scale = ZoomScale(zoomState_, FitRatio());
  const QSizeF u = UnscaledSize();
  const QSize size(int(u.width() * scale), int(u.height() * scale));
  if (zoomState_ > 0) return QRect(QPoint(kPreviewMargin, kPreviewMargin), size);
  const PreviewCells cells = ComputeCells(client.width(), client.height(), columns_, rows_);
  // n runs along the rows: with 3 columns, n = 4 lands in column 1, row 1. The page is centred in
  // its cell and then moved by whole pitches.
  const int x = kPreviewMargin + (cells.cellWidth - size.width()) / 2 - 1 + (n % columns_) * cells.columnPitch;
  const int y = kPreviewMargin + (cells.cellHeight - size.height()) / 2 - 1 + (n / columns_) * cells.rowPitch;
  return QRect(QPoint(x, y), size);
}

void CMultiPagePreviewView::Relayout() {
  if (zoomState_ > 0) {
    const QRect r = PageRect(0);
    canvas_->setMinimumSize(r.right() + 16, r.bottom() + 16);
  } else {
    canvas_->setMinimumSize(0, 0);
  }
  UpdateButtons();
  canvas_->update();
}

void CMultiPagePreviewView::PaintPages(QPainter& painter) {
  // Only the part of a page that shows is rendered: a page at 32 times is far larger than memory.
  const QRect visible = canvas_->visibleRegion().boundingRect();
  // The second test matters after LastPage: with 10 pages and 4 shown the display starts at 9, and
  // drawing must end after page 10.
  for (int n = 0; n < pagesShown_ && currentPage_ + n <= pageCount_; ++n) {
    const QRect r = PageRect(n);
    const QRect part = r.intersected(visible);
    if (part.isEmpty()) continue;
    QImage picture(part.size(), QImage::Format_RGB32);
    if (picture.isNull()) continue;
    picture.fill(Qt::white);
    PrinterPage shown = page_;
    // The dpi is chosen so that the page comes out as wide as its rectangle: 800 pixels for a 200
    // mm page give 101.6 dpi.
    shown.dpiX = shown.dpiY = r.width() / page_.width * 25.4;
    {
      QPainter p(&picture);
      // The picture holds just the visible part, so the page origin moves back by what is scrolled
      // off; the enclosing block ends this painter before the picture is drawn.
      p.translate(r.topLeft() - part.topLeft());
      DrawPrintPage(p, dc_, source_, tiling_, shown, currentPage_ + n, pageCount_, true);
    }
    painter.drawImage(part.topLeft(), picture);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's size, so it is shrunk to stay on
    // the page.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
}
