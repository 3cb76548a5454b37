// The filter definition list's rows and clicks over a category's filter lines.
#include "docwindows/layers/LayerFilterRows.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "annotation/styles/layers/LayerFilters.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace docwindows::layers {

namespace {

// The highest palette number that has a swatch picture; LayerListImages.cpp paints the same 255,
// so a larger value here would point past the last picture.
constexpr int kLastPaletteColour = 255;
constexpr int kFileTypeCount = 3;  // current drawing, XRef, MFile

// A negative value is a switch that is not set and gives an empty cell, 0 gives Off and anything
// above gives On.
std::string SwitchText(int value) { return value < 0 ? std::string() : value ? "On" : "Off"; }

std::string IdText(int id) { return id > 0 ? std::to_string(id) : std::string(); }

// Steps through 0 to count - 1 and then back to -1, the not set state. With count 2 the round is
// -1, 0, 1, -1; with count 3 it is -1, 0, 1, 2, -1.
int Cycled(int value, int count) { return value + 1 >= count ? -1 : value + 1; }

// The array follows the column order from kFilterColOn to kFilterColPrint, so the column picks the
// field by its distance from the first. There is no range check: callers pass switch columns
// alone. The reference is to the line's own field, which StartEdit writes through.
std::int32_t& Switch(CLayerFilter& line, int column) {
  std::int32_t* const switches[] = {&line.On, &line.Add, &line.Lock, &line.Select, &line.Snap, &line.Print};
  return *switches[column - kFilterColOn];
}

int SwitchValue(const CLayerFilter& line, int column) {
  const std::int32_t switches[] = {line.On, line.Add, line.Lock, line.Select, line.Snap, line.Print};
  return switches[column - kFilterColOn];
}

// The leading number of the trimmed text as atoi reads it, held within the int range.
std::int32_t LeadingNumber(const std::string& text) {
  // Text without a leading number gives 0 and "12abc" gives 12. Reading into 64 bits first lets
  // the clamp hold 3000000000 at 2147483647 instead of wrapping it to a negative number.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here, because substr with npos as its start would throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string FilterLineweightText(int lineweight) {
  // Built once, at the first call, and used just for its formatting, so the text does not depend
  // on the lineweight table the dialog works with.
  static const CDialSpessoriLinea millimetres;
  return lineweight < 0 ? std::string() : millimetres.FormatLineweight(lineweight);
}

std::string FilterFileTypeText(int fileType) {
  switch (fileType) {
    case kLayerSourceCurrent:
      return platform::LoadString(platform::kStrCurrentDrawing);
    case kLayerSourceXRef:
      return "XRef";
    case kLayerSourceMultiFile:
      return "MFile";
    default:
      return {};
  }
}

std::string LayerFilterRows::ColumnLayout() {
  const auto text = [](int id) { return platform::LoadString(id); };
  return " ,30;" + text(platform::kStrLayerFilterInitialId) + ",55;" + text(platform::kStrLayerFilterFinalId) + ",50;" +
         text(platform::kStrColumnLayerName) + ",150;On,30;Add,40;Lock,40;Select,50;Snap,40;" +
         text(platform::kStrColumnPrint) + ",50;" + text(platform::kStrColumnColour) + ",90;" +
         text(platform::kStrColumnLayerLinetype) + ",90;" + text(platform::kStrColumnLineweight) + ",90;" +
         text(platform::kStrLayerFilterFileType) + ",70;" + text(platform::kStrLayerFilterFileName) + ",200";
}

// Goes from the row through its item data to the filter, because Fill stores the filter's index
// there; the row number itself is not taken as the index. Null means there is no such line, which
// StartEdit and EndEdit take as nothing to change.
CLayerFilter* LayerFilterRows::LineOfRow(int row) const {
  if (!filters || row < 0 || row >= model_.RowCount() || row >= filters->GetSize()) return nullptr;
  return filters->GetAt(static_cast<int>(model_.ItemData(row)));
}

void LayerFilterRows::WriteRow(int row, const CLayerFilter& line) {
  model_.SetItemText(row, kFilterColInitialId, IdText(line.initialId));
  model_.SetItemText(row, kFilterColFinalId, IdText(line.finalId));
  model_.SetItemText(row, kFilterColName, line.layerName);
  for (int column = kFilterColOn; column <= kFilterColPrint; ++column) {
    const int value = SwitchValue(line, column);
    model_.SetItemText(row, column, SwitchText(value));
    // Each switch owns two pictures, off before on. Add switched off gives 2 * 1 + 1 + 0 = 3,
    // Print switched on gives 2 * 5 + 1 + 1 = 12, the last one before the swatches. A switch that
    // is not set has no picture.
    model_.SetItemImage(row, column, value < 0 ? -1 : 2 * (column - kFilterColOn) + kFilterFirstSwitchImage + value);
  }
  model_.SetItemText(row, kFilterColColour,
                     line.colour >= 0 ? CDialSelezionaColore::GetColourName(line.colour) : std::string());
  // Colour 0 shows its name without a swatch, since the swatches start at palette number 1, which
  // is picture 13.
  model_.SetItemImage(row, kFilterColColour,
                      line.colour >= 1 && line.colour <= kLastPaletteColour ? kFilterColourBase + line.colour : -1);
  model_.SetItemText(row, kFilterColLinetype, line.linetype);
  model_.SetItemText(row, kFilterColLineweight, FilterLineweightText(line.lineweight));
  model_.SetItemText(row, kFilterColFileType, FilterFileTypeText(line.fileKind));
  model_.SetItemText(row, kFilterColFileName, line.file);
}

void LayerFilterRows::Fill() {
  // Read before the rows are deleted, as the selection goes with them.
  const int selected = model_.FindNextItem(kStateSelected, -1);
  model_.DeleteItems(kStateAny);
  model_.SetEditable(true);
  for (int c = 0; filters && c < filters->GetSize(); ++c) {
    const int row = model_.InsertItem(c, std::to_string(c + 1), kFilterImage);
    // The link from the row back to its filter, which LineOfRow reads.
    model_.SetItemData(row, static_cast<std::uint32_t>(c));
    WriteRow(row, *filters->GetAt(c));
  }
  if (selected >= 0 && selected < model_.RowCount()) model_.SetItemStates(selected, kStateSelected | kStateFocused);
}

// Fill brings back the former selection, so that is cleared first; afterwards row alone is
// selected and focused, and the window scrolls to the focused row.
void LayerFilterRows::Refill(int row) {
  Fill();
  model_.SetAllItemsState(kStateAny, kStateNotSelected | kStateNotFocused);
  model_.SetItemStates(row, kStateSelected | kStateFocused);
}

// Changes the filter line at once, without a commit step, in all columns but the three typed ones.
// A false result covers both a click that did its work and a click that hit nothing; onChanged is
// called for the first kind alone.
bool LayerFilterRows::StartEdit(int row, int column) {
  CLayerFilter* line = LineOfRow(row);
  if (!line || column == kFilterColLine || column < 0 || column >= kFilterColumns) return false;
  if (column <= kFilterColName) return openEditor ? openEditor(row, column) : model_.StartEdit(row, column);
  if (column <= kFilterColPrint) {
    std::int32_t& value = Switch(*line, column);
    // One click per state: not set, Off, On, and not set again.
    value = Cycled(value, 2);
    WriteRow(row, *line);
  } else if (column == kFilterColColour) {
    // A colour already set is cleared without asking; the chooser opens on an unset one, so
    // replacing a colour takes two clicks. The lineweight below works the same way.
    if (line->colour >= 0) {
      line->colour = kFilterAny;
      WriteRow(row, *line);
    } else if (const std::optional<int> colour = actions.chooseColour ? actions.chooseColour() : std::nullopt;
               colour && *colour >= 0) {
      line->colour = *colour;
      Refill(row);
    }
  } else if (column == kFilterColLineweight) {
    if (line->lineweight >= 0) {
      line->lineweight = kFilterAny;
      WriteRow(row, *line);
    } else if (const std::optional<int> weight = actions.chooseLineweight ? actions.chooseLineweight() : std::nullopt;
               weight && *weight >= 0) {
      line->lineweight = *weight;
      Refill(row);
    }
  } else if (column == kFilterColFileType) {
    // Goes round the three file types and the not set state, so a fourth click is back at the
    // start.
    line->fileKind = Cycled(line->fileKind, kFileTypeCount);
    WriteRow(row, *line);
  } else {
    // The two columns left are the linetype and the file name. They differ just in the field and
    // in the list of choices, and the reference makes the write below land in the right field.
    const bool linetype = column == kFilterColLinetype;
    std::string& pattern = linetype ? line->linetype : line->file;
    if (actions.chooseText) {
      if (const std::optional<std::string> text =
              actions.chooseText(linetype ? linetypeNames : fileNames, pattern, row, column)) {
        pattern = *text;
        WriteRow(row, *line);
      }
    }
  }
  if (onChanged) onChanged();
  return false;
}

// Row, column and text are read from the model before its edit is closed. The caller has to put
// the typed text into the model beforehand, as CListCtrlLayer::EndEdit does.
bool LayerFilterRows::EndEdit(bool commit) {
  if (!model_.IsEditing()) return false;
  const int row = model_.EditRow();
  const int column = model_.EditColumn();
  std::string text = model_.EditText();
  // Compares the text as typed with the cell, before any number is read from it, so "07" over a
  // cell showing 7 counts as a change although the id stays 7.
  const bool changed = commit && text != model_.ItemText(row, column);
  if (CLayerFilter* line = commit ? LineOfRow(row) : nullptr) {
    if (column == kFilterColName) {
      line->layerName = text;
    } else {
      const std::int32_t id = LeadingNumber(Trimmed(text));
      (column == kFilterColInitialId ? line->initialId : line->finalId) = id;
      // The cell shows what was stored, not what was typed: "12x" becomes 12, while "abc" is
      // stored as 0 and shown empty.
      text = IdText(id);
    }
  }
  // Closed without a commit, because the cell is written below with the text after its number was
  // read.
  model_.EndEdit(false);
  if (changed) {
    model_.SetItemText(row, column, text);
    // The new text may no longer fit the order the rows were sorted in.
    model_.ClearSortState();
    if (model_.onEdited) model_.onEdited(row, column);
  }
  return changed;
}

}  // namespace docwindows::layers
