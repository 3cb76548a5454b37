// The properties dialog's window: the group combo, the rows built into the property tree for the
// group shown, reading them back for the row protocol, and Apply, OK and Cancel.
#include "docwindows/properties/PropertiesDialog.h"

#include <cmath>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/Lineweights.h"
#include "annotation/styles/Linetypes.h"
#include "annotation/styles/Palette.h"
#include "annotation/styles/Symbols.h"
#include "app/propertypanel/PropertyEditors.h"
#include "app/propertypanel/PropertyPanelEx.h"
#include "app/propertypanel/PropertyPanelWidget.h"
#include "docwindows/properties/PropertyRows.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "platform/Message.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace docwindows::properties::dialog {

constexpr double kPi = 3.141592653589793;
constexpr int kComboItemHeight = 20;

QString Text(int id) { return QString::fromStdString(platform::LoadString(id)); }
std::string Varies() { return platform::LoadString(platform::kStrVaries); }

// The message with its "%1" replaced by name.
std::string WithName(int id, const std::string& name) {
  std::string text = platform::LoadString(id);
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

bool IsVariesText(const QString& text) {
  return text.trimmed().compare(QString::fromStdString(Varies()), Qt::CaseInsensitive) == 0;
}

QPixmap Swatch(std::uint32_t colour) {
  QPixmap swatch(20, 20);
  swatch.fill(Qt::white);
  QPainter painter(&swatch);
  painter.fillRect(3, 3, 13, 13, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  painter.setPen(Qt::black);
  painter.drawRect(3, 3, 13, 13);
  return swatch;
}

// A combo row with items (text, data) selecting value, or "** VARIES **" (-99) when mixed.
template <typename Item>
CPropertyItem* AddCombo(CPropertyPanelEx& panel, CPropertyItem* category, int key, int label,
                        const std::vector<std::pair<QString, int>>& items, int value, bool uniform,
                        const std::vector<QPixmap>* icons = nullptr) {
  auto* row = static_cast<Item*>(panel.InsertItemNumKey(std::make_unique<Item>(), category, key,
                                                        platform::LoadString(label).c_str(), nullptr));
  if (!row->CreateEditor()) return row;
  QComboBox* combo = row->Combo();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (icons && i < icons->size()) combo->addItem(QIcon((*icons)[i]), items[i].first, items[i].second);
    else combo->addItem(items[i].first, items[i].second);
  }
  if (!uniform) combo->addItem(QString::fromStdString(Varies()), kVariesItem);
  combo->setCurrentIndex(combo->findData(uniform ? value : kVariesItem));
  return row;
}

CPropertyItem* AddEdit(CPropertyPanelEx& panel, CPropertyItem* category, int key, const std::string& label,
                       double value, int decimals, bool uniform, bool readOnly) {
  auto* row = static_cast<CPropertyItemEdit*>(
      panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), category, key, label.c_str(), nullptr));
  if (!row->CreateEditor(PPE_REAL)) return row;
  if (uniform) row->SetDouble(value, decimals);
  else row->SetText(Varies());
  row->SetReadOnly(readOnly);
  return row;
}

std::vector<std::pair<QString, int>> ItemsOf(const annotation::ComboRowList& rows, int skipValue) {
  std::vector<std::pair<QString, int>> items;
  for (int i = 0; i < rows.GetCount(); ++i) {
    if (rows.Row(i)->value == skipValue) continue;
    items.push_back({QString::fromStdString(rows.Row(i)->text), rows.Row(i)->value});
  }
  return items;
}

}  // namespace docwindows::properties::dialog

using namespace docwindows::properties;
using namespace docwindows::properties::dialog;

