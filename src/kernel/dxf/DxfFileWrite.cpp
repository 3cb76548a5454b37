// Writing DXF group files: codes, strings and numbers in the ASCII or the binary encoding, the
// state machine that keeps the four sections in their order, block definitions, and the completion
// of a file on close. Numbers are written without the locale (std::to_chars).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "kernel/dxf/DxfFile.h"

namespace {

// Writes DXF groups and keeps their sections in order through the bits of `state`. The low four
// bits say that HEADER, TABLES, BLOCKS and ENTITIES were begun, the high four that they were
// ended, so a finished header reads 0x11 and a finished file 0xFF. Beginning a section first
// completes the one before it, which does the same in turn, so a caller may start anywhere and the
// skipped sections come out empty. All output goes through Put, and a false result means a refused
// call or a short write.
constexpr int kAll = 0xFF;

bool IsBinary(const VessaDxfFile* f) { return (f->mode & kVessaDxfBinary) != 0; }
bool Writable(const VessaDxfFile* f) { return f && (f->mode & kVessaDxfWrite) && f->stream; }

// Zero bytes count as success, because fwrite then returns 0. PutLine relies on this to write an
// empty line.
bool Put(VessaDxfFile* f, const void* data, std::size_t n) { return std::fwrite(data, 1, n, f->stream) == n; }

bool PutLine(VessaDxfFile* f, const char* text, std::size_t n) { return Put(f, text, n) && Put(f, "\n", 1); }

// Shifts the bytes out lowest first, so the file is the same on any host: 1000 (0x3E8) in two
// bytes becomes E8 03. At most 8 bytes fit the buffer.
bool PutLittleEndian(VessaDxfFile* f, std::uint64_t bits, int bytes) {
  unsigned char b[8];
  for (int i = 0; i < bytes; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
  return Put(f, b, static_cast<std::size_t>(bytes));
}

bool Section(VessaDxfFile* f, const char* name) {
  return VessaDxfWriteGroup(f, 0, "SECTION") && VessaDxfWriteGroup(f, 2, name);
}

bool EndSection(VessaDxfFile* f, int bit) {
  // Set before the write, so the section counts as ended even when writing ENDSEC fails.
  f->state |= bit;
  return VessaDxfWriteGroup(f, 0, "ENDSEC");
}

// Makes sure the section with begin bit `begun` (end bit begun << 4) has been begun and ended.
bool Completed(VessaDxfFile* f, int begun, bool (*begin)(VessaDxfFile*), bool (*end)(VessaDxfFile*)) {
  // The order matters, since the end function refuses a section that has not been begun. A section
  // already begun and ended writes nothing.
  if (!(f->state & begun) && !begin(f)) return false;
  if (!(f->state & (begun << 4)) && !end(f)) return false;
  return true;
}

}  // namespace

bool VessaDxfWriteCode(VessaDxfFile* file, int code) {
  if (!Writable(file)) return false;
  if (IsBinary(file)) {
    if (code < 0 || code > 32767) return false;
    // Code 254 is still a single byte. 255 must take the long form, as a lone 255 would read as
    // the escape: it is written FF FF 00.
    if (code < 255) {
      const unsigned char b = static_cast<unsigned char>(code);
      return Put(file, &b, 1);
    }
    // Codes from 255 on do not fit the code byte: the escape byte 255, then 16 bits.
    const unsigned char escape = 255;
    return Put(file, &escape, 1) && PutLittleEndian(file, static_cast<std::uint64_t>(code), 2);
  }
  // Pads codes to three places: 0 becomes two spaces and 0, 70 one space and 70, while 100 and
  // above stay as they are.
  char text[16];
  char* p = text;
  if (code >= 0 && code < 10) {
    *p++ = ' ';
    *p++ = ' ';
  } else if (code >= 0 && code < 100) {
    *p++ = ' ';
  }
  p = std::to_chars(p, text + sizeof text, code).ptr;
  return PutLine(file, text, static_cast<std::size_t>(p - text));
}

bool VessaDxfWriteString(VessaDxfFile* file, const char* text) {
  if (!Writable(file) || !text) return false;
  // A line break inside the text would end the value early and put the reader out of step with the
  // groups, so the text is cut at the first one. The length limit leaves room for a terminator in
  // a buffer of kVessaDxfStringSize.
  std::size_t n = std::strcspn(text, "\r\n");
  if (n > static_cast<std::size_t>(kVessaDxfStringSize - 1)) n = kVessaDxfStringSize - 1;
  if (IsBinary(file)) return Put(file, text, n) && Put(file, "", 1);
  return PutLine(file, text, n);
}

bool VessaDxfWriteGroup(VessaDxfFile* file, int code, const char* text) {
  // A null text means an absent optional group: nothing is written, not even the code, and the
  // call succeeds.
  if (!text) return true;
  return VessaDxfWriteCode(file, code) && VessaDxfWriteString(file, text);
}

bool VessaDxfWriteGroupDefault(VessaDxfFile* file, int code, int kind, const char* text) {
  // Groups 5 and 1005 are left out, with success, unless the kind is -1018.
  if ((code == 5 || code == 1005) && kind != -1018) return true;
  if (!text || !*text) {
    if (kind == -1010)
      text = "STANDARD";
    else if (kind == -1009)
      text = "0";
    else if (kind == -1008)
      text = text ? text : "";
    else
      return true;
  }
  return VessaDxfWriteGroup(file, code, text);
}

bool VessaDxfWriteDouble(VessaDxfFile* file, int code, double value) {
  // The value is tested before the code goes out, so an infinity or NaN leaves no code without its
  // value in the file.
  if (!Writable(file) || !std::isfinite(value) || !VessaDxfWriteCode(file, code)) return false;
  if (IsBinary(file)) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return PutLittleEndian(file, bits, 8);
  }
  char text[40];
  char* end = std::to_chars(text, text + sizeof text - 2, value).ptr;
  // A decimal point makes the value read as a real by every reader.
  if (std::strcspn(text, ".e") >= static_cast<std::size_t>(end - text)) {
    *end++ = '.';
    *end++ = '0';
  }
  return PutLine(file, text, static_cast<std::size_t>(end - text));
}

