// The properties dialog's rows of each element kind (points, texts, regions, rich-text boxes,
// dimensions and leaders), its "Geometry" read-outs and vertices list, the region rows' enabling
// and the rows' buttons.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "annotation/dialogs/ComboRows.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/symbols/Symbols.h"
#include "annotation/styles/text/StileTesto.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "app/notes/DialTer.h"
#include "app/propertypanel/PropertyPanelWidget.h"
#include "docwindows/dialogs/TextStyleDialog.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "docwindows/properties/PropertyGeometry.h"
#include "docwindows/properties/PropertyKindRows.h"
#include "docwindows/properties/PropertyRowWidgets.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/document/DocumentContent.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"

using namespace docwindows::properties;
using namespace docwindows::properties::dialog;

namespace docwindows::properties::dialog {

constexpr int kSymbolItemHeight = 32;
constexpr int kHatchItemHeight = 40;
constexpr int kStyleListWidth = 250;
constexpr int kVerticesListHeight = 100;
constexpr int kLargestTransparency = 100;
// Read together with kLargestTransparency by Percentages: below this value the choices go up by 5,
// from it on by 1.
constexpr int kCoarseTransparencySteps = 85;

// Varies is the one kind that stands for a mixed group. Other kinds, an empty text included, count
// as a value the whole group shares, and the rows are built with this answer as their "uniform"
// flag.
bool Uniform(const RowValue& value) { return value.kind != RowValue::Kind::Varies; }

// The fill transparency's choices: 0 to 85 in steps of 5, then every percent up to 100.
std::vector<std::pair<QString, int>> Percentages() {
  std::vector<std::pair<QString, int>> items;
  // The step is chosen from the current p, so 80 still goes to 85 and 85 goes to 86. That makes 18
  // coarse entries and 15 fine ones, 33 in all. From 86 on an entry's position no longer follows
  // from its percentage, which is why each entry carries p as its data.
  for (int p = 0; p <= kLargestTransparency; p += p < kCoarseTransparencySteps ? 5 : 1) {
    items.push_back({QString::number(p), p});
  }
  return items;
}

// Selects the item whose text, without leading blanks, is name.
void SelectByName(QComboBox* combo, const RowValue& value) {
  // A mixed group has no Text value, so it leaves the combo as AddCombo built it. The same holds
  // for a name that no item matches.
  if (!combo || value.kind != RowValue::Kind::Text) return;
  for (int i = 0; i < combo->count(); ++i) {
    // List items may be indented, so only the item's text is trimmed and the name must match the
    // rest exactly, case included. The loop doesn't stop at a match: with duplicate names the last
    // one stays selected.
    if (combo->itemText(i).trimmed() == QString::fromStdString(value.text)) combo->setCurrentIndex(i);
  }
}

// Builds the bracketed unit put after a read-out's label. Angles ignore the drawing's unit and
// take the degree sign; an area appends the area suffix string to the unit; a length gets the unit
// alone, so "mm" gives " (mm)".
std::string UnitSuffix(const ReadOut& row, const std::string& unit) {
  if (row.unit == ReadOut::Unit::Angle) return " (\u00b0)";
  if (row.unit == ReadOut::Unit::Area) return " (" + unit + platform::LoadString(platform::kStrAreaSuffix) + ")";
  return " (" + unit + ")";
}

}  // namespace docwindows::properties::dialog