CDialProperties::CDialProperties(CDisegnoCore& drawing, QWidget* parent) : QDialog(parent), drawing_(drawing) {
  setWindowTitle(QStringLiteral("Selected object(s) properties"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  combo_ = new QComboBox(this);
  combo_->setProperty("controlId", kIdPropertiesGroups);
  layout->addWidget(combo_);
  panel_ = new app::PropertyPanelWidget(std::make_unique<CPropertyPanelEx>(), kPropertiesPanelFlags, kPropertiesPanelId, this);
  layout->addWidget(panel_, 1);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  apply_ = new QPushButton(QStringLiteral("&Apply"), this);
  apply_->setProperty("controlId", kIdPropertiesApply);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, apply_}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons);
  resize(420, 520);
  connect(ok, &QPushButton::clicked, this, &CDialProperties::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialProperties::reject);
  connect(apply_, &QPushButton::clicked, this, [this] { OnApply(); });
  Panel().SetNotify(1, [this](const NMPROPERTYPANEL& n) {
    if (n.code == PPN_ITEMCHANGED && !building_) ValueChanged(n.item);
    return 0L;
  });

  if (CVessaCurves* container = drawing_.GetContainer()) groups_ = BuildGroups(*container);
  order_ = ComboOrder(groups_);
  for (const int g : order_) {
    const Group& group = groups_[static_cast<std::size_t>(g)];
    combo_->addItem(QStringLiteral("%1 (%2)").arg(QString::fromStdString(GroupName(group.key))).arg(group.count), g);
  }
  combo_->setEnabled(order_.size() > 1);
  combo_->setCurrentIndex(order_.empty() ? -1 : 0);
  ShowGroup();
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const int wanted = index < 0 ? -1 : combo_->itemData(index).toInt();
    if (wanted == shown_) return;
    if (HasChanges() &&
        platform::ShowMessage(WithName(platform::kStrCancelModifications, ShownName()),
                              platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                              platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
      const QSignalBlocker quiet(combo_);
      combo_->setCurrentIndex(combo_->findData(shown_));
      return;
    }
    ShowGroup();
  });
}

CDialProperties::~CDialProperties() = default;

CPropertyPanelEx& CDialProperties::Panel() const { return static_cast<CPropertyPanelEx&>(panel_->Panel()); }

Group* CDialProperties::Shown() { return shown_ >= 0 ? &groups_[static_cast<std::size_t>(shown_)] : nullptr; }

std::string CDialProperties::ShownName() const {
  return shown_ < 0 ? std::string("Undefined") : GroupName(groups_[static_cast<std::size_t>(shown_)].key);
}

CPropertyItem* CDialProperties::Row(int key) const { return Panel().FindItemNumKey(key); }

void CDialProperties::ShowGroup() {
  building_ = true;
  Panel().DeleteAllItems();
  apply_->setEnabled(false);
  shown_ = combo_->currentIndex() < 0 ? -1 : combo_->currentData().toInt();
  if (Group* group = Shown()) {
    group->changed.fill(false);
    AddGeneralRows(*group, Panel().AddRootItemById(platform::kStrCategoryGeneral));
    AddKindRows(*group);
    AddGeometryRows(*group);
    Panel().ExpandAll();
  }
  building_ = false;
  panel_->update();
}

void CDialProperties::AddGeneralRows(const Group& group, CPropertyItem* category) {
  CPropertyPanelEx& panel = Panel();
  const CCadElement& ref = *group.reference;
  auto* id = static_cast<CPropertyItemEdit*>(
      panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), category, kRowId, "Id", nullptr));
  if (id->CreateEditor(PPE_REAL)) id->SetText(group.count == 1 ? std::to_string(ref.GetId()) : Varies());
  id->SetReadOnly(true);
  const auto uniform = [&group](int row) { return group.uniform[static_cast<std::size_t>(row)]; };
  if (group.shown[kRowColour]) {
    std::vector<std::pair<QString, int>> colours;
    std::vector<QPixmap> swatches;
    for (int c = 1; c < kPaletteSize; ++c) {
      colours.push_back({QString::fromStdString(CDialSelezionaColore::GetColourName(c)), c});
      swatches.push_back(Swatch(drawing_.Content().palette[c]));
    }
    AddCombo<CPropertyItemLayerCombo>(panel, category, kRowColour, platform::kStrRowColour, colours, ref.GetColor(),
                                      uniform(kRowColour), &swatches);
  }
  if (group.shown[kRowLayer]) {
    std::vector<std::pair<QString, int>> layers;
    if (CLayerTable* table = drawing_.GetContainer()->GetLayerTable()) {
      for (int l = 0; l < table->GetSize(); ++l) {
        if (const CLayer* layer = table->GetAt(l); layer && !layer->name.empty()) {
          layers.push_back({QString::fromStdString(layer->name), l});
        }
      }
    }
    AddCombo<CPropertyItemCombo>(panel, category, kRowLayer, platform::kStrRowLayer, layers, ref.GetLayer(),
                                 uniform(kRowLayer));
  }
  if (group.shown[kRowLinetype]) {
    annotation::ComboRowList rows;
    if (const auto* table = dynamic_cast<const CTabellaTipiLinea*>(drawing_.GetContainer()->GetLinetypeTable())) {
      table->FillComboBox(rows);
    }
    AddCombo<CPropertyItemLayerCombo>(panel, category, kRowLinetype, platform::kStrRowLinetype, ItemsOf(rows, -4),
                                      ref.GetLinetype(), uniform(kRowLinetype));
  }
  if (group.shown[kRowLineweight]) {
    annotation::ComboRowList rows;
    if (const auto* table = dynamic_cast<const CDialSpessoriLinea*>(drawing_.Content().lineweights.get())) {
      table->FillCombo(rows, false, {0, 0, 0});
    }
    AddCombo<CPropertyItemLayerCombo>(panel, category, kRowLineweight, platform::kStrRowLineweight, ItemsOf(rows, -6),
                                      ref.GetLineweight(), uniform(kRowLineweight));
  }
  if (group.shown[kRowLinetypeScale]) {
    AddEdit(panel, category, kRowLinetypeScale, platform::LoadString(platform::kStrRowLinetypeScale),
            ref.GetLinetypeScale(), 3, uniform(kRowLinetypeScale), false);
  }
}

