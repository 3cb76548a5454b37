// What the "Input attribute values" dialog shows and stores, without a window: the attributes of a
// block reference from the first one that needs input, ten rows a page, each row's label, kind of
// entry and limit, and how a page's entries are written back into the attribute payloads.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "drawing/payloads/blocks/AttributeData.h"

class CVessaCurves;

namespace commands {

inline constexpr int kAttributeRowsPerPage = 10;

// How a row takes its value: by attribute value type 0 text, 1 integer, 2 real, 3 date.
enum class AttributeEntry { Text, Integer, Real, Date };

struct AttributeRow {
  bool present = false;  // false past the last element (label, edit and date picker hidden)
  AttributeEntry entry = AttributeEntry::Text;
  std::string label;              // the prompt, with ":" after it unless empty or already there
  std::string allowed;            // characters the edit takes; empty: any
  int maxLength = 0;              // characters; 0 or less: no limit
  std::string text;               // what the edit shows (not for a date)
  std::optional<CivilDate> date;  // what the date picker shows (dates only; none: not valid)
};

// What the user entered on one row: the edit's text, or the date picker's date (none: invalid).
struct AttributeEntryValue {
  std::string text;
  std::optional<CivilDate> date;
};

class AttributePages {
 public:
  // attributes is borrowed for the life of the object.
  explicit AttributePages(CVessaCurves& attributes);

  // The first element that is not an attribute flagged as needing no input; -1 when there is none
  // (the dialog is then not run).
  int FirstIndex() const { return first_; }
  int PageCount() const { return pages_; }
  int Page() const { return page_; }
  bool CanGoBack() const { return page_ > 0; }
  bool CanGoForward() const { return page_ < pages_ - 1; }

  // The rows of the current page.
  std::array<AttributeRow, kAttributeRowsPerPage> Rows() const;
  // Writes the current page's entries into their payloads: text as typed, an integer as "%li", a
  // real as "%lf", a date as the US short date (empty when the date is not valid).
  void Store(const std::array<AttributeEntryValue, kAttributeRowsPerPage>& entries);
  // Moves one page (the caller stores the page first).
  void Next();
  void Previous();
  // OK: sets the entered flag of every attribute of the array, those not asked included.
  void MarkEntered();

 private:
  CAttributeData* AttributeOfRow(int row) const;

  CVessaCurves& attributes_;
  int first_ = -1;
  int pages_ = 0;
  int page_ = 0;
};

}  // namespace commands
