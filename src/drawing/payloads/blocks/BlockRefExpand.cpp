// Expanding a block reference: the definition's elements copied through the placement (dimensions
// turned and scaled with it), nested references expanded in place up to the level limit,
// attribute values shown as texts; exploding with by-block codes resolved; drawing the expansion.
// A definition that reaches itself and an expansion beyond kMaxExpandedElements are refused
// before anything is copied.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/ContainerCopy.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/ElementArena.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/element/RenderContext.h"
#include "drawing/services/Services.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

const CBlockDef* NestedDef(const CCadElement& e, const CBlockTable& table) {
  const CBlockRefData* d = e.GetBlockRefData();
  return d ? table.FindByName(d->blockName) : nullptr;
}

// True when a definition reachable from def (def included) references itself, directly or
// through others. Iterative, so a long chain of definitions in a damaged file cannot exhaust the
// stack.
bool ReachesCycle(const CBlockDef& def, const CBlockTable& table) {
  enum State { kOpen = 1, kDone = 2 };
  std::unordered_map<const CBlockDef*, int> state;
  std::vector<std::pair<const CBlockDef*, int>> stack{{&def, 0}};
  state[&def] = kOpen;
  while (!stack.empty()) {
    auto& [current, next] = stack.back();
    const CVessaCurves& g = current->Geometry();
    const CBlockDef* child = nullptr;
    while (next < g.GetSize() && !child) {
      const CCadElement* e = g.GetAt(next++);
      if (!e->IsErased() && e->GetType() == kTypeBlockRef) child = NestedDef(*e, table);
    }
    if (!child) {
      state[current] = kDone;
      stack.pop_back();
      continue;
    }
    const int s = state[child];
    if (s == kOpen) return true;
    if (s == 0) {
      state[child] = kOpen;
      stack.emplace_back(child, 0);
    }
  }
  return false;
}

// Counts of expansions by definition and depth, shared by the count and the expansion of one tree.
using ExpansionCounts = std::map<std::pair<const CBlockDef*, int>, std::int64_t>;

std::int64_t AttributeCount(const CBlockRefData& d) {
  const CVessaCurves* list = d.attributes.IfMade();
  return list ? list->GetSize() : 0;
}

// The number of elements an expansion of def at depth would make (an upper bound: every attribute
// counted), saturated just above the cap. Only called on definitions without cycles.
std::int64_t CountExpansion(const CBlockDef& def, int depth, const CBlockTable& table, ExpansionCounts& memo) {
  const auto key = std::make_pair(&def, depth);
  if (auto it = memo.find(key); it != memo.end()) return it->second;
  std::int64_t n = 0;
  const CVessaCurves& g = def.Geometry();
  for (int i = 0; i < g.GetSize() && n <= kMaxExpandedElements; ++i) {
    const CCadElement* e = g.GetAt(i);
    if (e->IsErased()) continue;
    if (e->GetType() != kTypeBlockRef) {
      ++n;
    } else if (depth + 2 <= kMaxBlockRefLevels) {
      if (const CBlockDef* nested = NestedDef(*e, table))
        n += CountExpansion(*nested, depth + 1, table, memo) + AttributeCount(*e->GetBlockRefData());
    }
  }
  n = std::min(n, kMaxExpandedElements + 1);
  memo[key] = n;
  return n;
}

}  // namespace

std::int64_t drawing::BlockExpansionSize(const CBlockDef& def, const CBlockTable& table) {
  if (ReachesCycle(def, table)) return kMaxExpandedElements + 1;
  ExpansionCounts memo;
  return CountExpansion(def, 0, table, memo);
}

namespace {

// -2 (by block) takes the given code.
std::int16_t ByBlock(std::int16_t own, std::int16_t passed) { return own == -2 ? passed : own; }

}  // namespace

void ShowBlockCycleMessage(const std::string& blockName) {
  platform::ShowMessage(platform::FormatString(kStrBlockReferencesItself, {blockName}));
}

