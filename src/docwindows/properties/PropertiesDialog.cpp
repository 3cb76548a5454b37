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
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/symbols/Symbols.h"
#include "annotation/styles/text/StileTesto.h"
#include "app/propertypanel/PropertyEditors.h"
#include "app/propertypanel/PropertyPanelEx.h"
#include "app/propertypanel/PropertyPanelWidget.h"
#include "docwindows/properties/PropertyGeometry.h"
#include "docwindows/properties/PropertyRowWidgets.h"
#include "docwindows/properties/PropertyRows.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

using namespace docwindows::properties;
using namespace docwindows::properties::dialog;

// Edits the properties of the selected elements one group at a time. The constructor groups the
// selection, copies each selected element for a later Cancel and fills the combo, whose choice
// ShowGroup turns into rows. An edit arrives in ValueChanged, which updates dependent rows and
// enables Apply if HasChanges finds a difference. OnApply passes the rows to ApplyChanges, and
// reject puts the copies back. While building_ is set, notifications caused by the code's own
// writes are ignored. The selected elements must outlive the dialog, which keeps plain pointers to
// them.
CDialProperties::CDialProperties(CDisegnoCore& drawing, QWidget* parent) : QDialog(parent), drawing_(drawing) {
  setWindowTitle(QStringLiteral("Selected object(s) properties"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  combo_ = new QComboBox(this);
  combo_->setProperty("controlId", kIdPropertiesGroups);
  layout->addWidget(combo_);
  panel_ = new app::PropertyPanelWidget(std::make_unique<CPropertyPanelEx>(), kPropertiesPanelFlags, kPropertiesPanelId,
                                        this);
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

  if (CVessaCurves* container = drawing_.GetContainer()) {
    groups_ = BuildGroups(*container);
    for (int i = 0; i < container->GetSize(); ++i) {
      CCadElement* e = container->GetAt(i);
      if (!e || !e->IsSelected()) continue;
      // The copy is taken before any edit is possible and is paired with the live element, so that
      // reject can write the old state back into the same object.
      auto copy = std::make_unique<CCadElement>(e->GetId());
      copy->Copy(*e);
      opening_.emplace_back(e, std::move(copy));
    }
  }
  order_ = ComboOrder(groups_);
  // order_ holds indexes into groups_. Each combo item carries its index as data, because its
  // position in the combo need not be its position in groups_.
  for (const int g : order_) {
    const Group& group = groups_[static_cast<std::size_t>(g)];
    combo_->addItem(QStringLiteral("%1 (%2)").arg(QString::fromStdString(GroupName(group.key))).arg(group.count), g);
  }
  combo_->setEnabled(order_.size() > 1);
  combo_->setCurrentIndex(order_.empty() ? -1 : 0);
  // The first group is shown before the combo's signal is connected, so the initial index does not
  // run the handler below.
  ShowGroup();
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The combo already shows the new choice here, while shown_ and the rows still belong to the
    // old group; that is why HasChanges can still judge the old edits.
    const int wanted = index < 0 ? -1 : combo_->itemData(index).toInt();
    if (wanted == shown_) return;
    // Only Yes drops the pending edits; any other answer keeps the old group.
    if (HasChanges() && platform::ShowMessage(WithName(platform::kStrCancelModifications, ShownName()),
                                              platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                                              platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
      // Blocks the signal while the combo is set back, so this handler is not entered again.
      const QSignalBlocker quiet(combo_);
      combo_->setCurrentIndex(combo_->findData(shown_));
      return;
    }
    ShowGroup();
  });
}

CDialProperties::~CDialProperties() = default;

// The cast holds because the constructor gave the widget a CPropertyPanelEx.
CPropertyPanelEx& CDialProperties::Panel() const { return static_cast<CPropertyPanelEx&>(panel_->Panel()); }

Group* CDialProperties::Shown() { return shown_ >= 0 ? &groups_[static_cast<std::size_t>(shown_)] : nullptr; }

std::string CDialProperties::ShownName() const {
  return shown_ < 0 ? std::string("Undefined") : GroupName(groups_[static_cast<std::size_t>(shown_)].key);
}

// The palette index the element's layer gives its by-layer colour (black or white without one).
int CDialProperties::LayerColourOf(const CCadElement& element) const {
  const CLayerTable* table = drawing_.GetContainer() ? drawing_.GetContainer()->GetLayerTable() : nullptr;
  const CLayer* layer = table ? table->LayerAt(element.GetLayer()) : nullptr;
  // A colour index outside the palette also falls back, so the result can be used to index the
  // palette.
  return layer && layer->colour > 0 && layer->colour < kPaletteSize ? layer->colour : kColourBlackWhite;
}

CPropertyItem* CDialProperties::Row(int key) const { return Panel().FindItemNumKey(key); }

// Rebuilds all rows for the combo's current item and discards unapplied edits without asking; the
// question belongs to the callers.
void CDialProperties::ShowGroup() {
  building_ = true;
  Panel().DeleteAllItems();
  apply_->setEnabled(false);
  // shown_ is set before Shown() is called, which reads it. With an empty combo it becomes -1 and
  // the panel stays empty.
  shown_ = combo_->currentIndex() < 0 ? -1 : combo_->currentData().toInt();
  localTextStyle_.reset();
  if (Group* group = Shown()) {
    // A newly shown group starts with no row marked as changed.
    group->changed.fill(false);
    AddGeneralRows(*group, Panel().AddRootItemById(platform::kStrCategoryGeneral));
    AddKindRows(*group);
    AddGeometryRows(*group);
    Panel().ExpandAll();
    // Runs last because it works on rows that must already exist.
    UpdateRegionRows();
  }
  building_ = false;
  panel_->update();
}

// Values come from the group's reference element. The uniform flag passed with each tells whether
// the whole group shares it, and rows the group does not show are left out.
void CDialProperties::AddGeneralRows(const Group& group, CPropertyItem* category) {
  CPropertyPanelEx& panel = Panel();
  const CCadElement& ref = *group.reference;
  auto* id = static_cast<CPropertyItemEdit*>(
      panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), category, kRowId, "Id", nullptr));
  // An id belongs to one element, so a group of several shows the "varies" text. The row is
  // read-only either way.
  if (id->CreateEditor(PPE_REAL)) id->SetText(group.count == 1 ? std::to_string(ref.GetId()) : Varies());
  id->SetReadOnly(true);
  const auto uniform = [&group](int row) { return group.uniform[static_cast<std::size_t>(row)]; };
  if (group.shown[kRowColour]) {
    // An element drawn in its layer's or its block's colour shows that, not a blank cell.
    std::vector<std::pair<QString, int>> colours = {{Text(platform::kStrByLayer), kColourByLayer},
                                                    {Text(platform::kStrByBlock), kColourByBlock}};
    // Swatches pair with colours by position: by layer, by block, then palette entries from 1 up.
    // An entry added to one list must be added to the other at the same place.
    std::vector<QPixmap> swatches = {Swatch(drawing_.Content().palette[LayerColourOf(ref)]),
                                     Swatch(drawing_.Content().palette[kColourBlackWhite])};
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
        // Unnamed layers are skipped, so the table index travels as item data; the row's position
        // would point to the wrong layer.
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
    // If the table is absent or of another class, the list stays empty and the combo is still
    // added. The lineweights below work the same way.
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

// Turns the rows into typed values. A key missing from the result means the row is absent, has no
// selection or holds text that is not a number, which differs from the explicit "varies" value.
RowValues CDialProperties::ReadRows() const {
  RowValues rows;
  for (int key = 0; key < kRowCount; ++key) {
    CPropertyItem* item = Row(key);
    if (!item || !IsValueRow(key)) continue;
    if (auto* combo = dynamic_cast<CPropertyItemCombo*>(item); combo && combo->Combo()) {
      const int data = combo->Combo()->currentData().toInt();
      // An empty selection has no data and toInt() would give 0, so it is skipped instead of being
      // read as index 0.
      if (combo->Combo()->currentIndex() < 0) continue;
      if (data == kVariesItem)
        rows[key] = RowValue::Varies();
      else if (key == kRowPointType)
        rows[key] = RowValue::Text(data == 0 ? std::string() : combo->Combo()->currentText().toStdString());
      else if (key == kRowTextStyle || key == kRowDimStyle)
        rows[key] = RowValue::Text(combo->Combo()->currentText().toStdString());
      else
        rows[key] = RowValue::Index(data);
    } else if (auto* edit = dynamic_cast<CPropertyItemEdit*>(item); edit && edit->Edit()) {
      const QString text = QString::fromStdString(edit->GetText());
      // Checked before parsing, so that an untouched mixed row is reported as varying and not
      // dropped as bad input.
      if (IsVariesText(text)) {
        rows[key] = RowValue::Varies();
        continue;
      }
      // Free text is taken as typed, without trimming, and "12" stays text; only the rows further
      // down are parsed as numbers.
      if (key == kRowText || key == kRowForcedText) {
        rows[key] = RowValue::Text(text.toStdString());
        continue;
      }
      const std::optional<double> number = platform::ParseDouble(text.trimmed().toStdString());
      if (number)
        rows[key] = RowValue::Number(*number);
      else if (key == kRowPointSize)
        rows[key] = RowValue::Number(0);  // the size's floor applies
    }
  }
  return rows;
}

// Runs the collecting step on a scratch group, so whatever that step writes does not reach the
// group on show.
bool CDialProperties::HasChanges() const {
  if (shown_ < 0) return false;
  // Copied field by field, with a separate element for the reference. A new Group field that
  // CollectChanges reads has to be added here too, or it will see the default.
  Group copy;
  const Group& group = groups_[static_cast<std::size_t>(shown_)];
  copy.key = group.key;
  copy.count = group.count;
  copy.shown = group.shown;
  copy.uniform = group.uniform;
  copy.changed = group.changed;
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
    // -1 means that no usable number was typed in either row. A negative entry also fails the test
    // below and leaves the other rows alone.
    double radius = -1;
    if (key == kRowRadius && rows.count(kRowRadius) && rows.at(kRowRadius).kind == RowValue::Kind::Number) {
      radius = rows.at(kRowRadius).number;
    }
    if (key == kRowDiameter && rows.count(kRowDiameter) && rows.at(kRowDiameter).kind == RowValue::Kind::Number) {
      // Everything is derived from the radius, so a diameter of 10 continues as 5.
      radius = rows.at(kRowDiameter).number / 2;
    }
    if (radius >= 0) {
      // Writing the rows would otherwise notify this method again for each of them.
      building_ = true;
      // A radius of 5 gives diameter 10, circumference about 31.4159 and area about 78.5398. The
      // edited row is rewritten too, in the same format as the rest.
      const std::pair<int, double> shownRows[] = {{kRowRadius, radius},
                                                  {kRowDiameter, 2 * radius},
                                                  {kRowCircumference, kPi * 2 * radius},
                                                  {kRowArea, kPi * radius * radius}};
      for (const auto& [row, value] : shownRows) {
        if (auto* edit = dynamic_cast<CPropertyItemEdit*>(Row(row))) edit->SetDouble(value, 4);
      }
      building_ = false;
    }
  }
  if (item && Panel().GetItemNumKey(item) == kRowHatchStyle) UpdateRegionRows();
  // Evaluated after the dependent rows are updated, so it compares what is now on screen. Typing
  // the old value back can disable Apply again.
  apply_->setEnabled(HasChanges());
}

