// The properties dialog's groups and row protocol: building the groups, comparing elements with a
// group's reference, reading the rows and applying the changes.
#include "docwindows/properties/PropertyGroups.h"

#include <algorithm>
#include <cmath>

#include "docwindows/properties/PropertyRows.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/text/StileTesto.h"
#include "editing/ElementTypeNames.h"
#include "editing/queries/ElementMeasures.h"
#include "platform/strings/StringIds.h"

namespace docwindows::properties {
namespace {

// Sorts the selected elements into groups by kind, reports what their property rows hold and
// carries edits back. A group owns a copy of its first element, the reference, plus three flags
// per row: shown, uniform (one value so far) and changed (edit pending). BuildGroups sets up the
// first two, ShownValues turns them into row values, CollectChanges marks edits and stores them in
// the reference, and ApplyChanges copies the marked rows from the reference onto the selected
// elements. Edits thus pass through the reference first, and ApplyChanges clears the changed flags
// at its end.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// The group owns this copy, so storing an edit in it leaves the drawing alone until ApplyChanges
// copies the row out.
std::unique_ptr<CCadElement> CopyOf(const CCadElement& element) {
  auto copy = std::make_unique<CCadElement>(element.GetId());
  copy->Copy(element);
  return copy;
}

void Show(Group& group, std::initializer_list<int> rows, bool on) {
  for (const int row : rows) group.shown[static_cast<std::size_t>(row)] = on;
}

void ShowCircleRows(Group& g) { Show(g, {kRowRadius}, true); }
void ShowPointRows(Group& g) {
  Show(g, {kRowPointType, kRowPointSizeType, kRowPointSize, kRowPointSymbol, kRowPointRotation}, true);
}
void ShowRegionRows(Group& g) {
  Show(g, {kRowHatchStyle, kRowHatchScale, kRowHatchAngle, kRowFillColour, kRowFillTransparency}, true);
}
// Unlike the point and region rows, this also switches common rows off: a text keeps only layer
// and colour of the five.
void ShowTextRows(Group& g) {
  Show(g, {kRowLinetype, kRowLineweight, kRowLinetypeScale}, false);
  Show(g, {kRowTextStyle, kRowTextStyleButton, kRowText}, true);
}
void ShowRichTextRows(Group& g) {
  Show(g, {kRowColour, kRowLinetype, kRowLineweight, kRowLinetypeScale}, false);
  Show(g, {kRowRichRotation, kRowMargin, kRowScaleFactor, kRowWhiteBackground, kRowRichButton}, true);
}
void ShowDimensionRows(Group& g) { Show(g, {kRowDimStyle, kRowDimStyleButton}, true); }
void ShowToleranceRows(Group& g) { Show(g, {kRowDimStyle, kRowDimStyleButton, kRowToleranceButton}, true); }

// The rows a group of the type shows beyond the common ones; null where it shows only those.
constexpr drawing::PerTypeTable<void (*)(Group&)> kShownRows{{
    {{kTypeCircle}, ShowCircleRows},
    {{kTypePoint}, ShowPointRows},
    {{kTypeRegion}, ShowRegionRows},
    {{kTypeText}, ShowTextRows},
    {{kTypeRichText}, ShowRichTextRows},
    {{kTypeDimLinear}, ShowDimensionRows},
    {{kTypeDimTolerance}, ShowToleranceRows},
    {{kTypeLine,        kTypeConstructionLine, kTypeRay,           kTypeArc,        kTypePolyline,
      kTypeSpline,      kTypeEllipse,          kTypeEllipticalArc, kTypeSmartShape, kTypeCurveText,
      kTypeRasterImage, kTypeDimArcLength,     kTypeDimOrdinate,   kTypeDimAngular, kTypeDimRadial,
      kTypeDimLeader,   kTypeBlockRef,         kTypeAttribute,     kTypeXRef,       kTypePrintArea},
     nullptr},
}};

// Relies on the keys from kRowLayer to kRowLinetypeScale being contiguous (0 to 4). The common
// rows go on first because the kind's function may switch some off again; a rich-text box keeps
// only the layer. The group's key must be set before the call, as it picks the table entry.
void SetShownRows(Group& group) {
  group.shown.fill(false);
  for (int row = kRowLayer; row <= kRowLinetypeScale; ++row) group.shown[row] = true;
  if (const auto showRows = kShownRows[group.key]) showRows(group);
}

Group NewGroup(CCadElement& element, int key) {
  Group group;
  group.key = key;
  group.count = 1;
  group.reference = CopyOf(element);
  // One element agrees with itself, so the flags start true; CompareWithReference can only clear
  // them as further elements join.
  group.uniform.fill(true);
  SetShownRows(group);
  if (key == kTypeCircle) group.value = CircleRadius(element);
  group.length = group.lengthSum = GetLength(element);
  group.area = group.areaSum = GetArea(element);
  return group;
}

// Clears the uniform flag of every shown row whose value differs between the two elements.
void CompareWithReference(Group& group, const CCadElement& element, double radius) {
  for (int row = 0; row < kRowCount; ++row) {
    // A hidden row is not compared and keeps its uniform flag as it was.
    if (!group.shown[static_cast<std::size_t>(row)]) continue;
    if (RowDiffers(row, *group.reference, element, group.value, radius))
      group.uniform[static_cast<std::size_t>(row)] = false;
  }
}

bool Ask(const ChangeContext* context, int message, const std::string& name) {
  return context && context->ask && context->ask(message, name);
}

// A text group's style: the one chosen in the style row, or the local style "Modify object(s)
// style...." edited, when both are pending the questions decide (one text: the local style).
void SettleTextStyle(Group& group, const RowValue& chosenStyle, const ChangeContext* context) {
  const CStileTesto* local = context ? context->localTextStyle : nullptr;
  // The local style counts only while the style row is uniform, its button was used and a style
  // was handed over; this also guarantees that local is not null where it is dereferenced below.
  const bool localInPlay =
      group.shown[kRowTextStyleButton] && group.uniform[kRowTextStyle] && group.changed[kRowTextStyleButton] && local;
  bool chosen = group.changed[kRowTextStyle];
  bool useLocal = localInPlay;
  if (chosen && localInPlay) {
    if (group.count == 1) {
      chosen = false;
    } else if (Ask(context, platform::kStrReapplyTextStyle, chosenStyle.text)) {
      // Yes to the first question keeps the chosen style and drops the local one.
      useLocal = false;
    } else {
      chosen = false;
      // No to the first question drops the chosen style, and the second decides on the local one.
      // Two No answers, or no callback to ask, leave both styles unapplied.
      useLocal = Ask(context, platform::kStrApplyLocalTextStyle, chosenStyle.text);
    }
  }
  // The outcome is written back to the flags because ApplyChanges copies whatever they mark; at
  // most one of the two style rows stays marked when both were in play.
  group.changed[kRowTextStyle] = chosen;
  group.changed[kRowTextStyleButton] = useLocal;
  if (chosen) {
    double radius = group.value;
    Store(kRowTextStyle, *group.reference, radius, chosenStyle, context);
  }
  if (useLocal) group.reference->SetTextStyle(CStileTesto(*local));
}

}  // namespace

int GroupKeyOf(const CCadElement& element) {
  const int type = element.GetType();
  if (type < 0) return -1;
  if (type == kTypeText || type == kTypeCurveText) return kTypeText;
  // Tested before the general dimension check, so a tolerance keeps a group of its own whatever
  // IsDimensionType says of it.
  if (type == kTypeDimTolerance) return kTypeDimTolerance;
  if (IsDimensionType(type)) return kTypeDimLinear;
  return type;
}

std::string GroupName(int key) {
  if (key == kAllSelectedKey) return "All selected objects";
  if (key == kTypeText) return "Text";
  if (key == kTypeDimLinear) return "Dimension";
  std::string name = GetElementTypeName(key);
  if (key == kTypeRichText) name += " RTF";
  return name;
}

std::vector<Group> BuildGroups(CVessaCurves& container) {
  std::vector<Group> groups;
  const int selected = container.CountSelected();
  if (selected == 0) return groups;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e || !e->IsSelected()) continue;
    const int key = GroupKeyOf(*e);
    if (key < 0) continue;
    // Groups are kept in order of first appearance: a selection of line, circle, line gives a line
    // group with count 2, then a circle group with count 1.
    auto found = std::find_if(groups.begin(), groups.end(), [key](const Group& g) { return g.key == key; });
    if (found == groups.end()) {
      groups.push_back(NewGroup(*e, key));
      continue;
    }
    ++found->count;
    // Every element is compared, however large the selection, so that a row showing one value
    // holds it for the whole group and an edit of it reaches every element.
    CompareWithReference(*found, *e, key == kTypeCircle ? CircleRadius(*e) : 0.0);
    found->lengthSum += GetLength(*e);
    found->areaSum += GetArea(*e);
  }
  if (groups.size() > 1) {
    // Built by hand rather than through NewGroup because its key is not an element type and so has
    // no entry in kShownRows. It shows the five common rows only.
    Group all;
    all.key = kAllSelectedKey;
    all.count = selected;
    all.reference = CopyOf(*groups.front().reference);
    all.uniform.fill(true);
    for (int row = kRowLayer; row <= kRowLinetypeScale; ++row) all.shown[row] = true;
    for (const Group& other : groups) CompareWithReference(all, *other.reference, 0.0);
    // Added after the comparison loop and in last place: ComboOrder and ApplyChanges both expect
    // to find it at the back.
    groups.push_back(std::move(all));
  }
  return groups;
}

