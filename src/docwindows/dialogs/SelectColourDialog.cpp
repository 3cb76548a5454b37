// The Select Color dialog: controls placed as its template places them (dialog units scaled to
// pixels), the colour areas painted over the client area, hover, clicks and double clicks, and
// the ".cco" buttons.
#include "docwindows/dialogs/SelectColourDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "app/shell/AppGlobals.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "settings/options/OpzioniGlobali.h"

namespace docwindows {
namespace {

// Dialog units of the template's font to pixels.
constexpr double kPixelsPerDluX = 1.5;
constexpr double kPixelsPerDluY = 1.625;

// Each product is cut to whole pixels on its own: Dlu(9, 20, 212, 90) gives left 13 (from 13.5),
// top 32 (from 32.5), width 318 and height 146 (from 146.25).
QRect Dlu(int x, int y, int w, int h) {
  return QRect(int(x * kPixelsPerDluX), int(y * kPixelsPerDluY), int(w * kPixelsPerDluX), int(h * kPixelsPerDluY));
}

// Both conversions use QRect's inclusive edges, where right() is left + width - 1: a rectangle at
// 13 that is 318 wide has its right edge at 330. RectOf undoes CellOf exactly, so cells neither
// grow nor shrink on the way.
annotation::ColourCellRect CellOf(const QRect& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }
QRect RectOf(const annotation::ColourCellRect& c) { return QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom)); }

// Entry 7 as the black/white split: black upper-right triangle, white lower-left one.
void DrawBlackWhite(QPainter& painter, const QRect& r, bool blackOutline) {
  // The two triangles share the diagonal from top left to bottom right. The white one is drawn
  // second, so its outline, black or white, is what shows along that diagonal.
  const QPointF topLeft(r.left(), r.top()), topRight(r.right(), r.top());
  const QPointF bottomRight(r.right(), r.bottom()), bottomLeft(r.left(), r.bottom());
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygonF({topLeft, topRight, bottomRight}));
  painter.setPen(blackOutline ? Qt::black : Qt::white);
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygonF({bottomLeft, topLeft, bottomRight}));
}

// The used mark: a 13 x 13 white tick combined into the cell by exclusive or.
void DrawUsedMark(QPainter& painter, const annotation::ColourCellRect& cell) {
  int x = 0, y = 0;
  annotation::UsedMarkOrigin(cell, x, y);
  QPainterPath tick;
  tick.moveTo(x + 2, y + 7);
  tick.lineTo(x + 5, y + 10);
  tick.lineTo(x + 11, y + 3);
  painter.save();
  // Exclusive or with white inverts what lies below: the tick is black on a white cell, white on a
  // black one and cyan on a red one. The surrounding save and restore keep this mode from reaching
  // the next cell's fill.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tick);
  painter.restore();
}

QString FileFilter() {
  // "Cad Colors file (*.cco)|*.cco||": the text before the first bar names the filter.
  const std::string& text = platform::LoadString(platform::kStrColoursFileFilter);
  // Without a bar in the text, find returns npos and the whole string becomes the filter.
  return QString::fromStdString(text.substr(0, text.find('|')));
}

}  // namespace

QColor ToQColor(annotation::ColourRef colour) {
  return QColor(annotation::RedOf(colour), annotation::GreenOf(colour), annotation::BlueOf(colour));
}
// Only red, green and blue are carried over; a QColor's alpha is dropped.
annotation::ColourRef ToColourRef(const QColor& colour) {
  return annotation::MakeColourRef(colour.red(), colour.green(), colour.blue());
}