// Dispatches on the group's key, not on the type of a single element, so kinds that share a key
// get the same rows. A new element type has to be given a place in the table, with nullptr if it
// has no rows of its own.
void CDialProperties::AddKindRows(const Group& group) {
  CPropertyPanelEx& panel = Panel();
  // Kept as a lambda so that the root item is inserted only once a row method has been found;
  // calling it earlier would leave an empty category in the panel for the kinds that map to null.
  const auto category = [&] { return panel.AddRootItem(GroupName(group.key)); };
  using AddRows = void (CDialProperties::*)(const Group&, CPropertyItem*);
  // The category of rows a group of the type adds; null where it adds none.
  static constexpr drawing::PerTypeTable<AddRows> kKindRows{{
      {{kTypePoint}, &CDialProperties::AddPointRows},
      {{kTypeText}, &CDialProperties::AddTextRows},
      {{kTypeRegion}, &CDialProperties::AddRegionRows},
      {{kTypeRichText}, &CDialProperties::AddRichTextRows},
      {{kTypeDimLinear, kTypeDimTolerance}, &CDialProperties::AddDimensionRows},
      {{kTypeLine,      kTypeConstructionLine, kTypeRay,          kTypeArc,           kTypeCircle,
        kTypePolyline,  kTypeSpline,           kTypeEllipse,      kTypeEllipticalArc, kTypeSmartShape,
        kTypeCurveText, kTypeRasterImage,      kTypeDimArcLength, kTypeDimOrdinate,   kTypeDimAngular,
        kTypeDimRadial, kTypeDimLeader,        kTypeBlockRef,     kTypeAttribute,     kTypeXRef,
        kTypePrintArea},
       nullptr},
  }};
  if (const AddRows add = kKindRows[group.key]) (this->*add)(group, category());
}

void CDialProperties::AddPointRows(const Group& group, CPropertyItem* category) {
  CPropertyPanelEx& panel = Panel();
  // The row methods read these values with at(), which throws for a missing key. ShownValues
  // therefore has to supply an entry, Varies if need be, for each row key asked for here.
  const RowValues values = ShownValues(group);
  // The default entry comes first and carries 0, while each library symbol carries 1. The number
  // only tells the default from the symbols; which symbol is meant is known by its name.
  std::vector<std::pair<QString, int>> types = {{Text(platform::kStrDefaultLayoutName), 0}};
  for (int i = 0; i < g_SymbolLibrary.GetSize(); ++i) {
    types.push_back({QString::fromStdString(g_SymbolLibrary.GetAt(i)->GetName()), 1});
  }
  const RowValue type = values.at(kRowPointType);
  auto* typeRow = AddCombo<CPropertyItemLayerCombo>(panel, category, kRowPointType, platform::kStrRowPointType, types,
                                                    0, Uniform(type));
  typeRow->SetItemHeight(kSymbolItemHeight);
  // An empty type text means the default entry, which is already the one asked for, so nothing is
  // looked up. A name the library doesn't hold makes findText return -1, and the combo then shows
  // no selection instead of a wrong symbol.
  if (type.kind == RowValue::Kind::Text && !type.text.empty() && typeRow->Combo()) {
    typeRow->Combo()->setCurrentIndex(typeRow->Combo()->findText(QString::fromStdString(type.text)));
  }
  const RowValue sizeType = values.at(kRowPointSizeType);
  AddCombo<CPropertyItemCombo>(panel, category, kRowPointSizeType, platform::kStrRowPointSizeType,
                               {{Text(platform::kStrPointSizeRelative), 0}, {Text(platform::kStrPointSizeAbsolute), 1}},
                               sizeType.index, Uniform(sizeType));
  const RowValue size = values.at(kRowPointSize), rotation = values.at(kRowPointRotation);
  AddEdit(panel, category, kRowPointSize, platform::LoadString(platform::kStrRowPointSize), size.number, 4,
          Uniform(size), false);
  AddEdit(panel, category, kRowPointRotation, platform::LoadString(platform::kStrRowPointRotation) + " (\u00b0)",
          rotation.number, 2, Uniform(rotation), false);
}

