// The lineweight manager's rules on a working copy of the table: which rows the buttons act on,
// what New, Modify, Remove and Set as default store, and the colour associations.
#include "annotation/dialogs/LineweightManager.h"

#include <cmath>

#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/palette/Palette.h"

using namespace annotation;

namespace {
// Edits a working copy of the lineweight table together with its colour associations. The
// selection is a row number in a list that is rebuilt on every request, so methods that add,
// replace or load entries hold on to a value and look its row up again afterwards. Nothing reaches
// the caller's table before Commit.
constexpr const char* kRowIndent = "  ";
// The manager's own combo offers values only; its code images are never used.
constexpr std::array<int, 3> kNoCodeImages = {0, 0, 0};
}  // namespace

annotation::LineweightManager::LineweightManager(CDialSpessoriLinea& table) : table_(table), working_(table) {
  // LineweightRows takes the stored texts as they are, so they are refreshed before the first list
  // is asked for.
  working_.RebuildTexts();
}

std::vector<LineweightManager::ListRow> annotation::LineweightManager::LineweightRows() const {
  std::vector<ListRow> rows;
  for (int i = 0; i < working_.GetCount(); ++i) {
    const int value = working_.GetAt(i);
    // Skipping codes makes row and entry index differ: with three codes hidden at the front, row 0
    // carries image index 3. The index therefore travels in the row.
    if (value < 0 && working_.showCodes == 0) continue;
    rows.push_back({kRowIndent + working_.GetText(i), i, value});
  }
  return rows;
}

void annotation::LineweightManager::SelectRow(int row) {
  selectedRow_ = row >= 0 && row < static_cast<int>(LineweightRows().size()) ? row : -1;
}

int annotation::LineweightManager::GetSelectedLineweight() const {
  if (selectedRow_ < 0) return kNoLineweight;
  const std::vector<ListRow> rows = LineweightRows();
  // The list can have become shorter since the row was selected; a row past its end reads as no
  // selection.
  return selectedRow_ < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(selectedRow_)].value
                                                      : kNoLineweight;
}

bool annotation::LineweightManager::CanModifyOrRemove() const {
  const int v = GetSelectedLineweight();
  // A value above 0 leaves out the codes and the zero lineweight, and the default is held back so
  // that it stays among the entries offered.
  return selectedRow_ > 0 && v > 0 && v != working_.defaultLineweight;
}

bool annotation::LineweightManager::CanSetDefault() const {
  const int v = GetSelectedLineweight();
  // Unlike in CanModifyOrRemove, 0 passes: it may become the default though it cannot be modified
  // or removed.
  return selectedRow_ > 0 && v >= 0 && v != working_.defaultLineweight;
}

int annotation::LineweightManager::RowOfValue(int value) const {
  const std::vector<ListRow> rows = LineweightRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].value == value) return static_cast<int>(i);
  return -1;
}

void annotation::LineweightManager::KeepSelectionOn(int value) {
  // A value without a row, such as a hidden code or an entry that is gone, also ends as no
  // selection because RowOfValue returns -1.
  selectedRow_ = value == kNoLineweight ? -1 : RowOfValue(value);
}

bool annotation::LineweightManager::NewLineweight(double typed) {
  // The sign goes before the conversion: the rounding nudge is meant for positive numbers.
  const int selected = GetSelectedLineweight();
  const bool added = working_.InsertSorted(ClampLineweight(working_.UnitsToLineweight(std::fabs(typed))));
  KeepSelectionOn(selected);
  return added;
}

bool annotation::LineweightManager::ModifySelected(double typed) {
  if (!CanModifyOrRemove()) return false;
  // Must be read before the removal; afterwards the same row number stands for another entry.
  const int replaced = GetSelectedLineweight();
  const int value = ClampLineweight(working_.UnitsToLineweight(std::fabs(typed)));
  working_.Remove(replaced);
  // The result can be ignored: whether inserted now or present before, the value is in the table,
  // and KeepSelectionOn can look for its row.
  working_.InsertSorted(value);
  KeepSelectionOn(value);
  return true;
}

