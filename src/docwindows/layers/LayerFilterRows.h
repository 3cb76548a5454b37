// The "Filter definition:" list of the category definition dialog without its window: one row
// per filter line of a category, its fifteen cells, and what a click or an in-place edit does to
// the filter line (switches and file type cycle, colour and lineweight choose or clear).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/lists/ReportListLogic.h"

class CElencoFiltriLayer;
class CLayerFilter;

namespace docwindows::layers {

// The filter list's image numbers: the filter picture, two per switch, then the palette swatches.
inline constexpr int kFilterImage = 0;
inline constexpr int kFilterFirstSwitchImage = 1;
inline constexpr int kFilterColourBase = 12;  // + palette index 1 to 255

enum FilterColumn {
  kFilterColLine,
  kFilterColInitialId,
  kFilterColFinalId,
  kFilterColName,
  kFilterColOn,
  kFilterColAdd,
  kFilterColLock,
  kFilterColSelect,
  kFilterColSnap,
  kFilterColPrint,
  kFilterColColour,
  kFilterColLinetype,
  kFilterColLineweight,
  kFilterColFileType,
  kFilterColFileName,
  kFilterColumns
};

// The choosers a click opens; each gives nothing when cancelled or absent. chooseText offers the
// choices with the current text as its start and gives the text picked or typed.
struct FilterListActions {
  std::function<std::optional<int>()> chooseColour;
  std::function<std::optional<int>()> chooseLineweight;
  std::function<std::optional<std::string>(const std::vector<std::string>& choices, const std::string& start, int row,
                                           int column)>
      chooseText;
};

class LayerFilterRows {
 public:
  explicit LayerFilterRows(app::ReportListModel& model) : model_(model) {}

  CElencoFiltriLayer* filters = nullptr;
  std::vector<std::string> fileNames;
  std::vector<std::string> linetypeNames;
  FilterListActions actions;
  // Opens the in-place editor on a cell (the window's own); unset: the model's edit state alone.
  std::function<bool(int row, int column)> openEditor;
  // Told after every change a click made (cancelled choosers included).
  std::function<void()> onChanged;

  // " ,30;%s,55;..." with the string-table titles.
  static std::string ColumnLayout();
  // The row shown again selected after a refill when it still exists.
  void Fill();
  // True only when an in-place edit (columns 1 to 3) started.
  bool StartEdit(int row, int column);
  // Columns 1 and 2 read the trimmed text as a number (shown only above 0), column 3 takes the
  // pattern as typed. True when the text differed.
  bool EndEdit(bool commit);

 private:
  CLayerFilter* LineOfRow(int row) const;
  void WriteRow(int row, const CLayerFilter& line);
  void Refill(int row);

  app::ReportListModel& model_;
};

// "%.2lf mm" of a lineweight in hundredths, empty when not set; the file type's text.
std::string FilterLineweightText(int lineweight);
std::string FilterFileTypeText(int fileType);

}  // namespace docwindows::layers
