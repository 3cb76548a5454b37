// The machining passes over a container: converting an imported drawing into machinable geometry,
// the polyline passes, toolpath and attribute removal, units, and the two long CAM runs; with the
// element-level machining operations they rest on. The per-element CAM work is CAM's (hooks).
#include "drawing/payloads/machining/MachiningPasses.h"

#include <cmath>
#include <set>

#include "drawing/container/ContainerBreak.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/element/ElementTypeTable.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

MachiningImportOptions g_importOptions;
MachiningConversionHooks g_conversionHooks;
MachiningRunServices* g_runServices = nullptr;

// Block references nest; deeper than this is a definition that reaches itself.
constexpr int kMaxExplodeDepth = 50;
constexpr double kMillimetresPerInch = 25.4;

// Makes element a polyline on curve, keeping its id, attributes and machining attributes.
void BecomePolyline(CCadElement& element, VessaCurvePtr curve) {
  ElementMachining* machining = element.GetMachining(false);
  std::unique_ptr<ElementMachining> kept = machining ? machining->Clone() : nullptr;
  element.Reset(false, false);
  element.SetGeometry(kTypePolyline, std::move(curve), std::monostate{});
  if (kept) element.SetMachining(std::move(kept));
}

// A closed path of two half-circle arcs tracing the circle in its own direction from its start.
VessaCurvePtr CircleAsTwoArcs(const VessaCurve* circle) {
  if (!circle || circle->kind != kVessaArc) return nullptr;
  VessaPoint p[5];
  for (int k = 0; k <= 4; ++k) {
    VessaParam at{0.5 * k, 0};
    if (!VessaCurvePointAt(circle, at, p[k])) return nullptr;
  }
  VessaCurvePtr path(VessaCurveNewPathAtPoint(p[0]));
  if (!path || !VessaCurvePathArcTo(path.get(), p[1], p[2]) || !VessaCurvePathArcTo(path.get(), p[3], p[0]))
    return nullptr;
  VessaCurveUpdateExtents(path.get());
  return path;
}

// The toolpath generators take a region in one form: holes smallest first, the boundary
// counter-clockwise and the holes clockwise, so a contour's direction tells where the material is.
void PrepareRegion(CCadElement& region) {
  constexpr int kSmallestFirst = 1;
  if (CRegionData* r = region.GetRegionData()) r->SortHolesByArea(kSmallestFirst);
  region.NormaliseRegionOrientation();
  if (g_importOptions.regionsUsingArcs && g_conversionHooks.fitRegionArcs)
    g_conversionHooks.fitRegionArcs(region, GetModelTolerance());
}

enum class Outcome { Kept, Replaced, NotConverted };

struct ConversionWalk {
  CVessaCurves& pieces;  // shares the converted container's tables
  MachiningConversionReport& report;

  // Converts c in place. Elements replaced by pieces and elements that cannot be converted are
  // removed; the latter are listed under reportId (their own id when 0).
  void Run(CVessaCurves& c, int depth, std::int32_t reportId) {
    for (int i = 0; i < c.GetSize();) {
      CCadElement& e = *c.GetAt(i);
      const Outcome outcome = e.IsErased() ? Outcome::Kept : Convert(c, e, depth);
      if (outcome == Outcome::Kept) {
        ++i;
        continue;
      }
      if (outcome == Outcome::NotConverted)
        report.notConverted.push_back({reportId ? reportId : e.GetId(), e.GetType()});
      c.RemoveAt(i);
    }
  }

  Outcome Convert(CVessaCurves& c, CCadElement& e, int depth) {
    switch (drawing::DescribeElementType(e.GetType()).outline) {
      case drawing::TypeOutline::kLine:
      case drawing::TypeOutline::kPath:
        return Outcome::Kept;
      case drawing::TypeOutline::kShownCurve: {
        VessaCurvePtr drawn = CloneCurve(e.GetCurve(0));
        if (!drawn) return Outcome::NotConverted;
        BecomePolyline(e, std::move(drawn));
        return Outcome::Kept;
      }
      case drawing::TypeOutline::kCircle: {
        VessaCurvePtr outline = CircleAsTwoArcs(e.GetCurve());
        if (!outline) return Outcome::NotConverted;
        BecomePolyline(e, std::move(outline));
        return Outcome::Kept;
      }
      case drawing::TypeOutline::kRegion:
        PrepareRegion(e);
        return Outcome::Kept;
      case drawing::TypeOutline::kPoint:
        return Outcome::NotConverted;
      case drawing::TypeOutline::kNone:
        break;
    }
    // Of the types without an outline, texts and block references are exploded into pieces.
    const int type = e.GetType();
    if (type == kTypeText || type == kTypeCurveText)
      return ExplodeText(c, e) ? Outcome::Replaced : Outcome::NotConverted;
    if (type == kTypeBlockRef) return ExplodeBlock(c, e, depth) ? Outcome::Replaced : Outcome::NotConverted;
    return Outcome::NotConverted;
  }