void ShowBlockTooLargeMessage(const std::string& blockName) {
  platform::ShowMessage(
      platform::FormatString(kStrBlockTooLarge, {blockName, static_cast<long long>(kMaxExpandedElements)}));
}

namespace {

// The outermost expansion answers for the whole tree: a definition that reaches itself or an
// expansion over the cap is refused, its message shown once per reference.
bool ExpansionRefused(CBlockRefData& d, const CBlockDef& def, const CBlockTable& table, bool explode,
                      ExpansionCounts& memo) {
  int refusal = 0;
  if (ReachesCycle(def, table)) {
    refusal = kStrBlockReferencesItself;
  } else {
    const std::int64_t count = explode ? def.Geometry().GetSize() + AttributeCount(d)
                                       : CountExpansion(def, 0, table, memo) + AttributeCount(d);
    if (count > kMaxExpandedElements) refusal = kStrBlockTooLarge;
  }
  if (refusal && !d.refusalShown) {
    d.refusalShown = true;
    if (refusal == kStrBlockReferencesItself)
      ShowBlockCycleMessage(d.blockName);
    else
      ShowBlockTooLargeMessage(d.blockName);
  }
  return refusal != 0;
}

// Places a dimension of the definition through the reference's matrix. A placement that keeps
// shapes (what an insertion with equal factors makes: a turn, a uniform scale, a reflection for a
// negative factor, a shift) goes through as those operations, so that a horizontal or vertical
// dimension turns with the rest of the block's picture, as the turned picture shows it; any other
// takes the general transform.
void PlaceDimension(CCadElement& copy, const CMatrice2D& m, CVessaCurves& out) {
  DimensionPayload* d = copy.GetDimensionData();
  const double det = m.Determinant();
  const bool reflects = det < 0;
  // The linear part with the reflection in the x axis taken out: (m00, m01; m10, m11) diag(1, -1).
  const double a = m.m00, b = reflects ? -m.m01 : m.m01, c = m.m10, e = reflects ? -m.m11 : m.m11;
  const double scale = std::sqrt(std::fabs(det));
  const double slack = kShapeKeepingSlack * scale;
  if (!d || !(scale > 0) || std::fabs(a - e) > slack || std::fabs(b + c) > slack) {
    TransformElement(copy, m, out);
    return;
  }
  if (VessaCurve* curve = copy.GetCurve()) m.TransformCurve(curve);
  const VessaPoint origin{0, 0};
  if (reflects) d->Mirror(origin, VessaPoint{1, 0});
  if (std::fabs(scale - 1.0) > kShapeKeepingSlack) d->Scale(origin, scale);
  const double turn = std::atan2(c, a);
  if (turn != 0.0) d->Rotate(origin, turn);
  d->Move(m.m02, m.m12);
  d->RebuildElementCurve(copy);
  copy.FreeDisplayCurve();
  copy.SetModifiedFlag(true);
  copy.InvalidateCaches();
}

// The codes by-block elements of an expansion take.
struct ResolvedCodes {
  std::int16_t colour, linetype, lineweight;
};

// One attribute of the reference in the expansion: a plain copy when exploding, otherwise the
// text it shows (at depth 0 with its own codes, deeper with by-block codes resolved).
void ExpandAttribute(const CCadElement& a, const CAttributeData& data, bool explode, int depth,
                     const ResolvedCodes& codes, const CMatrice2D& m, CVessaCurves& out) {
  if (explode) {
    CCadElement* copy = out.NewElement();
    copy->Copy(a);
    if (CAttributeData* copied = copy->GetAttributeData()) copied->valueSet = 0;
    TransformElement(*copy, m, out);
    return;
  }
  const std::string shown = AttributeDisplayText(data);
  if (shown.empty()) return;
  CTextProperties props;
  props.text = shown;
  props.insertion = data.position;
  props.angle = data.angle;
  props.width = data.textWidth;
  props.height = data.textStyle.height;
  props.alignment = data.alignment;
  props.style = data.textStyle;
  CCadElement* text = out.NewElement();
  text->SetText(props);
  text->SetLayer(a.GetLayer());
  text->SetLinetypeScale(a.GetLinetypeScale());
  if (depth == 0) {
    text->SetColor(a.GetColor());
    text->SetLinetype(a.GetLinetype());
    text->SetLineweight(a.GetLineweight());
  } else {
    text->SetColor(ByBlock(a.GetColor(), codes.colour));
    text->SetLinetype(ByBlock(a.GetLinetype(), codes.linetype));
    text->SetLineweight(ByBlock(a.GetLineweight(), codes.lineweight));
  }
  TransformElement(*text, m, out);
}

}  // namespace

