// Block reference operations of a drawing element: placing a definition, copying and asking its
// attributes, the frame around the expansion and the placement queries.
#include <cmath>

#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"

namespace {

// Null until SetInputAttributesHook installs one; AskAttributeValues then returns without asking.
InputAttributesHook g_inputAttributes = nullptr;

}  // namespace

void SetInputAttributesHook(InputAttributesHook hook) { g_inputAttributes = hook; }
InputAttributesHook GetInputAttributesHook() { return g_inputAttributes; }

// Returns 0 when the import leaves no definition of that name, otherwise what RegenerateBlock
// returns. The attributes are copied first, then asked, and the expansion is built last, so it is
// made after the values have been entered.
int CCadElement::SetBlockRef(const CBlockDef& def, bool addToTable, CVessaCurves& owner, double x, double y,
                             double offsetX, double offsetY, double scaleX, double scaleY, double rotation,
                             bool askAttributes) {
  // Done before the import, so a refused placement leaves the element without its former geometry.
  FreeGeometry();
  const CBlockDef* placed = &def;
  if (addToTable) {
    owner.ImportBlock(def, 0);
    // An import that met a cycle keeps nothing of it; one too deep keeps what it could.
    const CBlockTable* table = owner.GetBlockTable();
    // The reference must follow the definition in the owner's table, because the payload later
    // finds it there by name.
    placed = table ? table->FindByName(def.name) : nullptr;
    if (!placed) {
      ShowBlockCycleMessage(def.name);
      return 0;
    }
  }
  drawing::PlaceBlockRefUnexpanded(*this, *placed, owner, x, y, offsetX, offsetY, scaleX, scaleY, rotation);
  if (askAttributes) AskAttributeValues();
  return RegenerateBlock(nullptr, 0, -1, -1, -1, nullptr);
}

void drawing::PlaceBlockRefUnexpanded(CCadElement& element, const CBlockDef& def, const CVessaCurves& owner, double x,
                                      double y, double offsetX, double offsetY, double scaleX, double scaleY,
                                      double rotation) {
  element.FreeGeometry();
  // Always a fresh payload: keeping an earlier one would keep another definition's name and
  // placement.
  element.SetGeometry(
      kTypeBlockRef, nullptr,
      PayloadBox<CBlockRefData>(CBlockRefData(def, owner, x, y, offsetX, offsetY, scaleX, scaleY, rotation)));
  // Must follow SetGeometry: the copies go into the new payload's container, and without a payload
  // nothing is copied.
  element.CopyBlockAttributes(def);
  element.SetModifiedFlag(true);
  element.InvalidateCaches();
}

// Replaces the attributes the reference holds. IfMade avoids making a container just to empty it;
// the first attribute copied makes it.
void CCadElement::CopyBlockAttributes(const CBlockDef& def) {
  CBlockRefData* d = GetBlockRefData();
  if (!d || !d->attributes) return;
  if (CVessaCurves* old = d->attributes.IfMade()) old->RemoveAll();
  // The definition keeps its attribute elements in its second container (made only when used).
  const CVessaCurves* list = def.SecondIfMade();
  for (int i = 0; list && i < list->GetSize(); ++i) {
    const CCadElement* e = list->GetAt(i);
    if (!e->IsErased() && e->GetType() == kTypeAttribute)
      d->attributes->AddCopy(*e, nullptr, CVessaCurves::kCurrentLayer);
  }
}

// One attribute that is not preset is enough to call the hook, which then receives the whole
// container, preset ones included.
void CCadElement::AskAttributeValues() {
  CBlockRefData* d = GetBlockRefData();
  if (!d || !d->attributes.IfMade() || !g_inputAttributes) return;
  bool anyToAsk = false;
  for (int i = 0; i < d->attributes->GetSize() && !anyToAsk; ++i)
    anyToAsk = d->attributes->GetAt(i)->GetType() == kTypeAttribute && !d->attributes->GetAt(i)->IsAttributePreset();
  if (anyToAsk) g_inputAttributes(d->blockName, *d->attributes);
}

// The old frame goes first, so a reference without a payload, an expansion or live elements ends
// with no frame. Otherwise the frame is the box of the expansion, closed by repeating the first
// corner: a box from (0, 0) to (4, 2) gives (0, 0), (4, 0), (4, 2), (0, 2), (0, 0).
void CCadElement::UpdateBlockFrame() {
  curve.reset();
  CBlockRefData* d = GetBlockRefData();
  if (!d || !d->expanded.IfMade()) return;
  d->expanded->RecomputeExtents(false);
  const CRettangolo box = d->expanded->GetExtents(false);
  if (d->expanded->CountLive() == 0) return;
  const VessaPoint corners[] = {{box.left, box.bottom},
                                {box.right, box.bottom},
                                {box.right, box.top},
                                {box.left, box.top},
                                {box.left, box.bottom}};
  curve.reset(VessaCurveNewPathFromVertices(corners, 5));
}

std::string CCadElement::GetBlockName() const {
  const CBlockRefData* d = GetBlockRefData();
  return d ? d->blockName : std::string();
}

CVessaCurves* CCadElement::GetBlockCurves() const {
  const CBlockRefData* d = GetBlockRefData();
  return d ? d->expanded.get() : nullptr;
}

CMatrice2D CCadElement::GetBlockTransform() const {
  const CBlockRefData* d = GetBlockRefData();
  return d ? d->GetTransform(d->GetBlockDef()) : CMatrice2D();
}

// The transform takes the base point to the origin before scaling and rotating, so only the
// translation moves it: base (2, 3) placed at (10, 5) gives (10, 5) at any scale or rotation.
CPunto2D CCadElement::GetBlockInsertionPoint() const {
  const CBlockRefData* d = GetBlockRefData();
  const CBlockDef* def = d ? d->GetBlockDef() : nullptr;
  CPunto2D p;
  if (!def) return p;
  p = d->GetBasePoint(def);
  d->GetTransform(def).TransformPoint(p);
  return p;
}

// The direction of the x axis after placement, found by sending angle 0 through the matrix.
double CCadElement::GetBlockRotation() const {
  if (!GetBlockRefData()) return 0;
  double angle = 0;
  GetBlockTransform().TransformAngle(angle);
  return angle;
}

// Undoes the rotation, then reads both factors from the vector (1, 1), which translation does not
// affect. The unit scale is included: unit scale 2 with factors 3 and 1 gives 6 and 2.
void CCadElement::GetBlockScale(double& scaleX, double& scaleY) const {
  scaleX = scaleY = 1;
  if (!GetBlockRefData()) return;
  CMatrice2D m = GetBlockTransform();
  m.Rotate(-GetBlockRotation());
  double vx = 1, vy = 1;
  m.TransformVector(vx, vy);
  scaleX = vx;
  scaleY = vy;
}

// The new expansion is empty until the block is regenerated; attributes and frame stay as they
// are.
void CCadElement::RecreateBlockContainer(const CVessaCurvesBase& container) {
  if (CBlockRefData* d = GetBlockRefData()) d->RecreateExpanded(container);
}
