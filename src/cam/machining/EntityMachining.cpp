// CEntityMachining: construction, copies, the stream record, units, the per-toolpath queries and
// the display overrides of an element entering a CAM drawing.
#include "cam/machining/EntityMachining.h"

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"

namespace {

// The display overrides of a CAM drawing: a continuous line without pattern at the thinnest
// weight, and regions filled by layer colour at 75 % transparency with their boundary, unhatched.
constexpr std::int16_t kContinuousLinetype = -3;
constexpr std::int16_t kThinnestLineweight = 0;
constexpr std::int16_t kFillByLayer = -1;
constexpr int kCamFillTransparency = 75;
constexpr std::int16_t kNoHatch = -1;

// The print scale goes along with the units, so a container set up here matches its model in both.
void CopyUnits(CVessaCurves& to, const CVessaCurvesBase& from) {
  to.SetUnits(from.GetUnitsName(), from.GetUnitsAbbreviation(), from.GetUnitsFactor());
  to.SetPrintScale(from.GetPrintScale());
}

CPunto2D P(const VessaPoint& p) { return CPunto2D{p.x, p.y}; }

}  // namespace

// All three stages start with an empty container rather than null, which the code below relies on
// when it dereferences them. Their units are set later by SetUnits, Copy or a read.
CEntityMachining::CEntityMachining() {
  for (auto& p : paths_) p = std::make_unique<CVessaCurves>();
}

CEntityMachining::~CEntityMachining() = default;

// Copies the saved attributes, the move values and the bridges, but not the generated paths: the
// three containers end up empty, with the source's units. moveRecordSet is not copied either;
// ReadRecord sets it separately.
void CEntityMachining::Copy(const CEntityMachining& source) {
  // Without this test, copying an object onto itself would empty its own paths below.
  if (&source == this) return;
  savedLayer = source.savedLayer;
  savedLinetype = source.savedLinetype;
  savedLineweight = source.savedLineweight;
  savedColour = source.savedColour;
  savedScale = source.savedScale;
  savedFillColour = source.savedFillColour;
  savedBoundaryFlag = source.savedBoundaryFlag;
  savedFillTransparency = source.savedFillTransparency;
  savedHatchStyle = source.savedHatchStyle;
  savedHatchScale = source.savedHatchScale;
  savedHatchAngle = source.savedHatchAngle;
  arcRendered = source.arcRendered;
  arcRenderTolerance = source.arcRenderTolerance;
  moveStartZ = source.moveStartZ;
  moveEndZ = source.moveEndZ;
  rapid = source.rapid;
  plunge = source.plunge;
  for (int i = 0; i < 3; ++i) {
    if (!paths_[i]) paths_[i] = std::make_unique<CVessaCurves>();
    paths_[i]->RemoveAll();
    CopyUnits(*paths_[i], *source.paths_[i]);
  }
  bridges.Copy(source.bridges);
}

// The order and width of the fields are the stream format. ReadRecord reads them in the same
// sequence, so a change here needs the same change there and has to be weighed against records
// already stored.
void CEntityMachining::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  for (std::int16_t v : {savedLayer, savedLinetype, savedLineweight, savedColour}) WriteInt16(f, v);
  WriteFloat(f, savedScale);
  WriteInt16(f, savedFillColour);
  // Transparency before the boundary flag, as stored.
  WriteUInt8(f, savedFillTransparency);
  WriteUInt8(f, savedBoundaryFlag);
  WriteInt16(f, savedHatchStyle);
  WriteDouble(f, savedHatchScale);
  WriteDouble(f, savedHatchAngle);
  WriteInt32(f, arcRendered);
  WriteDouble(f, arcRenderTolerance);
  for (const auto& p : paths_) p->WriteFile(f, false);
  bridges.Write(f);
  WriteDouble(f, moveStartZ);
  WriteDouble(f, moveEndZ);
  WriteUInt8(f, rapid);
  WriteUInt8(f, plunge);
  WriteUInt8(f, moveRecordSet);
}

bool CEntityMachining::Read(CFile& f) { return ReadRecord(f) == cam::ReadOutcome::kRead; }

