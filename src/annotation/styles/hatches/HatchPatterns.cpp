// The hatch library: name index, unique names, the family list, the folder of ".hst" files and
// the library's record in the container stream; and the drawing's view of a pattern.
#include <optional>
#include <set>
#include <sstream>

#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/records/StyleRecordFile.h"
#include "annotation/styles/records/StyleVersion.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/files/RegularFile.h"
#include "platform/messages/Message.h"

using namespace annotation;

CLibreriaTratteggi g_HatchLibrary;
std::filesystem::path g_HatchStylesFolder;

namespace {

// The least bytes of a pattern record with its name: version text, name, description and family
// empty, two doubles, the fill fields and two empty arrays.
constexpr std::size_t kMinPatternBytes = 4 * 4 + 2 * 8 + 4 + 2 + 1 + 2 * (4 + 4);

// Builds the drawing form in two steps: the named symbols first, then the dashes. The symbols come
// before the early return for a continuous line, so a solid linetype still carries its symbols.
CTipoLineaTratteggio ToDrawingLinetype(const CTipoLinea& linetype) {
  CTipoLineaTratteggio out;
  out.scale = linetype.scale;
  for (std::size_t i = 0; i < linetype.symbols.size(); ++i) {
    const CSagomaTipoLinea& p = linetype.symbols[i];
    if (p.symbol.GetName().empty()) continue;  // an unnamed symbol draws nothing
    CSimboloTratteggio placement;
    placement.offset = p.offset;
    placement.spacing = p.spacing;
    placement.angle = p.angle;
    placement.relativeAngle = p.align != 0;
    // This is the slot in the linetype's own symbols, which runs ahead of the position in
    // out.symbols once an unnamed symbol has been skipped.
    placement.symbol = static_cast<std::int32_t>(i);  // the stamp finds the symbol again by it
    placement.scale = p.scale;
    out.symbols.push_back(placement);
  }
  // A pattern that cannot advance along the line is drawn plain, never repeated on one spot.
  out.continuous = linetype.solid != 0 || linetype.dashes.empty() || !linetype.DashesAdvance();
  if (out.continuous) return out;
  for (const LinetypeDash& d : linetype.dashes) {
    if (d.x <= 0.0 && d.penDown == 0) continue;  // a pen-up step without length moves nothing
    // The sign carries the pen state: pen-down lengths go in as they are, pen-up lengths negated.
    // Steps of 5 down, 2 up and 0 down give 5, -2, 0 and add 7 to patternLength, which sums the
    // unsigned lengths.
    out.dashes.push_back(d.penDown != 0 ? d.x : -d.x);
    out.patternLength += d.x;
  }
  return out;
}

}  // namespace

// Copies the pattern's scale and angle beside those of its lines and grids without applying one to
// the other. Line families keep their positions, while tiles close up over skipped grids.
CTratteggio annotation::HatchStyle::ToDrawingPattern() const {
  CTratteggio out;
  out.scale = scale;
  out.angle = angle;
  out.backgroundFill = floodFill != 0;
  out.backgroundColour = fillColour;
  out.backgroundTransparency = fillTransparency;
  for (const HatchLineFamily& l : lines) {
    CLineaTratteggio family;
    family.linetype = ToDrawingLinetype(l.linetype);
    family.colour = l.colour;
    family.lineweight = l.lineweight;
    family.angle = l.angle;
    family.stagger = l.shift;
    family.spacing = l.spacing;
    family.originX = l.originX;
    family.originY = l.originY;
    out.lines.push_back(std::move(family));
  }
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const HatchSymbolGrid& g = symbols[i];
    if (g.symbol.GetName().empty()) continue;  // an unnamed symbol draws nothing
    CElementoTratteggio tile;
    // With an unnamed grid in slot 0 and a named one in slot 1, the only tile is out.tiles[0] but
    // its block is 1. StampHatchGridSymbol indexes the style's symbols with that number, so it
    // must not be the tile's position.
    tile.block = static_cast<std::int32_t>(i);  // the stamp finds the symbol again by it
    tile.symbolScale = g.symbolScale;
    tile.symbolRotation = g.symbolRotation;
    tile.originX = g.originX;
    tile.originY = g.originY;
    tile.angle = g.rowAngle;
    tile.rowSpacing = g.rowSpacing;
    tile.columnSpacing = g.columnSpacing;
    tile.slant = g.skew;
    tile.colour = g.colour;
    tile.lineweight = g.lineweight;
    out.tiles.push_back(tile);
  }
  return out;
}

