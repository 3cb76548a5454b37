// The rows of a resource combo box (text, user value, icon index) and its selection, without the
// widget: the style tables fill it, and the owner-drawn combo of the dialogs shows it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace annotation {
struct ComboRow {
  std::string text;
  int value = 0;  // the caller's value: a table index, a lineweight, a code
  int icon = -1;  // index in the combo's images; -1 draws none
};

class ComboRowList {
 public:
  // Appends a row and returns its index.
  int AddRow(std::string text, int value, int icon = -1);
  // Removes every row; nothing is selected afterwards.
  void Clear();
  int GetCount() const { return static_cast<int>(rows_.size()); }
  // The row at index; null outside the list.
  const ComboRow* Row(int index) const;
  // The row's value; 0 outside the list.
  int GetItemValue(int index) const;
  // -1 when no row is selected.
  int GetSelected() const { return selected_; }
  // Selects the row, or none for -1; other indexes outside the list change nothing.
  void SetSelected(int index);
  // Selects the first row whose text begins with prefix (an empty prefix matches the first row)
  // and returns its index; -1 and the selection unchanged when no row matches.
  int SelectByPrefix(std::string_view prefix);
  // The selected row's text when its value is one of the codes a refill keeps the choice of
  // (-1, -2 or -3: by layer, by block, default); "" otherwise.
  std::string SelectedCodeText() const;

 private:
  std::vector<ComboRow> rows_;
  int selected_ = -1;
};
}  // namespace annotation