  // The text's outline pieces: its parts, each exploded again into the pieces container.
  bool ExplodeText(CVessaCurves& c, CCadElement& text) {
    if (!g_conversionHooks.explode) return false;
    CVessaCurves parts(CVessaCurves::ShareTables{}, c);
    if (!g_conversionHooks.explode(text, c, parts) || parts.GetSize() == 0) return false;
    bool any = false;
    for (int k = 0; k < parts.GetSize(); ++k) any = g_conversionHooks.explode(*parts.GetAt(k), parts, pieces) || any;
    return any;
  }

  // A block reference's elements, converted in turn (circles, splines, texts, nested blocks).
  // Without the editing library's explode routine the block reference expands itself: its
  // explode mode copies the definition with the placement and the by-block codes applied.
  bool ExplodeBlock(CVessaCurves& c, CCadElement& ref, int depth) {
    if (depth >= kMaxExplodeDepth) return false;
    CVessaCurves parts(CVessaCurves::ShareTables{}, c);
    const bool exploded = g_conversionHooks.explode ? g_conversionHooks.explode(ref, c, parts) != 0
                                                    : ref.RegenerateBlock(&parts, -1, ref.GetColor(), ref.GetLinetype(),
                                                                          ref.GetLineweight(), nullptr) != 0;
    if (!exploded || parts.GetSize() == 0) return false;
    Run(parts, depth + 1, ref.GetId());
    pieces.AppendFrom(parts, false, nullptr, false);
    return true;
  }
};

int RemoveStageToolpaths(CCadElement& element, int stage, int operation) {
  ElementMachining* machining = element.GetMachining(false);
  CVessaCurves* paths = machining ? machining->GetToolpaths(stage) : nullptr;
  if (!paths) return 0;
  int removed = 0;
  for (int i = paths->GetSize() - 1; i >= 0; --i) {
    // A toolpath element keeps the negative id of its CAM operation in its layer field.
    if (operation < 0 || paths->GetAt(i)->GetLayer() == -operation) {
      paths->RemoveAt(i);
      ++removed;
    }
  }
  return removed;
}

}  // namespace

void SetMachiningImportOptions(const MachiningImportOptions& options) { g_importOptions = options; }
MachiningImportOptions GetMachiningImportOptions() { return g_importOptions; }
void SetMachiningConversionHooks(const MachiningConversionHooks& hooks) { g_conversionHooks = hooks; }
const MachiningConversionHooks& GetMachiningConversionHooks() { return g_conversionHooks; }
void SetMachiningRunServices(MachiningRunServices* services) { g_runServices = services; }
MachiningRunServices* GetMachiningRunServices() { return g_runServices; }

// ---- Element operations

int CCadElement::RemoveToolpathsOfOperation1(int operation) { return RemoveStageToolpaths(*this, 1, operation); }
int CCadElement::RemoveToolpathsOfOperation2(int operation) { return RemoveStageToolpaths(*this, 2, operation); }
int CCadElement::RemoveToolpathsOfOperation3(int operation) { return RemoveStageToolpaths(*this, 3, operation); }

void CCadElement::SalvaAttributiMachining() {
  if (ElementMachining* m = GetMachining(true)) m->SaveDisplayAttributes(*this);
}

void CCadElement::RipristinaAttributiMachining() {
  if (ElementMachining* m = GetMachining(false)) m->RestoreDisplayAttributes(*this);
}

void CCadElement::DropMachining(bool restore) {
  if (restore) RipristinaAttributiMachining();
  SetMachining(nullptr);
}

// ---- Container passes

MachiningConversionReport CVessaCurves::ConvertForMachining() {
  MachiningConversionReport report;
  CVessaCurves pieces(ShareTables{}, *this);
  ConversionWalk walk{pieces, report};
  walk.Run(*this, 0, 0);
  AppendFrom(pieces, false, nullptr, false);
  if (g_importOptions.closedOutlinesToRegions && g_conversionHooks.closedOutlinesToRegions) {
    // Circles are closed polylines by now. The regions made take the generators' form as the
    // regions brought in did.
    std::set<std::int32_t> before;
    for (int i = 0; i < GetSize(); ++i)
      if (GetAt(i)->GetType() == kTypeRegion) before.insert(GetAt(i)->GetId());
    if (g_conversionHooks.closedOutlinesToRegions(*this, GetModelTolerance()) > 0)
      for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->GetType() == kTypeRegion && before.count(GetAt(i)->GetId()) == 0) PrepareRegion(*GetAt(i));
  }
  if (g_importOptions.polylinesUsingArcs) {
    ProcessPolylines(GetModelTolerance());
    SimplifyPolylines(GetModelTolerance());
  }
  for (int i = 0; i < GetSize(); ++i)
    if (!GetAt(i)->IsErased()) GetAt(i)->SalvaAttributiMachining();
  if (report.NotConvertedCount() > 0)
    platform::ShowMessage(
        platform::FormatString(kStrNotConvertedForMachining, {static_cast<long long>(report.NotConvertedCount())}),
        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
  return report;
}

