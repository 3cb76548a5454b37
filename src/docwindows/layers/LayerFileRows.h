// The layers manager's layer list without its window: the rows of a shown layer table (local and
// external layers) with their texts and image numbers, and what a click on a cell of a selected
// row or the end of a rename does to the shown table, the drawing's own table and the caches.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "settings/lists/ReportListLogic.h"

class CCacheRiferimenti;
class CDialSpessoriLinea;
class CLayer;
class CLayerTable;
class CTabellaTipiLinea;

namespace docwindows::layers {

// Image numbers of the list's image list, in its order.
inline constexpr int kImageBlank = 0;
inline constexpr int kImageCurrent = 1;
inline constexpr int kImageXRef = 2;
inline constexpr int kImageMFile = 3;
inline constexpr int kImageFirstSwitch = 4;  // two per switch: off, on
inline constexpr int kImageColourBase = 15;  // + palette index 1 to 255
inline constexpr int kImageSolidLine = 271;
inline constexpr int kImageFirstLinetype = 272;

// The list's columns.
enum LayerColumn {
  kColId,
  kColName,
  kColOn,
  kColAdd,
  kColLock,
  kColSelect,
  kColSnap,
  kColPrint,
  kColColour,
  kColLinetype,
  kColLineweight,
  kColCount,
  kColFile,
  kLayerColumns
};

// The longest name the rename edit takes.
inline constexpr int kLayerNameEditLimit = 255;

// The dialogs and sounds a click reaches; each chooser gives nothing when cancelled or absent.
struct LayerListActions {
  std::function<std::optional<int>(int current)> chooseColour;
  std::function<std::optional<int>()> chooseLinetype;
  std::function<std::optional<int>()> chooseLineweight;
  std::function<void()> beep;
};

// What a click did, so the window knows what to show again.
enum class LayerClick { Nothing, EditStarted, RowRefreshed, Refilled };

class LayerFileRows {
 public:
  explicit LayerFileRows(app::ReportListModel& model) : model_(model) {}

  // The owner sets these before the first Fill; the shown and the drawing's tables are required.
  CLayerTable* shown = nullptr;
  CLayerTable* drawingLayers = nullptr;
  CCacheRiferimenti* xrefs = nullptr;
  CCacheRiferimenti* multiFiles = nullptr;
  const CTabellaTipiLinea* linetypes = nullptr;
  const CDialSpessoriLinea* lineweights = nullptr;
  bool linetypesEditable = true;
  bool lineweightsEditable = true;
  LayerListActions actions;
  // Opens the in-place editor on a cell (the window's own); unset: the model's edit state alone.
  std::function<bool(int row, int column)> openEditor;

  // "%s,70;%s,90;On,30;..." with the string-table titles.
  static std::string ColumnLayout();
  // Images before the lineweight samples: the first lineweight image.
  int FirstLineweightImage() const;

  // Rebuilds the rows from the shown table; with keepSelection the rows selected before are
  // selected again by name (any case).
  void Fill(bool keepSelection);
  // The first row whose name cell is exactly name, or -1.
  int FindRowByName(const std::string& name) const;
  LayerClick StartEdit(int row, int column);
  LayerClick ChooseForCell(int column, CLayer& chosen, CLayer* namesake, const std::string& name);
  void ToggleSwitch(int column, CLayer& layer, CLayer* namesake, const std::string& file, const std::string& name);
  // The end of a rename: cleaned, refused when empty or taken by another row (message shown).
  // True when the typed text differed from the cell.
  bool EndEdit(bool commit);

 private:
  void WriteRow(int row, const CLayer& layer);
  void RefreshSwitchCells(int row, const CLayer& layer);
  bool IsCurrent(const CLayer& layer) const;
  void Beep() const;

  app::ReportListModel& model_;
};

}  // namespace docwindows::layers
