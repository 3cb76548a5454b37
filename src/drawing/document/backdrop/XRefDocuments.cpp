// The external-reference documents list: bounds, drawing in cycling colours and layer snapshots of
// the drawings a CAD document shows beside its own.
#include "drawing/document/backdrop/XRefDocuments.h"

#include <algorithm>

#include "drawing/document/Disegno.h"
#include "drawing/payloads/xrefs/XRefRenderContext.h"
#include "drawing/values/PtrArray.h"

namespace {
// The drawings cycle through palette indexes 1 to 7.
constexpr int kCycleColours = 7;
}  // namespace

CElencoXRef::CElencoXRef() = default;

CElencoXRef::~CElencoXRef() { PtrArrayDeleteAll(drawings_); }

CDisegno* CElencoXRef::GetAt(int index) const { return PtrArrayGetItem(drawings_, index); }

int CElencoXRef::Add(std::unique_ptr<CDisegno> drawing) {
  if (!drawing) return -1;
  drawings_.push_back(std::move(drawing));
  return GetSize() - 1;
}

void CElencoXRef::RemoveAll() { PtrArrayDeleteAll(drawings_); }

bool CElencoXRef::RemoveUnavailable() {
  const std::size_t before = drawings_.size();
  std::erase_if(drawings_, [](const std::unique_ptr<CDisegno>& d) { return !d->HasExtents(); });
  return drawings_.size() == before;
}

CRettangolo CElencoXRef::GetExtents() {
  RemoveUnavailable();
  CRettangolo r;
  if (drawings_.empty()) return r;
  r = drawings_.front()->GetExtents();
  for (std::size_t i = 1; i < drawings_.size(); ++i) {
    const CRettangolo previous = r;
    r.SetUnion(previous, drawings_[i]->GetExtents());
  }
  return r;
}

void CElencoXRef::Draw(XRefRenderContext& context) {
  if (drawings_.empty()) return;
  const std::int32_t savedOverride = context.overrideColour;
  const bool savedShowPrintAreas = context.showPrintAreas;
  const DocumentDrawResources savedResources = context.GetResources();
  // The colours come from the palette the context holds now: each drawing lends its own palette
  // while it is drawn, which must not shift the colours of the ones after it.
  std::uint32_t colours[kCycleColours];
  for (int k = 0; k < kCycleColours; ++k) colours[k] = context.GetColour(k + 1);
  context.showPrintAreas = false;
  for (std::size_t i = 0; i < drawings_.size(); ++i) {
    if (cycleColours) context.overrideColour = static_cast<std::int32_t>(colours[i % kCycleColours]);
    drawings_[i]->Draw(context.DocumentContext());
  }
  context.overrideColour = savedOverride;
  context.showPrintAreas = savedShowPrintAreas;
  context.SetResources(savedResources);
}

void CElencoXRef::SnapshotLayerTables() {
  for (auto& d : drawings_) d->SnapshotLayerTable();
}
