// The report list's rows, columns, states, sorting and editing state. Every row keeps one cell
// (text, image, colours) per column, so inserting or deleting a column changes every row.
#include <algorithm>
#include <numeric>

#include "settings/lists/ReportListLogic.h"

using namespace app;

// Holds a table of rows and columns with at most one cell being edited and a note of the last
// sort. The edit position is a pair of plain indices, so operations that insert, delete or sort
// end the edit before they move anything. New rows and changed texts clear the sort state, while
// deleting rows keeps it because the rest stay in order. EndEdit is virtual, so a derived class
// also sees the edits that these operations close.
bool app::ReportListModel::SetColumns(std::string_view layout) {
  EndEdit(true);
  rows_.clear();
  columns_.clear();
  ClearSortState();
  for (const ColumnDef& column : ParseColumnLayout(layout)) InsertColumn(ColumnCount(), column);
  return ColumnCount() > 0;
}

// An index past the end appends: 9 with three columns gives 3. A negative index returns -1, though
// the edit has been committed by then.
int app::ReportListModel::InsertColumn(int index, const ColumnDef& column) {
  EndEdit(true);
  if (index < 0) return -1;
  index = std::min(index, ColumnCount());
  columns_.insert(columns_.begin() + index, column);
  // Each row must have as many cells as there are columns, because MutableCell checks a column
  // only against the column count.
  for (ReportRow& row : rows_) row.cells.insert(row.cells.begin() + index, ReportCell{});
  return index;
}

bool app::ReportListModel::DeleteColumn(int index) {
  EndEdit(true);
  if (!ValidColumn(index)) return false;
  columns_.erase(columns_.begin() + index);
  for (ReportRow& row : rows_) row.cells.erase(row.cells.begin() + index);
  if (sortColumn_ == index) ClearSortState();
  return true;
}

// The rows survive without cells; only SetColumns removes them as well.
void app::ReportListModel::DeleteAllColumns() {
  while (ColumnCount() > 0) DeleteColumn(ColumnCount() - 1);
}

// Needs a column, since text and image go into cell 0. Callers should use the returned index,
// which can be lower than the one passed.
int app::ReportListModel::InsertItem(int index, const std::string& text, int image) {
  EndEdit(true);
  if (index < 0 || ColumnCount() == 0) return -1;
  index = std::min(index, RowCount());
  ReportRow row;
  row.cells.resize(columns_.size());
  row.cells[0].text = text;
  row.cells[0].image = image;
  rows_.insert(rows_.begin() + index, std::move(row));
  ClearSortState();
  return index;
}

// An edit on another row is committed before the erase, which may shift that row's index. This
// happens even when row is out of range.
bool app::ReportListModel::DeleteItem(int row) {
  EndEdit(editRow_ != row);  // the row being edited goes: its edit is dropped, not written
  if (!ValidRow(row)) return false;
  rows_.erase(rows_.begin() + row);
  return true;
}

int app::ReportListModel::DeleteAllItems() {
  EndEdit(false);
  const int count = RowCount();
  rows_.clear();
  return count;
}

// Bits in mask combine with "and": selected plus focused removes only a row that is both. A zero
// mask removes nothing but still cancels the edit.
int app::ReportListModel::DeleteItems(std::uint32_t mask) {
  if (mask & kStateAny) return DeleteAllItems();
  EndEdit(false);
  std::vector<ReportRow> kept;
  int count = 0;
  for (int r = 0; r < RowCount(); ++r) {
    if (MatchState(r, mask))
      ++count;
    else
      kept.push_back(std::move(rows_[static_cast<std::size_t>(r)]));
  }
  rows_ = std::move(kept);
  return count;
}

