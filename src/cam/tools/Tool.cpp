// CTool and CToolList: construction, deep copies, unit conversions and the binary records.
#include "cam/tools/Tool.h"

#include <array>
#include <utility>

#include "cam/CamUnits.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/strings/StringTable.h"

namespace {

// Empty name and notes, no children: the smallest record a count of tools can stand for.
constexpr std::size_t kSmallestToolRecordBytes = 180;

// The rate factors from mm per second to each rate unit, and back (by rate unit code).
constexpr double kToRateUnits[] = {1.0, 60.0, 0.06, 0.03937007874015748, 2.3622047244094486, 0.19685039370078738};
// Entry by entry the reciprocal of kToRateUnits: 60 one way for code 1 is 1/60 here. Change both
// tables together, or a rate shown and then stored again will drift.
constexpr double kFromRateUnits[] = {1.0, 0.016666666666666666, 16.666666666666668, 25.4, 0.4233333333333333, 5.08};
// Has to equal the length of both tables, since the range checks in the rate conversions rely on
// it.
constexpr int kRateUnitCount = 6;

// Every field but the children.
void CopyFields(CTool& to, const CTool& from) {
  // Copy and Read both pass through here, so a new field must be added or it is lost on copying
  // and loading. The children are left to the callers, which transfer them separately.
  to.name = from.name;
  to.notes = from.notes;
  to.type = from.type;
  to.expanded = from.expanded;
  to.selected = from.selected;
  to.number = from.number;
  to.toolUnits = from.toolUnits;
  to.rateUnits = from.rateUnits;
  to.stepover = from.stepover;
  to.spindleSpeed = from.spindleSpeed;
  to.feedRate = from.feedRate;
  to.plungeRate = from.plungeRate;
  to.stepdown = from.stepdown;
  to.diameter = from.diameter;
  to.radius = from.radius;
  to.angle = from.angle;
  to.fluteLength = from.fluteLength;
  to.flatRadius = from.flatRadius;
  to.innerDiameter = from.innerDiameter;
  to.step = from.step;
  to.height = from.height;
  to.minorHeight = from.minorHeight;
  to.reservedDouble1 = from.reservedDouble1;
  to.reservedInt = from.reservedInt;
  to.reservedDouble2 = from.reservedDouble2;
}

// The fifteen doubles of the record, in their stored order.
template <typename ToolRef>
auto StoredDoubles(ToolRef& t) {
  // Write and Read share this order. reservedDouble2 is not in it because the record stores
  // reservedInt between the two reserved doubles.
  return std::array{&t.stepover,      &t.spindleSpeed, &t.feedRate, &t.plungeRate,  &t.stepdown,
                    &t.diameter,      &t.radius,       &t.angle,    &t.fluteLength, &t.flatRadius,
                    &t.innerDiameter, &t.step,         &t.height,   &t.minorHeight, &t.reservedDouble1};
}

}  // namespace

// ---- CTool

CTool::CTool() : children(std::make_unique<CToolList>()) {}

// Defined where CToolList is complete, which destroying the unique_ptr to it requires.
CTool::~CTool() = default;

void CTool::Copy(const CTool& other) {
  if (&other == this) return;
  // Copied aside first: other may lie inside this record's own tree.
  CToolList copies;
  // CToolList::Copy calls back into this method for each child, so the recursion duplicates the
  // whole subtree.
  copies.Copy(*other.children, false);
  // Has to come before Adopt, which destroys the old children and with them other, if it was one
  // of their descendants.
  CopyFields(*this, other);
  children->Adopt(copies.Release());
}

// Without children, the numbers take 154 bytes: type 4, flags 2, child count 4, three ints 12,
// fifteen doubles 120, then 4 and 8. The strings make up the rest. A change of layout also affects
// kSmallestToolRecordBytes.
void CTool::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  ScriviStringaArchivio(f, name);
  ScriviStringaArchivio(f, notes);
  WriteInt32(f, type);
  WriteUInt8(f, expanded);
  WriteUInt8(f, selected);
  children->Write(f);
  WriteInt32(f, number);
  WriteInt32(f, toolUnits);
  WriteInt32(f, rateUnits);
  for (const double* v : StoredDoubles(*this)) WriteDouble(f, *v);
  WriteInt32(f, reservedInt);
  WriteDouble(f, reservedDouble2);
}

cam::ReadOutcome CTool::Read(CFile& f, int depth) {
  using cam::ReadOutcome;
  if (depth > kMaxToolGroupDepth) return ReadOutcome::kTooDeep;
  std::string version;
  if (const ReadOutcome v = cam::ReadVersionText(f, VersioneRecord(), version); v != ReadOutcome::kRead) return v;
  // A fresh tool with its own child list takes the data, so a failure at any level discards the
  // partial subtree along with it.
  CTool read;
  if (!LeggiStringaArchivio(f, read.name) || !LeggiStringaArchivio(f, read.notes) || !ReadInt32(f, read.type) ||
      !ReadUInt8(f, read.expanded) || !ReadUInt8(f, read.selected))
    return ReadOutcome::kDamaged;
  // The depth grows only here; the list hands its own depth unchanged to its tools. As each tool
  // stores a child list, even an empty one, the deepest tool that can be read sits at
  // kMaxToolGroupDepth - 1.
  if (const ReadOutcome c = read.children->Read(f, depth + 1); c != ReadOutcome::kRead) return c;
  if (!ReadInt32(f, read.number) || !ReadInt32(f, read.toolUnits) || !ReadInt32(f, read.rateUnits))
    return ReadOutcome::kDamaged;
  for (double* v : StoredDoubles(read))
    if (!ReadDouble(f, *v)) return ReadOutcome::kDamaged;
  if (!ReadInt32(f, read.reservedInt) || !ReadDouble(f, read.reservedDouble2)) return ReadOutcome::kDamaged;
  CopyFields(*this, read);
  children->Adopt(read.children->Release());
  return ReadOutcome::kRead;
}

