// The format combos' rules (see ComboChanges.h).
#include "docwindows/status/ComboChanges.h"

#include <memory>

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

// A missing container, a missing table and an index out of range all give null, so callers test a
// single result. With three layers, 0 to 2 reach GetAt; -1 and 3 do not.
CLayer* LayerAt(const CDisegnoCore& drawing, int index) {
  CLayerTable* table = drawing.GetContainer() != nullptr ? drawing.GetContainer()->GetLayerTable() : nullptr;
  if (table == nullptr || index < 0 || index >= table->GetSize()) return nullptr;
  return table->GetAt(index);
}

// Returns a reference into the struct, which lets ChooseComboValue write a field and later restore
// it through the same call. A new attribute needs its own case here.
int& CurrentValues::Of(ComboAttribute a) {
  switch (a) {
    case ComboAttribute::Layer:
      return layer;
    case ComboAttribute::Colour:
      return colour;
    case ComboAttribute::FillColour:
      return fillColour;
    case ComboAttribute::Transparency:
      return transparency;
  }
  // Reached only by a value outside the four attributes.
  return colour;
}

namespace {

bool RegionsOnly(ComboAttribute a) { return a == ComboAttribute::FillColour || a == ComboAttribute::Transparency; }

int ValueOf(const CCadElement& e, ComboAttribute a) {
  switch (a) {
    case ComboAttribute::Layer:
      return e.GetLayer();
    case ComboAttribute::Colour:
      return e.GetColor();
    case ComboAttribute::FillColour:
      return e.GetFillColor();
    case ComboAttribute::Transparency:
      return e.GetFillTransparency();
  }
  return 0;
}

// Sets the value and returns the undo record of the old one.
std::unique_ptr<UndoAttributeRecord> SetValue(CCadElement& e, ComboAttribute a, int value) {
  auto record = std::make_unique<UndoAttributeRecord>();
  record->id = e.GetId();
  // Read before the switch, because the setters below overwrite the element's value.
  const auto old = static_cast<std::int16_t>(ValueOf(e, a));
  const auto v = static_cast<std::int16_t>(value);
  switch (a) {
    case ComboAttribute::Layer:
      // The comma keeps the order: the old value goes into the record, then the element changes.
      // Only the field of the chosen attribute is filled in the record.
      record->layer = old, e.SetLayer(v);
      break;
    case ComboAttribute::Colour:
      record->colour = old, e.SetColor(v);
      break;
    case ComboAttribute::FillColour:
      record->fillColour = old, e.SetFillColor(v);
      break;
    case ComboAttribute::Transparency:
      record->fillTransparency = old, e.SetFillTransparency(value);
      break;
  }
  return record;
}

// The step holds the new value once for all its elements, while each record from SetValue holds
// one element's old value.
void NoteNewValue(UndoNewAttributes& n, ComboAttribute a, int value) {
  const auto v = static_cast<std::int16_t>(value);
  switch (a) {
    case ComboAttribute::Layer:
      n.layer = v;
      break;
    case ComboAttribute::Colour:
      n.colour = v;
      break;
    case ComboAttribute::FillColour:
      n.fillColour = v;
      break;
    case ComboAttribute::Transparency:
      n.fillTransparency = v;
      break;
  }
}

// An element whose layer index lies outside the table counts as locked, so it is never changed.
bool LockedOrMissing(const CDisegnoCore& drawing, const CCadElement& e) {
  const CLayer* layer = LayerAt(drawing, e.GetLayer());
  return layer == nullptr || layer->Lock != 0;
}

// Joins one element's value into a collected one (the first sets it, a different one mixes it).
void Collect(int& collected, bool& first, int value) {
  // Once mixed, the result stays mixed, since later attribute values differ from -99 as well: 5,
  // 5, 7, 5 gives 5, 5, -99, -99.
  if (first) {
    collected = value;
    first = false;
  } else if (collected != value) {
    collected = kMixedValue;
  }
}

}  // namespace