void CDialProperties::AddTextRows(const Group& group, CPropertyItem* category) {
  CPropertyPanelEx& panel = Panel();
  const RowValues values = ShownValues(group);
  AddTextEdit(panel, category, kRowText, platform::kStrRowText, values.at(kRowText));
  annotation::ComboRowList rows;
  // The container hands out a general table, and only the concrete class can fill a combo. If the
  // cast fails, the row is still added, with no styles taken from a table.
  if (const auto* table = dynamic_cast<const CTabellaStiliTesto*>(drawing_.GetContainer()->GetTextStyleTable())) {
    table->FillCombo(rows);
  }
  const RowValue style = values.at(kRowTextStyle);
  // Created with -1 because the group's style is known by name, not by position; SelectByName
  // makes the selection right after.
  auto* styleRow = AddCombo<CPropertyItemLayerCombo>(panel, category, kRowTextStyle, platform::kStrRowTextStyle,
                                                     ItemsOf(rows, -4), -1, Uniform(style));
  SelectByName(styleRow->Combo(), style);
  // OnModifyObjectStyle starts from the style of the group's reference element. That stands for
  // the whole group only when the style is the same throughout, so a mixed group gets no button.
  if (group.uniform[kRowTextStyle]) {
    AddButton(
        panel, category, kRowTextStyleButton, platform::LoadString(platform::kStrModifyObjectStyle),
        [this](int command, long) { OnRowCommand(command); }, kCmdModifyObjectStyle);
  }
}

// Adds the rows for both ways a region can be filled: hatch scale and angle for a pattern, colour
// and transparency for a flood fill. All four are created whatever the style, since
// UpdateRegionRows looks them up by key and switches them on and off as the style row changes.
void CDialProperties::AddRegionRows(const Group& group, CPropertyItem* category) {
  CPropertyPanelEx& panel = Panel();
  const RowValues values = ShownValues(group);
  annotation::ComboRowList rows;
  if (const auto* hatches = dynamic_cast<const CLibreriaTratteggi*>(drawing_.GetContainer()->GetHatchLibrary())) {
    hatches->FillComboBox(rows);
  }
  const RowValue style = values.at(kRowHatchStyle);
  auto* styleRow = AddCombo<CPropertyItemLayerCombo>(panel, category, kRowHatchStyle, platform::kStrRowHatchStyle,
                                                     ItemsOf(rows, -4), style.index, Uniform(style));
  styleRow->SetItemHeight(kHatchItemHeight);
  const RowValue scale = values.at(kRowHatchScale), angle = values.at(kRowHatchAngle);
  AddEdit(panel, category, kRowHatchScale, platform::LoadString(platform::kStrRowHatchScale), scale.number, 4,
          Uniform(scale), false);
  AddEdit(panel, category, kRowHatchAngle, platform::LoadString(platform::kStrRowHatchAngle) + " (\u00b0)",
          angle.number, 2, Uniform(angle), false);
  // A fill in its boundary's colour shows that, not a blank cell.
  std::vector<std::pair<QString, int>> colours = {{Text(platform::kStrByBoundary), kColourByLayer}};
  // colours and swatches run in step: the boundary entry is at position 0 and palette colour c at
  // position c + 1, so colour 7 is the ninth entry's neighbour at position 8. An entry added to
  // one list needs its counterpart at the same place in the other.
  std::vector<QPixmap> swatches = {Swatch(drawing_.Content().palette[LayerColourOf(*group.reference)])};
  for (int c = 0; c < kPaletteSize; ++c) {
    colours.push_back({QString::number(c), c});
    swatches.push_back(Swatch(drawing_.Content().palette[c]));
  }
  const RowValue fill = values.at(kRowFillColour), transparency = values.at(kRowFillTransparency);
  AddCombo<CPropertyItemLayerCombo>(panel, category, kRowFillColour, platform::kStrRowFillColour, colours, fill.index,
                                    Uniform(fill), &swatches);
  AddCombo<CPropertyItemCombo>(panel, category, kRowFillTransparency, platform::kStrRowFillTransparency, Percentages(),
                               transparency.index, Uniform(transparency));
}

