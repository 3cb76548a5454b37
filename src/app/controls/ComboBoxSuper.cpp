// Painting of the resource combos' rows and the layer combo's strip clicks.
#include "app/controls/ComboBoxSuper.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "drawing/container/Layer.h"

using namespace app;

namespace {

// Paints combo rows as an icon followed by text columns, and keeps a record for each row beside
// the Qt model. PaintRow serves the open list through SuperDelegate and the closed field through
// paintEvent, so both look alike. The layer combo uses a strip of state cells as each row's icon:
// Fill draws the strips, and mousePressEvent turns a click on the closed field into a layer
// action, redraws the strip if a state was toggled and emits LayerClicked.
const QColor kColumnSeparator(0xC0, 0xC0, 0xC0);
// The value a view shows when the selected elements lie on different layers.
constexpr int kMixedLayers = -99;
constexpr int kStripGlyphInset = 5;
// The current-layer marker: a triangle pointing right, inside its cell.
constexpr int kMarkerLeft = 6, kMarkerRight = 14, kMarkerTop = 5, kMarkerMiddle = 10, kMarkerBottom = 15;

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromColourRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Draws one row: background, icon, then the text of each column.
void PaintRow(QPainter& p, const CComboBoxSuper& combo, QRect rect, int row, bool selected) {
  if (row < 0 || row >= combo.count()) return;  // the empty selection field stays blank
  const QPalette& pal = combo.palette();
  p.save();
  p.fillRect(rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
  QColor text = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // The background fills the whole row; icon, separators and text stay one pixel inside it.
  rect.adjust(1, 1, -1, -1);
  const ComboRowRecord* record = combo.Rows().PeekRecord(row);
  const auto& icons = combo.Icons();
  if (record && combo.ShowIcons() && !icons.empty() && record->icon >= 0 &&
      record->icon < static_cast<int>(icons.size())) {
    const QPixmap& icon = icons[record->icon];
    // Centres a lower icon: with top 1, bottom 18 and an icon 10 high it starts at (1 + 18 - 10) /
    // 2 = 4. An icon as high as the row or higher starts at the row's top.
    const int top = icon.height() < rect.height() ? (rect.top() + rect.bottom() - icon.height()) / 2 : rect.top();
    p.drawPixmap(rect.left(), top, icon);
    // The text moves right by the width of the first icon, whichever icon was drawn, so rows with
    // icons line up. Rows without one are not moved.
    rect.setLeft(rect.left() + icons.front().width());
  }
  if (record && record->bold) {
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
  }
  // A colour given for the row wins over the palette's; RowTextColour is told of the selection so
  // that it can decide for selected rows.
  if (const auto colour = RowTextColour(record, selected)) text = FromColourRef(*colour);
  // Planned from what is left after the icon, so the columns share only that space.
  const ComboSuperLogic::ColumnPlan plan = combo.Rows().PlanColumns(rect);
  p.setPen(QPen(kColumnSeparator, 0));
  for (int x : plan.separatorXs) p.drawLine(x, rect.top(), x, rect.bottom());
  p.setPen(text);
  for (std::size_t c = 0; c < plan.textRects.size(); ++c) {
    QString shown;
    if (c == 0) {
      // Column 0 is the combo's own item text; the others come from the row's record, and a column
      // without an entry there stays empty.
      shown = combo.itemText(row);
    } else if (record) {
      const auto it = record->columnTexts.find(static_cast<int>(c));
      if (it != record->columnTexts.end()) shown = QString::fromStdString(it->second);
    }
    p.drawText(plan.textRects[c], Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
  }
  p.restore();
}

// Sends the open list's rows to PaintRow. It is a child of the combo, so the pointer it keeps
// stays valid for as long as it is used.
class SuperDelegate : public QStyledItemDelegate {
 public:
  explicit SuperDelegate(CComboBoxSuper* combo) : QStyledItemDelegate(combo), combo_(combo) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    PaintRow(*p, *combo_, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
  }
  // Keeps the usual width but fixes the height, so an icon or a font cannot change the row height.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kComboItemHeight);
  }

 private:
  CComboBoxSuper* combo_;
};

}  // namespace

// Ties rows_ to the model's signals, so that adding, removing or clearing items through the
// ordinary QComboBox calls keeps one record per row without further care.
CComboBoxSuper::CComboBoxSuper(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new SuperDelegate(this));
  // Qt gives the first and last row inclusive, hence the + 1: rows 3 to 5 are three rows.
  connect(model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { rows_.RowsInserted(first, last - first + 1); });
  connect(model(), &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int last) { rows_.RowsRemoved(first, last - first + 1); });
  // A reset reports no single rows, so all records are dropped and blank ones made for the rows
  // now present.
  connect(model(), &QAbstractItemModel::modelReset, this, [this] {
    rows_.RowsRemoved(0, rows_.RowCount());
    rows_.RowsInserted(0, count());
  });
}