// With three kinds and the group of all, the indices are 3, 0, 1, 2; with a single group just 0;
// without groups the result is empty. Adding 1 to i, instead of subtracting it from the size,
// keeps the unsigned comparison from wrapping.
std::vector<int> ComboOrder(const std::vector<Group>& groups) {
  std::vector<int> order;
  if (groups.size() > 1) order.push_back(static_cast<int>(groups.size()) - 1);
  for (std::size_t i = 0; i + (groups.size() > 1 ? 1 : 0) < groups.size(); ++i) order.push_back(static_cast<int>(i));
  return order;
}

RowValues ShownValues(const Group& group) {
  RowValues values;
  for (int row = 0; row < kRowCount; ++row) {
    // Hidden rows and buttons get no entry in the map at all.
    if (!group.shown[static_cast<std::size_t>(row)] || !IsValueRow(row)) continue;
    values[row] =
        group.uniform[static_cast<std::size_t>(row)] ? ValueOf(row, *group.reference, group.value) : RowValue::Varies();
  }
  return values;
}

bool CollectChanges(Group& group, const RowValues& rows, bool apply, const ChangeContext* context) {
  // A button's edit has no row value to compare, so its flag alone makes the group changed.
  bool any = group.changed[kRowTextStyleButton] || group.changed[kRowRichButton];
  RowValue textStyle;
  for (const auto& [row, value] : rows) {
    const std::size_t r = static_cast<std::size_t>(row);
    if (row < 0 || row >= kRowCount || !group.shown[r] || !IsValueRow(row)) continue;
    // A row still reading as mixed is no edit, so the elements keep their differing values.
    if (value.kind == RowValue::Kind::None || value.kind == RowValue::Kind::Varies) continue;
    const RowValue limited = Limited(row, value);
    if (limited.kind == RowValue::Kind::None) continue;  // a value the row does not take
    // In a mixed group a definite value counts even if it equals the reference's. With layers 2
    // and 5 and a reference on 2, choosing 2 must still reach the element on 5.
    if (group.uniform[r] && !Differs(row, *group.reference, group.value, limited)) continue;
    // Marked even without apply; the flag then stays set until ApplyChanges clears it.
    group.changed[r] = true;
    any = true;
    if (!apply) continue;
    if (row == kRowTextStyle)
      textStyle = limited;  // settled below with the local style
    else
      Store(row, *group.reference, group.value, limited, context);
    // A newly chosen dimension style replaces the pending button edit, so that edit's flag is
    // dropped.
    if (row == kRowDimStyle) group.changed[kRowDimStyleButton] = false;
  }
  // Must follow the loop, since it needs to know whether the style row was changed as well as the
  // button.
  if (apply && group.key == kTypeText) SettleTextStyle(group, textStyle, context);
  return any;
}

