// The toolpath parameter dialogs' rules: kinds, defaults, unit rule of the edits, labels, OK.
#include "cam/dialogs/ToolpathParamForm.h"

#include <algorithm>
#include <cmath>

#include "cam/CamUnits.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/DrawingParams.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/Tolerance.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace cam {

namespace {

// Machine safe Z and home Z above the material top by default.
constexpr double kDefaultClearanceMm = 5.0;
// Given in millimetres although it serves inch drawings: 6.35 mm is 0.25 in, so the default safe Z
// lies a round quarter inch above the stock.
constexpr double kDefaultClearanceInchProject = 6.35;
// The machine-along-vector default depth: half the material, at most this.
constexpr double kVectorDefaultDepthMm = 1.0;
constexpr double kDefaultPlungeClearance = 2.0;

constexpr std::uint32_t kVectorTypes =
    TypeFilterBits(kTypeLine) | TypeFilterBits(kTypeArc) | TypeFilterBits(kTypePolyline) | TypeFilterBits(kTypeRegion);

}  // namespace

const ToolpathDialogKind& ProfilingDialogKind() {
  // The fields are filled by position, so their order must follow the struct. The static lifetime
  // matters because ToolpathParamForm keeps only a reference to the kind.
  static const ToolpathDialogKind kind{
      kToolpathProfiling, TypeFilterBits(kTypeRegion), "%i selected Region(s)", ".pt1", "Profiling.pt1", true, true};
  return kind;
}

const ToolpathDialogKind& VectorDialogKind() {
  static const ToolpathDialogKind kind{
      kToolpathAlongVector, kVectorTypes, "%i selected Vector(s)", ".pt3", "Vector.pt3", false, false};
  return kind;
}

// A negative type marks an undefined tool. OkEnabled applies the same test, so the red label
// always goes with a disabled OK button.
FormLabel ToolLabel(const CTool& tool) {
  if (tool.type < 0) return {platform::LoadString(platform::kStrUndefinedTool), true};
  return {tool.name, false};
}

double MaterialThicknessMm(const CParametriCam& params, bool inches) {
  return DrawingUnitsToMm(params.materialThickness, inches);
}

// The record stays in millimetres and only the text is in the drawing's unit: 6.35 mm reads
// 0.25000 in an inch drawing and 6.35 in a metric one.
std::string LengthText(double mm, bool inches) {
  return platform::FormatFixed(MmToDrawingUnits(mm, inches), inches ? 5 : 2);
}

double LengthFromText(const std::string& text, bool inches) {
  return DrawingUnitsToMm(platform::ParseDouble(text).value_or(0.0), inches);
}

ToolpathParamForm::ToolpathParamForm(CToolpathParam& toolpath, const ToolpathDialogKind& kind, bool inches)
    : toolpath_(toolpath), kind_(kind), inches_(inches) {
  WriteControls();
}

// The pointer array runs parallel to kToolpathLengthIds, so both must keep the same order: id 2188
// sits at index 4 and yields machineSafeZ. An id outside the list gives null.
double* ToolpathParamForm::FieldOf(int id) {
  CToolpathParam& t = toolpath_;
  std::array<double*, 8> fields{&t.startDepth,   &t.finalDepth, &t.allowance, &t.tolerance,
                                &t.machineSafeZ, &t.homeX,      &t.homeY,     &t.homeZ};
  const auto it = std::find(kToolpathLengthIds.begin(), kToolpathLengthIds.end(), id);
  return it == kToolpathLengthIds.end() ? nullptr : fields[static_cast<std::size_t>(it - kToolpathLengthIds.begin())];
}

// Changes the record only, not the texts. WriteControls has to follow, because the next
// ReadControls would otherwise overwrite these defaults with the old texts.
void ToolpathParamForm::SetDefaults(const CParametriCam& params) {
  const double t = MaterialThicknessMm(params, inches_);
  CToolpathParam& p = toolpath_;
  p.startDepth = 0;
  // Profiling cuts through the whole material. For vectors, 18 mm stock gives min(9, 1) = 1 mm,
  // while 1.2 mm stock gives 0.6 mm.
  p.finalDepth = kind_.kind == kToolpathProfiling ? t : std::min(t / 2.0, kVectorDefaultDepthMm);
  p.allowance = 0;
  p.tolerance = DrawingUnitsToMm(params.geometricZero, inches_);
  p.machineSafeZ = t + (inches_ ? kDefaultClearanceInchProject : kDefaultClearanceMm);
  // Equal to safe Z, the lowest value ReadControls accepts for home Z.
  p.homeZ = p.machineSafeZ;
  p.homeX = 0;
  p.homeY = 0;
  p.preDrillPlunges = 0;
  p.preDrillBridgePlunges = 0;
  p.peckDrilling = 0;
  p.plungeClearance = kDefaultPlungeClearance;
  if (kind_.cornerOvercut) p.concaveCornerOvercut = 0;
}

