// The container stream "qvxV0.03": magic, units and scales, the tables unless shared, the element
// count and the element records. A read is done aside and swapped in only when it succeeds, so a
// damaged or refused stream never leaves a container half replaced.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/ElementArena.h"
#include "drawing/element/ElementRecords.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringTable.h"

namespace {

constexpr std::size_t kMagicBytes = 9;
constexpr int kWriteProgressThreshold = 5000;
constexpr int kReadProgressThreshold = 1000;

void ShowError(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

// Element index (0-based) of count broke the read on a value that is not a number or out of range.
void ShowUnusableValue(const CFile& f, std::int32_t index, std::int32_t count) {
  const std::string path = f.GetFilePath().empty() ? std::string("-") : f.GetFilePath();
  ShowError(platform::FormatString(platform::kStrDrawingUnusableValue, {path, index + 1, count}));
}

// The container streams being read on this thread, one inside the other: a stream nests inside
// an element record (the attributes of a block reference) or a block definition, and each level
// costs the reader several stack frames.
thread_local int streamReadDepth = 0;

// Counts one level of nesting for the life of a ReadFile call.
class NestingScope {
 public:
  NestingScope() { ++streamReadDepth; }
  ~NestingScope() { --streamReadDepth; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
  bool TooDeep() const { return streamReadDepth > CVessaCurves::kMaxStreamNesting; }
};

// Keeps the writer mark for the length of the element loop, also when a disk write throws.
class WriteScope {
 public:
  explicit WriteScope(WriteGate& gate) : gate_(gate) { gate_.BeginWrite(); }
  ~WriteScope() { gate_.EndWrite(); }
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

 private:
  WriteGate& gate_;
};

void WriteTables(CFile& f, const ContainerTables& t, bool includeErasedBlocks) {
  t.linetypes->Write(f);
  t.hatches->Write(f);
  t.textStyles->Write(f);
  t.dimStyles->Write(f);
  t.layers.Write(f);
  t.blocks->Write(f, includeErasedBlocks);
}

bool ReadTables(CFile& f, ContainerTables& t, CVessaCurves& owner) {
  return t.linetypes->Read(f) && t.hatches->Read(f) && t.textStyles->Read(f) && t.dimStyles->Read(f) &&
         t.layers.Read(f) && t.blocks->Read(f, owner);
}

// The fewest bytes an element record of this stream can take: the check that keeps a count
// claimed by damaged data from driving the read loop past the data.
std::size_t MinimumRecordBytes(const std::string& version, const CFile& f) {
  std::size_t bytes = version == "V0.01" ? 18 : 20;
  if (VersionIsNewer(version, "V0.02")) bytes += 1;
  if (CarriesEraseMarks(f)) bytes += 2;
  return bytes;
}

// An external reference whose frame never got a size did not load its drawing.
bool IsEmptyXRef(CCadElement& e) {
  if (e.GetType() != kTypeXRef) return false;
  const CRettangolo r = e.GetExtents();
  return std::fabs(r.left) <= 1e-7 && std::fabs(r.top) <= 1e-7 && std::fabs(r.right) <= 1e-7 &&
         std::fabs(r.bottom) <= 1e-7;
}

}  // namespace

void CVessaCurvesBase::WriteMagic(CFile& f) { f.Write(kMagic, kMagicBytes); }

bool CVessaCurvesBase::CheckHeader(CFile& f, std::string& version) {
  char magic[kMagicBytes] = {};
  if (f.Read(magic, kMagicBytes) != kMagicBytes || std::memcmp(magic, kMagic, 3) != 0) {
    ShowError(platform::LoadString(platform::kStrUnknownFileFormat));
    return false;
  }
  const char* text = magic + 3;
  version.assign(text, strnlen(text, kMagicBytes - 3));
  if (VersionIsNewer(version, kVersion)) {
    ShowError(platform::FormatString(platform::kStrNewerFormatVersion, {f.GetFilePath()}));
    return false;
  }
  return true;
}

void CVessaCurvesBase::WriteUnits(CFile& f) const {
  WriteDouble(f, linePatternLength_);
  ScriviStringaArchivio(f, unitsName_);
  ScriviStringaArchivio(f, unitsAbbreviation_);
  WriteDouble(f, unitsFactor_);
  WriteDouble(f, printScale_);
}

int CVessaCurvesBase::WriteElements(CFile& f, const std::vector<CCadElement*>& list, platform::IProgress* progress) {
  const int n = static_cast<int>(list.size());
  WriteInt32(f, n);
  const bool report = progress && n > kWriteProgressThreshold;
  const int step = n / 50 + 1;
  int result = 1;
  for (int i = 0; i < n; ++i) {
    // One record written short spoils every record after it: any failure fails the stream.
    if (list[static_cast<std::size_t>(i)]->Write(f) == 0) result = 0;
    // Writing cannot be cancelled: the answer is ignored.
    if (report && (i + 1) % step == 0) progress->Step(static_cast<std::uint64_t>(i + 1), static_cast<std::uint64_t>(n));
  }
  return result;
}

int CVessaCurvesBase::WriteFile(CFile& f, bool selectedOnly, platform::IProgress* progress) {
  WriteMagic(f);
  WriteUnits(f);
  if (!tablesShared_ && tables_) WriteTables(f, *tables_, false);
  WriteScope writing(gate_);
  // The elements are chosen once, under the writer mark: the count written is exactly the number
  // of records that follow even if the other thread erases or selects meanwhile.
  std::vector<CCadElement*> list;
  list.reserve(static_cast<std::size_t>(GetSize()));
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement* e = GetAt(i);
    if (e->IsErased() || e->GetType() <= 0) continue;
    if (selectedOnly && (!e->IsSelected() || e->GetType() == kTypePrintArea)) continue;
    list.push_back(e);
  }
  return WriteElements(f, list, progress);
}

int CVessaCurves::WriteFileFrom(CFile& f, std::int32_t lastId) {
  WriteMagic(f);
  WriteUnits(f);
  if (tables_) WriteTables(f, *tables_, true);
  WriteScope writing(gate_);
  // The element lastId + 1 may be gone (a step's first new element removed before the step
  // ended): the ones after it are still the step's, so start at the first id above lastId.
  int index = FindIndexById(lastId + 1);
  if (index < 0) {
    bool found = false;
    index = SearchId(lastId + 1, found);
    if (index >= GetSize()) index = -1;
  }
  std::vector<CCadElement*> list;
  if (index >= 0)
    for (int i = index; i < GetSize(); ++i) list.push_back(GetAt(i));
  WriteElements(f, list, nullptr);
  return index >= 0 ? 1 : 0;
}

int CVessaCurves::ReadFile(CFile& f, platform::IProgress* progress, bool clearFirst, bool tablesOnly,
                           bool elementOption) {
  // A forged file can nest streams thousands deep and overflow the stack: refused at the limit,
  // with one message; every level above fails in turn without another.
  const NestingScope nesting;
  if (nesting.TooDeep()) {
    ShowError(platform::LoadString(platform::kStrUnknownFileFormat));
    return 0;
  }
  std::string version;
  if (!CheckHeader(f, version)) return 0;

  double linePattern = 0, factor = 0, scale = 0;
  std::string name, abbreviation;
  if (!ReadDouble(f, linePattern) || !LeggiStringaArchivio(f, name) || !LeggiStringaArchivio(f, abbreviation) ||
      !ReadDouble(f, factor) || !ReadDouble(f, scale))
    return 0;

  // Definitions read with the block table share this container's table holder, whose contents
  // the staged tables replace on success.
  std::unique_ptr<ContainerTables> staged;
  if (!tablesShared_ && tables_) {
    staged = std::make_unique<ContainerTables>();
    if (!ReadTables(f, *staged, *this)) return 0;
  }

  std::vector<std::unique_ptr<CCadElement>> read;
  bool cancelled = false;
  if (!tablesOnly) {
    std::int32_t n = 0;
    if (!ReadCount(f, n, MinimumRecordBytes(version, f), INT_MAX)) return 0;
    const bool report = progress && n > kReadProgressThreshold;
    const std::int32_t step = n / 50 + 1;
    // The count is bounded by the bytes left, so the list can be sized for it at once.
    read.reserve(static_cast<std::size_t>(n));
    // Element records are read in the layout of the stream's version; the elements (and what they
    // hold beside them) are cut from one arena instead of one heap block each.
    version_ = version;
    ElementArena arena;
    const ElementArena::Scope arenaScope(arena);
    recordread::TakeUnusableValue();
    for (std::int32_t i = 0; i < n && !cancelled; ++i) {
      std::unique_ptr<CCadElement> e(new CCadElement(0));
      const int result = e->Read(f, *this, elementOption);
      if (result == CCadElement::kRecordBroken) {
        ResetVersion();
        if (recordread::TakeUnusableValue()) ShowUnusableValue(f, i, n);
        return 0;
      }
      if (result != 0 && e->GetType() > 0 && !IsEmptyXRef(*e)) read.push_back(std::move(e));
      if (report && i % step == 0 && !progress->Step(f.GetPosition(), f.GetLength())) cancelled = true;
    }
    ResetVersion();
  }

  {
    auto lock = gate_.WaitForChange();
    if (clearFirst) {
      elements_.clear();
      if (!tablesShared_ && tables_) tables_->Reset();
    }
    if (staged) std::swap(*tables_, *staged);
    linePatternLength_ = linePattern;
    unitsName_ = std::move(name);
    unitsAbbreviation_ = std::move(abbreviation);
    unitsFactor_ = factor;
    printScale_ = scale;
    if (elements_.empty()) {
      elements_.swap(read);
    } else {
      elements_.reserve(elements_.size() + read.size());
      for (auto& e : read) elements_.push_back(std::move(e));
    }
    // The highest id, not the last one: a copy that kept a high id earlier in the array must
    // never be given again to a new element.
    lastId_ = 0;
    for (const auto& e : elements_) lastId_ = std::max(lastId_, e->GetId());
  }
  RecomputeExtents(false);
  return cancelled ? 0 : 1;
}
