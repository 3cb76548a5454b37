// Life cycle of a drawing element: construction, reset, deep copy and the freeing of its
// geometry and caches. Everything it owns is held by owning types, so a reset is a release; the
// side and rare records (ElementSide.h) are made on first need and dropped once empty.
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTypeTable.h"
#include "drawing/element/GeometryChangeLog.h"

// Elements and their side records are cut from the element arena at its alignment.
static_assert(alignof(CCadElement) <= ElementArena::kAlignment);
static_assert(alignof(ElementSide) <= ElementArena::kAlignment);
static_assert(alignof(CPointData) <= ElementArena::kAlignment);

namespace {

const ElementPayload kNoPayload;
const ElementViewState kDefaultView;
const CPointList kNoPoints;

}  // namespace

CCadElement::CCadElement(std::int32_t elementId) : id(elementId) { Reset(false, false); }

CCadElement::~CCadElement() { Reset(false, false); }

ElementSide& CCadElement::Side() {
  if (!side) side.reset(new ElementSide());
  return *side;
}

ElementRare& CCadElement::Rare() {
  ElementSide& s = Side();
  if (!s.rare) s.rare.reset(new ElementRare());
  return *s.rare;
}

const ElementPayload& CCadElement::GetData() const { return side ? side->data : kNoPayload; }
const CPointList& CCadElement::WorkPoints() const { return RareIfAny() ? RareIfAny()->workPoints : kNoPoints; }
const CPointList& CCadElement::AuxPoints() const { return RareIfAny() ? RareIfAny()->auxPoints : kNoPoints; }
const ElementViewState& CCadElement::View() const { return RareIfAny() ? RareIfAny()->view : kDefaultView; }

void CCadElement::Reset(bool clearId, bool resetAttributes) {
  FreeGeometry();
  erased = 0;
  if (clearId) id = 0;
  if (resetAttributes) ResetAttributes();
  flags = 0;
  spare = 0;
  if (side) {
    side->data = std::monostate{};
    if (side->rare) side->rare->machining.reset();
    // A side record holding nothing any more goes; the view state and the CAM point list, which a
    // reset keeps, keep the rare record (and so the side record) alive.
    if (!side->rare && !side->hasCircle) side.reset();
  }
  type = kTypeNone;
}

void CCadElement::ResetAttributes() {
  layer = 0;
  linetype = -1;
  lineweight = -1;
  colour = -1;
  linetypeScale = 1.0f;
}

void CCadElement::Copy(const CCadElement& from) {
  if (&from == this) return;  // a reset would destroy the source first
  Reset(false, false);
  curve = CloneCurve(from.curve.get());
  displayBuildFailed = from.displayBuildFailed;
  if (const ElementSide* source = from.side.get()) {
    if (source->hasCircle) {
      ElementSide& s = Side();
      s.circle = source->circle;
      s.circleDegenerate = source->circleDegenerate;
      s.hasCircle = true;
    }
    if (const ElementRare* rare = source->rare.get()) {
      ElementRare& r = Rare();
      r.displayCurve = CloneCurve(rare->displayCurve.get());
      if (rare->displayList) r.displayList = rare->displayList->Clone();
      r.hasEllipse = rare->hasEllipse;
      r.ellipse = rare->ellipse;
      r.view = rare->view;
      if (rare->machining) r.machining = rare->machining->Clone();
    }
  }
  // Without a rare record of its own the source shows the default view state, and so does the copy.
  if ((!from.side || !from.side->rare) && RareIfAny()) Rare().view = ElementViewState{};
  type = from.type;
  layer = from.layer;
  linetype = from.linetype;
  lineweight = from.lineweight;
  colour = from.colour;
  linetypeScale = from.linetypeScale;
  flags = from.flags;
  spare = from.spare;
  if (from.side) {
    ElementPayload copied = CopyPayload(type, from.side->data);
    if (!std::holds_alternative<std::monostate>(copied) || side) Side().data = std::move(copied);
  }
}

void CCadElement::CopyAttributes(const CCadElement& from) {
  layer = from.layer;
  colour = from.colour;
  linetype = from.linetype;
  lineweight = from.lineweight;
  linetypeScale = from.linetypeScale;
}

void CCadElement::DropDefinitions() {
  if (!side) return;
  side->hasCircle = false;
  if (side->rare) side->rare->hasEllipse = false;
}

void CCadElement::FreeGeometry() {
  curve.reset();
  DropDefinitions();
  FreeDisplayCurve();
  FreeDisplayList();
  if (ElementRare* rare = RareIfAny()) rare->workPoints.RemoveAll();
}

void CCadElement::FreeDisplayCurve() {
  if (ElementRare* rare = RareIfAny()) rare->displayCurve.reset();
  displayBuildFailed = false;
}

void CCadElement::FreeDisplayList() {
  // Every change of the geometry passes here: indexes over the element's container learn of it.
  drawing::NoteGeometryChange(*this);
  if (ElementRare* rare = RareIfAny()) rare->displayList.reset();
  if (const auto freePayloadDisplay = drawing::DescribeElementType(type).freePayloadDisplay) freePayloadDisplay(*this);
}

void CCadElement::InvalidateCaches() {
  ElementRare* rare = RareIfAny();
  if (rare) rare->workPoints.RemoveAll();
  FreeDisplayList();
  if (rare) rare->auxPoints.RemoveAll();
  ResetBridgeFlags();
}

bool CCadElement::SetGeometry(std::int16_t typeCode, VessaCurvePtr newCurve, ElementPayload payload) {
  if (!IsAssignedTypeCode(typeCode) || !PayloadFitsType(typeCode, payload)) return false;
  FreeGeometry();
  type = typeCode;
  curve = std::move(newCurve);
  if (!std::holds_alternative<std::monostate>(payload) || side) Side().data = std::move(payload);
  SetModifiedFlag(true);
  InvalidateCaches();
  return true;
}