void CDialProperties::AddKindRows(const Group& group) {
  if (group.key != kTypePoint) return;  // the other kinds' own rows are not built yet
  CPropertyPanelEx& panel = Panel();
  CPropertyItem* category = panel.AddRootItem(GroupName(group.key));
  const RowValues values = ShownValues(group);
  std::vector<std::pair<QString, int>> types = {{Text(platform::kStrDefaultLayoutName), 0}};
  for (int i = 0; i < g_SymbolLibrary.GetSize(); ++i) {
    types.push_back({QString::fromStdString(g_SymbolLibrary.GetAt(i)->GetName()), 1});
  }
  const RowValue type = values.at(kRowPointType);
  auto* typeRow = AddCombo<CPropertyItemLayerCombo>(panel, category, kRowPointType, platform::kStrRowPointType, types,
                                                    0, type.kind != RowValue::Kind::Varies);
  if (type.kind == RowValue::Kind::Text && !type.text.empty()) {
    QComboBox* combo = static_cast<CPropertyItemCombo*>(typeRow)->Combo();
    combo->setCurrentIndex(combo->findText(QString::fromStdString(type.text)));
  }
  const RowValue sizeType = values.at(kRowPointSizeType);
  AddCombo<CPropertyItemCombo>(panel, category, kRowPointSizeType, platform::kStrRowPointSizeType,
                               {{Text(platform::kStrPointSizeRelative), 0}, {Text(platform::kStrPointSizeAbsolute), 1}},
                               sizeType.index, sizeType.kind != RowValue::Kind::Varies);
  const RowValue size = values.at(kRowPointSize), rotation = values.at(kRowPointRotation);
  AddEdit(panel, category, kRowPointSize, platform::LoadString(platform::kStrRowPointSize), size.number, 4,
          size.kind != RowValue::Kind::Varies, false);
  AddEdit(panel, category, kRowPointRotation, platform::LoadString(platform::kStrRowPointRotation) + " (\u00b0)",
          rotation.number, 2, rotation.kind != RowValue::Kind::Varies, false);
}

// Circles' rows, and the lengths and areas kept in the group.
void CDialProperties::AddGeometryRows(const Group& group) {
  CPropertyPanelEx& panel = Panel();
  const std::string unit = " (" + drawing_.GetContainer()->GetUnitsAbbreviation() + ")";
  const std::string areaUnit = " (" + drawing_.GetContainer()->GetUnitsAbbreviation() + platform::LoadString(platform::kStrAreaSuffix) + ")";
  const auto label = [](int id, const std::string& suffix) { return platform::LoadString(id) + suffix; };
  if (group.key == kTypeCircle) {
    CPropertyItem* geometry = panel.AddRootItemById(platform::kStrCategoryGeometry);
    const double r = group.value;
    AddEdit(panel, geometry, kRowRadius, label(platform::kStrRowRadius, unit), r, 4, group.uniform[kRowRadius], false);
    if (group.count == 1) {
      AddEdit(panel, geometry, kRowDiameter, label(platform::kStrRowDiameter, unit), 2 * r, 4, true, false);
      AddEdit(panel, geometry, kRowCircumference, label(platform::kStrRowCircumference, unit), 2 * kPi * r, 4, true, true);
      AddEdit(panel, geometry, kRowArea, label(platform::kStrRowArea, areaUnit), kPi * r * r, 4, true, true);
    } else {
      AddEdit(panel, geometry, kRowId + 100, label(platform::kStrRowTotalLength, unit), group.lengthSum, 4, true, true);
      AddEdit(panel, geometry, kRowArea, label(platform::kStrRowArea, areaUnit), group.areaSum, 4, true, true);
    }
    return;
  }
  if (group.key == kTypeLine || group.key == kTypePolyline) {
    CPropertyItem* geometry = panel.AddRootItemById(platform::kStrCategoryGeometry);
    AddEdit(panel, geometry, kRowId + 100, label(group.count == 1 ? platform::kStrRowLength : platform::kStrRowTotalLength, unit),
            group.count == 1 ? group.length : group.lengthSum, 4, true, true);
  }
}

