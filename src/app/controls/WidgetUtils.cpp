// The percentage combo and the one-byte check-box exchange.
#include "app/controls/WidgetUtils.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QString>

namespace {

constexpr int kPercentMax = 100;

}  // namespace

void FillPercentCombo(QComboBox& combo) {
  // Read first, as clear() empties the current text too.
  const QString selected = combo.currentText();
  combo.clear();
  for (int p = 0; p < kPercentFineFrom; p += kPercentCoarseStep) combo.addItem(QString::number(p) + '%');
  for (int p = kPercentFineFrom; p <= kPercentMax; ++p) combo.addItem(QString::number(p) + '%');
  // findText gives -1 for a text not in the list, and that index leaves nothing selected. Signals
  // are not blocked, so slots on the index also run during the refill.
  combo.setCurrentIndex(combo.findText(selected));
}

void DDX_CheckByte(bool saving, QAbstractButton& box, std::uint8_t& flag) {
  if (saving) {
    flag = box.isChecked() ? 1 : 0;
  } else {
    box.setChecked(flag != 0);
  }
}
