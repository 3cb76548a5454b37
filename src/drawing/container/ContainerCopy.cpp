// Copying elements between containers: table indexes translated by name (missing layers,
// linetypes and hatch patterns added), block definitions imported for copied references, and the
// whole-container copies. Erased elements (kept only for undo) are never copied: a copy starts
// live, so copying one would bring back what the user deleted.
#include "drawing/container/ContainerCopy.h"

#include <algorithm>

#include "drawing/container/VessaCurves.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

using platform::kStrRefusedByLayer;

ElementTableAccess g_access;

bool InTable(const IStyleTable* table, int index) { return table && index >= 0 && index < table->GetSize(); }

// Empties target and adds every entry of source in order, so indexes stay the same.
void CopyStyleTable(IStyleTable* target, const IStyleTable* source) {
  if (!target || !source || target == source) return;
  target->RemoveAll();
  for (int i = 0; i < source->GetSize(); ++i) target->AddCopyOf(*source, i);
}

// The highest id in the container: a copy that kept a source id may sit anywhere, and a counter
// below an existing id would give that id again.
std::int32_t HighestId(const CVessaCurvesBase& c) {
  std::int32_t id = 0;
  for (int i = 0; i < c.GetSize(); ++i) id = std::max(id, c.GetAt(i)->GetId());
  return id;
}

}  // namespace

void SetElementTableAccess(const ElementTableAccess& access) { g_access = access; }
const ElementTableAccess& GetElementTableAccess() { return g_access; }

std::string BlockReferenceName(const CCadElement& element) {
  return g_access.blockName && element.GetType() == kTypeBlockRef ? g_access.blockName(element) : std::string();
}

void RebindBlockReference(CCadElement& copy, const CVessaCurvesBase& container) {
  if (g_access.rebindBlockReference && copy.GetType() == kTypeBlockRef) g_access.rebindBlockReference(copy, container);
}

bool GetElementHatchPattern(const CCadElement& element, std::int16_t& index) {
  return g_access.getHatchPattern && g_access.getHatchPattern(element, index);
}

void SetElementHatchPattern(CCadElement& element, std::int16_t index) {
  if (g_access.setHatchPattern) g_access.setHatchPattern(element, index);
}

MachiningTableFields ElementMachiningFields(CCadElement& element) {
  ElementMachining* m = element.GetMachining(false);
  return m && g_access.machiningFields ? g_access.machiningFields(*m) : MachiningTableFields{};
}

// ---- table mapping

int CVessaCurves::MapLinetype(const IStyleTable* source, int index) {
  IStyleTable* own = GetLinetypeTable();
  if (!own || !InTable(source, index)) return -1;
  if (source == own) return index;
  const int found = own->FindIndex(source->GetName(index));
  return found >= 0 ? found : own->AddCopyOf(*source, index);
}

int CVessaCurves::MapHatchPattern(const IStyleTable* source, int index) {
  IStyleTable* own = GetHatchLibrary();
  if (!own || !InTable(source, index)) return -1;
  if (source == own) return index;
  const int found = own->FindIndex(source->GetName(index));
  return found >= 0 ? found : own->AddCopyOf(*source, index);
}

int CVessaCurves::MapLayer(const CLayer* layer, const IStyleTable* sourceLinetypes) {
  // An unnamed slot is a deleted layer: its elements belong on layer 0, not on a new empty slot.
  if (!layer || layer->name.empty() || !tables_) return 0;
  CLayerTable& layers = tables_->layers;
  const int found = layers.FindByName(layer->name);
  if (found >= 0) return found;
  CLayer added(*layer);
  added.useCount = 0;
  if (added.linetype >= 0) added.linetype = static_cast<std::int16_t>(MapLinetype(sourceLinetypes, added.linetype));
  const int index = layers.Add(added, false);
  return index >= 0 ? index : 0;
}

// ---- appending

int CVessaCurves::AppendFromReference(const CVessaCurvesBase& src, bool selectedOnly) {
  int copied = 0;
  const int n = src.GetSize();
  for (int i = 0; i < n; ++i) {
    const CCadElement* e = src.GetAt(i);
    if (e->IsErased() || e->GetType() == kTypeBlockRef) continue;
    if (selectedOnly && !e->IsSelected()) continue;
    CCadElement* copy = NewElement();
    copy->Copy(*e);
    copy->SetLinetype(-1);
    SetElementHatchPattern(*copy, -1);
    copy->SetLayer(0);
    ++copied;
  }
  return copied;
}