RowValues CDialProperties::ReadRows() const {
  RowValues rows;
  for (int key = 0; key < kRowCount; ++key) {
    CPropertyItem* item = Row(key);
    if (!item || !IsValueRow(key)) continue;
    if (auto* combo = dynamic_cast<CPropertyItemCombo*>(item); combo && combo->Combo()) {
      const int data = combo->Combo()->currentData().toInt();
      if (combo->Combo()->currentIndex() < 0) continue;
      if (data == kVariesItem) rows[key] = RowValue::Varies();
      else if (key == kRowPointType) rows[key] = RowValue::Text(data == 0 ? std::string() : combo->Combo()->currentText().toStdString());
      else rows[key] = RowValue::Index(data);
    } else if (auto* edit = dynamic_cast<CPropertyItemEdit*>(item); edit && edit->Edit()) {
      const QString text = QString::fromStdString(edit->GetText());
      if (IsVariesText(text)) {
        rows[key] = RowValue::Varies();
        continue;
      }
      const std::optional<double> number = platform::ParseDouble(text.trimmed().toStdString());
      if (number) rows[key] = RowValue::Number(*number);
      else if (key == kRowPointSize) rows[key] = RowValue::Number(0);  // the size's floor applies
    }
  }
  return rows;
}

bool CDialProperties::HasChanges() const {
  if (shown_ < 0) return false;
  Group copy;
  const Group& group = groups_[static_cast<std::size_t>(shown_)];
  copy.shown = group.shown;
  copy.uniform = group.uniform;
  copy.value = group.value;
  copy.reference = std::make_unique<CCadElement>(group.reference->GetId());
  copy.reference->Copy(*group.reference);
  return CollectChanges(copy, ReadRows(), false);
}

// A circle's radius and diameter follow each other while they are edited.
void CDialProperties::ValueChanged(CPropertyItem* item) {
  const Group* group = shown_ >= 0 ? &groups_[static_cast<std::size_t>(shown_)] : nullptr;
  if (group && group->key == kTypeCircle && item) {
    const int key = Panel().GetItemNumKey(item);
    const RowValues rows = ReadRows();
    double radius = -1;
    if (key == kRowRadius && rows.count(kRowRadius) && rows.at(kRowRadius).kind == RowValue::Kind::Number) {
      radius = rows.at(kRowRadius).number;
    }
    if (key == kRowDiameter && rows.count(kRowDiameter) && rows.at(kRowDiameter).kind == RowValue::Kind::Number) {
      radius = rows.at(kRowDiameter).number / 2;
    }
    if (radius >= 0) {
      building_ = true;
      const std::pair<int, double> shownRows[] = {{kRowRadius, radius}, {kRowDiameter, 2 * radius},
                                                  {kRowCircumference, kPi * 2 * radius}, {kRowArea, kPi * radius * radius}};
      for (const auto& [row, value] : shownRows) {
        if (auto* edit = dynamic_cast<CPropertyItemEdit*>(Row(row))) edit->SetDouble(value, 4);
      }
      building_ = false;
    }
  }
  apply_->setEnabled(HasChanges());
}

bool CDialProperties::OnApply() {
  if (shown_ < 0 || !HasChanges()) return false;
  if (platform::ShowMessage(WithName(platform::kStrApplyModifications, ShownName()),
                            platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
    return false;
  }
  RowValues rows = ReadRows();
  if (rows.count(kRowDiameter) && rows.at(kRowDiameter).kind == RowValue::Kind::Number && !rows.count(kRowRadius)) {
    rows[kRowRadius] = RowValue::Number(rows.at(kRowDiameter).number / 2);
  }
  const bool changed = ApplyChanges(groups_, shown_, rows, *drawing_.GetContainer());
  if (changed) modified_ = true;
  drawing_.GetContainer()->RegenerateAll();
  if (m_redraw) m_redraw();
  apply_->setEnabled(false);
  return changed;
}

void CDialProperties::accept() {
  OnApply();
  QDialog::accept();
}

void CDialProperties::reject() {
  if (HasChanges() &&
      platform::ShowMessage(WithName(platform::kStrCancelModifications, ShownName()),
                            platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
    return;
  }
  QDialog::reject();
}
