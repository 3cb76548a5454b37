// The property panel's windows: the panel lays out the list and description panes, forwards
// the list pane's mouse, wheel and keys to the panel logic and keeps the scroll bar in step.
#include "app/propertypanel/PropertyPanelWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

using namespace app;

// Connects the panel logic to Qt: the outer widget owns the logic and serves as its host, while
// the two child panes draw from it and the list passes sizes and input on. Control runs both ways.
// A wheel turn reaches the logic, which moves the origin and calls ScrollChanged, and the scroll
// bar follows; dragging the bar goes the other way, through OnVScroll. The syncing_ flag keeps the
// first route from starting the second.
app::PropertyPanelWidget::PropertyPanelWidget(std::unique_ptr<CPropertyPanel> panel, unsigned flags, int id,
                                              QWidget* parent)
    : QWidget(parent), panel_(std::move(panel)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  panel_->SetFlags(flags);
  info_ = new CPropertyPanelInfo(this);
  list_ = new CPropertyPanelList(this);
  info_->setVisible((flags & PPF_SHOWINFO) != 0);
  // Both panes must exist by now, because the host functions use list_ and info_ without a check.
  panel_->AttachHost(this, id);
  alive_ = true;
  panel_->OnCreated();
}

app::PropertyPanelWidget::~PropertyPanelWidget() {
  // The rows and their editors go while the panes still exist; nothing more is sent.
  alive_ = false;
  // The child panes are deleted later, by the QWidget base, so list_ and info_ are still valid
  // while the rows go.
  panel_.reset();
}

QFont app::PropertyPanelWidget::NormalFont() { return QApplication::font(); }

QFont app::PropertyPanelWidget::BoldFont() {
  QFont bold = QApplication::font();
  bold.setBold(true);
  return bold;
}

void app::PropertyPanelWidget::Invalidate() {
  // A scroll area paints on its viewport, so that is what must be updated. The update is only
  // scheduled, and several requests merge into one paint.
  list_->viewport()->update();
  info_->update();
}

void app::PropertyPanelWidget::FocusList() { list_->setFocus(Qt::OtherFocusReason); }

void app::PropertyPanelWidget::ScrollChanged() { list_->SyncScrollBar(); }

void app::PropertyPanelWidget::resizeEvent(QResizeEvent*) {
  const int cx = width();
  const int cy = height();
  if (cx <= 0 || cy <= 0) return;
  if ((panel_->GetFlags() & PPF_SHOWINFO) != 0) {
    info_->setGeometry(0, cy - kInfoPaneHeight, cx, kInfoPaneHeight);
    // The logic learns its size from the list's own resize event, not from here. At a height of
    // 300 the list gets 250 and the description starts there.
    list_->setGeometry(0, 0, cx, cy - kInfoPaneHeight);
  } else {
    list_->setGeometry(0, 0, cx, cy);
  }
  Invalidate();
}

void app::PropertyPanelWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) Invalidate();
  QWidget::changeEvent(event);
}

CPropertyPanelList::CPropertyPanelList(PropertyPanelWidget* owner) : QAbstractScrollArea(owner), owner_(owner) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt no longer erases the background, so paintEvent has to cover the whole viewport itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(false);
  // Only changes made at the bar go through; those set by SyncScrollBar are filtered out by the
  // flag.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_ && value != Panel().Origin()) Panel().OnVScroll(PanelScroll::ThumbTrack, value);
  });
}

CPropertyPanel& CPropertyPanelList::Panel() const { return owner_->Panel(); }

void CPropertyPanelList::SyncScrollBar() {
  CPropertyPanel& panel = Panel();
  // Setting the range can clamp the old value, and that also emits valueChanged. Unflagged, it
  // would return as a scroll request and overwrite the origin being shown.
  syncing_ = true;
  QScrollBar* bar = verticalScrollBar();
  // The range comes before the value, which the bar limits to it. The upper end is the same as in
  // OnVScroll: 500 pixels of rows in a list 200 high give 299.
  bar->setRange(0, std::max(0, panel.ScrollMax() - panel.ScrollPage()));
  bar->setPageStep(panel.ScrollPage());
  bar->setSingleStep(kScrollLine);
  bar->setValue(panel.Origin());
  syncing_ = false;
}

