// Row records and columns of the resource combos, and the layer combo's strip click.
#include "app/controls/ComboSuperLogic.h"

#include <algorithm>

#include "drawing/container/Layer.h"

using namespace app;

// Keeps one optional record per combo row, in row order, so a row number indexes the records
// directly. Row insertions and removals in the combo have to be mirrored through RowsInserted and
// RowsRemoved, or later row numbers reach the wrong record. The setters and the value lookups go
// through GetItemRecord, which creates a missing record, while PeekRecord just looks. Column
// widths sit in a separate vector that PlanColumns turns into rectangles, and ClickLayerCombo
// works on the layer table without touching the rows.
std::optional<std::uint32_t> app::RowTextColour(const ComboRowRecord* record, bool selected) {
  if (record == nullptr || (selected && record->textColour == 0)) return std::nullopt;
  return record->textColour;
}

void app::ComboSuperLogic::RowsInserted(int first, int count) {
  if (count <= 0) return;
  first = std::clamp(first, 0, RowCount());
  records_.insert(records_.begin() + first, static_cast<std::size_t>(count), std::nullopt);
}

// A range running past the end is trimmed: with 5 rows, first 3 and count 10 remove rows 3 and 4.
void app::ComboSuperLogic::RowsRemoved(int first, int count) {
  if (first < 0 || count <= 0 || first >= RowCount()) return;
  const int last = std::min(first + count, RowCount());
  records_.erase(records_.begin() + first, records_.begin() + last);
}

// The pointer goes into the vector itself, so inserting or removing rows can leave it dangling;
// fetch it again afterwards.
ComboRowRecord* app::ComboSuperLogic::GetItemRecord(int row) {
  if (row < 0 || row >= RowCount()) return nullptr;
  if (!records_[row]) records_[row].emplace();
  return &*records_[row];
}

const ComboRowRecord* app::ComboSuperLogic::PeekRecord(int row) const {
  if (row < 0 || row >= RowCount() || !records_[row]) return nullptr;
  return &*records_[row];
}

void app::ComboSuperLogic::SetItemIcon(int row, int icon) {
  if (ComboRowRecord* r = GetItemRecord(row)) r->icon = icon;
}

void app::ComboSuperLogic::SetItemTextColour(int row, std::uint32_t colour) {
  if (ComboRowRecord* r = GetItemRecord(row)) r->textColour = colour;
}

void app::ComboSuperLogic::SetItemBold(int row, bool bold) {
  if (ComboRowRecord* r = GetItemRecord(row)) r->bold = bold;
}

void app::ComboSuperLogic::SetItemValue(int row, int value) {
  if (ComboRowRecord* r = GetItemRecord(row)) r->value = value;
}

// Reading creates the record too, so a row whose value was never set reads 0, the same as one set
// to 0.
int app::ComboSuperLogic::GetItemValue(int row) {
  const ComboRowRecord* r = GetItemRecord(row);
  return r ? r->value : 0;
}

void app::ComboSuperLogic::SetItemColumnText(int row, int column, const std::string& text) {
  if (ComboRowRecord* r = GetItemRecord(row)) r->columnTexts[column] = text;
}

// Searching for 0 also matches the first row that was never given a value.
int app::ComboSuperLogic::FindValue(int value) {
  for (int row = 0; row < RowCount(); ++row)
    if (GetItemValue(row) == value) return row;
  return -1;
}

void app::ComboSuperLogic::SetColumnCount(int count) {
  widths_.resize(static_cast<std::size_t>(std::max(count, 0)), kComboDefaultColumnWidth);
}

void app::ComboSuperLogic::SetColumnWidth(int column, int width) {
  if (column >= 0 && column < static_cast<int>(widths_.size())) widths_[column] = width;
}

// With a rect from x 0 to 199 and widths 50, 60, 40, the texts span 1-50, 51-110 and 111-199, with
// separators at 50 and 110; the last width is ignored.
ComboSuperLogic::ColumnPlan app::ComboSuperLogic::PlanColumns(const QRect& rect) const {
  ColumnPlan plan;
  if (!ColumnLayout()) {
    plan.textRects.push_back(rect);
    return plan;
  }
  int left = rect.left();
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    const bool last = c + 1 == widths_.size();
    const int right = last ? rect.right() : left + widths_[c];
    plan.textRects.push_back(QRect(QPoint(left + 1, rect.top()), QPoint(right, rect.bottom())));
    if (!last) plan.separatorXs.push_back(right);
    left += widths_[c];
  }
  return plan;
}

LayerClick app::ClickLayerCombo(CLayerTable& layers, bool viewSet, std::optional<int> layerIndex, int x) {
  // The range test also keeps the cell cast below within 0 to 7; x = -5 would otherwise divide to
  // 0 and toggle On.
  if (!viewSet || x < 0 || x >= kLayerStripWidth || !layerIndex) return LayerClick::OpenList;
  // The row's value names a layer slot; a row that names none (the manager row) opens the list.
  if (layers.LayerAt(*layerIndex) == nullptr || !layers.IsNamed(*layerIndex)) return LayerClick::OpenList;
  CLayer& layer = *layers.GetAt(*layerIndex);
  // Integer division picks the cell: x = 47 gives 2, which is Lock.
  switch (static_cast<LayerCell>(x / kLayerStripCell)) {
    case LayerCell::On:
      layer.SetOn(layer.On ? 0 : 1);
      break;
    case LayerCell::Add:
      layer.Add = layer.Add ? 0 : 1;
      break;
    case LayerCell::Lock:
      layer.Lock = layer.Lock ? 0 : 1;
      break;
    case LayerCell::Select:
      layer.SetSelectable(layer.Select ? 0 : 1);
      break;
    case LayerCell::Snap:
      layer.SetSnappable(layer.Snap ? 0 : 1);
      break;
    case LayerCell::Print:
      layer.Print = layer.Print ? 0 : 1;
      break;
    case LayerCell::Colour:
      // The layer is left unchanged here; the caller has to obtain and store the colour.
      return LayerClick::PickColour;
    case LayerCell::Current:
      layers.SetCurrent(*layerIndex);
      return LayerClick::MakeCurrent;
  }
  return LayerClick::Toggled;
}