void CDialProperties::AddRichTextRows(const Group& group, CPropertyItem* category) {
  CPropertyPanelEx& panel = Panel();
  const RowValues values = ShownValues(group);
  const RowValue rotation = values.at(kRowRichRotation), margin = values.at(kRowMargin);
  const RowValue scale = values.at(kRowScaleFactor), background = values.at(kRowWhiteBackground);
  AddEdit(panel, category, kRowRichRotation, platform::LoadString(platform::kStrRowRichRotation) + " (\u00b0)",
          rotation.number, 2, Uniform(rotation), false);
  AddEdit(panel, category, kRowMargin, platform::LoadString(platform::kStrRowMargin), margin.number, 0, Uniform(margin),
          false);
  AddEdit(panel, category, kRowScaleFactor, platform::LoadString(platform::kStrRowScaleFactor), scale.number, 4,
          Uniform(scale), false);
  // The data are 1 for yes and 0 for no, although yes is listed first; position and value are
  // opposite here.
  AddCombo<CPropertyItemCombo>(panel, category, kRowWhiteBackground, platform::kStrRowWhiteBackground,
                               {{Text(platform::kStrYes), 1}, {Text(platform::kStrNo), 0}}, background.index,
                               Uniform(background));
  // The editor opens on the text of one box, the reference element, so with several boxes selected
  // there is no single text to edit and the button is left out.
  if (group.count != 1) return;
  AddButton(
      panel, category, kRowRichButton, platform::LoadString(platform::kStrModifyText),
      [this](int command, long) { OnRowCommand(command); }, kCmdModifyRichText);
}

// Adds the measurement and the forced text for one linear dimension only, then the style row for
// each group that comes here, and the buttons when that style is uniform. The early return in the
// middle matters: rows added after it don't appear for a mixed group.
void CDialProperties::AddDimensionRows(const Group& group, CPropertyItem* category) {
  CPropertyPanelEx& panel = Panel();
  const RowValues values = ShownValues(group);
  CCadElement& ref = *group.reference;
  if (group.count == 1 && group.key == kTypeDimLinear) {
    int isAngle = 0;
    const double measured = GetDimMeasurement(ref, isAngle);
    // GetDimMeasurement reports through isAngle whether the result is an angle in radians, which
    // is shown in degrees: 1.5708 becomes about 90. A length passes through unchanged. The last
    // argument makes the row read-only.
    AddEdit(panel, category, kRowMeasurement, platform::LoadString(platform::kStrRowMeasurement),
            isAngle ? measured * 57.29577951308232 : measured, 4, true, true);
    AddTextEdit(panel, category, kRowForcedText, platform::kStrRowForcedText, RowValue::Text(GetDimTextOverride(ref)));
  }
  annotation::ComboRowList rows;
  if (const auto* table = dynamic_cast<const CTabellaStiliQuota*>(drawing_.GetContainer()->GetDimStyleTable())) {
    table->FillCombo(rows);
  }
  const RowValue style = values.at(kRowDimStyle);
  auto* styleRow = AddCombo<CPropertyItemCombo>(panel, category, kRowDimStyle, platform::kStrRowDimStyle,
                                                ItemsOf(rows, -4), -1, Uniform(style));
  styleRow->SetDropDownHeight(kStyleListWidth);
  SelectByName(styleRow->Combo(), style);
  if (!group.uniform[kRowDimStyle]) return;
  const auto command = [this](int id, long) { OnRowCommand(id); };
  // The local dimension style and the tolerance settings have no dialog of their own yet: their
  // buttons are shown disabled rather than doing nothing.
  auto* dimStyle = AddButton(panel, category, kRowDimStyleButton, platform::LoadString(platform::kStrModifyDimStyle),
                             command, kCmdModifyDimStyle);
  if (dimStyle->Button()) dimStyle->Button()->setEnabled(false);
  // The tolerance button belongs to one element, so it needs both the tolerance key and a count of
  // one, on top of the uniform style checked above.
  if (group.key == kTypeDimTolerance && group.count == 1) {
    auto* tolerance = AddButton(panel, category, kRowToleranceButton,
                                platform::LoadString(platform::kStrToleranceSettings), command, kCmdToleranceSettings);
    if (tolerance->Button()) {
      tolerance->Button()->setText(QStringLiteral("..."));
      tolerance->Button()->setEnabled(false);
    }
  }
}

