// NamedStyleArray: the owning array of a style table (text styles, dimension styles) in insertion
// order, with an index from the case-blind key of each name to its position. A style with an
// empty name keeps its slot but is never found. Copies are deep.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "annotation/styles/records/StyleNames.h"

namespace annotation {
template <class Style>
class NamedStyleArray {
 public:
  NamedStyleArray() = default;
  NamedStyleArray(const NamedStyleArray& other) { *this = other; }
  NamedStyleArray& operator=(const NamedStyleArray& other) {
    if (&other == this) return *this;
    styles_.clear();
    for (const auto& s : other.styles_) styles_.push_back(std::make_unique<Style>(*s));
    index_ = other.index_;
    return *this;
  }

  // Index of the style with that name, any case, or -1; found tells which.
  int Lookup(const std::string& name, bool& found) const {
    const auto it = index_.find(StyleNameKey(name));
    found = it != index_.end();
    return found ? it->second : -1;
  }
  Style* FindByName(const std::string& name) {
    bool found = false;
    const int i = Lookup(name, found);
    return found ? styles_[static_cast<std::size_t>(i)].get() : nullptr;
  }
  const Style* GetAt(int index) const {
    return index >= 0 && index < Count() ? styles_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  // Takes the style when it can be stored: an empty name is appended without an index entry, a
  // name the table has (any case) is refused with -1 and style is left with the caller.
  int Insert(std::unique_ptr<Style>& style) {
    if (!style) return -1;
    if (!style->name.empty()) {
      bool found = false;
      Lookup(style->name, found);
      if (found) return -1;
      index_[StyleNameKey(style->name)] = Count();
    }
    styles_.push_back(std::move(style));
    return Count() - 1;
  }
  // The same rules, storing a copy.
  int Add(const Style& style) {
    auto copy = std::make_unique<Style>(style);
    return Insert(copy);
  }

 protected:
  int Count() const { return static_cast<int>(styles_.size()); }

  std::vector<std::unique_ptr<Style>> styles_;
  std::map<std::string, int> index_;  // StyleNameKey(name) -> position
};
}  // namespace annotation