// Returns true only if ApplyChanges reports a change; with no group, no edits or an answer other
// than Yes the drawing is not touched.
bool CDialProperties::OnApply() {
  if (shown_ < 0 || !HasChanges()) return false;
  // Return takes the edit: Yes is the default answer.
  if (platform::ShowMessage(WithName(platform::kStrApplyModifications, ShownName()), platform::MessageButtons::YesNo,
                            platform::MessageAnswer::Yes,
                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
    return false;
  }
  RowValues rows = ReadRows();
  // When there is a diameter but no radius value, the radius is supplied from it: 10 gives 5. A
  // radius already present is kept.
  if (rows.count(kRowDiameter) && rows.at(kRowDiameter).kind == RowValue::Kind::Number && !rows.count(kRowRadius)) {
    rows[kRowRadius] = RowValue::Number(rows.at(kRowDiameter).number / 2);
  }
  const ChangeContext context = Context();
  const bool changed = ApplyChanges(groups_, shown_, rows, *drawing_.GetContainer(), &context);
  // Only ever set here, never cleared, so a later Apply that changes nothing does not make reject
  // forget an earlier one.
  if (changed) modified_ = true;
  drawing_.GetContainer()->RegenerateAll();
  if (redraw_) redraw_();
  apply_->setEnabled(false);
  return changed;
}

void CDialProperties::accept() {
  // The result is ignored: the dialog closes even if the user declines to apply, and those edits
  // are dropped.
  OnApply();
  QDialog::accept();
}

void CDialProperties::reject() {
  // The question concerns only edits not yet applied. Changes already applied are undone below
  // without a further question.
  if (HasChanges() && platform::ShowMessage(WithName(platform::kStrCancelModifications, ShownName()),
                                            platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
    return;
  }
  // Cancel leaves the drawing as it was: what Apply changed is put back.
  if (modified_) {
    // Restores all the elements selected at opening, whichever group was applied, by copying into
    // the same objects so that pointers to them stay valid.
    for (const auto& [element, copy] : opening_) element->Copy(*copy);
    // Regenerated after all the copies are back and before the redraw, so the view shows the
    // restored state.
    drawing_.GetContainer()->RegenerateAll();
    if (redraw_) redraw_();
    modified_ = false;
  }
  QDialog::reject();
}