namespace {

// The elements of def placed by m into out, at depth: each element copied through the placement,
// each nested reference expanded in place from the definition's own element (nothing is copied
// for it: a tree near the cap holds hundreds of thousands of them), then the attributes.
// A nested reference's definition and its own placement, looked up once per expansion: a tree
// places the same few references hundreds of thousands of times.
struct NestedPlacement {
  const CBlockDef* def = nullptr;
  CMatrice2D placement;
};
// What one expansion keeps while it walks the tree: the placements, and the counts of what each
// definition makes at each depth (a nested reference that makes nothing is not walked into, so
// the walk is bounded by the elements it makes, not by the references of a tree of empty blocks).
struct ExpansionWalk {
  const CBlockTable& table;
  ExpansionCounts& counts;
  std::unordered_map<const CBlockRefData*, NestedPlacement> placements;
};

void ExpandDefinition(const CBlockDef& def, const CVessaCurves* attributes, const CMatrice2D& m, int depth,
                      const ResolvedCodes& codes, bool explode, CVessaCurves& out, ExpansionWalk& walk) {
  const CVessaCurves& source = def.Geometry();
  for (int i = 0; i < source.GetSize(); ++i) {
    const CCadElement* e = source.GetAt(i);
    if (e->IsErased()) continue;
    if (e->GetType() != kTypeBlockRef || explode) {
      CCadElement* copy = out.NewElement();
      copy->Copy(*e);
      // A copied reference must look its definition up in the tables of where it now lives.
      RebindBlockReference(*copy, out);
      if (explode) {
        if (copy->GetColor() == -2) copy->SetColor(codes.colour);
        if (copy->GetLinetype() == -2) copy->SetLinetype(codes.linetype);
        if (copy->GetLineweight() == -2) copy->SetLineweight(codes.lineweight);
      }
      if (IsDimensionType(copy->GetType()))
        PlaceDimension(*copy, m, out);
      else
        TransformElement(*copy, m, out);
    } else if (depth + 2 <= kMaxBlockRefLevels) {
      // Level depth + 2 for the nested reference's own elements; deeper ones are left out. Its
      // definition is the one of that name where the expansion lives; by-block elements inside
      // take the nested reference's own codes.
      const CBlockRefData* nested = e->GetBlockRefData();
      if (!nested) continue;
      auto [known, added] = walk.placements.try_emplace(nested);
      if (added) {
        const CBlockTable* table = out.GetBlockTable();
        known->second.def = table ? table->FindByName(nested->blockName) : nullptr;
        if (known->second.def) known->second.placement = nested->GetTransform(known->second.def);
      }
      if (!known->second.def) continue;
      if (AttributeCount(*nested) == 0 && CountExpansion(*known->second.def, depth + 1, walk.table, walk.counts) == 0)
        continue;
      CMatrice2D placement = known->second.placement;
      placement.Multiply(m);
      const ResolvedCodes own{e->GetColor(), e->GetLinetype(), e->GetLineweight()};
      ExpandDefinition(*known->second.def, nested->attributes.IfMade(), placement, depth + 1, own, false, out, walk);
    }
  }
  if (!attributes) return;
  for (int i = 0; i < attributes->GetSize(); ++i) {
    const CCadElement* a = attributes->GetAt(i);
    const CAttributeData* data = a->GetAttributeData();
    if (a->IsErased() || !data) continue;
    ExpandAttribute(*a, *data, explode, depth, codes, m, out);
  }
}

}  // namespace

