// The rows and columns of the resource combo boxes without a window: each row's record (text
// colour, icon, further column texts, bold, user value) created on first use and dropped with its
// row, the column widths and where a row's columns and icon go; and the layer combo's click on a
// cell of the closed combo's state strip, which toggles that switch of the selected layer.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QRect>

class CLayerTable;

inline constexpr int kComboDefaultColumns = 100;
inline constexpr int kComboDefaultColumnWidth = 50;
inline constexpr int kComboItemHeight = 20;
inline constexpr int kComboNoIcon = -1;

namespace app {
struct ComboRowRecord {
  std::uint32_t textColour = 0;  // COLORREF; 0 (black) keeps the highlight text of a selected row
  int icon = kComboNoIcon;
  std::map<int, std::string> columnTexts;  // columns 1 and further
  bool bold = false;
  int value = 0;
};
}  // namespace app

namespace app {
// The text colour a row is drawn in: the record's colour (COLORREF), or nullopt for the palette's
// text colour (highlight text on a selected row). A selected row keeps the highlight text unless
// its record has a colour other than 0 (black), so black rows stay readable on the highlight.
std::optional<std::uint32_t> RowTextColour(const ComboRowRecord* record, bool selected);
}  // namespace app

namespace app {
class ComboSuperLogic {
 public:
  ComboSuperLogic() : widths_(kComboDefaultColumns, kComboDefaultColumnWidth) {}

  // Kept in step with the combo's rows: a new row has no record, a removed row's record goes.
  void RowsInserted(int first, int count);
  void RowsRemoved(int first, int count);
  int RowCount() const { return static_cast<int>(records_.size()); }

  // The row's record, made on first use; null outside the rows.
  ComboRowRecord* GetItemRecord(int row);
  const ComboRowRecord* PeekRecord(int row) const;
  void SetItemIcon(int row, int icon);
  void SetItemTextColour(int row, std::uint32_t colour);
  void SetItemBold(int row, bool bold);
  void SetItemValue(int row, int value);
  // 0 outside the rows.
  int GetItemValue(int row);
  void SetItemColumnText(int row, int column, const std::string& text);
  // The first row whose user value is value, or -1.
  int FindValue(int value);

  // Existing widths are kept, new columns get 50 pixels, surplus columns go.
  void SetColumnCount(int count);
  void SetColumnWidth(int column, int width);
  const std::vector<int>& ColumnWidths() const { return widths_; }
  bool ColumnLayout() const { return widths_.size() >= 2; }

  // Where a row's columns go inside rect (after the icon): the text rectangles, one pixel right of
  // each column's left edge, the last column reaching the right edge; separators at the right edge
  // of every column but the last.
  struct ColumnPlan {
    std::vector<QRect> textRects;
    std::vector<int> separatorXs;
  };
  ColumnPlan PlanColumns(const QRect& rect) const;

 private:
  std::vector<std::optional<ComboRowRecord>> records_;
  std::vector<int> widths_;
};
}  // namespace app

// The closed layer combo's state strip: eight cells of 20 pixels (On, Add, Lock, Select, Snap,
// Print, colour, current).
inline constexpr int kLayerStripCell = 20;
inline constexpr int kLayerStripCells = 8;
inline constexpr int kLayerStripWidth = kLayerStripCell * kLayerStripCells;
namespace app {
enum class LayerCell { On = 0, Add, Lock, Select, Snap, Print, Colour, Current };

enum class LayerClick {
  OpenList,     // the click opens the list as usual
  Toggled,      // a switch changed: redraw the strip, deselect, mark modified, redraw the view
  PickColour,   // the owner asks for the layer's new colour
  MakeCurrent,  // the layer became current: the owner refills the combo
};
}  // namespace app

namespace app {
// A click at x on the closed combo. viewSet: the combo was filled by a view; layerIndex: the
// selected row's user value (nullopt for no selection). Toggles the cell's switch on the table.
LayerClick ClickLayerCombo(CLayerTable& layers, bool viewSet, std::optional<int> layerIndex, int x);
}  // namespace app
