// Importing a block definition of another drawing with everything it references: its elements'
// layers, linetypes and hatch patterns mapped by name, and the definitions its block references
// name, recursively, under a nesting limit and never around a cycle.
#include <algorithm>
#include <vector>

#include "drawing/container/BlockTable.h"
#include "drawing/container/ContainerCopy.h"
#include "drawing/container/VessaCurves.h"

namespace {

// Block references may nest this many levels below the imported definition.
constexpr int kMaxBlockNesting = 50;

// One top-level import: the definitions being imported, outermost first (a definition met again
// while it is still open references itself), and those this import created.
struct ImportRun {
  std::vector<std::string> open;
  std::vector<std::string> created;
  bool cycle = false;
};

bool IsOpen(const ImportRun& run, const std::string& name) {
  return std::any_of(run.open.begin(), run.open.end(),
                     [&](const std::string& n) { return CompareBlockNames(n, name) == 0; });
}

// Steps 1 and 2 of one element: its table indexes, from the source drawing's tables into the
// target's.
void MapElementTables(CVessaCurves& target, const CVessaCurves& source, const CCadElement& from, CCadElement& e) {
  e.SetLayer(
      static_cast<std::int16_t>(target.MapLayer(source.GetLayerOfField(from.GetLayer()), source.GetLinetypeTable())));
  if (from.GetLinetype() >= 0)
    e.SetLinetype(static_cast<std::int16_t>(target.MapLinetype(source.GetLinetypeTable(), from.GetLinetype())));
  if (std::int16_t hatch = -1; GetElementHatchPattern(e, hatch) && hatch >= 0)
    SetElementHatchPattern(e, static_cast<std::int16_t>(target.MapHatchPattern(source.GetHatchLibrary(), hatch)));
}

int Import(CVessaCurves& target, const CBlockDef& src, int depth, ImportRun& run) {
  CBlockTable* table = target.GetBlockTable();
  if (!table) return 0;
  if (IsOpen(run, src.name)) {
    run.cycle = true;
    return 0;
  }
  CBlockDef* def = table->AddNew(target, src.name);
  if (!def) return 1;
  run.created.push_back(src.name);
  def->CopyFrom(src);
  def->factorB = def->factorA / target.GetUnitsFactor();

  run.open.push_back(src.name);
  ++depth;
  int result = 1;
  const CVessaCurves& source = src.Geometry();
  CVessaCurves& geometry = def->Geometry();
  // CopyFrom copied the live source elements in order; d walks the copies, s the sources.
  int d = 0;
  for (int s = 0; s < source.GetSize(); ++s) {
    const CCadElement* from = source.GetAt(s);
    if (from->IsErased()) continue;
    CCadElement* e = geometry.GetAt(d);
    MapElementTables(target, source, *from, *e);
    if (e->GetType() == kTypeBlockRef) {
      if (depth > kMaxBlockNesting) {
        // Too deep: the reference stays without its definition; the rest is still mapped.
        result = 0;
      } else {
        const CBlockTable* sourceBlocks = source.GetBlockTable();
        const CBlockDef* nested = sourceBlocks ? sourceBlocks->FindByName(BlockReferenceName(*from)) : nullptr;
        if (!nested) {
          geometry.RemoveAt(d);
          continue;
        }
        if (!Import(target, *nested, depth, run)) result = 0;
        if (run.cycle) return 0;
        RebindBlockReference(*e, target);
      }
    }
    ++d;
  }
  run.open.pop_back();
  return result;
}

}  // namespace

int CVessaCurves::ImportBlock(const CBlockDef& src, int depth) {
  ImportRun run;
  const int result = Import(*this, src, depth, run);
  // A definition that references itself could never be expanded to an end: none of what this
  // import created stays, so the table never holds part of a cycle.
  if (run.cycle)
    for (const std::string& name : run.created) GetBlockTable()->RemoveByName(name);
  return result;
}

void CVessaCurves::BindBlockReference(const CCadElement& src, CCadElement& copy, const CVessaCurvesBase& srcContainer) {
  if (copy.GetType() != kTypeBlockRef) return;
  const CBlockTable* sourceBlocks = srcContainer.GetBlockTable();
  if (const CBlockDef* def = sourceBlocks ? sourceBlocks->FindByName(BlockReferenceName(src)) : nullptr)
    ImportBlock(*def, 0);
  RebindBlockReference(copy, *this);
}