int CCadElement::RegenerateBlock(CVessaCurves* target, int depth, std::int16_t byBlockColour,
                                 std::int16_t byBlockLinetype, std::int16_t byBlockLineweight,
                                 const CMatrice2D* extra) {
  CBlockRefData* d = GetBlockRefData();
  if (!d || !d->expanded) return 0;
  const bool explode = depth == -1;
  if (!explode) FreeGeometry();
  if (CVessaCurves* old = d->expanded.IfMade()) old->RemoveAll();
  const CBlockDef* def = d->GetBlockDef();
  const ContainerTables* tables = d->expanded.Tables();
  const CBlockTable* table = tables ? tables->blocks.get() : nullptr;
  if (!def || !table) return 0;

  // The outermost call answers for the whole tree; nested calls only run inside an accepted one.
  ExpansionCounts counts;
  if (depth <= 0 && ExpansionRefused(*d, *def, *table, explode, counts)) return 0;

  CMatrice2D m = d->GetTransform(def);
  if (extra) m.Multiply(*extra);
  CVessaCurves& out = target ? *target : *d->expanded;

  // The codes by-block elements take: at depth >= 1 the ones passed in; otherwise this reference's
  // codes resolved (by block gives the defaults, by layer the layer's values).
  std::int16_t resColour = ByBlock(colour, byBlockColour);
  std::int16_t resLinetype = ByBlock(linetype, byBlockLinetype);
  std::int16_t resLineweight = ByBlock(lineweight, byBlockLineweight);
  if (depth <= 0) {
    const CLayer* layerRecord = d->expanded->GetElementLayer(this);
    resColour = colour == -2   ? 7
                : colour == -1 ? static_cast<std::int16_t>(layerRecord ? layerRecord->colour : 7)
                               : colour;
    resLinetype = linetype == -2 ? -3 : linetype == -1 ? (layerRecord ? layerRecord->linetype : -3) : linetype;
    resLineweight = lineweight == -2 ? 0 : lineweight == -1 ? (layerRecord ? layerRecord->lineweight : 0) : lineweight;
  }

  ExpansionWalk walk{*table, counts, {}};
  // The outermost call cuts the expansion's elements, side records and curve records from an
  // arena: a tree near the cap makes hundreds of thousands of small copies, which then cost
  // neither a heap block each nor the heap's header on every one of them.
  std::optional<ElementArena> arena;
  std::optional<ElementArena::Scope> arenaScope;
  std::optional<ElementArena::CurveRecords> curveRecords;
  if (depth <= 0) {
    arena.emplace();
    arenaScope.emplace(*arena);
    curveRecords.emplace(true);
  }
  ExpandDefinition(*def, d->attributes.IfMade(), m, depth, {resColour, resLinetype, resLineweight}, explode, out, walk);
  curveRecords.reset();
  arenaScope.reset();
  arena.reset();

  if (!explode) UpdateBlockFrame();
  return 1;
}

int CCadElement::DrawBlockRef(RenderContext& context) {
  CBlockRefData* d = GetBlockRefData();
  if (!d || !d->expanded) return 1;
  if (d->expanded->GetSize() == 0) RegenerateBlock(nullptr, 0, -1, -1, -1, nullptr);
  const RenderContext::BlockAttributes saved = context.blockAttributes;
  if (!saved.inside) {
    // Nested references drawn inside keep the outermost reference's attributes.
    context.blockAttributes.colour = colour;
    context.blockAttributes.linetype = linetype;
    context.blockAttributes.lineweight = lineweight;
    context.blockAttributes.layer = d->expanded->GetElementLayer(this);
  }
  context.blockAttributes.inside = true;
  const bool selected = context.ShowsSelected(*this);
  for (int i = 0; i < d->expanded->GetSize(); ++i) d->expanded->GetAt(i)->Select(selected, 0);
  d->expanded->DrawAll(context);
  context.blockAttributes = saved;
  return 1;
}
