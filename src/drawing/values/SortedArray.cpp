// Sorted id, name and cut-parameter arrays: insertion and lookup through the shared search.
#include "drawing/values/SortedArray.h"

#include <algorithm>
#include <cmath>

#include "drawing/values/PtrArray.h"
#include "drawing/values/SortedSearch.h"

namespace {

// Only the 26 ASCII capitals change, 'A' (65) becoming 'a' (97). Bytes of accented or multi-byte
// characters pass through as they are, so the order does not depend on the locale.
unsigned char LowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Byte comparison after lowering ASCII letters, as the run-time library's case-insensitive
// compare does: '_' sorts before letters of either case.
int CompareIgnoringCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = LowerAscii(static_cast<unsigned char>(a[i]));
    const unsigned char cb = LowerAscii(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With an equal common part the shorter text sorts first, so "Wall" comes before "walls".
  return CompareValues(a.size(), b.size());
}

}  // namespace

// The key is the first argument of the comparison because SortedSearch expects the sign of key
// against element. In -5, 3, 9 the value 4 compares above 3, then below 9, and gets position 2
// with found false.
int CDWordArrayOrdinato::Find(std::int32_t value, bool& found) const {
  return SortedSearch(
      GetSize(), [&](int i) { return CompareValues(value, values_[static_cast<std::size_t>(i)]); }, found);
}

int CDWordArrayOrdinato::InsertUnique(std::int32_t value) {
  bool found = false;
  const int pos = Find(value, found);
  if (found) return -1;
  // The position holds only while the array is unchanged since Find, and inserting exactly there
  // is what keeps the order.
  values_.insert(values_.begin() + pos, value);
  return pos;
}

bool CDWordArrayOrdinato::Contains(std::int32_t value) const {
  bool found = false;
  Find(value, found);
  return found;
}

// An index outside the array is ignored.
void CDWordArrayOrdinato::RemoveAt(int i) {
  if (i >= 0 && i < GetSize()) values_.erase(values_.begin() + i);
}

int CStringArrayOrdinato::Compare(const std::string& a, const std::string& b) const {
  // The stored order depends on this mode, which is set by the constructor. Switching it on a
  // filled array would leave texts in places the search cannot rely on.
  if (ignoreCase_ != 0) return CompareIgnoringCase(a, b);
  const int c = a.compare(b);  // byte order of unsigned chars, like strcmp
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CStringArrayOrdinato::Find(const std::string& text, bool& found) const {
  return SortedSearch(
      GetSize(), [&](int i) { return Compare(text, texts_[static_cast<std::size_t>(i)]); }, found);
}

int CStringArrayOrdinato::InsertUnique(const std::string& text) {
  bool found = false;
  const int pos = Find(text, found);
  // The first spelling stays: when case is ignored and "Standard" is stored, adding "STANDARD"
  // returns -1 and changes nothing.
  if (found) return -1;
  texts_.insert(texts_.begin() + pos, text);
  return pos;
}

int CStringArrayOrdinato::Remove(const std::string& text) {
  bool found = false;
  // The match follows the same case mode, so the text removed may be spelled differently from the
  // argument.
  const int pos = Find(text, found);
  if (!found) return 0;
  texts_.erase(texts_.begin() + pos);
  return 1;
}

void CStringArrayOrdinato::RemoveAt(int i) {
  if (i >= 0 && i < GetSize()) texts_.erase(texts_.begin() + i);
}

int CParamArrayOrdinato::Find(double parameter, bool& found) const {
  return SortedSearch(
      GetSize(),
      [&](int i) {
        const double c = parameter - entries_[static_cast<std::size_t>(i)]->parameter;
        // The tolerance is tested before the sign, so near neighbours count as equal: 0.5 and
        // 0.50000005 differ by 0.00000005 and are the same cut.
        if (std::fabs(c) < kDrawingZero) return 0;
        return c < 0 ? -1 : 1;
      },
      found);
}

int CParamArrayOrdinato::InsertUnique(std::int32_t piece, double parameter, std::int32_t extra) {
  bool found = false;
  const int pos = Find(parameter, found);
  // The parameter alone is the key. A cut at a stored parameter is refused even when its piece or
  // extra differs, and the stored entry keeps its own values.
  if (found) return -1;
  auto entry = std::make_unique<CCutParam>();
  entry->piece = piece;
  entry->parameter = parameter;
  entry->extra = extra;
  entries_.insert(entries_.begin() + pos, std::move(entry));
  return pos;
}

const CCutParam* CParamArrayOrdinato::GetAt(int i) const { return PtrArrayGetItem(entries_, i); }

void CParamArrayOrdinato::RemoveAt(int i) {
  if (i >= 0 && i < GetSize()) entries_.erase(entries_.begin() + i);
}

void CParamArrayOrdinato::RemoveAll() { PtrArrayFreeAll(entries_); }