ComboChangeResult ApplyToSelection(CDisegnoCore& drawing, ComboAttribute attribute, int value) {
  ComboChangeResult result;
  CVessaCurves* container = drawing.GetContainer();
  // Leaves before the undo operation opens, so there is nothing to close or drop.
  if (container == nullptr) return result;
  drawing.BeginUndoOperation(kUndoAttributes);
  drawing.BeginUse();
  CUndoDisegno& step = *drawing.GetRecorder();
  // Noted before it is known whether an element will change; if none does, ResetUndo below drops
  // the operation.
  NoteNewValue(step.NewAttributes(), attribute, value);
  for (int i = 0; i < container->GetSize(); ++i) {
    CCadElement* e = container->GetAt(i);
    if (e == nullptr || !e->IsSelected() || (RegionsOnly(attribute) && e->GetType() != kRegionType)) continue;
    // Tested before the lock: an element on a locked layer that already has the value stays
    // selected and is not counted as locked.
    if (ValueOf(*e, attribute) == value) continue;
    if (LockedOrMissing(drawing, *e)) {
      e->Select(false, 0);
      ++result.locked;
      continue;
    }
    // The record is built while the element changes, and its ownership passes to the step.
    step.AddAttributeRecord(SetValue(*e, attribute, value));
    ++result.changed;
  }
  drawing.EndUse();
  if (result.changed == 0) {
    // Only the operation opened here goes: the steps already recorded stay undoable.
    drawing.ResetUndo();
    return result;
  }
  // Fill colour and transparency share the texts of the line colour; only the layer has its own.
  const bool layer = attribute == ComboAttribute::Layer;
  result.commandLineText = platform::FormatString(layer ? platform::kStrModifiedLayer : platform::kStrModifiedColour,
                                                  {static_cast<long long>(result.changed)});
  result.undoLabel = platform::FormatString(layer ? platform::kStrModifyingLayer : platform::kStrModifyingColour,
                                            {static_cast<long long>(result.changed)});
  // The step is closed first: its label goes on the step now at the head of the history.
  drawing.PushUndo();
  drawing.GetUndoStack().SetCurrentName(result.undoLabel);
  result.stepRecorded = true;
  return result;
}

// With current colour 1 and 5 chosen, the current colour becomes 5 first. If two selected elements
// then change, it goes back to 1; if none does, 5 stays for new elements.
ComboChangeResult ChooseComboValue(CDisegnoCore& drawing, CurrentValues& current, ComboAttribute attribute, int value) {
  const int old = current.Of(attribute);
  CLayerTable* layers = drawing.GetContainer() != nullptr ? drawing.GetContainer()->GetLayerTable() : nullptr;
  const bool layer = attribute == ComboAttribute::Layer;
  current.Of(attribute) = value;
  // The current layer lives in the struct and in the layer table, so both are set here and both
  // restored below.
  if (layer && layers != nullptr) layers->SetCurrent(value);
  ComboChangeResult result = ApplyToSelection(drawing, attribute, value);
  // Only changed elements count: if the selected ones were all locked or already had the value,
  // the choice stays current.
  if (result.changed > 0) {
    current.Of(attribute) = old;
    if (layer && layers != nullptr) layers->SetCurrent(old);
  }
  return result;
}

CurrentValues ValuesFromSelection(const CVessaCurves& container, const CurrentValues& current, bool currentOnly) {
  // Starting from the current values keeps them for attributes that no selected element supplies,
  // such as the fill colour when no region is selected.
  CurrentValues shown = current;
  if (currentOnly) return shown;
  bool firstElement = true, firstRegion = true;
  for (int i = 0; i < container.GetSize(); ++i) {
    const CCadElement* e = container.GetAt(i);
    if (e == nullptr || !e->IsSelected() || e->GetType() == kPrintAreaType) continue;
    // Collect clears the flag it is given, so the layer gets a copy and the colour still sees the
    // first element. With a shared flag, colour 3 would be compared with the current -1 and show
    // as mixed.
    bool first = firstElement;
    Collect(shown.layer, first, e->GetLayer());
    Collect(shown.colour, firstElement, e->GetColor());
    if (e->GetType() != kRegionType) continue;
    // The same copy for the region values, which have their own flag because the first region may
    // come after other elements.
    first = firstRegion;
    Collect(shown.fillColour, first, e->GetFillColor());
    Collect(shown.transparency, firstRegion, e->GetFillTransparency());
  }
  return shown;
}

int RowForValue(ComboAttribute attribute, const std::vector<int>& rows, int value, int keep) {
  const bool transparency = attribute == ComboAttribute::Transparency;
  // A mixed transparency goes on to the search instead, where it normally matches no row and gives
  // keep.
  if (value == kMixedValue && !transparency) return -1;
  if (attribute == ComboAttribute::Colour && (value == -1 || value == -2)) return value == -1 ? 0 : 1;
  if (attribute == ComboAttribute::FillColour && value == -1) return 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Narrowed to 16 bits before comparing: a row value of 65537 compares as 1.
    const int row = attribute == ComboAttribute::Layer ? static_cast<std::int16_t>(rows[i]) : rows[i];
    if (row == value) return static_cast<int>(i);
  }
  return keep;
}

}  // namespace docwindows
