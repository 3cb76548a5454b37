// The layer list's rows and clicks: the cell texts and image numbers of local and external
// layers, the flag clicks passed on to the drawing's table or the reference caches, and renames.
#include "docwindows/layers/LayerFileRows.h"

#include "annotation/dialogs/LayerReferenceCache.h"
#include "annotation/dialogs/LayersManager.h"
#include "annotation/styles/layers/LayerFilters.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/records/StyleNames.h"
#include "drawing/container/Layer.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace docwindows::layers {

namespace {

// Turns a shown layer table into list rows and carries clicks and renames back to the data. Fill
// writes the rows from the shown table; StartEdit finds the clicked layer by its name cell and
// passes the click to ToggleSwitch, ChooseForCell or the name editor, whose result EndEdit takes
// in. A local layer exists both in the shown table and in the drawing's own table, so each change
// is made to both. A referenced layer has no such namesake, and its on, snap and print changes go
// to the reference caches instead.
constexpr int kSolidLinetype = -3;
constexpr int kLastPaletteColour = 255;

std::string OnOff(int value) { return value ? "On" : "Off"; }

// A layer with no source file belongs to the drawing itself; this test decides what may be edited.
bool IsLocal(const CLayer& layer) { return annotation::LayerSourceFile(layer).empty(); }

// Cuts blanks at both ends and keeps inner ones: in "  Wall 1 " the first kept character is at 2
// and the last at 7, so 6 characters remain.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void ShowError(int message) {
  platform::ShowMessage(platform::LoadString(message), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

}  // namespace

// Title and width pairs, which must stay in the order of LayerColumn because cells are addressed
// by those numbers.
std::string LayerFileRows::ColumnLayout() {
  const auto text = [](int id) { return platform::LoadString(id); };
  return text(platform::kStrColumnTypeId) + ",70;" + text(platform::kStrColumnLayerName) +
         ",90;On,30;Add,40;Lock,40;Select,50;Snap,40;" + text(platform::kStrColumnPrint) + ",50;" +
         text(platform::kStrColumnColour) + ",90;" + text(platform::kStrColumnLayerLinetype) + ",90;" +
         text(platform::kStrColumnLineweight) + ",90;Num.El.,50;File,100";
}

// The lineweight samples follow the linetype samples: with 5 linetypes these take images 272 to
// 276 and the first lineweight is 277.
int LayerFileRows::FirstLineweightImage() const { return kImageFirstLinetype + (linetypes ? linetypes->GetSize() : 0); }

// Compares by name with the drawing's table, since the layer passed in usually comes from the
// shown one. A referenced layer is never current, even under the same name.
bool LayerFileRows::IsCurrent(const CLayer& layer) const {
  const CLayer* current = drawingLayers->LayerAt(drawingLayers->GetCurrentIndex());
  return IsLocal(layer) && current && current->name == layer.name;
}

void LayerFileRows::Beep() const {
  if (actions.beep) actions.beep();
}

void LayerFileRows::RefreshSwitchCells(int row, const CLayer& l) {
  // The order must match the columns from kColOn to kColPrint, as k picks both the cell and the
  // image pair. Lock is k = 2, so its images are 8 for off and 9 for on.
  const int values[] = {l.On, l.Add, l.Lock, l.IsSelectable() ? 1 : 0, l.IsSnappable() ? 1 : 0, l.Print};
  for (int k = 0; k < 6; ++k) {
    model_.SetItemText(row, kColOn + k, OnOff(values[k]));
    model_.SetItemImage(row, kColOn + k, kImageFirstSwitch + 2 * k + (values[k] ? 1 : 0));
  }
}

void LayerFileRows::WriteRow(int row, const CLayer& l) {
  const bool local = IsLocal(l);
  if (local) {
    model_.SetItemImage(row, kColId, IsCurrent(l) ? kImageCurrent : kImageBlank);
  } else {
    model_.SetItemImage(row, kColId, !l.name.empty() && l.name.front() == 'X' ? kImageXRef : kImageMFile);
  }
  model_.SetItemText(row, kColName, l.name);
  RefreshSwitchCells(row, l);
  // These pictures replace the ones RefreshSwitchCells has just set, so they must come after it: 6
  // is Add off, 9 is Lock on and 10 is Select off. The cell texts keep the layer's real values.
  if (!local) {
    // An external layer's Add, Lock and Select cannot be changed here: their pictures say so.
    model_.SetItemImage(row, kColAdd, kImageFirstSwitch + 2);
    model_.SetItemImage(row, kColLock, kImageFirstSwitch + 5);
    model_.SetItemImage(row, kColSelect, kImageFirstSwitch + 6);
  }
  model_.SetItemText(row, kColColour, CDialSelezionaColore::GetColourName(l.colour));
  // Colours 1 to 255 use images 16 to 270, just below the solid line's 271. Other values get a
  // name but no picture here.
  if (l.colour >= 1 && l.colour <= kLastPaletteColour)
    model_.SetItemImage(row, kColColour, kImageColourBase + l.colour);

  std::string linetype;
  const CTipoLinea* type = linetypes && l.linetype >= 0 ? linetypes->GetAt(l.linetype) : nullptr;
  // The solid line is tested first, for local and referenced layers alike. A referenced layer then
  // shows its stored linetype name, as its index is not taken to refer to this drawing's table; a
  // local one falls back to that name when the table has no entry.
  if (l.linetype == kSolidLinetype)
    linetype = platform::LoadString(platform::kStrSolidLine);
  else if (!local)
    linetype = l.linetypeName;
  else if (type)
    linetype = type->name + " - " + type->description;
  else
    linetype = l.linetypeName;
  model_.SetItemText(row, kColLinetype, linetype);
  // For a local layer any negative index gets the solid picture, though only -3 gets the solid
  // text. Index 4 gets image 276.
  if (local && l.linetype < 0)
    model_.SetItemImage(row, kColLinetype, kImageSolidLine);
  else if (local && type)
    model_.SetItemImage(row, kColLinetype, kImageFirstLinetype + l.linetype);

  const int weight = lineweights ? lineweights->IndexOf(l.lineweight) : -1;
  // A weight not found in the table leaves the text and picture unset. With 5 linetypes, weight
  // index 3 shows image 280.
  if (weight >= 0) {
    model_.SetItemText(row, kColLineweight, lineweights->GetText(weight));
    model_.SetItemImage(row, kColLineweight, FirstLineweightImage() + weight);
  }
  model_.SetItemInt(row, kColCount, l.useCount);
  model_.SetItemText(row, kColFile, annotation::LayerSourceFile(l));
}

// The selected names are collected before the rows are deleted, since row numbers mean nothing
// after the rebuild.
void LayerFileRows::Fill(bool keepSelection) {
  std::vector<std::string> selected;
  if (keepSelection) {
    for (int r = model_.FindNextItem(kStateSelected, -1); r >= 0; r = model_.FindNextItem(kStateSelected, r))
      selected.push_back(annotation::StyleNameKey(model_.ItemText(r, kColName)));
  }
  model_.DeleteItems(kStateAny);
  model_.SetEditable(true);
  for (int i = 0; i < shown->GetSize(); ++i) {
    const CLayer& l = *shown->LayerAt(i);
    // Unnamed layers get no row, so row numbers can fall behind table indexes: if the third of
    // five layers is unnamed, the fourth stands in row 2. Callers therefore find layers by name.
    if (l.name.empty()) continue;
    const int row = model_.InsertItem(model_.RowCount(), std::to_string(l.id));
    model_.SetItemData(row, static_cast<std::uint32_t>(l.id));
    WriteRow(row, l);
    for (const std::string& key : selected) {
      if (key == annotation::StyleNameKey(l.name)) model_.SetItemStates(row, kStateSelected | kStateFocused);
    }
  }
}

int LayerFileRows::FindRowByName(const std::string& name) const {
  for (int r = 0; r < model_.RowCount(); ++r) {
    if (model_.ItemText(r, kColName) == name) return r;
  }
  return -1;
}

// The on, snap and print switches (of local and referenced layers) and the add, lock and select
// switches (local layers only: a referenced one beeps). namesake is the drawing's own layer of a
// local row, null for a referenced one.
void LayerFileRows::ToggleSwitch(int column, CLayer& layer, CLayer* namesake, const std::string& file,
                                 const std::string& name) {
  const bool local = namesake != nullptr;
  if (column == kColOn || column == kColSnap || column == kColPrint) {
    int value = 0;
    if (column == kColOn)
      layer.SetOn(value = layer.On ? 0 : 1);
    else if (column == kColSnap)
      layer.SetSnappable(value = layer.Snap ? 0 : 1);
    else
      layer.Print = value = layer.Print ? 0 : 1;
    // The shown layer has been changed already; copying its switches keeps the drawing's layer
    // equal to it.
    if (local) {
      namesake->On = layer.On;
      namesake->Snap = layer.Snap;
      namesake->Print = layer.Print;
      return;
    }
    // Nothing here tells which cache the file belongs to, so both get the new value, with file and
    // layer name to identify the entry.
    for (CCacheRiferimenti* cache : {xrefs, multiFiles}) {
      if (!cache) continue;
      if (column == kColOn)
        cache->SetOn(file, name, value);
      else if (column == kColSnap)
        cache->SetSnap(file, name, value);
      else
        cache->SetPrint(file, name, value);
    }
    return;
  }
  if (!local) {
    Beep();
    return;
  }
  if (column == kColAdd)
    layer.Add = layer.Add ? 0 : 1;
  else if (column == kColLock)
    layer.Lock = layer.Lock ? 0 : 1;
  else
    layer.SetSelectable(layer.Select ? 0 : 1);
  namesake->On = layer.On;
  namesake->Add = layer.Add;
  namesake->Lock = layer.Lock;
  namesake->Select = layer.Select;
}

// The colour, linetype and lineweight cells of a local layer: the chooser's value given to the
// layer and its namesake, then the list refilled on that row. A referenced layer beeps.
LayerClick LayerFileRows::ChooseForCell(int column, CLayer& chosen, CLayer* namesake, const std::string& name) {
  const bool local = namesake != nullptr;
  CLayer* layer = &chosen;
  // Both layers are changed before Fill, which rebuilds the rows from the shown table. The row is
  // then found again by name, and the selection Fill restored is narrowed to that row alone.
  const auto refill = [&](auto assign) {
    assign(*layer);
    assign(*namesake);
    Fill(true);
    const int again = FindRowByName(name);
    model_.SetAllItemsState(kStateAny, kStateNotSelected | kStateNotFocused);
    if (again >= 0) model_.SetItemStates(again, kStateSelected | kStateFocused);
    return LayerClick::Refilled;
  };

  switch (column) {
    case kColColour: {
      if (!local || !actions.chooseColour) {
        Beep();
        return LayerClick::Nothing;
      }
      // The current colour is handed to the chooser as its start; no result or a negative one
      // leaves both layers untouched.
      const std::optional<int> colour = actions.chooseColour(layer->colour);
      if (!colour || *colour < 0) return LayerClick::Nothing;
      return refill([&](CLayer& l) { l.colour = *colour; });
    }
    case kColLinetype: {
      if (!local || !linetypesEditable || !actions.chooseLinetype) {
        Beep();
        return LayerClick::Nothing;
      }
      const std::optional<int> type = actions.chooseLinetype();
      // The solid line's -3 is accepted beside the ordinary indexes from 0 up.
      if (!type || (*type < 0 && *type != kSolidLinetype)) return LayerClick::Nothing;
      return refill([&](CLayer& l) { l.linetype = static_cast<std::int16_t>(*type); });
    }
    case kColLineweight: {
      if (!local || !lineweightsEditable || !actions.chooseLineweight) {
        Beep();
        return LayerClick::Nothing;
      }
      const std::optional<int> weight = actions.chooseLineweight();
      if (!weight || *weight < 0) return LayerClick::Nothing;
      return refill([&](CLayer& l) { l.lineweight = static_cast<std::int16_t>(*weight); });
    }
    default:
      return LayerClick::Nothing;
  }
}

// Resolves the row to a layer through its name cell, not its position. The result tells the window
// whether an editor opened, one row was rewritten or the whole list was refilled.
LayerClick LayerFileRows::StartEdit(int row, int column) {
  if (row < 0 || row >= model_.RowCount() || row >= shown->GetSize()) return LayerClick::Nothing;
  const std::string name = model_.ItemText(row, kColName);
  CLayer* layer = shown->GetByName(name);
  if (!layer) return LayerClick::Nothing;
  const bool local = IsLocal(*layer);
  CLayer* namesake = local ? drawingLayers->GetByName(name) : nullptr;
  // Everything below relies on this: the namesake of a local layer is used without a further null
  // check.
  if (local && !namesake) return LayerClick::Nothing;
  const std::string& file = annotation::LayerSourceFile(*layer);

  switch (column) {
    case kColId:
      if (local) {
        // Only rows with an empty file cell are local. They lose or gain the current mark here,
        // while referenced rows keep the picture of their kind.
        for (int r = 0; r < model_.RowCount(); ++r) {
          if (model_.ItemText(r, kColFile).empty())
            model_.SetItemImage(r, kColId, r == row ? kImageCurrent : kImageBlank);
        }
        // The current layer is set in both tables and switched on in both, so a layer that was off
        // becomes visible as On in its row through the refresh below.
        for (CLayerTable* table : {shown, drawingLayers}) {
          table->SetCurrent(table->FindByName(name));
          table->GetByName(name)->SetOn(1);
        }
      } else {
        Beep();
      }
      break;
    case kColName:
      if (!local) {
        Beep();
        return LayerClick::Nothing;
      }
      // The window's own editor is used when one is set; otherwise only the model enters its edit
      // state.
      return (openEditor ? openEditor(row, kColName) : model_.StartEdit(row, kColName)) ? LayerClick::EditStarted
                                                                                        : LayerClick::Nothing;
    case kColOn:
    case kColSnap:
    case kColPrint:
    case kColAdd:
    case kColLock:
    case kColSelect:
      ToggleSwitch(column, *layer, local ? namesake : nullptr, file, name);
      break;
    case kColColour:
    case kColLinetype:
    case kColLineweight:
      return ChooseForCell(column, *layer, local ? namesake : nullptr, name);
    default:
      return LayerClick::Nothing;
  }
  // Reached after switch clicks and clicks on the first column; the other cases have returned
  // already.
  RefreshSwitchCells(row, *layer);
  return LayerClick::RowRefreshed;
}

// Returns true for a changed text even when the name is refused, so the result does not tell
// whether the rename took place.
bool LayerFileRows::EndEdit(bool commit) {
  if (!model_.IsEditing()) return false;
  // Row, column and text are read while the edit is still open. It is then ended without
  // committing, so the raw text never reaches the cell and only a cleaned, accepted name is
  // written.
  const int row = model_.EditRow();
  const int column = model_.EditColumn();
  const std::string typed = Trimmed(model_.EditText());
  const std::string old = model_.ItemText(row, column);
  const bool changed = commit && typed != old;
  model_.EndEdit(false);
  if (!changed) return false;
  // Only a changed name is checked: Escape or an untouched cell never complains.
  const std::string name = annotation::CleanLayerName(typed);
  // Cleaning can leave nothing of a text that was not empty, so the test is on the cleaned name.
  if (name.empty()) {
    ShowError(platform::kStrLayerNameRequired);
    return true;
  }
  for (int r = 0; r < model_.RowCount(); ++r) {
    // Names are compared by key, against referenced rows too. The row itself is left out, so
    // changing only the case, as from "wall" to "Wall", is allowed.
    if (r != row && annotation::StyleNameKey(model_.ItemText(r, kColName)) == annotation::StyleNameKey(name)) {
      ShowError(platform::kStrLayerNameTaken);
      return true;
    }
  }
  model_.SetItemText(row, column, name);
  // The new name may no longer fit the order the rows were sorted in.
  model_.ClearSortState();
  if (model_.onEdited) model_.onEdited(row, column);
  for (CLayerTable* table : {shown, drawingLayers}) {
    // Each table is searched under the old name, which was saved before the cell was overwritten.
    // The index is rebuilt after the change so that later lookups find the new name.
    if (CLayer* layer = table->GetByName(old)) {
      layer->name = name;
      table->RebuildIndex();
    }
  }
  return true;
}

}  // namespace docwindows::layers