bool annotation::LineweightManager::RemoveSelected() {
  if (!CanModifyOrRemove()) return false;
  working_.Remove(GetSelectedLineweight());
  // The old row number would now select the entry that followed the removed one.
  selectedRow_ = -1;
  return true;
}

bool annotation::LineweightManager::SetSelectedAsDefault() {
  if (!CanSetDefault()) return false;
  // The upper limit of 327.67 mm is 32767 hundredths, the largest std::int16_t, so the cast loses
  // nothing.
  working_.defaultLineweight = static_cast<std::int16_t>(ClampLineweight(GetSelectedLineweight()));
  working_.RebuildTexts();
  return true;
}

double annotation::LineweightManager::SelectedInUnits() const {
  const int v = GetSelectedLineweight();
  // Codes are negative and have no size, so they give 0.
  return v >= 0 ? working_.LineweightToUnits(v) : 0.0;
}

void annotation::LineweightManager::SetUnits(int units) {
  if (units != kLineweightMillimetres && units != kLineweightInches) return;
  // No stored lineweight is converted; the unit affects how values are shown and how typed numbers
  // are read.
  working_.units = units;
  working_.RebuildTexts();
}

std::vector<LineweightManager::AssociationRow> annotation::LineweightManager::AssociationRows() const {
  std::vector<AssociationRow> rows;
  for (int colour = 1; colour < kPaletteColourCount; ++colour)
    rows.push_back({colour, kRowIndent + CDialSelezionaColore::GetColourName(colour),
                    working_.FormatLineweight(working_.GetColourLineweight(colour)),
                    colourSelected_[static_cast<std::size_t>(colour)]});
  return rows;
}

void annotation::LineweightManager::SetColourSelected(int colour, bool selected) {
  // Colour 0 is refused here, so its flag stays false and ApplyToSelected, whose loop starts at 0,
  // leaves its lineweight alone.
  if (colour >= 1 && colour < kPaletteColourCount) colourSelected_[static_cast<std::size_t>(colour)] = selected;
}

void annotation::LineweightManager::SelectAllColours(bool selected) {
  for (int colour = 1; colour < kPaletteColourCount; ++colour) SetColourSelected(colour, selected);
}

void annotation::LineweightManager::FillOwnCombo(ComboRowList& combo) const {
  working_.FillCombo(combo, true, kNoCodeImages);
  // If filling leaves nothing selected, the first row is taken, so that with rows present CanApply
  // depends on the colours alone.
  if (combo.GetSelected() < 0 && combo.GetCount() > 0) combo.SetSelected(0);
}

bool annotation::LineweightManager::CanApply(const ComboRowList& combo) const {
  bool anySelected = false;
  for (const bool s : colourSelected_) anySelected = anySelected || s;
  return anySelected && combo.GetSelected() >= 0;
}

bool annotation::LineweightManager::ApplyToSelected(const ComboRowList& combo) {
  if (!CanApply(combo)) return false;
  const auto value = static_cast<std::int16_t>(ClampLineweight(combo.GetItemValue(combo.GetSelected())));
  for (int colour = 0; colour < kPaletteColourCount; ++colour)
    if (colourSelected_[static_cast<std::size_t>(colour)])
      working_.colourLineweights[static_cast<std::size_t>(colour)] = value;
  return true;
}

void annotation::LineweightManager::SetSwitches(bool applyOnScreen, bool colourAssociationsInPrint) {
  working_.applyOnScreen = applyOnScreen ? 1 : 0;
  working_.colourAssociationsInPrint = colourAssociationsInPrint ? 1 : 0;
}

bool annotation::LineweightManager::Load(const std::filesystem::path& path) {
  // Taken before loading, since the file can bring other rows. If its value is not among them, the
  // selection is dropped; the colour flags stay as they were.
  const int selected = GetSelectedLineweight();
  if (!working_.LoadFromFile(path)) return false;
  KeepSelectionOn(selected);
  return true;
}

void annotation::LineweightManager::Commit() {
  const int chosen = GetSelectedLineweight();
  table_ = working_;
  // Set after the table is copied, because the copy overwrites chosenLineweight as well. With no
  // row selected this stores kNoLineweight.
  table_.chosenLineweight = static_cast<std::int16_t>(chosen);
}