CLibreriaTratteggi::CLibreriaTratteggi() : families_(1) {}

CLibreriaTratteggi::CLibreriaTratteggi(const CLibreriaTratteggi& other) : families_(1) { *this = other; }

// Deep copy that keeps every slot number, unnamed patterns included. The self test is needed
// because clearing patterns_ would destroy the source. The drawn views are not copied; they are
// made again on demand.
CLibreriaTratteggi& CLibreriaTratteggi::operator=(const CLibreriaTratteggi& other) {
  if (this == &other) return *this;
  patterns_.clear();
  for (const auto& p : other.patterns_) patterns_.push_back(std::make_unique<HatchStyle>(*p));
  families_ = other.families_;
  RebuildIndex();
  return *this;
}

// Must run after patterns_ is replaced as a whole, since both maps are keyed to slots. Unnamed
// patterns get no entry, and of two names with the same key the lower slot wins because emplace
// keeps the first.
void CLibreriaTratteggi::RebuildIndex() {
  index_.clear();
  drawn_.clear();
  for (int i = 0; i < GetSize(); ++i) {
    const std::string& name = patterns_[static_cast<std::size_t>(i)]->name;
    if (!name.empty()) index_.emplace(StyleNameKey(name), i);
  }
}

int CLibreriaTratteggi::FindIndex(const std::string& name, bool& found) const {
  const auto it = index_.find(StyleNameKey(name));
  found = it != index_.end();
  return found ? it->second : -1;
}

int CLibreriaTratteggi::FindIndex(const std::string& name) const {
  bool found = false;
  return FindIndex(name, found);
}

// Emptying the cache also ends the life of every pointer GetHatchPattern has returned. A pattern
// drawn again after this call is cached again, so fetch it anew before a later change.
HatchStyle* CLibreriaTratteggi::GetAt(int index) {
  drawn_.clear();  // the caller may change the pattern
  return index >= 0 && index < GetSize() ? patterns_[static_cast<std::size_t>(index)].get() : nullptr;
}

const HatchStyle* CLibreriaTratteggi::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? patterns_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CLibreriaTratteggi::IsValid(int index) const {
  const HatchStyle* p = GetAt(index);
  return p != nullptr && !p->name.empty();
}

// The pointer is taken by reference so that a refused pattern stays with the caller; on success it
// is left null. drawn_ needs no clearing, because GetHatchPattern caches nothing for a slot that
// does not exist yet.
int CLibreriaTratteggi::Attach(std::unique_ptr<HatchStyle>& pattern) {
  if (!pattern) return -1;
  const std::string& name = pattern->name;
  if (!name.empty() && index_.count(StyleNameKey(name)) != 0) return -1;
  const int at = GetSize();
  if (!name.empty()) index_.emplace(StyleNameKey(name), at);
  patterns_.push_back(std::move(pattern));
  return at;
}

int CLibreriaTratteggi::Add(const HatchStyle& pattern) {
  auto copy = std::make_unique<HatchStyle>(pattern);
  return Attach(copy);
}

void CLibreriaTratteggi::Copy(const CLibreriaTratteggi& other) {
  RemoveAll();
  for (const auto& p : other.patterns_) Add(*p);
}

// Each try starts from the name on entry, so with "Brick" and "Brick_1" taken the result is
// "Brick_2", not "Brick_1_1". An empty name stays empty. Nothing is reserved: the name counts as
// taken only after Attach.
void CLibreriaTratteggi::MakeUniqueName(HatchStyle& pattern) const {
  if (pattern.name.empty() || FindIndex(pattern.name) < 0) return;
  const std::string base = pattern.name;
  for (int n = 1;; ++n) {
    pattern.name = base + "_" + std::to_string(n);
    if (FindIndex(pattern.name) < 0) return;
  }
}

// Rebuilding over no patterns is what empties the name index and the drawn views.
void CLibreriaTratteggi::RemoveAll() {
  patterns_.clear();
  RebuildIndex();
}

