// The hatch combo of the properties panel as rows: "No Style" first, then every named pattern
// with its library index, so a refill skips empty-named slots and keeps a chosen "No Style".
#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

constexpr const char* kComboIndent = "  ";
constexpr int kNoHatchStyle = -1;

}  // namespace

void CLibreriaTratteggi::FillComboBox(ComboRowList& combo) const {
  const std::string remembered = combo.SelectedCodeText();
  combo.Clear();
  combo.AddRow(kComboIndent + platform::LoadString(platform::kStrNoHatchStyle), kNoHatchStyle);
  // A pattern's preview image follows the previous valid pattern's.
  int icon = 0;
  for (int i = 0; i < GetSize(); ++i)
    if (IsValid(i)) combo.AddRow(kComboIndent + GetAt(i)->name, i, icon++);
  if (!remembered.empty()) combo.SelectByPrefix(remembered);
}
