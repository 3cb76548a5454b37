// Row lists into the toolkit's combo boxes.
#include "docwindows/dialogs/ComboRowsView.h"

#include <QSignalBlocker>

#include "app/controls/ComboBoxSuper.h"

namespace docwindows {

// Rebuilds a combo box from a row list with the combo's signals blocked, so connected slots do not
// react to the clearing or to the new selection. The selection is set last because it needs the
// rows in place. TakeComboSelection later carries the user's choice back, -1 when nothing is
// selected.
void ShowComboRows(const annotation::ComboRowList& rows, CComboBoxSuper& combo, std::vector<QPixmap> icons) {
  const QSignalBlocker quiet(&combo);
  combo.clear();
  combo.SetIcons(std::move(icons));
  combo.SetShowIcons(true);
  for (int i = 0; i < rows.GetCount(); ++i) {
    const annotation::ComboRow* row = rows.Row(i);
    combo.addItem(QString::fromStdString(row->text));
    combo.Rows().SetItemValue(i, row->value);
    // A negative icon index means the row has no icon.
    if (row->icon >= 0) combo.SetItemIcon(i, row->icon);
  }
  combo.setCurrentIndex(rows.GetSelected());
}

void TakeComboSelection(const CComboBoxSuper& combo, annotation::ComboRowList& rows) {
  rows.SetSelected(combo.currentIndex());
}

}  // namespace docwindows
