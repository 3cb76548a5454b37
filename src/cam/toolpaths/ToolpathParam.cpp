// CToolpathParam: copies, the "v1.01" record, the parameter files and the element-id queries.
#include "cam/toolpaths/ToolpathParam.h"

#include <algorithm>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/strings/StringTable.h"

namespace {

// The eight depth and position values, in their stored order.
template <typename Param>
auto Positions(Param& p) {
  // The template serves both sides: a const param gives const pointers for Write, a mutable one
  // gives pointers that Copy and ReadRecord write through. Changing the order here changes the
  // file format.
  return std::array{&p.startDepth,   &p.finalDepth, &p.allowance, &p.tolerance,
                    &p.machineSafeZ, &p.homeX,      &p.homeY,     &p.homeZ};
}

bool ReadFlags(CFile& f, std::initializer_list<std::int32_t*> fields) {
  // Stops at the first field that fails, with the earlier ones already overwritten, so ReadRecord
  // passes only fields of its temporary.
  for (std::int32_t* v : fields)
    if (!ReadInt32(f, *v)) return false;
  return true;
}

}  // namespace

// ReadRecord both seeds its temporary and commits its result through this method, so a field left
// out here would be lost on loading as well as on copying.
void CToolpathParam::Copy(const CToolpathParam& o) {
  if (&o == this) return;
  name = o.name;
  kind = o.kind;
  id = o.id;
  enabled = o.enabled;
  elementIds = o.elementIds;
  tool.Copy(o.tool);
  for (std::size_t i = 0; i < Positions(*this).size(); ++i) *Positions(*this)[i] = *Positions(o)[i];
  clearingMethod = o.clearingMethod;
  clearingAngle = o.clearingAngle;
  drillClearance = o.drillClearance;
  drillPeck = o.drillPeck;
  drillCentres = o.drillCentres;
  drillVertices = o.drillVertices;
  preDrillPlunges = o.preDrillPlunges;
  preDrillBridgePlunges = o.preDrillBridgePlunges;
  plungeClearance = o.plungeClearance;
  peckDrilling = o.peckDrilling;
  preDrillTool.Copy(o.preDrillTool);
  nearestContourOrder = o.nearestContourOrder;
  concaveCornerOvercut = o.concaveCornerOvercut;
}

// The field order has to match ReadRecord step by step, because nothing in the record marks where
// a field begins.
void CToolpathParam::Write(CFile& f) const {
  ScriviStringaArchivio(f, cam::kToolpathRecordVersion);
  ScriviStringaArchivio(f, name);
  WriteInt32(f, kind);
  WriteInt32(f, id);
  WriteInt32(f, enabled);
  WriteInt32(f, static_cast<std::int32_t>(elementIds.size()));
  for (std::int32_t e : elementIds) WriteInt32(f, e);
  tool.Write(f);
  for (const double* v : Positions(*this)) WriteDouble(f, *v);
  // The kind is stored near the start, so the reader already knows which extra fields follow.
  // Kinds 1 and 3 add nothing here.
  if (kind == kToolpathAreaClearance) {
    WriteInt32(f, clearingMethod);
    WriteDouble(f, clearingAngle);
  } else if (kind == kToolpathDrilling) {
    WriteDouble(f, drillClearance);
    WriteInt32(f, drillPeck);
    WriteInt32(f, drillCentres);
    WriteInt32(f, drillVertices);
  }
  WriteInt32(f, preDrillPlunges);
  WriteInt32(f, preDrillBridgePlunges);
  WriteDouble(f, plungeClearance);
  WriteInt32(f, peckDrilling);
  preDrillTool.Write(f);
  WriteInt32(f, nearestContourOrder);
  WriteInt32(f, concaveCornerOvercut);
}

// Reduces the outcome to success or failure; ReadRecord is the one to call when the reason
// matters.
int CToolpathParam::Read(CFile& f) { return ReadRecord(f) == cam::ReadOutcome::kRead ? 1 : 0; }