bool VessaDxfWriteInt(VessaDxfFile* file, int code, int value) {
  if (!Writable(file)) return false;
  if (IsBinary(file)) {
    // Only code 1071 gets four bytes. For the others the range is checked before the code is
    // written, so a value such as 40000 is refused with nothing written.
    const int bytes = code == 1071 ? 4 : 2;
    if (bytes == 2 && (value < -32768 || value > 32767)) return false;
    return VessaDxfWriteCode(file, code) &&
           PutLittleEndian(file, static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)), bytes);
  }
  char text[16];
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  // Right-aligned in six places, as release-11 files write their integers.
  char line[24] = "      ";
  const std::size_t n = static_cast<std::size_t>(end - text);
  // 70 gets four spaces before it; a number of six or more characters gets none and is written in
  // full.
  const std::size_t pad = n < 6 ? 6 - n : 0;
  std::memcpy(line + pad, text, n);
  return VessaDxfWriteCode(file, code) && PutLine(file, line, pad + n);
}

bool VessaDxfBeginHeader(VessaDxfFile* file) {
  // Any section bit refuses the call, so a header can only come first and only once.
  if (!Writable(file) || (file->state & kAll)) return false;
  file->state |= 0x1;
  return Section(file, "HEADER");
}

bool VessaDxfBeginTables(VessaDxfFile* file) {
  if (!Writable(file) || !Completed(file, 0x1, VessaDxfBeginHeader, VessaDxfEndHeader)) return false;
  // Refuses a second TABLES and a TABLES after any later section. The mask leaves out only the
  // header's two bits, which Completed has just made sure of.
  if (file->state & (0x2 | 0x4 | 0x8 | 0x20 | 0x40 | 0x80)) return false;
  file->state |= 0x2;
  return Section(file, "TABLES");
}

bool VessaDxfBeginBlocks(VessaDxfFile* file) {
  if (!Writable(file) || !Completed(file, 0x2, VessaDxfBeginTables, VessaDxfEndTables)) return false;
  if (file->state & (0x4 | 0x8 | 0x40 | 0x80)) return false;
  file->state |= 0x4;
  return Section(file, "BLOCKS");
}

bool VessaDxfBeginEntities(VessaDxfFile* file) {
  if (!Writable(file) || !Completed(file, 0x4, VessaDxfBeginBlocks, VessaDxfEndBlocks)) return false;
  if (file->state & (0x8 | 0x80)) return false;
  file->state |= 0x8;
  return Section(file, "ENTITIES");
}

bool VessaDxfEndHeader(VessaDxfFile* file) {
  if (!Writable(file) || (file->state & kAll) != 0x1) return false;
  return EndSection(file, 0x10);
}

bool VessaDxfEndTables(VessaDxfFile* file) {
  if (!Writable(file) || !(file->state & 0x2) || (file->state & (0x4 | 0x8 | 0x20 | 0x40 | 0x80))) return false;
  return EndSection(file, 0x20);
}

bool VessaDxfEndBlocks(VessaDxfFile* file) {
  if (!Writable(file) || !(file->state & 0x4) || (file->state & (0x8 | 0x40 | 0x80))) return false;
  // An open block is closed first, so that its ENDBLK comes before the ENDSEC.
  if (file->blockOpen && !VessaDxfEndBlock(file)) return false;
  return EndSection(file, 0x40);
}

bool VessaDxfEndEntities(VessaDxfFile* file) {
  if (!Writable(file) || !(file->state & 0x8) || (file->state & 0x80)) return false;
  return EndSection(file, 0x80);
}

bool VessaDxfBeginBlock(VessaDxfFile* file, const char* name) {
  // Blocks do not nest: the open one must be ended before the next begins.
  if (!Writable(file) || !name || !*name || file->blockOpen) return false;
  // The first block opens the BLOCKS section by itself, and with it completes HEADER and TABLES if
  // needed.
  if (!(file->state & 0x4) && !VessaDxfBeginBlocks(file)) return false;
  if (file->state & (0x8 | 0x40 | 0x80)) return false;
  file->blockOpen = 1;
  return VessaDxfWriteGroup(file, 0, "BLOCK") && VessaDxfWriteGroup(file, 8, "0") &&
         VessaDxfWriteGroup(file, 2, name) && VessaDxfWriteInt(file, 70, 0) && VessaDxfWriteDouble(file, 10, 0.0) &&
         VessaDxfWriteDouble(file, 20, 0.0) && VessaDxfWriteDouble(file, 30, 0.0) && VessaDxfWriteGroup(file, 3, name);
}

bool VessaDxfEndBlock(VessaDxfFile* file) {
  if (!Writable(file) || !file->blockOpen) return false;
  file->blockOpen = 0;
  return VessaDxfWriteGroup(file, 0, "ENDBLK") && VessaDxfWriteGroup(file, 8, "0");
}

// Called by VessaDxfClose before the handle is closed.
bool VessaDxfCompleteWrite(VessaDxfFile* file) {
  // Run in file order, so each begin finds its predecessor done. Nothing in `state` records the
  // EOF group, so a second call would write it again.
  if (!Completed(file, 0x1, VessaDxfBeginHeader, VessaDxfEndHeader) ||
      !Completed(file, 0x2, VessaDxfBeginTables, VessaDxfEndTables) ||
      !Completed(file, 0x4, VessaDxfBeginBlocks, VessaDxfEndBlocks) ||
      !Completed(file, 0x8, VessaDxfBeginEntities, VessaDxfEndEntities))
    return false;
  return VessaDxfWriteGroup(file, 0, "EOF");
}
