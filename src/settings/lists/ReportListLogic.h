// The report list's rules without a window: the column layout "title,width,align;", the
// cell order used for sorting, the rows with their user value and cell colours, the row states,
// and the in-place editing state with its keys. The list widget only shows this.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
enum class ColumnAlign { Left = 0, Centre = 1, Right = 2 };
}  // namespace app
inline constexpr int kDefaultColumnWidth = 100;  // pixels, for an entry without a width

namespace app {
struct ColumnDef {
  std::string title;
  int width = kDefaultColumnWidth;
  ColumnAlign align = ColumnAlign::Left;
  bool operator==(const ColumnDef&) const = default;
};
}  // namespace app

namespace app {
// Entries separated by ';', fields by ','; empty pieces are dropped at both levels. Field 1 is the
// title, field 2 the width (its leading integer, 0 when it has none, never negative), field 3 the
// alignment (1 centre, 2 right, anything else left).
std::vector<ColumnDef> ParseColumnLayout(std::string_view layout);
}  // namespace app

namespace app {
// A cell's sort key, found once per cell: a decimal number (a trailing '%' allowed), else a run
// of hexadecimal digits, else text. Keys order by class in that order, then by value; text
// compares byte by byte (capitals before small letters). This is a strict weak order.
struct CellKey {
  enum class Kind { Number, Hex, Text } kind = Kind::Text;
  double number = 0;
  std::string text;  // hex: digits in capitals without leading zeros; text: the cell's text
};
}  // namespace app
namespace app {
CellKey ClassifyCell(const std::string& text);
bool CellKeyLess(const CellKey& a, const CellKey& b);
}  // namespace app

// Row states: the masks of the state queries and the changes of SetItemStates.
inline constexpr std::uint32_t kStateAny = 1;
inline constexpr std::uint32_t kStateSelected = 2;
inline constexpr std::uint32_t kStateNotSelected = 4;
inline constexpr std::uint32_t kStateFocused = 32;
inline constexpr std::uint32_t kStateNotFocused = 64;

namespace app {
struct ReportCell {
  std::string text;
  int image = -1;                           // -1: none
  std::optional<std::uint32_t> textColour;  // RGB; none: the window's text colour
  std::optional<std::uint32_t> backColour;  // RGB; none: the window's background
};
struct ReportRow {
  std::vector<ReportCell> cells;  // one per column
  std::uint32_t userData = 0;
  bool selected = false;
  bool focused = false;
};

// Keys while a cell is edited, and what they do.
enum class EditKey { Tab, Enter, Escape, Up, Down, Space, Other };
struct EditKeyOutcome {
  bool consumed = false;
  bool endEdit = false;
  bool commit = false;
  std::optional<std::pair<int, int>> next;  // the cell to edit next (row, column)
};
}  // namespace app
namespace app {
EditKeyOutcome RouteEditKey(EditKey key, bool editing, int row, int column, int rowCount, int columnCount);
// A left click starts editing the clicked cell only on an editable list, when no edit was in
// progress and the row was already selected and focused before the click.
bool ClickStartsEdit(bool editable, bool leftButton, bool wasEditing, bool rowWasSelectedAndFocused);
}  // namespace app

namespace app {
class ReportListModel {
 public:
  virtual ~ReportListModel() = default;

  // Columns (each ends an edit in progress, committing it).
  bool SetColumns(std::string_view layout);  // removes every row and column first
  int InsertColumn(int index, const ColumnDef& column);
  bool DeleteColumn(int index);
  void DeleteAllColumns();
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const ColumnDef& Column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }

  // Rows and cells; out-of-range rows and columns change nothing.
  int InsertItem(int index, const std::string& text, int image = -1);
  bool DeleteItem(int row);             // cancels an edit on this row, commits one elsewhere
  int DeleteAllItems();                 // cancels an edit in progress; returns how many rows went
  int DeleteItems(std::uint32_t mask);  // the rows matching mask (kStateAny: all); as DeleteAllItems
  int RowCount() const { return static_cast<int>(rows_.size()); }
  bool SetItemText(int row, int column, const std::string& text);
  bool SetItemInt(int row, int column, int value);
  std::string ItemText(int row, int column) const;
  bool SetItemImage(int row, int column, int image);
  int ItemImage(int row, int column) const;
  bool SetItemData(int row, std::uint32_t value);
  std::uint32_t ItemData(int row) const;
  bool SetCellColours(int row, int column, std::optional<std::uint32_t> text, std::optional<std::uint32_t> back);
  const ReportCell* Cell(int row, int column) const;

  // States (the masks and flags above).
  std::uint32_t ItemStates(int row) const;
  bool MatchState(int row, std::uint32_t mask) const;
  int CountItems(std::uint32_t mask) const;
  int FindNextItem(std::uint32_t mask, int after) const;
  bool SetItemStates(int row, std::uint32_t flags);
  int SetAllItemsState(std::uint32_t mask, std::uint32_t flags);

  // Sorting: stable, by the cell keys of column. False when nothing was sorted.
  bool SortItems(int column, bool ascending);
  // A click on a header: descending when column is the sort column last sorted ascending.
  bool ColumnClick(int column);
  void ClearSortState();
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return sortAscending_; }

  // In-place editing. The editor's text lives here while a cell is edited.
  void SetEditable(bool editable);
  bool Editable() const { return editable_; }
  bool IsEditing() const;
  int EditRow() const { return editRow_; }
  int EditColumn() const { return editColumn_; }
  const std::string& EditText() const { return editText_; }
  void SetEditText(std::string text) { editText_ = std::move(text); }
  virtual bool StartEdit(int row, int column);
  virtual bool EndEdit(bool commit);

  // Told after every sort (column, ascending) and after an edit changed a cell (row, column).
  std::function<void(int, bool)> onSorted;
  std::function<void(int, int)> onEdited;

 private:
  bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
  bool ValidColumn(int column) const { return column >= 0 && column < ColumnCount(); }
  ReportCell* MutableCell(int row, int column);

  std::vector<ColumnDef> columns_;
  std::vector<ReportRow> rows_;
  bool editable_ = false;
  int editRow_ = -1;
  int editColumn_ = -1;
  std::string editText_;
  int sortColumn_ = -1;
  bool sortAscending_ = true;
};
}  // namespace app