// All editing happens on working_, a copy of the caller's palette, and accept copies it back.
// Cancel therefore needs no undo for changed entries, a loaded file or a reset.
SelectColourDialog::SelectColourDialog(CDialSelezionaColore& palette, const ColourRequest& request, QWidget* parent)
    : CContextDialog(kTemplateSelectColour, parent), palette_(palette), working_(palette), request_(request) {
  setWindowTitle(QStringLiteral("Select Color"));
  setFixedSize(Dlu(0, 0, 232, 286).size());
  // Without tracking, Qt sends move events only while a button is held, and the hover frame and
  // texts would not follow the pointer.
  setMouseTracking(true);
  // These three frames, in pixels, are what both painting and hit testing go by through layout_,
  // so a cell is clicked where it is drawn.
  layout_.grid = CellOf(Dlu(9, 20, 212, 90));
  layout_.standard = CellOf(Dlu(8, 129, 117, 15));
  layout_.greys = CellOf(Dlu(8, 145, 94, 15));
  currentSwatch_ = Dlu(170, 167, 48, 30);
  newSwatch_ = Dlu(135, 180, 48, 30);
  backgroundBox_ = Dlu(80, 226, 30, 14);

  // An id of 0 means that the label gets no control id, which suits the fixed captions.
  const auto label = [this](const char* text, const QRect& where, int id = 0) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setGeometry(where);
    if (id != 0) app::SetControlId(*l, id);
    return l;
  };
  const auto button = [this](const char* text, const QRect& where, int id) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setGeometry(where);
    // Buttons in a QDialog are auto-default unless told otherwise; switching that off leaves OK as
    // the one Enter presses, whichever button had the focus.
    b->setAutoDefault(false);
    app::SetControlId(*b, id);
    return b;
  };
  label("Custom colors list:", Dlu(9, 8, 150, 10));
  hoverIndex_ = label("", Dlu(9, 112, 100, 10), kIdColourHoverIndex);
  hoverRgb_ = label("", Dlu(110, 112, 111, 10), kIdColourHoverRgb);
  hoverRgb_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPushButton* byLayer = button("By Layer", Dlu(132, 129, 44, 14), kIdColourByLayer);
  QPushButton* byBlock = button("By Block", Dlu(180, 129, 44, 14), kIdColourByBlock);
  // Shares its place with "By Layer". The visibility set below shows this one only in fill mode
  // and the other only outside it, so the two do not overlap on screen.
  QPushButton* byBoundary = button("Da Edge", Dlu(132, 129, 44, 14), kIdColourByBoundary);
  label("Selected color index:", Dlu(8, 167, 110, 10));
  indexBox_ = new QLineEdit(this);
  indexBox_->setGeometry(Dlu(8, 179, 60, 13));
  app::SetControlId(*indexBox_, kIdColourIndexBox);
  label("Background color :", Dlu(8, 228, 70, 10));
  label("(double click to select a new color)", Dlu(8, 242, 150, 10));
  label("= used color", Dlu(140, 228, 80, 10));
  button("Save", Dlu(8, 206, 50, 14), kIdColourSave);
  button("Load", Dlu(62, 206, 50, 14), kIdColourLoad);
  button("Reset to default", Dlu(150, 206, 74, 14), kIdColourReset);
  QPushButton* ok = button("&OK", Dlu(8, 264, 50, 14), 1);
  QPushButton* cancel = button("&Cancel", Dlu(62, 264, 50, 14), 2);
  QPushButton* help = button("&Help", Dlu(174, 264, 50, 14), 9);
  ok->setDefault(true);

  // Set before textChanged is connected, so this does not refresh yet; the Refresh at the end of
  // the constructor reads it.
  indexBox_->setText(QString::fromStdString(annotation::ColourSelectionText(request_.initialIndex)));
  // The request decides whether the CAM or the CAD background is edited; accept writes back to the
  // same option by the same test.
  background_ = ToQColor(
      static_cast<annotation::ColourRef>(request_.cam ? g_GlobalOptions.CamBGColor : g_GlobalOptions.CadBGColor));
  byBlock->setVisible(request_.showByBlock);
  byLayer->setVisible(request_.showByLayer && !request_.fillMode);
  byBoundary->setVisible(request_.fillMode);

  // The buttons put a word into the index box just as if it had been typed, so the parser stays
  // the single way to a selection. Refresh is called directly as well because textChanged does not
  // fire when the text is already the same.
  const auto write = [this](const char* text) {
    indexBox_->setText(QString::fromUtf8(text));
    Refresh();
  };
  connect(byLayer, &QPushButton::clicked, this, [write] { write("ByLayer"); });
  connect(byBlock, &QPushButton::clicked, this, [write] { write("ByBlock"); });
  connect(byBoundary, &QPushButton::clicked, this, [write] { write("ByBoundary"); });
  connect(indexBox_, &QLineEdit::textChanged, this, [this] { Refresh(); });
  // These three buttons are found again by control id, so they must have been created with their
  // ids before this point.
  connect(Button(kIdColourSave), &QPushButton::clicked, this, &SelectColourDialog::OnSave);
  connect(Button(kIdColourLoad), &QPushButton::clicked, this, &SelectColourDialog::OnLoad);
  connect(Button(kIdColourReset), &QPushButton::clicked, this, &SelectColourDialog::OnReset);
  connect(ok, &QPushButton::clicked, this, &SelectColourDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &SelectColourDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  Refresh();
}