void CComboBoxSuper::SetIcons(std::vector<QPixmap> icons) {
  icons_ = std::move(icons);
  update();
}

// Like the setters after it, changes the row data and then asks for a repaint, because the Qt
// model knows nothing of these values and would not trigger one.
void CComboBoxSuper::SetItemIcon(int row, int icon) {
  rows_.SetItemIcon(row, icon);
  update();
}

void CComboBoxSuper::SetItemTextColour(int row, std::uint32_t colour) {
  rows_.SetItemTextColour(row, colour);
  update();
}

void CComboBoxSuper::SetColumnCount(int count) {
  rows_.SetColumnCount(count);
  update();
}

void CComboBoxSuper::SetColumnWidth(int column, int width) {
  rows_.SetColumnWidth(column, width);
  update();
}

// Lets the style draw the frame and the arrow, then paints the current row into the edit field. It
// is painted as not selected, and with no current row the field stays blank.
void CComboBoxSuper::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  p.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  PaintRow(p, *this, field, currentIndex(), false);
}

// Keeps a pointer to the table for later clicks, so the table must outlive the combo or be
// replaced by another Fill. The palette is copied.
void CComboBoxLayer::Fill(CLayerTable& layers, const std::vector<std::uint32_t>& palette) {
  layers_ = &layers;
  palette_ = palette;
  std::vector<QPixmap> strips;
  clear();
  for (const LayerComboItem& item : layers.ComboItems()) {
    addItem(QString::fromStdString(item.text));
    // addItem has already created the row's record through the rowsInserted signal, so its value
    // and icon can be set at once.
    const int row = count() - 1;
    Rows().SetItemValue(row, item.value);
    Rows().SetItemIcon(row, item.image);
    // An item's image number is its index into strips, so the items that get a strip must be
    // numbered 0, 1, 2 in the order they come.
    if (const CLayer* layer = layers.LayerAt(item.value); layer && item.image >= 0) {
      const int index = layer->colour;
      // A colour number outside the palette is shown as 0, which is black.
      const std::uint32_t colour = index >= 0 && index < static_cast<int>(palette_.size()) ? palette_[index] : 0;
      strips.push_back(LayerStateStrip(*layer, colour, item.value == layers.GetCurrentIndex()));
    }
  }
  SetIcons(std::move(strips));
  // Comes after the loop because ShowLayer finds the row by the value stored there.
  ShowLayer(layers.GetCurrentIndex());
}

void CComboBoxLayer::ShowLayer(int layerIndex) {
  // Row -1 leaves the field blank, as for elements on several layers.
  setCurrentIndex(layerIndex == kMixedLayers ? -1 : Rows().FindValue(layerIndex));
}