bool ApplyChanges(std::vector<Group>& groups, int shown, const RowValues& rows, CVessaCurves& container,
                  const ChangeContext* context) {
  // Also turns away a negative index, such as one for no choice.
  if (shown < 0 || shown >= static_cast<int>(groups.size())) return false;
  Group& group = groups[static_cast<std::size_t>(shown)];
  CollectChanges(group, rows, true, context);
  group.lengthSum = group.areaSum = 0;
  CLayerTable* layers = container.GetLayerTable();
  bool anyElement = false;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e || !e->IsSelected()) continue;
    const CLayer* layer = layers ? layers->GetAt(e->GetLayer()) : nullptr;
    if (!layer || layer->Lock != 0) continue;
    if (group.key != kAllSelectedKey && GroupKeyOf(*e) != group.key) continue;
    bool received = false;
    for (int row = 0; row < kRowCount; ++row) {
      const std::size_t r = static_cast<std::size_t>(row);
      if (!group.shown[r] || !group.changed[r]) continue;
      if (group.key == kAllSelectedKey && row > kRowLinetypeScale) continue;
      // The operator does not short-circuit, so later rows are still copied once one has been
      // taken. Only an element that took at least one row is flagged as modified.
      received |= CopyRow(row, *group.reference, group.value, *e);
    }
    if (received) {
      e->SetModifiedFlag(true);
      anyElement = true;
    }
    // Measured after the rows are copied, so the sums follow the edited geometry.
    group.lengthSum += GetLength(*e);
    group.areaSum += GetArea(*e);
  }
  for (Group& other : groups) {
    if (&other == &group) continue;
    if (group.key == kAllSelectedKey) {
      for (int row = kRowLayer; row <= kRowLinetypeScale; ++row) {
        // The kinds' references take the same rows, so that their groups show and compare against
        // the new values.
        if (group.changed[row]) CopyRow(row, *group.reference, group.value, *other.reference);
      }
    }
  }
  if (group.key != kAllSelectedKey && groups.size() > 1 && groups.back().key == kAllSelectedKey) {
    Group& all = groups.back();
    // Refilled first because the comparison can only clear flags; a row that has become equal
    // would otherwise stay mixed.
    all.uniform.fill(true);
    for (const Group& other : groups) {
      if (&other != &all) CompareWithReference(all, *other.reference, 0.0);
    }
  }
  for (int row = 0; row < kRowCount; ++row) {
    // An applied row now counts as uniform, so ShownValues gives the reference's value for it
    // instead of the mixed marker.
    if (group.shown[row] && group.changed[row]) group.uniform[row] = true;
  }
  // Cleared last, because the loops above still read these flags.
  group.changed.fill(false);
  return anyElement;
}

}  // namespace docwindows::properties
