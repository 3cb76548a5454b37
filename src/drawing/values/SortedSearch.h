// The one binary search of the drawing model's sorted arrays and of the sorted point index.
// It answers both questions callers ask at once: where the key is, or where it would go.
#pragma once

// The zero of sorted curve parameters (and of lengths, angles and identity tests in the drawing
// model): two parameters closer than this are the same cut.
inline constexpr double kDrawingZero = 0.0000001;

// compare(i) is negative, zero or positive as the key is below, equal to or above element i.
// Returns the position of the equal element with found true, or the position where the key
// belongs with found false (0 for an empty array).
template <typename Compare>
int SortedSearch(int count, Compare compare, bool& found) {
  found = false;
  int lo = 0;
  int hi = count - 1;
  int mid = hi / 2;
  int c = -1;
  int last = mid;
  while (hi >= lo) {
    c = compare(mid);
    if (c == 0) {
      found = true;
      return mid;
    }
    if (c < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
    last = mid;
    mid = (lo + hi) / 2;
  }
  return c > 0 ? last + 1 : last;
}

// Three-way comparison without the overflow of a subtraction (ids near the int32 limits).
template <typename T>
int CompareValues(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}
