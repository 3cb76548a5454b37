// The block reference payload: construction on an owner's tables, the copy, the placement
// transform and the rebinding of its containers when a reference moves to another drawing.
#include "drawing/payloads/blocks/BlockRefData.h"

#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

CBlockRefData::CBlockRefData(const CVessaCurvesBase& owner)
    : transform(std::make_unique<CMatrice2D>()), attributes(owner), expanded(owner) {}

CBlockRefData::CBlockRefData(const CBlockDef& def, const CVessaCurvesBase& owner, double x, double y, double offX,
                             double offY, double sx, double sy, double rotation)
    : CBlockRefData(owner) {
  blockName = def.name;
  offsetX = offX;
  offsetY = offY;
  // Factor B is the definition's factor A over the drawing's units factor: the scale that brings
  // the definition's units into this drawing's.
  unitScale = def.factorB;
  transform->ScaleAbout(0, 0, sx, sy);
  transform->Rotate(rotation);
  transform->Translate(x, y);
}

CBlockRefData::CBlockRefData(const CBlockRefData& other) { CopyFrom(other); }

CBlockRefData& CBlockRefData::operator=(const CBlockRefData& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

CBlockRefData::CBlockRefData(CBlockRefData&& other) noexcept = default;
CBlockRefData& CBlockRefData::operator=(CBlockRefData&& other) noexcept = default;
CBlockRefData::~CBlockRefData() = default;

void CBlockRefData::CopyFrom(const CBlockRefData& src) {
  blockName = src.blockName;
  offsetX = src.offsetX;
  offsetY = src.offsetY;
  unitScale = src.unitScale;
  transform = std::make_unique<CMatrice2D>(src.transform ? *src.transform : CMatrice2D());
  // A payload is always bound to its tables; a moved-from source has none to share, and a copy of
  // it is unusable anyway, so it keeps the ones it may have.
  if (!src.attributes) return;
  ContainerTables* tables = src.attributes.Tables();
  attributes = SharingSlot(tables);
  expanded = SharingSlot(tables);
  // Copied only when the source has any: an empty list costs nothing until it is used.
  if (const CVessaCurves* from = src.attributes.IfMade(); from && from->GetSize() > 0)
    attributes->AppendFrom(*from, false, nullptr, false);
  refusalShown = false;
}

CBlockDef* CBlockRefData::GetBlockDef() const {
  const ContainerTables* tables = expanded.Tables();
  const CBlockTable* table = tables ? tables->blocks.get() : nullptr;
  return table ? table->FindByName(blockName) : nullptr;
}

CPunto2D CBlockRefData::GetBasePoint(const CBlockDef* def) const {
  CPunto2D p;
  if (!def) return p;
  // A zero unit scale would make the base point infinite; such a reference is degenerate and
  // keeps its offsets unscaled.
  const double s = unitScale != 0 ? unitScale : 1.0;
  p.x = offsetX / s + def->baseX;
  p.y = offsetY / s + def->baseY;
  return p;
}

CMatrice2D CBlockRefData::GetTransform(const CBlockDef* def) const {
  CMatrice2D m;
  if (!def) return m;
  const CPunto2D base = GetBasePoint(def);
  m.Translate(-base.x, -base.y);
  m.ScaleAbout(0, 0, unitScale, unitScale);
  if (transform) m.Multiply(*transform);
  return m;
}

void CBlockRefData::ApplyTransform(const CMatrice2D& matrix) {
  if (!transform) transform = std::make_unique<CMatrice2D>();
  transform->Multiply(matrix);
  if (CVessaCurves* x = expanded.IfMade()) x->RemoveAll();
}

void CBlockRefData::RecreateExpanded(const CVessaCurvesBase& container) { expanded.Reset(container); }

void CBlockRefData::Rebind(const CVessaCurvesBase& container) {
  SharingSlot fresh(container);
  // AppendFrom maps each attribute's layer and linetype by name into the new drawing's tables.
  if (const CVessaCurves* old = attributes.IfMade(); old && old->GetSize() > 0)
    fresh->AppendFrom(*old, false, nullptr, false);
  attributes = std::move(fresh);
  expanded.Reset(container);
}

std::string BlockRefPayloadName(const CCadElement& element) {
  const CBlockRefData* d = element.GetBlockRefData();
  return d ? d->blockName : std::string();
}

void RebindBlockRefPayload(CCadElement& copy, const CVessaCurvesBase& container) {
  if (CBlockRefData* d = copy.GetBlockRefData()) d->Rebind(container);
}

void TransformBlockRefPayload(CCadElement& element, const CMatrice2D& matrix) {
  CBlockRefData* d = element.GetBlockRefData();
  if (!d) return;
  d->ApplyTransform(matrix);
  element.RegenerateBlock(nullptr, 0, -1, -1, -1, nullptr);
}