// Only a left click on a filled combo is tested against the strip; other clicks get the usual
// combo behaviour. ClickLayerCombo decides from the x position whether the click opens the list or
// acts on the layer.
void CComboBoxLayer::mousePressEvent(QMouseEvent* event) {
  const int row = currentIndex();
  const std::optional<int> layerIndex = row >= 0 ? std::optional<int>(Rows().GetItemValue(row)) : std::nullopt;
  const int x = event->position().toPoint().x();
  if (event->button() != Qt::LeftButton || layers_ == nullptr) {
    CComboBoxSuper::mousePressEvent(event);
    return;
  }
  const LayerClick what = ClickLayerCombo(*layers_, true, layerIndex, x);
  if (what == LayerClick::OpenList) {
    CComboBoxSuper::mousePressEvent(event);
    return;
  }
  if (what == LayerClick::Toggled) {
    // The row's picture is drawn again from the changed layer.
    const ComboRowRecord* record = Rows().PeekRecord(row);
    const CLayer* layer = layers_->LayerAt(*layerIndex);
    // Works on a copy of the icons, replaces the one strip and hands the set back through
    // SetIcons, which also repaints. The other rows keep their pictures.
    std::vector<QPixmap> icons = Icons();
    if (record && layer && record->icon >= 0 && record->icon < static_cast<int>(icons.size())) {
      const std::uint32_t colour =
          layer->colour >= 0 && layer->colour < static_cast<int>(palette_.size()) ? palette_[layer->colour] : 0;
      icons[record->icon] = LayerStateStrip(*layer, colour, *layerIndex == layers_->GetCurrentIndex());
      SetIcons(std::move(icons));
    }
  }
  // The base class is not called here, so a click that acted on the layer does not open the list
  // as well.
  event->accept();
  emit LayerClicked(what, *layerIndex);
}

// Draws the picture of one layer: a row of square cells with a circle for each state, filled green
// when on and hollow when off, then a square in the layer's colour and, for the current layer, a
// black arrow.
QPixmap app::LayerStateStrip(const CLayer& layer, std::uint32_t colour, bool current) {
  QPixmap strip(kLayerStripWidth, kLayerStripCell);
  strip.fill(QColor(Qt::white));
  QPainter p(&strip);
  // The order here is the order of the cells from the left, On in cell 0 and Print in cell 5, so
  // it has to agree with the cells that clicks are matched to.
  const bool states[] = {layer.On != 0,        layer.Add != 0,      layer.Lock != 0,
                         layer.IsSelectable(), layer.IsSnappable(), layer.Print != 0};
  for (int cell = 0; cell < static_cast<int>(std::size(states)); ++cell) {
    // Each circle keeps 5 pixels free on every side of its cell, so its box is 10 pixels smaller
    // than the cell.
    const QRect r(cell * kLayerStripCell + kStripGlyphInset, kStripGlyphInset, kLayerStripCell - 2 * kStripGlyphInset,
                  kLayerStripCell - 2 * kStripGlyphInset);
    p.setPen(Qt::black);
    p.setBrush(states[cell] ? QBrush(Qt::darkGreen) : Qt::NoBrush);
    p.drawEllipse(r);
  }
  const int colourCell = static_cast<int>(LayerCell::Colour) * kLayerStripCell;
  p.setBrush(FromColourRef(colour));
  p.drawRect(colourCell + kStripGlyphInset, kStripGlyphInset, kLayerStripCell - 2 * kStripGlyphInset,
             kLayerStripCell - 2 * kStripGlyphInset);
  if (current) {
    // The arrow's points count from the left edge of its cell: (6, 5), (14, 10) and (6, 15).
    const int at = static_cast<int>(LayerCell::Current) * kLayerStripCell;
    p.setBrush(Qt::black);
    const QPoint arrow[] = {
        {at + kMarkerLeft, kMarkerTop}, {at + kMarkerRight, kMarkerMiddle}, {at + kMarkerLeft, kMarkerBottom}};
    p.drawPolygon(arrow, 3);
  }
  return strip;
}
