// The report list's column layout, its cell order and its editing keys. The order
// classifies a cell once, so a mixed column (numbers, hex-looking words, text) still sorts in
// one consistent order instead of comparing each pair by whichever reading both happen to allow.
#include "settings/lists/ReportListLogic.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

using namespace app;

namespace {

constexpr int kWidthField = 1;
constexpr int kAlignField = 2;
constexpr char kColumnSeparator = ';';
constexpr char kFieldSeparator = ',';

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    const std::string_view piece = text.substr(0, at);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return pieces;
}

// The leading integer of text (spaces and a sign allowed), 0 when there is none.
int LeadingInt(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<double> WholeNumber(std::string_view text) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "inf" and "nan" read as numbers, but a NaN key would break the order.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::vector<ColumnDef> app::ParseColumnLayout(std::string_view layout) {
  std::vector<ColumnDef> columns;
  for (const std::string_view entry : SplitNonEmpty(layout, kColumnSeparator)) {
    const std::vector<std::string_view> fields = SplitNonEmpty(entry, kFieldSeparator);
    if (fields.empty()) continue;
    ColumnDef column;
    column.title = std::string(fields[0]);
    if (fields.size() > kWidthField) column.width = std::max(0, LeadingInt(fields[kWidthField]));
    if (fields.size() > kAlignField) {
      const int align = LeadingInt(fields[kAlignField]);
      if (align == static_cast<int>(ColumnAlign::Centre)) column.align = ColumnAlign::Centre;
      if (align == static_cast<int>(ColumnAlign::Right)) column.align = ColumnAlign::Right;
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

CellKey app::ClassifyCell(const std::string& text) {
  CellKey key;
  if (const std::optional<double> number = WholeNumber(text)) {
    key.kind = CellKey::Kind::Number;
    key.number = *number;
    return key;
  }
  const bool hex = !text.empty() && std::all_of(text.begin(), text.end(),
                                                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (hex) {
    key.kind = CellKey::Kind::Hex;
    const std::size_t first = text.find_first_not_of('0');
    for (std::size_t i = first == std::string::npos ? text.size() : first; i < text.size(); ++i) {
      key.text += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    return key;
  }
  key.text = text;
  return key;
}

bool app::CellKeyLess(const CellKey& a, const CellKey& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  switch (a.kind) {
    case CellKey::Kind::Number:
      return a.number < b.number;
    case CellKey::Kind::Hex:  // any length: more digits is more, then digit by digit
      if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
      return a.text < b.text;
    case CellKey::Kind::Text:
      break;
  }
  return a.text < b.text;  // std::string compares bytes as unsigned
}

EditKeyOutcome app::RouteEditKey(EditKey key, bool editing, int row, int column, int rowCount, int columnCount) {
  EditKeyOutcome out;
  if (!editing) {
    out.consumed = key == EditKey::Space;  // the space bar would toggle the selection
    return out;
  }
  switch (key) {
    case EditKey::Tab:
      out = {true, true, true, std::pair{row, columnCount > 0 ? (column + 1) % columnCount : 0}};
      break;
    case EditKey::Enter:
      out = {true, true, true, std::nullopt};
      break;
    case EditKey::Escape:
      out = {true, true, false, std::nullopt};
      break;
    case EditKey::Up:
      if (row > 0) out = {true, true, true, std::pair{row - 1, column}};
      break;
    case EditKey::Down:
      if (row + 1 < rowCount) out = {true, true, true, std::pair{row + 1, column}};
      break;
    case EditKey::Space:
    case EditKey::Other:
      break;
  }
  return out;
}

bool app::ClickStartsEdit(bool editable, bool leftButton, bool wasEditing, bool rowWasSelectedAndFocused) {
  return editable && leftButton && !wasEditing && rowWasSelectedAndFocused;
}
