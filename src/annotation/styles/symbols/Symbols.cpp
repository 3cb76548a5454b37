// The symbol and the sorted library in memory: copying, adding elements, extents, the case-blind
// order and the bisection lookups. Files and streams are in SymbolFile.cpp.
#include "annotation/styles/symbols/Symbols.h"

#include <algorithm>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/ElementTypeTable.h"

using namespace annotation;

// Holds drawing symbols in memory and keeps them in a name-sorted library. A symbol owns one curve
// container, which is filled with outline elements and measured by its extents. The library owns
// its symbols through pointers, and lookups and insertions share one bisection, so the vector must
// stay sorted under CompareSymbolNames with no two names equal.
CLibreriaSagome g_SymbolLibrary;
std::filesystem::path g_SymbolsFolder;

namespace {

constexpr std::int16_t kSolidLinetype = -3;
constexpr std::int16_t kNoHatch = -1;

// The element kinds a symbol can hold: outlines only. Texts, points, dimensions, blocks and
// pictures would need tables or files a symbol does not carry.
bool IsSymbolOutline(int type) {
  switch (drawing::DescribeElementType(type).outline) {
    case drawing::TypeOutline::kLine:
    case drawing::TypeOutline::kPath:
    case drawing::TypeOutline::kCircle:
    case drawing::TypeOutline::kShownCurve:
    case drawing::TypeOutline::kRegion:
      return true;
    case drawing::TypeOutline::kNone:
    case drawing::TypeOutline::kPoint:
      return false;
  }
  return false;
}

// Folds to lower case: 'Q' becomes 'q'. The direction affects the order, since '_' (0x5F) sorts
// before folded letters but would sort after capitals.
char FoldAsciiUpper(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

CSagoma::CSagoma() : curves_(std::make_unique<CVessaCurves>()) {}

CSagoma::~CSagoma() = default;

// Delegates first so that curves_ exists when the assignment falls back on CopyFrom.
CSagoma::CSagoma(const CSagoma& other) : CSagoma() { *this = other; }

CSagoma& CSagoma::operator=(const CSagoma& other) {
  if (&other == this) return *this;
  name_ = other.name_;
  // Through the stream: every table (text styles too) and every element comes over as the
  // symbol's record holds it, so a copy writes the same bytes as its source.
  CMioMemFile f;
  f.m_bDocumento = 1;
  other.curves_->WriteFile(f, false);
  f.SeekToBegin();
  // A fresh container takes the read, so a failed one leaves nothing half-read in curves_.
  auto copy = std::make_unique<CVessaCurves>();
  if (copy->ReadFile(f, nullptr, true, false, false)) {
    curves_ = std::move(copy);
  } else {
    curves_->CopyFrom(*other.curves_);
  }
  curves_->RecomputeExtents(false);
  return *this;
}

bool CSagoma::AddElement(CCadElement& element) {
  // This changes the caller's element, not just the copy, and happens even when the type is then
  // refused.
  element.SetLinetype(kSolidLinetype);
  const int type = element.GetType();
  if (!IsSymbolOutline(type)) return false;
  if (type == kTypeRegion) {
    element.SetFillTransparency(0);
    element.SetHatchStyle(kNoHatch);
  }
  curves_->AddCopy(element, nullptr, CVessaCurves::kCurrentLayer);
  curves_->RecomputeExtents(false);
  return true;
}

double CSagoma::LargerExtent() const {
  if (curves_->GetSize() == 0) return 0.0;
  const CRettangolo e = curves_->GetExtents(false);
  return std::max(e.Width(), e.Height());
}

std::string annotation::SymbolFileExtension() { return ".kws"; }

int annotation::CompareSymbolNames(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned bytes put values from 0x80 up after ASCII, whether or not char is signed.
    const auto ca = static_cast<unsigned char>(FoldAsciiUpper(a[i]));
    const auto cb = static_cast<unsigned char>(FoldAsciiUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // A prefix sorts first: "Bolt" comes before "bolt2".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

CLibreriaSagome::CLibreriaSagome(const CLibreriaSagome& other) : IDocumentSymbols() { *this = other; }

CLibreriaSagome& CLibreriaSagome::operator=(const CLibreriaSagome& other) {
  if (&other == this) return *this;
  symbols_.clear();
  // Copying in the source's order keeps the names sorted without a search.
  for (const auto& s : other.symbols_) symbols_.push_back(std::make_unique<CSagoma>(*s));
  return *this;
}

const CSagoma* CLibreriaSagome::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? symbols_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Renaming a symbol reached here does not move it, so a new name must still fit its place or the
// bisection goes astray.
CSagoma* CLibreriaSagome::GetAt(int index) {
  return index >= 0 && index < GetSize() ? symbols_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Names before low sort below the wanted one, names from high on above it. With "arc", "bolt",
// "nut" and "Cap" wanted, mid 1 raises low to 2, mid 2 lowers high to 2, and 2 is the insertion
// index.
int CLibreriaSagome::FindPosition(std::string_view name, bool& found) const {
  int low = 0;
  int high = GetSize();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    const int c = CompareSymbolNames(symbols_[static_cast<std::size_t>(mid)]->GetName(), name);
    if (c == 0) {
      found = true;
      return mid;
    }
    if (c < 0)
      low = mid + 1;
    else
      high = mid;
  }
  found = false;
  return low;
}

const CSagoma* CLibreriaSagome::Find(std::string_view name) const {
  bool found = false;
  const int i = FindPosition(name, found);
  return found ? GetAt(i) : nullptr;
}

int CLibreriaSagome::Attach(std::unique_ptr<CSagoma>& symbol) {
  if (!symbol) return -1;
  bool found = false;
  const int at = FindPosition(symbol->GetName(), found);
  if (found) return -1;
  // The pointer is moved from only here, so a refused symbol stays with the caller.
  symbols_.insert(symbols_.begin() + at, std::move(symbol));
  return at;
}

int CLibreriaSagome::AddCopy(const CSagoma& symbol) {
  auto copy = std::make_unique<CSagoma>(symbol);
  // When the name is taken, the copy is still owned here and is destroyed on return.
  return Attach(copy);
}