void ToolpathParamForm::WriteControls() {
  for (std::size_t i = 0; i < kToolpathLengthIds.size(); ++i)
    texts_[i] = LengthText(*FieldOf(kToolpathLengthIds[i]), inches_);
}

const std::string& ToolpathParamForm::Text(int id) const {
  static const std::string kEmpty;
  const auto it = std::find(kToolpathLengthIds.begin(), kToolpathLengthIds.end(), id);
  return it == kToolpathLengthIds.end() ? kEmpty : texts_[static_cast<std::size_t>(it - kToolpathLengthIds.begin())];
}

// Stores the text unparsed, so the record keeps its old value until ReadControls runs. An id
// outside the eight is ignored.
void ToolpathParamForm::SetText(int id, std::string text) {
  const auto it = std::find(kToolpathLengthIds.begin(), kToolpathLengthIds.end(), id);
  if (it != kToolpathLengthIds.end())
    texts_[static_cast<std::size_t>(it - kToolpathLengthIds.begin())] = std::move(text);
}

void ToolpathParamForm::ReadControls() {
  for (std::size_t i = 0; i < kToolpathLengthIds.size(); ++i)
    *FieldOf(kToolpathLengthIds[i]) = LengthFromText(texts_[i], inches_);
  // The sign is dropped before home Z is compared, so the order counts: texts of -20 and 10 become
  // safe Z 20 and home Z 20. The texts themselves are not rewritten.
  toolpath_.machineSafeZ = std::fabs(toolpath_.machineSafeZ);
  toolpath_.homeZ = std::max(toolpath_.machineSafeZ, toolpath_.homeZ);
}

int ToolpathParamForm::SelectedCount(const CVessaCurves& container) const {
  return kind_.kind == kToolpathProfiling ? container.CountSelectedOfType(kTypeRegion)
                                          : container.CountSelectedInFilter(kind_.typeFilter);
}

FormLabel ToolpathParamForm::SelectionLabel(const CVessaCurves& container) const {
  const int count = SelectedCount(container);
  return {platform::FormatPrintf(kind_.selectionFormat, {static_cast<long long>(count)}), count == 0};
}

// Looks at the tool and the selection only; the typed lengths are judged later, in Check.
bool ToolpathParamForm::OkEnabled(const CVessaCurves& container) const {
  return SelectedCount(container) >= 1 && toolpath_.tool.type >= 0;
}

ToolpathCheck ToolpathParamForm::Check(const CParametriCam& params, const CVessaCurves& container,
                                       bool confirmedDeepCut) {
  // The typed values enter the record here, before any test, and stay there even when the result
  // is an error or a question.
  ReadControls();
  const double t = MaterialThicknessMm(params, inches_);
  ToolpathCheck check;
  // Reduces both origins to one measure, the height above the material top. With zOrigin 1, safe Z
  // already is that height; otherwise the thickness comes off, so safe Z 20 over 18 mm stock
  // leaves 2, and 15 leaves -3 and is refused.
  const double aboveStock = params.zOrigin == 1 ? toolpath_.machineSafeZ : toolpath_.machineSafeZ - t;
  if (aboveStock < tolerance::kZeroLength) {
    check.error =
        "Safe Z is an absolute value and must be greater than the thickness of the Material if the origin is in the "
        "bottom.";
    check.focusId = kIdToolpathSafeZ;
    return check;
  }
  // The small slack lets a depth equal to the thickness pass without a question despite rounding
  // from text and unit conversion.
  if (toolpath_.finalDepth > t + tolerance::kZeroLength && !confirmedDeepCut) {
    check.question = "The Final Depth is greater than Material Thickness.\nAre you sure you want to proceed?";
    check.focusId = kIdToolpathFinalDepth;
    return check;
  }
  // Replaced only on acceptance; a refused or questioned OK leaves the earlier element list
  // untouched.
  toolpath_.elementIds = CollectElements(container);
  check.accepted = true;
  return check;
}

std::vector<std::int32_t> ToolpathParamForm::CollectElements(const CVessaCurves& container) const {
  std::vector<std::int32_t> ids;
  // Starts at 1 to pass over the container's first entry; the test for ids up to 1 below also
  // keeps the material block out if it sits elsewhere.
  for (int i = 1; i < container.GetSize(); ++i) {
    const CCadElement* e = container.GetAt(i);
    if (e == nullptr || e->IsErased() || !e->IsSelected() || e->GetId() <= 1) continue;
    if ((TypeFilterBits(e->GetType()) & kind_.typeFilter) == 0) continue;
    ids.push_back(e->GetId());
  }
  return ids;
}

}  // namespace cam
