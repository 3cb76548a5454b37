// One line of a delimited text file (comma-separated values, text fields in double quotes), read
// and written field by field. The alias, hot-key, user-command, unit and linetype files use it.
#pragma once
#include <string>

// The record being parsed is a string held by the caller; each read takes one field off its front.
// Numbers are written and parsed without the locale. Failures show a message through the
// platform message sink (OK button) and return 0.
class CRecordDelimitato {
 public:
  CRecordDelimitato() = default;
  virtual ~CRecordDelimitato() = default;

  // value = the number of the first field (default -1.0). 0 with "Record empty" for an empty
  // record, with "Record without field separator" when no separator, line feed or carriage
  // return ends the field. A field that is not wholly a number (junk, empty) returns 0 without a
  // message, value left at the default; its field is still taken off the record.
  int ReadDouble(std::string& record, double& value);
  // The same for a 32-bit integer (default -1); values outside 32 bits are junk.
  int ReadInt(std::string& record, int& value);
  // text = the first field (default empty). With a delimiter set, a field that does not open
  // with it is skipped (text empty, 1); a doubled delimiter inside a delimited field stands for
  // one delimiter character. 0 for an empty record (no message), and with "Record without field
  // separator" or "Alphanumeric field without delimiter" for a malformed one.
  int ReadString(std::string& record, std::string& text);

  // Appends the text as one field: delimiter, text with every delimiter doubled, delimiter,
  // separator. Without a delimiter the text goes in as it stands.
  void AppendString(std::string& record, const std::string& text) const;
  // Appends a number field without the locale (shortest form that reads back exactly).
  void AppendDouble(std::string& record, double value) const;
  void AppendInt(std::string& record, long long value) const;
  // Ends the line: a trailing separator becomes a line feed, otherwise a line feed is appended.
  void EndRecord(std::string& record) const;

  char separator = ',';
  // 0: text fields are not delimited.
  char delimiter = '"';

 private:
  // The text of the first field up to the separator, line feed or carriage return; the record
  // keeps what follows that character. False (record unchanged) when no such character follows.
  bool TakeNumberField(std::string& record, std::string& field) const;
  std::string::size_type FindFieldEnd(const std::string& record, std::string::size_type from) const;
};