// Everything is read into a local object first, so a refused or damaged record leaves this one as
// it was, although the stream has moved on. The result tells the cases apart: values that cannot
// be read give kDamaged, a container that fails gives kRefused, and the version text and the
// bridges pass on their own outcome.
cam::ReadOutcome CEntityMachining::ReadRecord(CFile& f) {
  using cam::ReadOutcome;
  std::string version;
  if (const ReadOutcome v = cam::ReadVersionText(f, VersioneRecord(), version); v != ReadOutcome::kRead) return v;
  CEntityMachining read;
  // The && chain reads from left to right and stops at the first failure, so the order of the
  // operands is the order in the stream.
  const bool head =
      ReadInt16(f, read.savedLayer) && ReadInt16(f, read.savedLinetype) && ReadInt16(f, read.savedLineweight) &&
      ReadInt16(f, read.savedColour) && ReadFloat(f, read.savedScale) && ReadInt16(f, read.savedFillColour) &&
      ReadUInt8(f, read.savedFillTransparency) && ReadUInt8(f, read.savedBoundaryFlag) &&
      ReadInt16(f, read.savedHatchStyle) && ReadDouble(f, read.savedHatchScale) &&
      ReadDouble(f, read.savedHatchAngle) && ReadInt32(f, read.arcRendered) && ReadDouble(f, read.arcRenderTolerance);
  if (!head) return ReadOutcome::kDamaged;
  // Each container read shows its own message when it refuses its stream.
  for (auto& p : read.paths_)
    if (p->ReadFile(f, nullptr, true, false, false) == 0) return ReadOutcome::kRefused;
  if (const ReadOutcome b = read.bridges.Read(f); b != ReadOutcome::kRead) return b;
  if (!ReadDouble(f, read.moveStartZ) || !ReadDouble(f, read.moveEndZ) || !ReadUInt8(f, read.rapid) ||
      !ReadUInt8(f, read.plunge) || !ReadUInt8(f, read.moveRecordSet))
    return ReadOutcome::kDamaged;
  // Copy has to run before the containers are moved, since it takes units from the source's
  // containers and would otherwise meet null pointers. It also empties the paths here, which is
  // why the ones just read are moved in afterwards. Pointers obtained earlier from GetToolpaths
  // are no longer valid after that.
  Copy(read);
  moveRecordSet = read.moveRecordSet;
  for (int i = 0; i < 3; ++i) paths_[i] = std::move(read.paths_[i]);
  return ReadOutcome::kRead;
}

void CEntityMachining::SetUnits(const CVessaCurvesBase& units) {
  for (auto& p : paths_) CopyUnits(*p, units);
}

// A path belongs to a toolpath when its layer number is the negated id: id 5 finds elements on
// layer -5. The stages count from 1 to 3.
int CEntityMachining::HasPathsOf(int stage, int id) const {
  const CVessaCurves& list = Paths(stage);
  for (int i = 0; i < list.GetSize(); ++i)
    if (list.GetAt(i)->GetLayer() == -id) return 1;
  return 0;
}

void CEntityMachining::DrawWorkingPaths(RenderContext& context, int id, bool showWorking) {
  if (!showWorking) return;
  // Stage 2 is drawn when it holds paths of this toolpath; otherwise stage 1 is drawn in its
  // place, never both.
  Paths(HasPathsOf(2, id) ? 2 : 1).DrawOperation(context, id);
}

void CEntityMachining::DrawPlungePoints(RenderContext& context, int id, bool showPlunges) {
  if (showPlunges && HasPathsOf(3, id)) Paths(3).DrawOperation(context, id);
}

// The clone comes without generated paths, as Copy leaves them out, so they have to be generated
// again for it.
std::unique_ptr<ElementMachining> CEntityMachining::Clone() const {
  auto copy = std::make_unique<CEntityMachining>();
  copy->Copy(*this);
  return copy;
}

// Stage 1 is index 0 of the array. Any stage outside 1 to 3 gives null, and the container stays
// owned by this object.
CVessaCurves* CEntityMachining::GetToolpaths(int stage) {
  return stage >= 1 && stage <= 3 ? paths_[stage - 1].get() : nullptr;
}

