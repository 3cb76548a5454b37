// Opening and closing DXF group files and reading one group at a time. Every value is parsed
// without the locale (std::from_chars), every line and string is cut to its buffer, and every length
// taken from the file is checked against the bytes that remain.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "kernel/Curve.h"
#include "kernel/DxfFile.h"
#include "kernel/List.h"

namespace {

bool IsBinary(const VessaDxfFile* f) { return (f->mode & kVessaDxfBinary) != 0; }

long Remaining(VessaDxfFile* f) {
  const long at = std::ftell(f->stream);
  return at < 0 ? 0 : f->size - at;
}

// One ASCII line, the line end (LF, CR LF or a lone CR) consumed and not stored. The value ends
// at a NUL; anything beyond kVessaDxfStringSize - 1 bytes is dropped so the next line stays in step.
// False only when the file is already at its end.
bool ReadLine(VessaDxfFile* f, char* out) {
  int n = 0;
  bool any = false;
  bool ended = false;  // a NUL closed the value; the rest of the line is read and dropped
  for (;;) {
    const int ch = std::getc(f->stream);
    if (ch == EOF) break;
    any = true;
    if (ch == '\n') break;
    if (ch == '\r') {
      const int next = std::getc(f->stream);
      if (next != '\n' && next != EOF) std::ungetc(next, f->stream);
      break;
    }
    if (ch == '\0') ended = true;
    if (!ended && n < kVessaDxfStringSize - 1) out[n++] = static_cast<char>(ch);
  }
  out[n] = '\0';
  return any;
}

// The text between leading and trailing blanks.
void Trim(const char* s, const char*& begin, const char*& end) {
  begin = s;
  end = s + std::strlen(s);
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
  if (begin < end && *begin == '+') ++begin;  // from_chars refuses a leading plus
}

bool ParseInt(const char* s, int& out) {
  const char *b, *e;
  Trim(s, b, e);
  if (b == e) return false;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

bool ParseDouble(const char* s, double& out) {
  const char *b, *e;
  Trim(s, b, e);
  if (b == e) return false;
  auto r = std::from_chars(b, e, out, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == e;
}

// Where something starts, as a message names it: the line in an ASCII file (from 1; LF, CR LF and
// a lone CR each end a line, as ReadLine takes them), the byte offset in a binary one.
long PlaceOf(VessaDxfFile* f, long position) {
  if (IsBinary(f)) return position;
  const long back = std::ftell(f->stream);
  std::rewind(f->stream);
  long line = 1;
  int previous = 0;
  for (long i = 0; i < position; ++i) {
    const int ch = std::getc(f->stream);
    if (ch == EOF) break;
    if (ch == '\r' || (ch == '\n' && previous != '\r')) ++line;
    previous = ch;
  }
  std::fseek(f->stream, back, SEEK_SET);
  return line;
}

// Only the first damage is kept: it is where a reader's message sends the user.
void NoteDamage(VessaDxfFile* f, long position) {
  if (f->damageAt == 0) f->damageAt = PlaceOf(f, position);
}

bool ReadBytes(VessaDxfFile* f, unsigned char* out, long n) {
  if (n > Remaining(f)) return false;
  return std::fread(out, 1, static_cast<std::size_t>(n), f->stream) == static_cast<std::size_t>(n);
}

// Binary string: bytes up to the terminating zero. The value stops at a CR or LF (a line end is
// never part of a DXF string) and at kVessaDxfStringSize - 1 bytes; the rest up to the zero is
// read and dropped, so the file stays in step with its groups.
bool ReadBinaryString(VessaDxfFile* f, char* out) {
  int n = 0;
  bool ended = false;
  for (;;) {
    const int ch = std::getc(f->stream);
    if (ch == EOF) {
      out[n] = '\0';
      return false;
    }
    if (ch == 0) break;
    if (ch == '\r' || ch == '\n') ended = true;
    if (!ended && n < kVessaDxfStringSize - 1) out[n++] = static_cast<char>(ch);
  }
  out[n] = '\0';
  return true;
}

// Binary chunk: a length byte and that many bytes, kept as hex text like the ASCII form.
bool ReadBinaryChunk(VessaDxfFile* f, char* out) {
  unsigned char length = 0;
  unsigned char data[255];
  if (!ReadBytes(f, &length, 1) || !ReadBytes(f, data, length)) return false;
  static const char kHex[] = "0123456789ABCDEF";
  int n = 0;
  for (int i = 0; i < length && n + 2 < kVessaDxfStringSize; ++i) {
    out[n++] = kHex[data[i] >> 4];
    out[n++] = kHex[data[i] & 15];
  }
  out[n] = '\0';
  return true;
}

bool ReadBinaryInt(VessaDxfFile* f, int bytes, int& out) {
  unsigned char b[4];
  if (!ReadBytes(f, b, bytes)) return false;
  if (bytes == 2) {
    out = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
  } else {
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                    (static_cast<std::uint32_t>(b[2]) << 16) |
                                    (static_cast<std::uint32_t>(b[3]) << 24));
  }
  return true;
}

void FreeBlock(void* block) { VessaFree(block); }

// A number read in full but not accepted: the file stays in step; the place is noted when asked.
int Refuse(VessaDxfFile* f, long at, bool note) {
  if (note) NoteDamage(f, at);
  return kVessaDxfValueRefused;
}

int ReadDoubleChecked(VessaDxfFile* f, double* out, bool note) {
  const long at = std::ftell(f->stream);
  double v = 0.0;
  if (IsBinary(f)) {
    unsigned char b[8];
    if (!ReadBytes(f, b, 8)) return kVessaDxfValueFailed;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    std::memcpy(&v, &bits, sizeof v);
  } else {
    char line[kVessaDxfStringSize];
    if (!ReadLine(f, line)) return kVessaDxfValueFailed;
    if (!ParseDouble(line, v)) return Refuse(f, at, note);
  }
  // NaN and infinity are no coordinates, lengths or angles: the geometry built from them would
  // poison every box and crossing computed later.
  if (!std::isfinite(v)) return Refuse(f, at, note);
  if (out) *out = v;
  return kVessaDxfValueRead;
}

int ReadIntChecked(VessaDxfFile* f, int* out, bool note) {
  const long at = std::ftell(f->stream);
  int v = 0;
  if (IsBinary(f)) {
    if (!ReadBinaryInt(f, 2, v)) return kVessaDxfValueFailed;
  } else {
    char line[kVessaDxfStringSize];
    if (!ReadLine(f, line)) return kVessaDxfValueFailed;
    if (!ParseInt(line, v)) return Refuse(f, at, note);
  }
  if (out) *out = v;
  return kVessaDxfValueRead;
}

int Status(bool read) { return read ? kVessaDxfValueRead : kVessaDxfValueFailed; }

int ReadValueChecked(VessaDxfFile* file, int code, void* out, bool note) {
  switch (VessaDxfCodeType(file, code)) {
    case 0: return Status(VessaDxfReadString(file, static_cast<char*>(out)));
    case 1: return ReadDoubleChecked(file, static_cast<double*>(out), note);
    case 2: return ReadIntChecked(file, static_cast<int*>(out), note);
    case 3: {
      int v = 0;
      if (!ReadBinaryInt(file, 4, v)) return kVessaDxfValueFailed;
      if (out) *static_cast<int*>(out) = v;
      return kVessaDxfValueRead;
    }
    case 4: {
      char scratch[kVessaDxfStringSize];
      return Status(ReadBinaryChunk(file, out ? static_cast<char*>(out) : scratch));
    }
    case 5:
    case 6: {
      // A one-byte flag or a 64-bit integer: the low 32 bits are kept.
      unsigned char b[8];
      const int n = VessaDxfCodeType(file, code) == 5 ? 1 : 8;
      if (!ReadBytes(file, b, n)) return kVessaDxfValueFailed;
      if (out) *static_cast<int*>(out) = n == 1 ? b[0] : static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                                                           (static_cast<unsigned>(b[3]) << 24));
      return kVessaDxfValueRead;
    }
    default: return kVessaDxfValueFailed;
  }
}

bool Readable(const VessaDxfFile* file) { return file && (file->mode & kVessaDxfRead); }

}  // namespace