void CDialProperties::AddGeometryRows(const Group& group) {
  const std::vector<ReadOut> readOuts = GeometryReadOuts(group);
  const bool vertices = HasVerticesList(group);
  // Returning before the root item is added keeps an empty "Geometry" category out of the panel. A
  // group with a vertices list but no read-outs, such as one rich-text box, still gets the
  // category.
  if (readOuts.empty() && !vertices) return;
  CPropertyPanelEx& panel = Panel();
  CPropertyItem* geometry = panel.AddRootItemById(platform::kStrCategoryGeometry);
  const std::string unit = drawing_.GetContainer()->GetUnitsAbbreviation();
  for (const ReadOut& row : readOuts) {
    // Length-like read-outs share the id row's key; they go in under their own so the id stays found.
    const int key = row.key == kRowId ? kRowId + kRowCount : row.key;
    // These two labels go without a unit, while a circle's radius, area and centre keep theirs.
    const bool unitLess = row.key == kRowDiameter || row.key == kRowCircumference;
    // A read-out with its own text uses that; its label id is then 0 and must not be loaded. The
    // row is marked uniform unless the read-out varies, and read-only unless it is editable.
    CPropertyItemEdit* edit = AddEdit(panel, geometry, key,
                                      (row.text != nullptr ? std::string(row.text) : platform::LoadString(row.label)) +
                                          (unitLess ? std::string() : UnitSuffix(row, unit)),
                                      row.value, 4, !row.varies, !row.editable);
    // Disabling goes further than read-only: the field takes no focus either. The editor widget
    // may not exist, hence the test.
    if (!row.enabled && edit->Edit()) edit->Edit()->setEnabled(false);
  }
  if (vertices) AddVerticesList(group, geometry);
}

// Fills the table from the reference element alone, so it relies on HasVerticesList having limited
// the group to one element. The row is inserted first, as its table is there only after
// CreateEditor has succeeded; if that fails, the row stays without a list.
void CDialProperties::AddVerticesList(const Group& group, CPropertyItem* category) {
  auto* row = static_cast<CPropertyItemList*>(
      Panel().InsertItemNumKey(std::make_unique<CPropertyItemList>(), category, kRowVertices,
                               platform::LoadString(platform::kStrRowVertices).c_str(), nullptr));
  if (!row->CreateEditor() || !row->List()) return;
  QTableWidget* list = row->List();
  const bool angles = VerticesWithAngles(group);
  const std::string unit = " (" + drawing_.GetContainer()->GetUnitsAbbreviation() + ")";
  QStringList headers = {Text(platform::kStrVertexColumnNumber),
                         Text(platform::kStrVertexColumnX) + QString::fromStdString(unit),
                         Text(platform::kStrVertexColumnY) + QString::fromStdString(unit)};
  if (angles)
    headers << Text(platform::kStrVertexColumnAngle) + QStringLiteral(" (\u00b0)")
            << Text(platform::kStrVertexColumnLength) + QString::fromStdString(unit);
  list->setColumnCount(static_cast<int>(headers.size()));
  list->setHorizontalHeaderLabels(headers);
  const std::vector<VertexLine> lines = VertexLines(*group.reference);
  list->setRowCount(static_cast<int>(lines.size()));
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const VertexLine& line = lines[static_cast<std::size_t>(i)];
    const std::string cells[] = {line.number, line.x, line.y, line.angle, line.length};
    // cells holds five texts, but the loop follows the column count: with three columns the angle
    // and length are not used. The columns must stay in the order of cells. An island's title line
    // has text in the first column and blanks in the others.
    for (int c = 0; c < list->columnCount(); ++c) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(line.island && c > 0 ? std::string() : cells[c]));
      cell->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the cell, so it is not deleted here.
      list->setItem(i, c, cell);
    }
  }
  // Room for the header, the horizontal scroll bar and one section per line, capped at
  // kVerticesListHeight. With a header of 25, a bar of 15 and sections of 30, two lines need
  // exactly 100; from the third on the list scrolls.
  const int height = list->horizontalHeader()->sizeHint().height() + list->horizontalScrollBar()->sizeHint().height() +
                     list->verticalHeader()->defaultSectionSize() * static_cast<int>(lines.size());
  list->setFixedHeight(std::min(height, kVerticesListHeight));
  list->resizeColumnsToContents();
}

