// Field-by-field parsing and writing of delimited text records. Numbers go through the strict,
// locale-free parsers: a field that is not a number is an error, never a silent 0.
#include "drawing/document/records/DelimitedRecord.h"

#include <limits>

#include "platform/messages/Message.h"
#include "platform/strings/Text.h"

namespace {

constexpr const char* kRecordEmpty = "Record empty";
constexpr const char* kNoSeparator = "Record without field separator";
constexpr const char* kNoDelimiter = "Alphanumeric field without delimiter";

void Complain(const char* text) { platform::ShowMessage(text, platform::MessageButtons::Ok); }

}  // namespace

std::string::size_type CRecordDelimitato::FindFieldEnd(const std::string& record, std::string::size_type from) const {
  for (std::string::size_type i = from; i < record.size(); ++i) {
    const char c = record[i];
    // A line feed or carriage return ends a field just as the separator does, so the last field of
    // a line needs no trailing separator.
    if (c == separator || c == '\n' || c == '\r') return i;
  }
  return std::string::npos;
}

bool CRecordDelimitato::TakeNumberField(std::string& record, std::string& field) const {
  const auto end = FindFieldEnd(record, 0);
  if (end == std::string::npos) {
    Complain(kNoSeparator);
    return false;
  }
  field = record.substr(0, end);
  // The terminator goes with the field: "12,abc" gives "12" and leaves "abc". Only one character
  // is taken, so "5\r\n" leaves "\n", which the next read sees as an empty field.
  record.erase(0, end + 1);
  return true;
}

int CRecordDelimitato::ReadDouble(std::string& record, double& value) {
  value = -1.0;
  if (record.empty()) {
    Complain(kRecordEmpty);
    return 0;
  }
  std::string field;
  // The field leaves the record before it is parsed, so after junk the next read starts at the
  // following field.
  if (!TakeNumberField(record, field)) return 0;
  const auto parsed = platform::ParseDouble(field);
  if (!parsed) return 0;
  value = *parsed;
  return 1;
}

int CRecordDelimitato::ReadInt(std::string& record, int& value) {
  value = -1;
  if (record.empty()) {
    Complain(kRecordEmpty);
    return 0;
  }
  std::string field;
  if (!TakeNumberField(record, field)) return 0;
  const auto parsed = platform::ParseInt(field);
  // The range check must precede the cast: 3000000000 is refused with value still -1 instead of
  // being narrowed to some other number.
  if (!parsed || *parsed < std::numeric_limits<int>::min() || *parsed > std::numeric_limits<int>::max()) return 0;
  value = static_cast<int>(*parsed);
  return 1;
}

int CRecordDelimitato::ReadString(std::string& record, std::string& text) {
  text.clear();
  if (record.empty()) return 0;
  // The signed cast makes bytes from 0x80 up count as no delimiter, like 0, whether char is signed
  // or not. AppendString applies the same test, so both directions agree.
  const bool delimited = static_cast<signed char>(delimiter) > 0;
  if (delimited && record.front() != delimiter) {
    // A field without the opening delimiter is skipped, not read as text.
    const auto end = FindFieldEnd(record, 0);
    if (end == std::string::npos) {
      Complain(kNoSeparator);
      return 0;
    }
    record.erase(0, end + 1);
    return 1;
  }
  if (delimited) {
    // A doubled delimiter inside the field is one delimiter character of the text.
    std::string value;
    // Scanning starts past the opening delimiter and ignores separators and line breaks, which are
    // plain text here. With the defaults, "a""b",7 yields a"b and stops at index 5, the closing
    // quote.
    std::string::size_type i = 1;
    bool closed = false;
    while (i < record.size()) {
      if (record[i] == delimiter) {
        if (i + 1 < record.size() && record[i + 1] == delimiter) {
          value += delimiter;
          i += 2;
          continue;
        }
        closed = true;
        break;
      }
      value += record[i++];
    }
    if (!closed) {
      Complain(kNoDelimiter);
      return 0;
    }
    record.erase(0, i + 1);
    text = std::move(value);
  }
  // After a delimited field this drops anything between the closing delimiter and the next
  // terminator: "a"x,7 leaves 7. Without a delimiter the same span is the field itself.
  const auto end = FindFieldEnd(record, 0);
  // Unlike a number field, a text field may run to the end of the record without a terminator; the
  // record is then left empty.
  const auto c = end == std::string::npos ? record.size() : end;
  if (!delimited) text = record.substr(0, c);
  record.erase(0, c < record.size() ? c + 1 : record.size());
  return 1;
}

void CRecordDelimitato::AppendString(std::string& record, const std::string& text) const {
  if (static_cast<signed char>(delimiter) <= 0) {
    // Without a delimiter there is nothing to quote with; a zero character must not reach the file.
    record += text;
    record += separator;
    return;
  }
  record += delimiter;
  for (char c : text) {
    record += c;
    // Doubling lets ReadString tell a delimiter inside the text from the closing one.
    if (c == delimiter) record += delimiter;
  }
  record += delimiter;
  record += separator;
}

void CRecordDelimitato::AppendDouble(std::string& record, double value) const {
  record += platform::FormatDouble(value);
  record += separator;
}

void CRecordDelimitato::AppendInt(std::string& record, long long value) const {
  record += platform::FormatInt(value);
  record += separator;
}

void CRecordDelimitato::EndRecord(std::string& record) const {
  // The Append methods each leave a trailing separator, so "1,2," becomes "1,2\n" with no extra
  // empty field. The empty test comes first because back() needs at least one character.
  if (!record.empty() && record.back() == separator)
    record.back() = '\n';
  else
    record += '\n';
}