VessaDxfFile* VessaDxfOpen(const char* path, int mode) {
  if (!path) return nullptr;
  int fileMode = 0;
  const char* how = nullptr;
  if (mode & kVessaDxfRead) {
    fileMode = kVessaDxfRead;
    how = "rb";
  } else if (mode & kVessaDxfWrite) {
    if (mode & kVessaDxfAscii) fileMode = kVessaDxfWrite | kVessaDxfAscii;
    else if (mode & kVessaDxfBinary) fileMode = kVessaDxfWrite | kVessaDxfBinary;
    else return nullptr;
    // Text mode and binary mode are the same on this platform: lines end with LF.
    how = "wb";
  } else {
    return nullptr;
  }
  auto* f = static_cast<VessaDxfFile*>(VessaAlloc(sizeof(VessaDxfFile)));
  if (!f) return nullptr;
  std::memset(f, 0, sizeof(VessaDxfFile));
  f->release = 11;
  f->stream = std::fopen(path, how);
  if (!f->stream) {
    VessaFree(f);
    return nullptr;
  }
  f->mode = fileMode;
  if (fileMode & kVessaDxfRead) {
    std::fseek(f->stream, 0, SEEK_END);
    f->size = std::ftell(f->stream);
    std::rewind(f->stream);
    char head[sizeof kVessaDxfBinarySentinel];
    const std::size_t got = std::fread(head, 1, sizeof head, f->stream);
    if (f->size >= 0 && got == sizeof head && std::memcmp(head, kVessaDxfBinarySentinel, sizeof head) == 0) {
      f->mode |= kVessaDxfBinary;
      f->dataStart = static_cast<long>(sizeof head);
      // Later releases write every code in two bytes: the first group (0, "SECTION") then starts
      // with two zero bytes instead of one zero and the letter S.
      unsigned char first[2] = {1, 1};
      if (std::fread(first, 1, 2, f->stream) == 2 && first[0] == 0 && first[1] == 0) f->wideCodes = 1;
    } else {
      f->mode |= kVessaDxfAscii;
      f->dataStart = 0;
    }
    std::fseek(f->stream, f->dataStart, SEEK_SET);
  } else if (fileMode & kVessaDxfBinary) {
    if (std::fwrite(kVessaDxfBinarySentinel, 1, sizeof kVessaDxfBinarySentinel, f->stream) !=
        sizeof kVessaDxfBinarySentinel) {
      std::fclose(f->stream);
      VessaFree(f);
      return nullptr;
    }
    f->dataStart = static_cast<long>(sizeof kVessaDxfBinarySentinel);
  }
  return f;
}

