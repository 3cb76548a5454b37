// The attribute input pages: which elements are asked, the rows of a page, and the values written.
#include "commandviews/dialogs/AttributePages.h"

#include <charconv>

#include "app/shell/SharedUtils.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

namespace commands {
namespace {

// Splits an array of attributes into pages of rows and converts values between the stored strings
// and what a row shows or returns. The constructor fixes the starting index and the page count.
// Rows and Store both find their payload through AttributeOfRow, so a row number means the same
// attribute in both as long as the page and the array stay unchanged between the two calls.
constexpr const char* kIntegerChars = "0123456789";
constexpr const char* kRealChars = "0123456789.";

// The number at the start of text, as the C library's readers take it (0 when there is none).
template <typename T>
T LeadingNumber(const std::string& text) {
  // Must start at zero: from_chars leaves the value alone when it finds no number or one out of
  // range.
  T value{};
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  // Stops at the first character that does not fit, so "  12ab" gives 12. It skips no blanks
  // itself, hence the loop above.
  std::from_chars(text.data() + start, text.data() + text.size(), value);
  return value;
}

// "%lf": six decimals.
std::string SixDecimals(double value) {
  // Large enough for any finite double: a sign, up to 309 digits, the point and six decimals.
  char buffer[512];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, end.ptr);
}

AttributeEntry EntryOf(std::int16_t type) {
  switch (type) {
    case 1:
      return AttributeEntry::Integer;
    case 2:
      return AttributeEntry::Real;
    case 3:
      return AttributeEntry::Date;
    default:
      return AttributeEntry::Text;
  }
}

}  // namespace

// A null element or one without attribute data also ends the search. The page count rounds up:
// with 25 elements and first_ at 3, (25 - 3 + 9) / 10 gives 3 pages.
AttributePages::AttributePages(CVessaCurves& attributes) : attributes_(attributes) {
  const int count = attributes_.GetSize();
  for (int i = 0; i < count && first_ < 0; ++i) {
    const CCadElement* e = attributes_.GetAt(i);
    const CAttributeData* a = e ? e->GetAttributeData() : nullptr;
    if (!(a && a->preset)) first_ = i;
  }
  if (first_ >= 0) pages_ = (count - first_ + kAttributeRowsPerPage - 1) / kAttributeRowsPerPage;
}

CAttributeData* AttributePages::AttributeOfRow(int row) const {
  if (first_ < 0) return nullptr;
  // With first_ 3, page 1 and row 4 this is 3 + 10 + 4 = 17.
  const int index = first_ + kAttributeRowsPerPage * page_ + row;
  if (index >= attributes_.GetSize()) return nullptr;
  CCadElement* e = attributes_.GetAt(index);
  return e ? e->GetAttributeData() : nullptr;
}

std::array<AttributeRow, kAttributeRowsPerPage> AttributePages::Rows() const {
  std::array<AttributeRow, kAttributeRowsPerPage> rows;
  for (int k = 0; k < kAttributeRowsPerPage; ++k) {
    const CAttributeData* a = AttributeOfRow(k);
    // The row keeps its defaults, so present stays false.
    if (!a) continue;
    AttributeRow& row = rows[static_cast<std::size_t>(k)];
    row.present = true;
    row.entry = EntryOf(a->format);
    row.label = a->prompt;
    if (!row.label.empty() && row.label.back() != ':') row.label += ":";
    row.maxLength = a->option;
    if (row.entry == AttributeEntry::Integer) row.allowed = kIntegerChars;
    if (row.entry == AttributeEntry::Real) row.allowed = kRealChars;
    if (row.entry == AttributeEntry::Date) {
      row.date = ParseDateUS(a->value);
    } else {
      row.text = a->value;
      // Shortens only the copy being shown; the payload keeps its full value until Store writes
      // the row back.
      if (row.maxLength > 0 && static_cast<int>(row.text.size()) > row.maxLength) row.text.resize(row.maxLength);
    }
  }
  return rows;
}

void AttributePages::Store(const std::array<AttributeEntryValue, kAttributeRowsPerPage>& entries) {
  for (int k = 0; k < kAttributeRowsPerPage; ++k) {
    CAttributeData* a = AttributeOfRow(k);
    if (!a) continue;
    const AttributeEntryValue& entry = entries[static_cast<std::size_t>(k)];
    // The kind comes from the payload, not from the entry, so the field of the entry that does not
    // apply is ignored. An empty integer entry is stored as "0", and "2.5" in a real row as
    // "2.500000".
    switch (EntryOf(a->format)) {
      case AttributeEntry::Text:
        a->value = entry.text;
        break;
      case AttributeEntry::Integer:
        a->value = std::to_string(LeadingNumber<long>(entry.text));
        break;
      case AttributeEntry::Real:
        a->value = SixDecimals(LeadingNumber<double>(entry.text));
        break;
      case AttributeEntry::Date:
        a->value = entry.date ? FormatDateUS(*entry.date) : std::string();
        break;
    }
  }
}

void AttributePages::Next() {
  if (CanGoForward()) ++page_;
}

void AttributePages::Previous() {
  if (CanGoBack()) --page_;
}

void AttributePages::MarkEntered() {
  for (int i = 0; i < attributes_.GetSize(); ++i) {
    CCadElement* e = attributes_.GetAt(i);
    if (CAttributeData* a = e ? e->GetAttributeData() : nullptr) a->valueSet = 1;
  }
}

}  // namespace commands