int CVessaCurves::AppendFrom(const CVessaCurvesBase& src, bool selectedOnly, const CCurrentProperties* props,
                             bool checkLayerAdd) {
  if (dynamic_cast<const CVessaCurvesRef*>(&src)) return AppendFromReference(src, selectedOnly);
  const IStyleTable* srcLinetypes = src.GetLinetypeTable();
  const IStyleTable* srcHatches = src.GetHatchLibrary();
  CLayerTable* srcLayers = src.GetLayerTable();
  // Containers on the same tables already agree on every index.
  const bool sameTables = src.GetTables() == tables_;
  int copied = 0;
  int refused = 0;
  const int n = src.GetSize();
  for (int i = 0; i < n; ++i) {
    const CCadElement* e = src.GetAt(i);
    if (e->IsErased() || (selectedOnly && !e->IsSelected())) continue;
    if (checkLayerAdd) {
      const CLayer* layer = props ? (tables_ ? tables_->layers.GetCurrent() : nullptr)
                                  : (srcLayers ? srcLayers->GetAt(e->GetLayer()) : nullptr);
      if (layer && layer->Add == 0) {
        ++refused;
        continue;
      }
    }
    CCadElement* copy = NewElement();
    copy->Copy(*e);
    BindBlockReference(*e, *copy, src);
    std::int16_t hatch = -1;
    const bool hasHatch = GetElementHatchPattern(*copy, hatch);
    if (props) {
      copy->SetLinetype(props->linetype);
      if (hasHatch) SetElementHatchPattern(*copy, props->hatchPattern);
      copy->SetLayer(static_cast<std::int16_t>(tables_ ? tables_->layers.GetCurrentIndex() : 0));
    } else if (!sameTables) {
      // Indexes outside the source tables name nothing there and are left as they are.
      auto mapLinetype = [&](std::int16_t& v) {
        if (InTable(srcLinetypes, v)) v = static_cast<std::int16_t>(MapLinetype(srcLinetypes, v));
      };
      auto mapHatch = [&](std::int16_t& v) {
        if (InTable(srcHatches, v)) v = static_cast<std::int16_t>(MapHatchPattern(srcHatches, v));
      };
      auto mapLayer = [&](std::int16_t& v) {
        if (!srcLayers || srcLayers->GetSize() == 0) return;
        const int index = std::min<int>(v, srcLayers->GetSize() - 1);
        if (index >= 0) v = static_cast<std::int16_t>(MapLayer(srcLayers->LayerAt(index), srcLinetypes));
      };
      std::int16_t linetype = copy->GetLinetype();
      mapLinetype(linetype);
      copy->SetLinetype(linetype);
      if (hasHatch) {
        mapHatch(hatch);
        SetElementHatchPattern(*copy, hatch);
      }
      std::int16_t layer = copy->GetLayer();
      mapLayer(layer);
      copy->SetLayer(layer);
      const MachiningTableFields m = ElementMachiningFields(*copy);
      if (m.linetype) mapLinetype(*m.linetype);
      if (m.hatchPattern) mapHatch(*m.hatchPattern);
      if (m.layer) mapLayer(*m.layer);
    }
    ++copied;
  }
  if (refused > 0)
    platform::ShowMessage(
        platform::FormatString(kStrRefusedByLayer,
                               {static_cast<long long>(refused), static_cast<long long>(refused + copied)}),
        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Information);
  return copied;
}

// ---- whole-container copies

void CVessaCurves::CopyFrom(const CVessaCurvesBase& src) {
  if (&src == this) return;
  RemoveAll();
  ContainerTables* from = src.GetTables();
  // A container sharing its tables must not rewrite its owner's; one on src's own tables needs
  // no copy (and emptying them first would empty src's too).
  if (from && from != tables_ && !tablesShared_) {
    CopyStyleTable(tables_->linetypes.get(), from->linetypes.get());
    CopyStyleTable(tables_->hatches.get(), from->hatches.get());
    // The layers come before the blocks: the imported block elements map their layers by name
    // into this table, and replacing it afterwards would leave them on the wrong layers.
    tables_->layers.CopyFrom(from->layers);
    for (int i = 0; i < from->blocks->GetSize(); ++i) ImportBlock(*from->blocks->GetAt(i), 0);
  }
  for (int i = 0; i < src.GetSize(); ++i) {
    const CCadElement* e = src.GetAt(i);
    if (e->IsErased() || e->GetType() <= 0) continue;
    RebindBlockReference(*GetAt(AddCopyKeepId(*e)), *this);
  }
  lastId_ = HighestId(*this);
}

void CVessaCurves::CopyFromOnCurrentLayer(const CVessaCurvesBase& src) {
  if (&src == this) return;
  RemoveAll();
  ContainerTables* from = src.GetTables();
  if (from && from != tables_ && !tablesShared_) {
    CopyStyleTable(tables_->linetypes.get(), from->linetypes.get());
    tables_->layers.CopyFrom(from->layers);
  }
  for (int i = 0; i < src.GetSize(); ++i) {
    const CCadElement* e = src.GetAt(i);
    if (e->IsErased() || e->GetType() <= 0) continue;
    // The copy carries no cached display curve (a smart shape no outline) and rebuilds it when
    // it is needed.
    GetAt(AddCopy(*e, nullptr, kCurrentLayer))->DetachDisplayCurve();
  }
  lastId_ = HighestId(*this);
}

void CVessaCurves::AppendListedFrom(const CVessaCurvesBase& src, const std::vector<std::int32_t>& ids) {
  for (std::size_t k = 0; k < ids.size(); ++k) {
    if (k > 0 && ids[k] == ids[k - 1]) continue;
    const CCadElement* e = src.FindById(ids[k]);
    if (!e) continue;
    GetAt(AddCopy(*e, nullptr, kCurrentLayer))->SetId(e->GetId());
  }
  lastId_ = HighestId(*this);
}