// The hatch scale and angle take edits for a pattern, the fill colour and transparency for a
// flood fill, all four while the style row holds "** VARIES **".
void CDialProperties::UpdateRegionRows() {
  if (!Row(kRowHatchStyle)) return;
  // Reads the rows as they stand in the panel, not the group's stored values, so a style just
  // picked but not yet applied already decides which rows take edits.
  const RowValues rows = ReadRows();
  const auto found = rows.find(kRowHatchStyle);
  // A style row that yields no value is treated like a mixed one, which leaves all four rows open.
  const std::array<bool, 4> enabled = RegionRowsEnabled(found == rows.end() ? RowValue::Varies() : found->second);
  // The order must match the array from RegionRowsEnabled, because the two are paired by index.
  const int keys[] = {kRowHatchScale, kRowHatchAngle, kRowFillColour, kRowFillTransparency};
  for (int i = 0; i < 4; ++i) {
    auto* item = dynamic_cast<CPropertyEditorItem*>(Row(keys[i]));
    if (!item) continue;
    // The state is set on the item and, if its editor widget already exists, on the widget as
    // well; setting only one would let the two disagree.
    item->SetReadOnly(!enabled[static_cast<std::size_t>(i)]);
    if (item->Window()) item->Window()->setEnabled(enabled[static_cast<std::size_t>(i)]);
  }
  panel_->update();
}

void CDialProperties::OnRowCommand(int command) {
  if (command == kCmdModifyObjectStyle)
    OnModifyObjectStyle();
  else if (command == kCmdModifyRichText)
    OnModifyRichText();
  // The local dimension style and the tolerance settings buttons are disabled (no dialog yet).
}

void CDialProperties::OnModifyRichText() {
  Group* group = Shown();
  // Ends in null when no group is shown, the group has no reference, or the element holds no rich
  // text; the command then does nothing.
  CRichTextData* rich = group && group->reference ? group->reference->GetRichTextData() : nullptr;
  if (!rich) return;
  // The editor works on a copy; the box takes the text at Apply or OK, with the other rows.
  std::string text = rich->text;
  CDialTer editor(this);
  editor.SetBuffer(text);
  editor.exec();
  editor.TakeBuffer(text);
  // TakeBuffer runs however the editor was closed, so text may hold abandoned edits. They are
  // dropped here unless the result is 1, and an unchanged text is not recorded as a change either.
  if (editor.Result() != 1 || text == rich->text) return;
  rich->text = std::move(text);
  // The metafile goes with the old text, so it is released as soon as the text is replaced.
  rich->FreeMetafile();
  group->changed[kRowRichButton] = true;
}

void CDialProperties::OnModifyObjectStyle() {
  Group* group = Shown();
  if (!group) return;
  // The first use copies the reference element's text style, or a new style if it has none. While
  // that object exists, later uses go on from it, so earlier edits are still there when the dialog
  // is opened again.
  if (!localTextStyle_) {
    const CStileTesto* own = group->reference->GetTextStyle();
    localTextStyle_ = std::make_unique<CStileTesto>(own ? *own : annotation::NewTextStyle());
  }
  // The dialog works directly on the local style, so a copy taken beforehand is the only way to
  // tell a real edit from pressing OK with nothing altered. The change is flagged only if both the
  // answer and the comparison say so.
  const CStileTesto before = *localTextStyle_;
  CDialStileTesto dialog(*localTextStyle_, 0, this);
  if (dialog.exec() == QDialog::Accepted && !SameTextStyle(before, *localTextStyle_)) {
    group->changed[kRowTextStyleButton] = true;
  }
}

ChangeContext CDialProperties::Context() const {
  ChangeContext context;
  context.container = drawing_.GetContainer();
  // A borrowed pointer, null until a local style has been made. The dialog keeps ownership, so the
  // context must not outlive it.
  context.localTextStyle = localTextStyle_.get();
  // Puts a yes/no warning about the named group; only an explicit Yes returns true.
  context.ask = [](int message, const std::string& name) {
    return platform::ShowMessage(WithName(message, name), platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                                 platform::MessageIcon::Warning) == platform::MessageAnswer::Yes;
  };
  return context;
}