cam::ReadOutcome CToolpathParam::ReadRecord(CFile& f) {
  using cam::ReadOutcome;
  std::string version;
  if (const ReadOutcome v = cam::ReadVersionText(f, cam::kToolpathRecordVersion, version); v != ReadOutcome::kRead)
    return v;
  // Read aside: the record changes only when the whole of it was read.
  CToolpathParam r;
  // Starting from the present values lets fields that the record does not carry survive the final
  // Copy, such as the clearing fields of a drilling record or the last two flags of an older one.
  r.Copy(*this);
  std::int32_t count = 0;
  // The 4 is the stored size in bytes of one element id.
  if (!LeggiStringaArchivio(f, r.name) || !ReadFlags(f, {&r.kind, &r.id, &r.enabled}) || !ReadCount(f, count, 4))
    return ReadOutcome::kDamaged;
  r.elementIds.assign(static_cast<std::size_t>(count), 0);
  for (std::int32_t& e : r.elementIds)
    if (!ReadInt32(f, e)) return ReadOutcome::kDamaged;
  // The tool's own outcome is passed on instead of kDamaged, so LoadFromFile can report a newer
  // version or groups nested too deep as such.
  if (const ReadOutcome t = r.tool.Read(f); t != ReadOutcome::kRead) return t;
  for (double* v : Positions(r))
    if (!ReadDouble(f, *v)) return ReadOutcome::kDamaged;
  // Tests the kind just read, not the one this object had before.
  if (r.kind == kToolpathAreaClearance && (!ReadInt32(f, r.clearingMethod) || !ReadDouble(f, r.clearingAngle)))
    return ReadOutcome::kDamaged;
  if (r.kind == kToolpathDrilling &&
      (!ReadDouble(f, r.drillClearance) || !ReadFlags(f, {&r.drillPeck, &r.drillCentres, &r.drillVertices})))
    return ReadOutcome::kDamaged;
  if (!ReadFlags(f, {&r.preDrillPlunges, &r.preDrillBridgePlunges}) || !ReadDouble(f, r.plungeClearance) ||
      !ReadInt32(f, r.peckDrilling))
    return ReadOutcome::kDamaged;
  if (const ReadOutcome t = r.preDrillTool.Read(f); t != ReadOutcome::kRead) return t;
  // A "v1.00" record ends here.
  if (!VersionIsNewer(cam::kToolpathRecordVersion, version) &&
      !ReadFlags(f, {&r.nearestContourOrder, &r.concaveCornerOvercut}))
    return ReadOutcome::kDamaged;
  // The only point where this object changes; each failure above returns before it.
  Copy(r);
  return ReadOutcome::kRead;
}

int CToolpathParam::SaveToFile(const std::filesystem::path& path) const {
  return cam::SaveThroughMemory(path, [this](CFile& f) { Write(f); }) ? 1 : 0;
}

int CToolpathParam::LoadFromFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = cam::LoadWholeFile(path);
  if (!bytes) return 0;
  docio::NamedDocumentFile f(*bytes, path.string());
  const cam::ReadOutcome outcome = ReadRecord(f);
  if (outcome == cam::ReadOutcome::kRead) return 1;
  // The position tells the report how far reading had got when it failed.
  cam::ReportReadFailure(outcome, path.string(), f.GetPosition());
  return 0;
}

// With duplicates the first position wins: in {7, 3, 7}, id 7 gives 0 and id 5 gives -1.
int CToolpathParam::IndexOfElement(std::int32_t elementId) const {
  const auto it = std::find(elementIds.begin(), elementIds.end(), elementId);
  return it == elementIds.end() ? -1 : static_cast<int>(it - elementIds.begin());
}

void CToolpathParam::PurgeMissingElements(const CVessaCurvesBase& container) {
  std::erase_if(elementIds, [&](std::int32_t e) { return container.FindById(e) == nullptr; });
}

// Order and length count too: {1, 2} against {2, 1} gives 1.
int CToolpathParam::ElementsDiffer(const std::vector<std::int32_t>& ids) const { return ids == elementIds ? 0 : 1; }

namespace cam {

std::string DefaultToolpathName(int kind) {
  // Kinds start at 1, so kind 1 loads the first string and kind 4 the one three further on. The
  // table's entries must stay consecutive and in kind order.
  if (kind < kToolpathProfiling || kind > kToolpathDrilling) return {};
  return platform::LoadString(platform::kStrDefaultToolpathNameFirst + kind - kToolpathProfiling);
}

std::string ParameterFileFilter(int kind) {
  if (kind < kToolpathProfiling || kind > kToolpathDrilling) return {};
  return platform::LoadString(platform::kStrParameterFileFilterFirst + kind - kToolpathProfiling);
}

}  // namespace cam