void CTool::ClearSelectedFlag() {
  selected = 0;
  children->ClearSelectedFlags();
}

// Any unit code other than inches counts as mm.
double CTool::MmToToolUnits(double x) const { return toolUnits == kToolUnitsInch ? x * cam::kInchesPerMillimetre : x; }

double CTool::ToolUnitsToMm(double x) const { return toolUnits == kToolUnitsInch ? x * cam::kMillimetresPerInch : x; }

// The code may come straight from a file, so one outside the table leaves the value unchanged.
// With code 1, 10 mm per second becomes 600.
double CTool::MmPerSecToRateUnits(double v) const {
  return rateUnits >= 0 && rateUnits < kRateUnitCount ? v * kToRateUnits[rateUnits] : v;
}

double CTool::RateUnitsToMmPerSec(double v) const {
  return rateUnits >= 0 && rateUnits < kRateUnitCount ? v * kFromRateUnits[rateUnits] : v;
}

// ---- CToolList

CToolList::CToolList() = default;
CToolList::~CToolList() = default;

// The list keeps ownership. The pointer stays valid while other entries are added, because growth
// moves the unique_ptrs and not the tools, and ends with the entry's removal.
CTool* CToolList::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? tools_[static_cast<std::size_t>(index)].get() : nullptr;
}

void CToolList::RemoveAll() { tools_.clear(); }

void CToolList::RemoveAt(int index) {
  if (index >= 0 && index < GetSize()) tools_.erase(tools_.begin() + index);
}

CTool* CToolList::AddNew() {
  tools_.push_back(std::make_unique<CTool>());
  return tools_.back().get();
}

// The copy is finished before the list grows, and the result is the new last index, 0 for a list
// that was empty.
int CToolList::AddCopy(const CTool& tool) {
  auto copy = std::make_unique<CTool>();
  copy->Copy(tool);
  tools_.push_back(std::move(copy));
  return GetSize() - 1;
}

void CToolList::Copy(const CToolList& other, bool append) {
  // All copies are made before tools_ is touched, so clearing it cannot destroy a source still to
  // be read. Appending a list {a, b} to itself gives {a, b, a, b}.
  std::vector<std::unique_ptr<CTool>> copies;
  copies.reserve(other.tools_.size());
  for (const auto& t : other.tools_) {
    auto copy = std::make_unique<CTool>();
    copy->Copy(*t);
    copies.push_back(std::move(copy));
  }
  if (!append) tools_.clear();
  for (auto& c : copies) tools_.push_back(std::move(c));
}

void CToolList::ClearSelectedFlags() {
  for (const auto& t : tools_) t->ClearSelectedFlag();
}

void CToolList::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& t : tools_) t->Write(f);
}

cam::ReadOutcome CToolList::Read(CFile& f, int depth) {
  // Checked before any byte is read, which bounds the mutual recursion with CTool::Read on nested
  // data.
  if (depth > kMaxToolGroupDepth) return cam::ReadOutcome::kTooDeep;
  return cam::ReadCountedList(f, kSmallestToolRecordBytes, tools_,
                              [depth](CTool& tool, CFile& file) { return tool.Read(file, depth); });
}

bool CToolList::SaveToFile(const std::filesystem::path& path) const {
  return cam::SaveThroughMemory(path, [this](CFile& f) { Write(f); });
}

bool CToolList::LoadFromFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = cam::LoadWholeFile(path);
  if (!bytes) return false;
  docio::NamedDocumentFile f(*bytes, path.string());
  // Starts at depth 0, so the top-level tools are at depth 0 and their child lists at 1.
  const cam::ReadOutcome outcome = Read(f);
  if (outcome == cam::ReadOutcome::kRead) return true;
  cam::ReportReadFailure(outcome, path.string(), f.GetPosition());
  return false;
}

std::vector<std::unique_ptr<CTool>> CToolList::Release() { return std::exchange(tools_, {}); }

// Destroys the entries held until now, so pointers obtained earlier from GetAt or AddNew become
// invalid.
void CToolList::Adopt(std::vector<std::unique_ptr<CTool>> tools) { tools_ = std::move(tools); }

namespace cam {

std::string ToolTypeName(int type) {
  // A group's type of -1 gives an empty name; type 3 loads the string three after the first.
  if (type < 0 || type >= kToolTypeCount) return {};
  return platform::LoadString(platform::kStrToolTypeFirst + type);
}

}  // namespace cam