// Completing a written file needs the write skeleton; see DxfFileWrite.cpp.
bool VessaDxfCompleteWrite(VessaDxfFile* file);

bool VessaDxfClose(VessaDxfFile* file) {
  if (!file) return true;
  if ((file->mode & kVessaDxfWrite) && !VessaDxfCompleteWrite(file)) return false;
  bool ok = true;
  if (file->mode & kVessaDxfWrite) ok = std::fflush(file->stream) == 0 && !std::ferror(file->stream);
  ok = std::fclose(file->stream) == 0 && ok;
  VessaListFreeAll(file->blocks, FreeBlock);
  VessaFree(file);
  return ok;
}

int VessaDxfCodeType(const VessaDxfFile* file, int code) {
  const auto in = [code](int low, int high) { return code >= low && code <= high; };
  if (in(0, 9) || in(999, 1009)) return (file && IsBinary(file) && code == 1004) ? 4 : 0;
  if (in(10, 59) || in(210, 239) || in(1010, 1059)) return 1;
  if (in(60, 79) || in(1060, 1079)) return (file && IsBinary(file) && code == 1071) ? 3 : 2;
  if (!file || !IsBinary(file)) return 0;
  // A binary file has no line ends to skip by: it needs the size of every value. Release-11 files
  // already carry dimension-style groups (105, 140-149, 170-179) beyond the table above; the
  // published ranges of later releases are known as well, so such files are skipped through.
  if (in(310, 319)) return 4;
  if (in(100, 109) || in(300, 369) || in(390, 399) || in(410, 419) || in(430, 439) || in(470, 481)) return 0;
  if (in(110, 149) || in(460, 469)) return 1;
  if (in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409)) return 2;
  if (in(90, 99) || in(420, 429) || in(440, 459)) return 3;
  if (in(290, 299)) return 5;
  if (in(160, 169)) return 6;
  return -1;
}

int VessaDxfReadCode(VessaDxfFile* file) {
  if (!Readable(file)) return kVessaDxfEndOfFile;
  if (IsBinary(file)) {
    int code = 0;
    if (file->wideCodes) return ReadBinaryInt(file, 2, code) ? code : kVessaDxfEndOfFile;
    const int b = std::getc(file->stream);
    if (b == EOF) return kVessaDxfEndOfFile;
    if (b != 255) return b;
    if (!ReadBinaryInt(file, 2, code)) return kVessaDxfEndOfFile;
    return code;
  }
  char line[kVessaDxfStringSize];
  int code = 0;
  const long at = std::ftell(file->stream);
  if (!ReadLine(file, line)) return kVessaDxfEndOfFile;
  if (!ParseInt(line, code)) {
    NoteDamage(file, at);
    file->stoppedAtDamage = 1;
    return kVessaDxfEndOfFile;
  }
  return code;
}

bool VessaDxfReadString(VessaDxfFile* file, char* buffer) {
  if (!Readable(file)) return false;
  char scratch[kVessaDxfStringSize];
  char* out = buffer ? buffer : scratch;
  return IsBinary(file) ? ReadBinaryString(file, out) : ReadLine(file, out);
}

bool VessaDxfReadDouble(VessaDxfFile* file, double* out) {
  return Readable(file) && ReadDoubleChecked(file, out, true) == kVessaDxfValueRead;
}

bool VessaDxfReadInt(VessaDxfFile* file, int* out) {
  return Readable(file) && ReadIntChecked(file, out, true) == kVessaDxfValueRead;
}

int VessaDxfReadValueChecked(VessaDxfFile* file, int code, void* out) {
  if (!Readable(file)) return kVessaDxfValueFailed;
  return ReadValueChecked(file, code, out, true);
}

bool VessaDxfReadValue(VessaDxfFile* file, int code, void* out) {
  return VessaDxfReadValueChecked(file, code, out) == kVessaDxfValueRead;
}

bool VessaDxfSkipValue(VessaDxfFile* file, int code) {
  if (!Readable(file)) return false;
  // An ASCII value is one line whatever it holds; a binary one has the size of its type.
  if (!IsBinary(file)) return VessaDxfReadString(file, nullptr);
  return ReadValueChecked(file, code, nullptr, false) != kVessaDxfValueFailed;
}