// Searches the dialog's child buttons for the id; null when none has it.
QPushButton* SelectColourDialog::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (app::ControlId(*b) == id) return b;
  }
  return nullptr;
}

// Use by fills and use by elements are kept apart, so the ticks depend on the mode the dialog was
// opened in.
bool SelectColourDialog::IsUsed(int index) const {
  return request_.fillMode ? working_.IsFillColourUsed(index) : working_.IsElementColourUsed(index);
}

// chosen_ is derived from the text in the index box. Typing, the word buttons and clicks on cells
// all go through that text, so the box and the new swatch cannot disagree.
void SelectColourDialog::Refresh() {
  chosen_ = annotation::ParseColourSelection(indexBox_->text().toStdString());
  update();
}

void SelectColourDialog::DrawCell(QPainter& painter, int index) const {
  annotation::ColourCellRect cell;
  // An index without a place in the layout is skipped.
  if (!layout_.CellRect(index, cell)) return;
  const QRect r = RectOf(cell);
  // Entry 7 is shown as the split whatever colour the table holds for it.
  if (index == 7) {
    DrawBlackWhite(painter, r, false);
  } else {
    // Taken from working_, so an edited or loaded colour shows before OK.
    painter.fillRect(r, ToQColor(working_.Entries()[static_cast<std::size_t>(index)]));
  }
  if (IsUsed(index)) DrawUsedMark(painter, cell);
}

// A negative index shows entry 0; 7 the split with a black outline.
void SelectColourDialog::DrawSwatch(QPainter& painter, const QRect& area, int index) const {
  if (index == 7) {
    DrawBlackWhite(painter, area, true);
    return;
  }
  painter.fillRect(area, ToQColor(working_.Entries()[static_cast<std::size_t>(index < 0 ? 0 : index)]));
}

// Cells come first and the hover frame after them, because the frame reaches two pixels outside
// its cell and a neighbour drawn later would cover part of it. Index 0 is left out of the cells,
// and hover_ has to be above 0 for a frame.
void SelectColourDialog::paintEvent(QPaintEvent* event) {
  CContextDialog::paintEvent(event);
  QPainter painter(this);
  for (int index = 1; index < kPaletteSize; ++index) DrawCell(painter, index);
  annotation::ColourCellRect cell;
  if (hover_ > 0 && layout_.CellRect(hover_, cell)) {
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(RectOf(cell).adjusted(-2, -2, 2, 2));
  }
  // This swatch keeps the colour the dialog was opened with, for comparison; the next one follows
  // chosen_.
  DrawSwatch(painter, currentSwatch_, request_.initialIndex);
  DrawSwatch(painter, newSwatch_, chosen_);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(backgroundBox_);
  // Inset by one pixel so that the fill leaves the black border standing.
  painter.fillRect(backgroundBox_.adjusted(1, 1, -1, -1), background_);
}

