// Arrays kept sorted and free of duplicates, with one binary search: sets of element ids
// (selections, click handling), sets of names (styles, hatch families, layer lists, files being
// loaded) and the sorted cut parameters of a curve (trimming and breaking).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Element ids in ascending order (compared as signed 32-bit values), no duplicates.
class CDWordArrayOrdinato {
 public:
  // -1 when present; otherwise inserts at its place and returns the position.
  int InsertUnique(std::int32_t value);
  // Position of the equal value (found true) or where it would be inserted (found false).
  int Find(std::int32_t value, bool& found) const;
  bool Contains(std::int32_t value) const;

  int GetSize() const { return static_cast<int>(values_.size()); }
  std::int32_t GetAt(int i) const { return values_.at(static_cast<std::size_t>(i)); }
  void RemoveAt(int i);
  void RemoveAll() { values_.clear(); }
  const std::vector<std::int32_t>& Values() const { return values_; }

 private:
  std::vector<std::int32_t> values_;
};

// Texts in ascending byte order, no duplicates; with ignoreCase the order and the equality ignore
// the case of ASCII letters (names typed by the user: "Standard" and "STANDARD" are one style).
class CStringArrayOrdinato {
 public:
  explicit CStringArrayOrdinato(int ignoreCase) : ignoreCase_(ignoreCase) {}

  // -1 when present; otherwise inserts and returns the position.
  int InsertUnique(const std::string& text);
  int Find(const std::string& text, bool& found) const;
  // 0 when absent; otherwise removes it and returns 1.
  int Remove(const std::string& text);

  int GetSize() const { return static_cast<int>(texts_.size()); }
  const std::string& GetAt(int i) const { return texts_.at(static_cast<std::size_t>(i)); }
  void RemoveAt(int i);
  void RemoveAll() { texts_.clear(); }
  int IgnoresCase() const { return ignoreCase_; }

 private:
  int Compare(const std::string& a, const std::string& b) const;

  int ignoreCase_;
  std::vector<std::string> texts_;
};

// One cut of a curve: the piece (segment) it falls on, its parameter and a caller's word.
struct CCutParam {
  std::int32_t piece = 0;
  double parameter = 0.0;
  std::int32_t extra = 0;
};

// Cuts in ascending parameter order; no two parameters closer than kDrawingZero.
class CParamArrayOrdinato {
 public:
  // -1 when a stored parameter lies within kDrawingZero of parameter; otherwise inserts a new
  // entry and returns its position.
  int InsertUnique(std::int32_t piece, double parameter, std::int32_t extra);
  int Find(double parameter, bool& found) const;

  int GetSize() const { return static_cast<int>(entries_.size()); }
  // Entry i, or null outside the array.
  const CCutParam* GetAt(int i) const;
  void RemoveAt(int i);
  void RemoveAll();
  const std::vector<std::unique_ptr<CCutParam>>& Entries() const { return entries_; }

 private:
  std::vector<std::unique_ptr<CCutParam>> entries_;
};
