// Row list and selection of the resource combo boxes.
#include "annotation/dialogs/ComboRows.h"

using namespace annotation;

namespace {
constexpr int kFirstKeptCode = -3;  // default
constexpr int kLastKeptCode = -1;   // by layer
}  // namespace

int annotation::ComboRowList::AddRow(std::string text, int value, int icon) {
  rows_.push_back({std::move(text), value, icon});
  return GetCount() - 1;
}

void annotation::ComboRowList::Clear() {
  rows_.clear();
  selected_ = -1;
}

const ComboRow* annotation::ComboRowList::Row(int index) const {
  // The pointer goes into rows_, so it holds only until the next AddRow or Clear, which may move
  // or destroy the rows.
  return index >= 0 && index < GetCount() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

int annotation::ComboRowList::GetItemValue(int index) const {
  const ComboRow* row = Row(index);
  return row ? row->value : 0;
}

void annotation::ComboRowList::SetSelected(int index) {
  // Rows are only appended or cleared together, so this test keeps selected_ either at -1 or on an
  // existing row.
  if (index == -1 || Row(index)) selected_ = index;
}

int annotation::ComboRowList::SelectByPrefix(std::string_view prefix) {
  for (int i = 0; i < GetCount(); ++i)
    if (std::string_view(rows_[static_cast<std::size_t>(i)].text).starts_with(prefix)) return selected_ = i;
  return -1;
}

std::string annotation::ComboRowList::SelectedCodeText() const {
  const ComboRow* row = Row(selected_);
  // With nothing selected, Row(-1) is null and the text is empty. A row of value -2 gives its
  // text; one of value 0, an ordinary index, gives "".
  return row && row->value >= kFirstKeptCode && row->value <= kLastKeptCode ? row->text : std::string();
}