void CPropertyPanelList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The viewport is measured because a visible scroll bar takes part of the list's width.
  Panel().SetListClientSize(viewport()->width(), viewport()->height());
}

void CPropertyPanelList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  Panel().OnLButtonDown(PanelPoint{p.x(), p.y()});
}

void CPropertyPanelList::mouseMoveEvent(QMouseEvent* event) {
  CPropertyPanel& panel = Panel();
  const QPoint p = event->position().toPoint();
  if (panel.IsDragging()) panel.OnMouseMove(p.x());
  const int hit = panel.HitTest(PanelPoint{p.x(), p.y()});
  viewport()->setCursor(hit == PPHT_DIVIDER  ? Qt::SizeHorCursor
                        : hit == PPHT_EXPAND ? Qt::PointingHandCursor
                                             : Qt::ArrowCursor);
}

void CPropertyPanelList::mouseReleaseEvent(QMouseEvent* event) {
  // Releases outside a divider drag are ignored by OnLButtonUp.
  if (event->button() == Qt::LeftButton) Panel().OnLButtonUp(event->position().toPoint().x());
}

// Qt sends this in place of the second press, after a full press and release. A quick second click
// on an expand button therefore toggles the row back here.
void CPropertyPanelList::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  Panel().OnLButtonDblClk(PanelPoint{p.x(), p.y()});
}

void CPropertyPanelList::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta != 0) Panel().OnMouseWheel(delta);
  // Accepted even when nothing scrolled, so the wheel does not go on to move a parent.
  event->accept();
}

bool CPropertyPanelList::event(QEvent* event) {
  // Tab and Shift+Tab belong to the rows, not to the dialog's focus chain.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift+Tab arrives as Key_Backtab. The base class would move the focus to another widget
    // before keyPressEvent saw either key.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void CPropertyPanelList::keyPressEvent(QKeyEvent* event) {
  PanelKey key = PanelKey::Other;
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      key = PanelKey::Tab;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = PanelKey::Enter;
      break;
    case Qt::Key_Home:
      key = PanelKey::Home;
      break;
    case Qt::Key_End:
      key = PanelKey::End;
      break;
    case Qt::Key_Up:
      key = PanelKey::Up;
      break;
    case Qt::Key_Down:
      key = PanelKey::Down;
      break;
    case Qt::Key_Left:
      key = PanelKey::Left;
      break;
    case Qt::Key_Right:
      key = PanelKey::Right;
      break;
    default:
      break;
  }
  const bool shift = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) != 0;
  // Keys the panel declines go to the scroll area: Page Up and Page Down move its bar and come
  // back as ThumbTrack requests.
  if (!Panel().OnKeyDown(key, shift)) QAbstractScrollArea::keyPressEvent(event);
}

CPropertyPanelInfo::CPropertyPanelInfo(PropertyPanelWidget* owner) : QWidget(owner), owner_(owner) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPropertyPanelInfo::paintEvent(QPaintEvent*) {
  constexpr int kInset = 4;
  QPainter p(this);
  p.fillRect(rect(), ToQColor(panelcolours::kButtonFace));
  p.setPen(ToQColor(panelcolours::kButtonShadow));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect inner = rect().adjusted(kInset, kInset, -kInset, -kInset);
  p.setPen(ToQColor(owner_->isEnabled() ? panelcolours::kButtonText : panelcolours::kGrayText));
  const auto [title, text] = owner_->Panel().InfoTexts();
  p.setFont(PropertyPanelWidget::BoldFont());
  // Measured while the bold font is set, since the text below starts under the title by this
  // height.
  const int titleHeight = p.fontMetrics().height();
  p.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(title));
  p.setFont(PropertyPanelWidget::NormalFont());
  p.drawText(inner.adjusted(0, titleHeight, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QString::fromStdString(text));
}

// Red is in bits 16 to 23, green in 8 to 15, blue in the lowest eight: 0x005A84 gives 0, 90, 132.
QColor app::ToQColor(PanelColour colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }
