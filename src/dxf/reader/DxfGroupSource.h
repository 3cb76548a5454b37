// The groups of a DXF file as the DXF reader takes them: one group looked at before it is taken,
// numbers from ASCII text or binary values alike, and string values of any length converted to
// Windows-1252 (files of R2007 and later hold UTF-8, earlier ones their code page). Built on the
// kernel's group-file layer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dxf/reader/DxfCodePage.h"

struct VessaDxfFile;

namespace dxf {

struct DxfGroup {
  int code = 0;
  std::string text;     // string values, Windows-1252; empty for numbers of a binary file
  double number = 0.0;  // numbers of a binary file, and those the ASCII layer types
  bool typed = false;   // number holds the value

  // The value as a number; 0 for text that is no number.
  double Real() const;
  // The value as an integer (a real is truncated, and clamped to the 32-bit range).
  int Int() const;
  bool Is(int c, std::string_view value) const { return code == c && text == value; }
};

// Where a file was found damaged: the first refused number or unreadable code, or where it was
// cut short (a value missing, a section never closed).
struct DxfDamage {
  bool found = false;
  bool stopped = false;  // nothing after the place was read
  bool binary = false;   // at is a byte offset; otherwise a line (from 1)
  long at = 0;
};

class DxfGroupSource {
 public:
  DxfGroupSource() = default;
  DxfGroupSource(const DxfGroupSource&) = delete;
  DxfGroupSource& operator=(const DxfGroupSource&) = delete;
  ~DxfGroupSource();

  // ASCII or binary, any line end. False when the file cannot be opened or is no regular file
  // (a device or a pipe is refused without being read).
  bool Open(const std::string& path);
  // The group at the reading position, or null at the end of the file or where the file stops
  // making sense (a code line that is no number, a value cut short).
  const DxfGroup* Peek();
  // Takes the group Peek shows.
  void Take() { held_ = false; }
  // Takes groups up to the next group 0 (not taken). The groups passed over are judged for
  // damage as if they were read, but none is made into a group.
  void SkipToZero() { SkipTo(0); }
  // The same up to the next group of code 0 or code.
  void SkipTo(int code);
  // True when the next group is (0, name).
  bool AtZero(std::string_view name);
  // Bytes read so far and in the whole file (64-bit: files may pass 2 GB).
  std::int64_t Position() const;
  std::int64_t Size() const;
  // From the version on, strings are UTF-8 and become Windows-1252.
  void SetUtf8(bool utf8) { utf8_ = utf8; }
  // From the code page on ($DWGCODEPAGE), strings of a file before R2007 are in that page and
  // become Windows-1252 (UTF-8 files ignore it). An unknown page leaves strings as they are.
  void SetCodePage(std::string_view name) { codePage_.Select(name); }
  // True when the groups ended at a string value longer than the group layer keeps: the file is
  // damaged (or no DXF file) and was not read to its end.
  bool Overlong() const { return overlong_; }
  // At the end of the groups: a file whose last group 0 is neither ENDSEC nor EOF ends inside a
  // section, cut short; that is noted as damage where the reading stopped.
  void NoteEndedInsideSection();
  DxfDamage Damage() const;

 private:
  bool ReadGroup();
  bool ReadText(int code);

  VessaDxfFile* file_ = nullptr;
  DxfGroup group_;
  std::string raw_;  // a string value as the file gives it, before conversion
  DxfCodePage codePage_;
  bool held_ = false;
  bool ended_ = false;
  bool utf8_ = false;
  bool overlong_ = false;
  std::string lastZero_;  // the value of the last group 0 read
};

// The percentage of a file read at position: truncated, 0 to 100, 0 for an empty file.
int DxfProgressPercent(std::int64_t position, std::int64_t size);

}  // namespace dxf