void CVessaCurves::ProcessPolylines(double tolerance) {
  if (!g_conversionHooks.fitArcs) return;
  for (int i = 0; i < GetSize(); ++i)
    if (GetAt(i)->GetType() == kTypePolyline) g_conversionHooks.fitArcs(*GetAt(i), tolerance);
}

void CVessaCurves::SimplifyPolylines(double tolerance) {
  if (!g_conversionHooks.simplifyPolyline) return;
  for (int i = 0; i < GetSize(); ++i)
    if (GetAt(i)->GetType() == kTypePolyline) g_conversionHooks.simplifyPolyline(*GetAt(i), tolerance);
}

int CVessaCurves::RemoveToolpaths(int operation) {
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement& e = *GetAt(i);
    e.RemoveToolpathsOfOperation1(operation);
    e.RemoveToolpathsOfOperation2(operation);
    e.RemoveToolpathsOfOperation3(operation);
  }
  return GetSize();
}

void CVessaCurves::RemoveMachiningAll(bool restore) {
  for (int i = 0; i < GetSize(); ++i)
    if (GetAt(i)->GetMachining(false)) GetAt(i)->DropMachining(restore);
}

void CVessaCurves::SetMachiningUnits(const CVessaCurvesBase& units) {
  for (int i = 0; i < GetSize(); ++i) {
    ElementMachining* m = GetAt(i)->GetMachining(false);
    if (!m) continue;
    for (int stage = 1; stage <= 3; ++stage) {
      if (CVessaCurves* paths = m->GetToolpaths(stage)) {
        paths->SetUnits(units.GetUnitsName(), units.GetUnitsAbbreviation(), units.GetUnitsFactor());
        paths->SetPrintScale(units.GetPrintScale());
      }
    }
  }
}

int CVessaCurves::CreatePaths(const CPathParameters& parameters, const std::string& name) {
  if (!g_runServices) return 0;
  std::unique_ptr<platform::IProgress> dialog = OpenProgressDialog(kPathCreationCaption, name);
  const int n = GetSize();
  bool failed = false, cancelled = false;
  for (int i = 0; i < n && !failed && !cancelled; ++i) {
    CCadElement& e = *GetAt(i);
    // Erased elements are kept for undo only: no paths for them.
    if (!e.IsErased() && !g_runServices->GeneratePath(e, parameters, dialog.get())) failed = true;
    if (dialog && !dialog->Step(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(n))) cancelled = true;
  }
  return failed || cancelled ? 0 : 1;
}

int CVessaCurves::MoldMaterialBlock(const CBlockMoldParameters& parameters, CToolpathList& toolpaths,
                                    const std::string& name) {
  if (!g_runServices) return 0;
  // The material block is drawn into a scratch container (the temporary drawing's content).
  CVessaCurves block;
  block.SetUnits(GetUnitsName(), GetUnitsAbbreviation(), GetUnitsFactor());
  g_runServices->DrawMaterialBlock(toolpaths, block);
  if (block.GetSize() == 0) return 1;
  std::unique_ptr<platform::IProgress> dialog = OpenProgressDialog(kBlockMoldingCaption, name);
  CCadElement& outline = *block.GetAt(0);
  double depth = g_runServices->BlockDepth(toolpaths);
  if (IsInch()) {
    // The block is defined in millimetres.
    ScaleElement(outline, CPunto2D{}, 1.0 / kMillimetresPerInch);
    depth *= 1.0 / kMillimetresPerInch;
  }
  g_runServices->PrepareBlockMolding(outline, depth, g_runServices->ToolpathCount(toolpaths) == 1);
  const int n = GetSize();
  bool failed = false, cancelled = false;
  for (int i = 0; i < n && !failed && !cancelled; ++i) {
    CCadElement& e = *GetAt(i);
    if (!e.IsErased() && !g_runServices->MoldAgainstBlock(e, parameters, toolpaths, dialog.get())) failed = true;
    if (dialog && !dialog->Step(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(n))) cancelled = true;
  }
  return failed || cancelled ? 0 : 1;
}
