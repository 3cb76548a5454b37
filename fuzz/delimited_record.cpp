// Fuzz target of the delimited text records (alias, hot-key, command, unit and linetype files):
// the first byte picks the separator and the text delimiter, the rest is one record read field
// by field as number, integer and text in turn. Every field read must come back the same through
// the writer, and every successful read must take something off the record.
#include <array>
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "drawing/document/records/DelimitedRecord.h"

namespace {

constexpr std::array<char, 4> kSeparators = {',', ';', '\t', ' '};
constexpr std::array<char, 3> kDelimiters = {'"', '\'', 0};  // 0: text fields are not delimited

void CheckTextRoundTrip(CRecordDelimitato& reader, const std::string& text) {
  std::string record;
  reader.AppendString(record, text);
  std::string back;
  fuzzsupport::Require(reader.ReadString(record, back) == 1 && back == text && record.empty(),
                       "a text field read did not read back the same after writing");
}

void CheckNumberRoundTrip(CRecordDelimitato& reader, double value) {
  if (!std::isfinite(value)) return;
  std::string record;
  reader.AppendDouble(record, value);
  double back = 0;
  fuzzsupport::Require(reader.ReadDouble(record, back) == 1 && back == value && record.empty(),
                       "a number field read did not read back the same after writing");
}

// One field as the kind-th reader (number, integer, text); false when nothing was taken off.
bool ReadField(CRecordDelimitato& reader, std::string& record, int kind) {
  const std::size_t before = record.size();
  int result = 0;
  if (kind == 0) {
    double value = 0;
    result = reader.ReadDouble(record, value);
    if (result == 1) CheckNumberRoundTrip(reader, value);
  } else if (kind == 1) {
    int value = 0;
    result = reader.ReadInt(record, value);
  } else {
    std::string text;
    result = reader.ReadString(record, text);
    if (result == 1) CheckTextRoundTrip(reader, text);
  }
  fuzzsupport::Require(result != 1 || record.size() < before, "a field was read without taking a byte");
  return record.size() < before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  if (size == 0) return 0;
  CRecordDelimitato reader;
  reader.separator = kSeparators[data[0] % kSeparators.size()];
  reader.delimiter = kDelimiters[(data[0] / kSeparators.size()) % kDelimiters.size()];
  std::string record(reinterpret_cast<const char*>(data + 1), size - 1);
  for (int field = 0; !record.empty(); ++field)
    if (!ReadField(reader, record, field % 3)) break;
  return 0;
}
