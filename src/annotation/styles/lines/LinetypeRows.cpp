// The linetype combo of the properties panel as rows: the three codes first, then every named
// linetype with its table index, so a refill keeps a chosen code and skips cleared slots.
#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/lines/Linetypes.h"

using namespace annotation;

namespace {

constexpr const char* kComboIndent = "  ";

}  // namespace

void CTabellaTipiLinea::FillComboBox(ComboRowList& combo) const {
  const std::string remembered = combo.SelectedCodeText();
  combo.Clear();
  // Images 0 to 2 are the pictures of the codes; a linetype's picture follows them in table order.
  int icon = 0;
  for (const int code : {kLinetypeByLayer, kLinetypeByBlock, kLinetypeSolid})
    combo.AddRow(kComboIndent + GetName(code), code, icon++);
  for (int i = 0; i < GetSize(); ++i)
    if (IsValid(i)) combo.AddRow(kComboIndent + GetAt(i)->name, i, icon++);
  if (!remembered.empty()) combo.SelectByPrefix(remembered);
}