ReportCell* app::ReportListModel::MutableCell(int row, int column) {
  if (!ValidRow(row) || !ValidColumn(column)) return nullptr;
  return &rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

// The pointer is for immediate use: inserting, deleting or sorting rows can leave it dangling. It
// is null outside the table.
const ReportCell* app::ReportListModel::Cell(int row, int column) const {
  return const_cast<ReportListModel*>(this)->MutableCell(row, column);
}

// Writing to the cell being edited first commits the editor's text and then replaces it. onEdited
// reports only that commit, not the write made here.
bool app::ReportListModel::SetItemText(int row, int column, const std::string& text) {
  EndEdit(true);
  ReportCell* cell = MutableCell(row, column);
  if (cell == nullptr) return false;
  cell->text = text;
  ClearSortState();
  return true;
}

bool app::ReportListModel::SetItemInt(int row, int column, int value) {
  return SetItemText(row, column, std::to_string(value));
}

std::string app::ReportListModel::ItemText(int row, int column) const {
  const ReportCell* cell = Cell(row, column);
  return cell ? cell->text : std::string();
}

// Images play no part in the sort keys, so neither the sort state nor a running edit is touched.
bool app::ReportListModel::SetItemImage(int row, int column, int image) {
  ReportCell* cell = MutableCell(row, column);
  if (cell == nullptr) return false;
  cell->image = image;
  return true;
}

int app::ReportListModel::ItemImage(int row, int column) const {
  const ReportCell* cell = Cell(row, column);
  return cell ? cell->image : -1;
}

bool app::ReportListModel::SetItemData(int row, std::uint32_t value) {
  if (!ValidRow(row)) return false;
  rows_[static_cast<std::size_t>(row)].userData = value;
  return true;
}

std::uint32_t app::ReportListModel::ItemData(int row) const {
  return ValidRow(row) ? rows_[static_cast<std::size_t>(row)].userData : 0;
}

bool app::ReportListModel::SetCellColours(int row, int column, std::optional<std::uint32_t> text,
                                          std::optional<std::uint32_t> back) {
  ReportCell* cell = MutableCell(row, column);
  if (cell == nullptr) return false;
  cell->textColour = text;
  cell->backColour = back;
  return true;
}

// A valid row reports one flag from each pair, so its value is never 0: selected but not focused
// is 2 + 64 = 66.
std::uint32_t app::ReportListModel::ItemStates(int row) const {
  if (!ValidRow(row)) return 0;
  const ReportRow& r = rows_[static_cast<std::size_t>(row)];
  return (r.selected ? kStateSelected : kStateNotSelected) | (r.focused ? kStateFocused : kStateNotFocused);
}

// All the bits of mask must be present unless kStateAny is among them. A row with states 66 fails
// mask 34 (selected and focused), as 66 & 34 is only 2.
bool app::ReportListModel::MatchState(int row, std::uint32_t mask) const {
  if (!ValidRow(row) || mask == 0) return false;
  return (mask & kStateAny) != 0 || (ItemStates(row) & mask) == mask;
}

int app::ReportListModel::CountItems(std::uint32_t mask) const {
  int count = 0;
  for (int row = 0; row < RowCount(); ++row) count += MatchState(row, mask) ? 1 : 0;
  return count;
}

// The search starts below after, so -1 begins at row 0 and passing the last result walks through
// the matches.
int app::ReportListModel::FindNextItem(std::uint32_t mask, int after) const {
  for (int row = std::max(after + 1, 0); row < RowCount(); ++row) {
    if (MatchState(row, mask)) return row;
  }
  return -1;
}

// Selecting adds to the selection, whereas focusing takes the focus from the other rows. When both
// flags of a pair are given, the "not" flag wins because it is applied later.
bool app::ReportListModel::SetItemStates(int row, std::uint32_t flags) {
  if (!ValidRow(row)) return false;
  ReportRow& r = rows_[static_cast<std::size_t>(row)];
  if (flags & kStateSelected) r.selected = true;
  if (flags & kStateNotSelected) r.selected = false;
  if (flags & kStateFocused) {
    for (ReportRow& other : rows_) other.focused = false;  // one focused row at most
    r.focused = true;
  }
  if (flags & kStateNotFocused) r.focused = false;
  return true;
}

int app::ReportListModel::SetAllItemsState(std::uint32_t mask, std::uint32_t flags) {
  int count = 0;
  for (int row = 0; row < RowCount(); ++row) {
    if (MatchState(row, mask) && SetItemStates(row, flags)) ++count;
  }
  return count;
}

// The edit is committed first so that its text takes part in the order. Ascending, "ARC", "10%",
// "ADD", "9" become "9", "10%", "ADD", "ARC": numbers, then hexadecimal digits, then text.
bool app::ReportListModel::SortItems(int column, bool ascending) {
  EndEdit(true);
  if (!ValidColumn(column)) return false;
  sortColumn_ = column;
  sortAscending_ = ascending;
  std::vector<CellKey> keys;
  keys.reserve(rows_.size());
  for (const ReportRow& row : rows_) keys.push_back(ClassifyCell(row.cells[static_cast<std::size_t>(column)].text));
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
  // their order both ways.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return ascending ? CellKeyLess(keys[a], keys[b]) : CellKeyLess(keys[b], keys[a]);
  });
  std::vector<ReportRow> sorted;
  sorted.reserve(rows_.size());
  for (std::size_t i : order) sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);
  if (onSorted) onSorted(column, ascending);
  return true;
}

// Repeated clicks on one column give ascending, descending, ascending. After ClearSortState the
// next click is ascending again.
bool app::ReportListModel::ColumnClick(int column) {
  const bool descending = column == sortColumn_ && sortAscending_;
  return SortItems(column, !descending);
}

void app::ReportListModel::ClearSortState() {
  sortColumn_ = -1;
  sortAscending_ = true;
}

void app::ReportListModel::SetEditable(bool editable) {
  // Must come before the flag changes: once editable_ is false, IsEditing is false and the
  // editor's text would be dropped.
  if (!editable) EndEdit(true);
  editable_ = editable;
}

bool app::ReportListModel::IsEditing() const { return editable_ && ValidRow(editRow_) && ValidColumn(editColumn_); }

// Starting again on the cell already being edited keeps the text typed so far. For another cell
// the old edit is committed before editText_ is overwritten, and the new row becomes the only
// selected one.
bool app::ReportListModel::StartEdit(int row, int column) {
  if (!editable_ || !ValidRow(row) || !ValidColumn(column)) return false;
  if (IsEditing() && editRow_ == row && editColumn_ == column) return true;
  EndEdit(true);
  editRow_ = row;
  editColumn_ = column;
  editText_ = ItemText(row, column);
  SetAllItemsState(kStateAny, kStateNotSelected);
  SetItemStates(row, kStateSelected | kStateFocused);
  return true;
}

// Returns whether an edit was in progress, not whether the cell changed. Committing unchanged text
// keeps the sort state and does not call onEdited.
bool app::ReportListModel::EndEdit(bool commit) {
  if (!IsEditing()) {
    editRow_ = editColumn_ = -1;
    return false;
  }
  const int row = editRow_;
  const int column = editColumn_;
  editRow_ = editColumn_ = -1;  // first, so the cell write below does not end the edit again
  ReportCell* cell = MutableCell(row, column);
  if (commit && cell->text != editText_) {
    cell->text = editText_;
    ClearSortState();
    if (onEdited) onEdited(row, column);
  }
  return true;
}
