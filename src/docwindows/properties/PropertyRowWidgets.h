// The pieces the properties dialog builds its rows from: combo rows with a "** VARIES **" item,
// numeric and text edit rows, colour swatches and the message texts with a name put in.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "app/propertypanel/PropertyEditors.h"
#include "app/propertypanel/PropertyPanelEx.h"
#include "docwindows/properties/PropertyGroups.h"
#include "platform/strings/StringTable.h"

namespace annotation {
class ComboRowList;
}

namespace docwindows::properties::dialog {

inline constexpr double kPi = 3.141592653589793;

QString Text(int id);
std::string Varies();
// The message with its "%1" replaced by name.
std::string WithName(int id, const std::string& name);
bool IsVariesText(const QString& text);
QPixmap Swatch(std::uint32_t colour);
// The rows' items (text, value), without the one whose value is skipValue.
std::vector<std::pair<QString, int>> ItemsOf(const annotation::ComboRowList& rows, int skipValue);

// A combo row with items (text, data) selecting value, or "** VARIES **" (-99) when mixed.
template <typename Item>
Item* AddCombo(CPropertyPanelEx& panel, CPropertyItem* category, int key, int label,
               const std::vector<std::pair<QString, int>>& items, int value, bool uniform,
               const std::vector<QPixmap>* icons = nullptr) {
  auto* row = static_cast<Item*>(
      panel.InsertItemNumKey(std::make_unique<Item>(), category, key, platform::LoadString(label).c_str(), nullptr));
  if (!row->CreateEditor()) return row;
  QComboBox* combo = row->Combo();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (icons && i < icons->size())
      combo->addItem(QIcon((*icons)[i]), items[i].first, items[i].second);
    else
      combo->addItem(items[i].first, items[i].second);
  }
  if (!uniform) combo->addItem(QString::fromStdString(Varies()), kVariesItem);
  combo->setCurrentIndex(combo->findData(uniform ? value : kVariesItem));
  return row;
}

// A numeric edit row with decimals, "** VARIES **" when not uniform.
CPropertyItemEdit* AddEdit(CPropertyPanelEx& panel, CPropertyItem* category, int key, const std::string& label,
                           double value, int decimals, bool uniform, bool readOnly);
// A plain text edit row.
CPropertyItemEdit* AddTextEdit(CPropertyPanelEx& panel, CPropertyItem* category, int key, int label,
                               const RowValue& value);
// A button row sending command to target when clicked.
CPropertyItemButton* AddButton(CPropertyPanelEx& panel, CPropertyItem* category, int key, const std::string& caption,
                               app::PanelClickCommand target, int command);

}  // namespace docwindows::properties::dialog