std::string CLibreriaTratteggi::GetName(int index) const {
  const HatchStyle* p = GetAt(index);
  return p ? p->name : std::string();
}

// Gives -1 for a table of another kind, a missing slot or a name already present here. The source
// is const, so reading it leaves its drawn views in place.
int CLibreriaTratteggi::AddCopyOf(const IStyleTable& source, int index) {
  const auto* other = dynamic_cast<const CLibreriaTratteggi*>(&source);
  const HatchStyle* p = other ? other->GetAt(index) : nullptr;
  return p ? Add(*p) : -1;
}

bool CLibreriaTratteggi::LoadFamilies(const std::filesystem::path& folder) {
  // Emptied before the file is read, so a failed read leaves no families of an earlier folder
  // behind.
  families_.RemoveAll();
  // Only a regular file of list size: a device or a pipe in the style folder must not hang.
  std::string why;
  const std::optional<std::string> text =
      platform::ReadRegularFile(folder / kHatchFamiliesFile, platform::kMaxListFileBytes, &why);
  if (!text) return false;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
    families_.InsertUnique(line);
  }
  return true;
}

bool CLibreriaTratteggi::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  // Comes only after the folder test, so a wrong path costs no patterns. The result of
  // LoadFamilies is ignored because patterns load without a family list.
  RemoveAll();
  LoadFamilies(folder);
  for (const std::filesystem::path& file : ListStyleFolder(folder, HatchFileExtension())) {
    auto pattern = std::make_unique<HatchStyle>();
    // When Attach refuses a name already loaded, the pattern is still owned here and is freed at
    // the end of the pass, so the first file listed wins.
    if (pattern->ReadFile(file)) Attach(pattern);
  }
  return true;
}

bool CLibreriaTratteggi::SaveFolder(const std::filesystem::path& folder) const {
  std::set<std::filesystem::path> written;
  for (const auto& p : patterns_) {
    const std::filesystem::path file = StyleFilePath(folder, p->name, HatchFileExtension());
    if (file.empty()) continue;  // an empty or unsafe name has no file of its own
    // Returning here skips the deletion below, so a failed write leaves the older files in the
    // folder.
    if (!p->WriteFile(file)) return false;
    written.insert(file);
  }
  // Every pattern is on disk now; the files left over are the ones the library replaced.
  bool removed = true;
  for (const std::filesystem::path& old : ListStyleFolder(folder, HatchFileExtension())) {
    std::error_code ec;
    // Compares path values, so StyleFilePath and ListStyleFolder must spell the same file alike. A
    // failed removal is remembered and the loop goes on to the other files.
    if (!written.count(old) && !std::filesystem::remove(old, ec)) removed = false;
  }
  return removed;
}

void CLibreriaTratteggi::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  // Counts unnamed patterns too, which are written like the rest, so slot numbers survive a write
  // and a read.
  WriteInt32(f, GetSize());
  for (const auto& p : patterns_) p->Write(f, true);
}

bool CLibreriaTratteggi::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  std::int32_t count = 0;
  if (!ReadCount(f, count, kMinPatternBytes)) {
    ShowStyleUnknownFormat();
    return false;
  }
  CLibreriaTratteggi read;
  for (std::int32_t i = 0; i < count; ++i) {
    auto pattern = std::make_unique<HatchStyle>();
    if (!pattern->Read(f, true)) return false;
    // Renaming comes before Attach, which would refuse a repeated name and shift every later
    // pattern down one slot, while regions hold slot numbers.
    read.MakeUniqueName(*pattern);
    // Must precede Attach, which moves the pattern away and leaves the pointer null.
    read.families_.InsertUnique(pattern->family);
    read.Attach(pattern);
  }
  *this = read;
  return true;
}

// Converts a pattern on first request and then hands out the cached view. Map nodes do not move,
// so the pointer outlasts the caching of other slots, but not a non-const GetAt or a rebuild of
// the index. Although const, the call writes to drawn_.
const CTratteggio* CLibreriaTratteggi::GetHatchPattern(int index) const {
  const HatchStyle* p = GetAt(index);
  if (p == nullptr) return nullptr;
  auto it = drawn_.find(index);
  if (it == drawn_.end()) it = drawn_.emplace(index, p->ToDrawingPattern()).first;
  return &it->second;
}
