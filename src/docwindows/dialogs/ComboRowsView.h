// Shows a headless combo row list (text, value, icon) in one of the toolkit's combo boxes and
// keeps the two selections in step.
#pragma once
#include <vector>

#include <QPixmap>

#include "annotation/dialogs/ComboRows.h"

class CComboBoxSuper;

namespace docwindows {

// Replaces the combo's rows and icons by the list's; the combo selects what the list selects.
void ShowComboRows(const annotation::ComboRowList& rows, CComboBoxSuper& combo, std::vector<QPixmap> icons);
// The list takes the combo's selection.
void TakeComboSelection(const CComboBoxSuper& combo, annotation::ComboRowList& rows);

}  // namespace docwindows