void SelectColourDialog::mouseMoveEvent(QMouseEvent* event) {
  const int cell = layout_.HitTest(event->position().toPoint().x(), event->position().toPoint().y());
  // Texts and repaint are done only when the pointer enters another cell or leaves one, not on
  // every pixel it moves.
  if (cell != hover_) {
    hover_ = cell;
    const annotation::ColourHoverTexts texts = annotation::HoverTextsFor(working_, cell);
    hoverIndex_->setText(QString::fromStdString(texts.index));
    hoverRgb_->setText(QString::fromStdString(texts.rgb));
    Refresh();
  }
  CContextDialog::mouseMoveEvent(event);
}

void SelectColourDialog::mousePressEvent(QMouseEvent* event) {
  const int cell = layout_.HitTest(event->position().toPoint().x(), event->position().toPoint().y());
  // Only the text is set; textChanged then runs Refresh, which updates chosen_ and the swatch.
  if (event->button() == Qt::LeftButton && cell > 0) indexBox_->setText(QString::number(cell));
  CContextDialog::mousePressEvent(event);
}

// Qt delivers an ordinary press before the double click, so a double-clicked cell has already been
// selected when its colour dialog opens.
void SelectColourDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  const int cell = layout_.HitTest(event->position().toPoint().x(), event->position().toPoint().y());
  switch (annotation::DoubleClickTarget(cell)) {
    case annotation::ColourDoubleClick::Nothing:
      break;
    case annotation::ColourDoubleClick::PaletteEntry: {
      const QColor chosen = QColorDialog::getColor(ToQColor(working_.Entries()[static_cast<std::size_t>(cell)]), this);
      // getColor returns an invalid colour when the user cancels, and the entry then stays as it
      // is.
      if (chosen.isValid()) {
        working_.SetEntry(cell, ToColourRef(chosen));
        Refresh();
      }
      break;
    }
    case annotation::ColourDoubleClick::Background: {
      const QColor chosen = QColorDialog::getColor(background_, this);
      // The new background is held in background_ until accept; the global option is not touched
      // here.
      if (chosen.isValid()) {
        background_ = chosen;
        Refresh();
      }
      break;
    }
  }
}

void SelectColourDialog::OnSave() {
  const QString start = QString::fromStdString((g_strCartellaAppData / "*.cco").string());
  QString file =
      QFileDialog::getSaveFileName(this, QString(), start, FileFilter(), nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  // The ending is compared without regard to case: "blue" becomes "blue.cco", while "blue.CCO" is
  // kept.
  if (!file.endsWith(QStringLiteral(".cco"), Qt::CaseInsensitive)) file += QStringLiteral(".cco");
  // Saves the working copy, so the file includes changes not yet confirmed with OK, and saving
  // does not confirm them.
  working_.SaveColoursFile(file.toStdString());
}

void SelectColourDialog::OnLoad() {
  const QString start = QString::fromStdString((g_strCartellaAppData / "*.cco").string());
  const QString file =
      QFileDialog::getOpenFileName(this, QString(), start, FileFilter(), nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  // The file goes into the working copy and the picture is refreshed only if loading succeeded.
  // The background and the index box are not part of it.
  if (working_.LoadColoursFile(file.toStdString())) Refresh();
}

// The default table, and the background as the option now stands (not white).
void SelectColourDialog::OnReset() {
  // Only the working table is reset; the caller's palette changes if OK follows, and the text in
  // the index box stays.
  working_.ResetToDefault();
  background_ = ToQColor(
      static_cast<annotation::ColourRef>(request_.cam ? g_GlobalOptions.CamBGColor : g_GlobalOptions.CadBGColor));
  Refresh();
}

void SelectColourDialog::accept() {
  chosen_ = annotation::ParseColourSelection(indexBox_->text().toStdString());
  // The mark goes into working_ before it is copied to palette_ below; the other way round the
  // caller's palette would miss it. A negative result of the parse marks nothing.
  if (chosen_ >= 0) working_.MarkColourUsed(chosen_, request_.fillMode);
  const int background = static_cast<int>(ToColourRef(background_));
  (request_.cam ? g_GlobalOptions.CamBGColor : g_GlobalOptions.CadBGColor) = background;
  // The one place where the caller's palette is written, replaced as a whole by the working copy.
  palette_ = working_;
  CContextDialog::accept();
}

}  // namespace docwindows