// Each value is saved before its override is set. A second call without a restore in between would
// save the overrides as if they were the element's own. Layer, colour and linetype scale are saved
// but not changed here.
void CEntityMachining::SaveDisplayAttributes(CCadElement& e) {
  savedLayer = e.GetLayer();
  savedLinetype = e.GetLinetype();
  savedLineweight = e.GetLineweight();
  savedColour = e.GetColor();
  savedScale = e.GetLinetypeScale();
  e.SetLinetype(kContinuousLinetype);
  e.SetLineweight(kThinnestLineweight);
  const MachiningImportOptions options = GetMachiningImportOptions();
  if (e.GetType() == kTypeRegion) {
    if (CRegionData* r = e.GetRegionData()) {
      savedFillColour = r->fillColour;
      savedFillTransparency = r->transparency;
      savedBoundaryFlag = r->showBoundary;
      savedHatchStyle = r->hatchStyle;
      // Hatch scale and angle are saved although only the style is overridden, so that the restore
      // can put back the full hatch.
      savedHatchScale = r->hatchScale;
      savedHatchAngle = r->hatchAngle;
      e.SetFillColor(kFillByLayer);
      e.SetFillTransparency(kCamFillTransparency);
      r->showBoundary = 1;
      e.SetHatchStyle(kNoHatch);
      if (options.regionsUsingArcs) {
        arcRendered = 1;
        // The model tolerance of this moment is kept with the element, so a later change of the
        // setting does not alter it.
        arcRenderTolerance = GetModelTolerance();
      }
    }
  } else if (e.GetType() == kTypePolyline && options.polylinesUsingArcs) {
    arcRendered = 1;
    arcRenderTolerance = GetModelTolerance();
  }
}

// Relies on saved values from SaveDisplayAttributes, a copy or a read record. Since they are part
// of the stream, the original look can also be restored after loading. The arc rendering values
// are left as they are.
void CEntityMachining::RestoreDisplayAttributes(CCadElement& e) {
  e.SetLayer(savedLayer);
  e.SetLinetype(savedLinetype);
  e.SetLineweight(savedLineweight);
  e.SetColor(savedColour);
  e.SetLinetypeScale(savedScale);
  if (e.GetType() != kTypeRegion) return;
  if (CRegionData* r = e.GetRegionData()) {
    e.SetFillColor(savedFillColour);
    e.SetFillTransparency(savedFillTransparency);
    r->showBoundary = savedBoundaryFlag;
    e.SetHatchStyle(savedHatchStyle);
    e.SetHatchScale(savedHatchScale);
    e.SetHatchAngle(savedHatchAngle);
  }
}

// When no move record is set, both arguments keep what the caller put in them.
bool CEntityMachining::GetDepths(double& first, double& second) const {
  if (!moveRecordSet) return false;
  first = moveStartZ;
  second = moveEndZ;
  return true;
}

// These four edits reach only the bridges; the generated paths and the stored move depths stay
// unchanged.
void CEntityMachining::MoveBridges(double dx, double dy) { bridges.Move(dx, dy); }
void CEntityMachining::RotateBridges(const VessaPoint& c, double angle) { bridges.Rotate(P(c), angle); }
void CEntityMachining::ScaleBridges(const VessaPoint& base, double factor) { bridges.Scale(P(base), factor); }
void CEntityMachining::MirrorBridges(const VessaPoint& p1, const VessaPoint& p2) { bridges.Mirror(P(p1), P(p2)); }

namespace cam {

// Null when the element has no machining attributes or they are of another class, so callers must
// test the result.
CEntityMachining* Machining(CCadElement& element, bool create) {
  return dynamic_cast<CEntityMachining*>(element.GetMachining(create));
}

const CEntityMachining* Machining(const CCadElement& element) {
  // The cast only serves to reach the shared lookup; with create false, none is requested for the
  // element.
  return Machining(const_cast<CCadElement&>(element), false);
}

std::unique_ptr<ElementMachining> NewElementMachining() { return std::make_unique<CEntityMachining>(); }

}  // namespace cam
