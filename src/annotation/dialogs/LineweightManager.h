// The lineweight manager without its window: it edits a copy of a drawing's lineweight table and
// hands it back only on OK (Commit), so Cancel, or a window closed any other way, leaves the
// table exactly as it was. The dialog shows LineweightRows and AssociationRows and enables its
// buttons by the Can... answers.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "annotation/styles/lines/Lineweights.h"

namespace annotation {
class ComboRowList;
}

namespace annotation {
class LineweightManager {
 public:
  struct ListRow {
    std::string text;  // "  " + the entry's text
    int image;         // the entry's index: its preview image
    int value;
  };
  struct AssociationRow {
    int colour;              // 1 to 255 (colour 0 has no row)
    std::string name;        // "  " + the colour's name
    std::string lineweight;  // the colour's lineweight as shown
    bool selected;
  };

  explicit LineweightManager(CDialSpessoriLinea& table);

  const CDialSpessoriLinea& Working() const { return working_; }

  // ---- The lineweight list. Rows skip the codes when the table's show-codes flag is 0.
  std::vector<ListRow> LineweightRows() const;
  void SelectRow(int row);  // -1 or a row outside the list selects none
  int SelectedRow() const { return selectedRow_; }
  // The selected row's value; kNoLineweight when none.
  int GetSelectedLineweight() const;
  // Modify and Remove: a row after the first whose value is above 0 and not the default.
  bool CanModifyOrRemove() const;
  // Set as default: a row after the first whose value is 0 or more and not the default.
  bool CanSetDefault() const;

  // New: the absolute value of the typed number in the current unit, clamped to 0..327.67 mm;
  // false when that lineweight is offered already. The selection stays on its value.
  bool NewLineweight(double typed);
  // Modify: the selected value is replaced by the typed one (when that is offered already the
  // entry simply goes). Colour lineweights that held it keep it. False when not allowed.
  bool ModifySelected(double typed);
  bool RemoveSelected();
  bool SetSelectedAsDefault();
  // The number the Modify input starts with: the selected value in the current unit.
  double SelectedInUnits() const;

  // 0 millimetres, 1 inches; every text is shown again in the new unit.
  void SetUnits(int units);
  // The two switches: lineweights on screen, colour associations when printing.
  void SetSwitches(bool applyOnScreen, bool colourAssociationsInPrint);

  // ---- The colour associations (colours 1 to 255) and their own combo (codes skipped).
  std::vector<AssociationRow> AssociationRows() const;
  void SetColourSelected(int colour, bool selected);
  void SelectAllColours(bool selected);
  void FillOwnCombo(ComboRowList& combo) const;
  // "Apply to selected:" needs a selected colour and a combo row.
  bool CanApply(const ComboRowList& combo) const;
  // The combo's selected value becomes the lineweight of every selected colour.
  bool ApplyToSelected(const ComboRowList& combo);

  bool Save(const std::filesystem::path& path) const { return working_.SaveToFile(path); }
  // Loads a ".lwe" file into the working copy; a refused file changes nothing.
  bool Load(const std::filesystem::path& path);

  // OK: the table takes the working copy, and the selected lineweight as its chosen one.
  void Commit();

 private:
  int RowOfValue(int value) const;
  void KeepSelectionOn(int value);

  CDialSpessoriLinea& table_;
  CDialSpessoriLinea working_;
  int selectedRow_ = -1;
  std::array<bool, kPaletteColourCount> colourSelected_{};
};
}  // namespace annotation
