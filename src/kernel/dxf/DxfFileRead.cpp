// Opening and closing DXF group files and reading one group at a time. Every value is parsed
// without the locale (std::from_chars), every line and string is cut to its buffer, and every length
// taken from the file is checked against the bytes that remain. The bytes come through the buffered
// input of DxfFileInput.h.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "kernel/List.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfFile.h"
#include "kernel/dxf/DxfFileInput.h"

using namespace vessa_dxf;

namespace {

bool IsBinary(const VessaDxfFile* f) { return (f->mode & kVessaDxfBinary) != 0; }

// The text of a line between leading and trailing blanks.
void Trim(const char* s, int length, const char*& begin, const char*& end) {
  begin = s;
  end = s + length;
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
  if (begin < end && *begin == '+') ++begin;  // from_chars refuses a leading plus
}

bool ParseInt(const char* s, int length, int& out) {
  // The usual line of a code or an integer first: blanks, at most nine digits, nothing after.
  const char* p = s;
  const char* end = s + length;
  while (p < end && *p == ' ') ++p;
  const char* digits = p;
  int v = 0;
  while (p < end && p - digits < 9 && *p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
  if (p == end && p > digits) {
    out = v;
    return true;
  }
  const char *b, *e;
  Trim(s, length, b, e);
  if (b == e) return false;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

bool ParseDouble(const char* s, int length, double& out) {
  const char *b, *e;
  Trim(s, length, b, e);
  if (b == e) return false;
  auto r = std::from_chars(b, e, out, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == e;
}

// Whether ParseDouble would accept the text and give a finite number, without making the number:
// the plain decimal forms ([sign] digits [. digits], at most 300 characters) are judged here, any
// other text (an exponent, "inf", a stray letter) as ParseDouble judges it.
bool JudgeDouble(const char* s, int length) {
  const char *b, *e;
  Trim(s, length, b, e);
  constexpr long kPlainMost = 300;  // far below the 308 digits where a plain number overflows
  if (e - b <= kPlainMost) {
    const char* p = b;
    if (p < e && *p == '-') ++p;
    bool digits = false, point = false, plain = true;
    for (; p < e && plain; ++p) {
      if (*p >= '0' && *p <= '9')
        digits = true;
      else if (*p == '.' && !point)
        point = true;
      else
        plain = false;
    }
    if (plain && digits) return true;
  }
  double v = 0.0;
  return ParseDouble(s, length, v) && std::isfinite(v);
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
    out =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                  (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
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
  Release(f);
  const long at = f->position;
  double v = 0.0;
  if (IsBinary(f)) {
    unsigned char b[8];
    if (!ReadBytes(f, b, 8)) return kVessaDxfValueFailed;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    std::memcpy(&v, &bits, sizeof v);
  } else {
    char scratch[kVessaDxfStringSize];
    const char* line = nullptr;
    int length = 0;
    if (!ReadLineText(f, scratch, line, length)) return kVessaDxfValueFailed;
    // A value nobody keeps is only judged.
    if (!out) return JudgeDouble(line, length) ? kVessaDxfValueRead : Refuse(f, at, note);
    if (!ParseDouble(line, length, v)) return Refuse(f, at, note);
  }
  // NaN and infinity are no coordinates, lengths or angles: the geometry built from them would
  // poison every box and crossing computed later.
  if (!std::isfinite(v)) return Refuse(f, at, note);
  if (out) *out = v;
  return kVessaDxfValueRead;
}

int ReadIntChecked(VessaDxfFile* f, int* out, bool note) {
  Release(f);
  const long at = f->position;
  int v = 0;
  if (IsBinary(f)) {
    if (!ReadBinaryInt(f, 2, v)) return kVessaDxfValueFailed;
  } else {
    char scratch[kVessaDxfStringSize];
    const char* line = nullptr;
    int length = 0;
    if (!ReadLineText(f, scratch, line, length)) return kVessaDxfValueFailed;
    if (!ParseInt(line, length, v)) return Refuse(f, at, note);
  }
  if (out) *out = v;
  return kVessaDxfValueRead;
}

int Status(bool read) { return read ? kVessaDxfValueRead : kVessaDxfValueFailed; }

int ReadValueChecked(VessaDxfFile* file, int code, void* out, bool note) {
  const int type = VessaDxfCodeType(file, code);
  // A string is the one value a group held whole can give from memory.
  if (type != 0) Release(file);
  switch (type) {
    case 0:
      return Status(VessaDxfReadString(file, static_cast<char*>(out)));
    case 1:
      return ReadDoubleChecked(file, static_cast<double*>(out), note);
    case 2:
      return ReadIntChecked(file, static_cast<int*>(out), note);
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
      const int n = type == 5 ? 1 : 8;
      if (!ReadBytes(file, b, n)) return kVessaDxfValueFailed;
      if (out)
        *static_cast<int*>(out) =
            n == 1 ? b[0] : static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24));
      return kVessaDxfValueRead;
    }
    default:
      return kVessaDxfValueFailed;
  }
}

bool Readable(const VessaDxfFile* file) { return file && (file->mode & kVessaDxfRead); }

}  // namespace

VessaDxfFile* VessaDxfOpenStream(std::FILE* stream) {
  if (!stream) return nullptr;
  auto* f = static_cast<VessaDxfFile*>(VessaAlloc(sizeof(VessaDxfFile)));
  if (!f) {
    std::fclose(stream);
    return nullptr;
  }
  std::memset(f, 0, sizeof(VessaDxfFile));
  f->release = 11;
  f->stream = stream;
  f->mode = kVessaDxfRead;
  // The reader's window takes the place of the stream's buffer (set before the first operation
  // on the stream): pieces are read straight into it.
  if (std::setvbuf(f->stream, nullptr, _IONBF, 0) != 0) {
    std::fclose(f->stream);
    VessaFree(f);
    return nullptr;
  }
  std::fseek(f->stream, 0, SEEK_END);
  f->size = std::ftell(f->stream);
  std::rewind(f->stream);
  // The window is no larger than the file, so a small drawing costs no more memory than its bytes.
  f->windowCapacity_ = f->size >= 0 ? std::clamp(f->size, 1L, kInputBufferSize) : kInputBufferSize;
  f->inputBuffer = static_cast<char*>(VessaAlloc(static_cast<std::size_t>(f->windowCapacity_ + kWindowPadding)));
  if (!f->inputBuffer) {
    std::fclose(f->stream);
    VessaFree(f);
    return nullptr;
  }
  // The first window: the sentinel, the code width and, for most drawings, everything else.
  const long got = ReadFirstWindow(f);
  const char* head = f->inputBuffer;
  constexpr long kSentinel = static_cast<long>(sizeof kVessaDxfBinarySentinel);
  if (got >= kSentinel && std::memcmp(head, kVessaDxfBinarySentinel, sizeof kVessaDxfBinarySentinel) == 0) {
    f->mode |= kVessaDxfBinary;
    f->dataStart = kSentinel;
    // Later releases write every code in two bytes: the first group (0, "SECTION") then starts
    // with two zero bytes instead of one zero and the letter S.
    if (got >= kSentinel + 2 && head[kSentinel] == 0 && head[kSentinel + 1] == 0) f->wideCodes = 1;
  } else {
    f->mode |= kVessaDxfAscii;
    f->dataStart = 0;
  }
  Jump(f, f->dataStart);
  return f;
}

void VessaDxfNoteStopped(VessaDxfFile* file) {
  if (!file || !(file->mode & kVessaDxfRead)) return;
  NoteDamage(file, Tell(file));
  file->stoppedAtDamage = 1;
}

VessaDxfFile* VessaDxfOpen(const char* path, int mode) {
  if (!path) return nullptr;
  int fileMode = 0;
  const char* how = nullptr;
  if (mode & kVessaDxfRead) {
    fileMode = kVessaDxfRead;
    how = "rb";
  } else if (mode & kVessaDxfWrite) {
    if (mode & kVessaDxfAscii)
      fileMode = kVessaDxfWrite | kVessaDxfAscii;
    else if (mode & kVessaDxfBinary)
      fileMode = kVessaDxfWrite | kVessaDxfBinary;
    else
      return nullptr;
    // Text mode and binary mode are the same on this platform: lines end with LF.
    how = "wb";
  } else {
    return nullptr;
  }
  if (fileMode & kVessaDxfRead) {
    std::FILE* stream = std::fopen(path, how);
    return stream ? VessaDxfOpenStream(stream) : nullptr;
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
  if (fileMode & kVessaDxfBinary) {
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
  VessaFree(file->inputBuffer);
  VessaListFreeAll(file->blocks, FreeBlock);
  VessaFree(file);
  return ok;
}

namespace {

constexpr int CodeTypeOf(bool binary, int code) {
  const auto in = [code](int low, int high) { return code >= low && code <= high; };
  if (in(0, 9) || in(999, 1009)) return (binary && code == 1004) ? 4 : 0;
  if (in(10, 59) || in(210, 239) || in(1010, 1059)) return 1;
  if (in(60, 79) || in(1060, 1079)) return (binary && code == 1071) ? 3 : 2;
  if (!binary) return 0;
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

// The types of the codes files use, looked up instead of worked out for every group.
constexpr int kTabledCodes = 1080;
struct CodeTypeTable {
  signed char types[2][kTabledCodes];
};
constexpr CodeTypeTable kCodeTypes = [] {
  CodeTypeTable t{};
  for (int binary = 0; binary < 2; ++binary)
    for (int code = 0; code < kTabledCodes; ++code)
      t.types[binary][code] = static_cast<signed char>(CodeTypeOf(binary != 0, code));
  return t;
}();

}  // namespace

int VessaDxfCodeType(const VessaDxfFile* file, int code) {
  const bool binary = file && IsBinary(file);
  if (code >= 0 && code < kTabledCodes) return kCodeTypes.types[binary ? 1 : 0][code];
  return CodeTypeOf(binary, code);
}

int VessaDxfReadCode(VessaDxfFile* file) {
  if (!Readable(file)) return kVessaDxfEndOfFile;
  if (file->held == kHeldCode || file->held == kHeldGroup) {
    file->held = file->held == kHeldGroup ? kHeldValue : kHeldNone;
    file->codeAt = file->heldAt;
    return file->heldCode;
  }
  // A held value read as a code: the value's bytes are read again, as without the look-ahead.
  Release(file);
  file->codeAt = file->position;
  if (IsBinary(file)) {
    int code = 0;
    if (file->wideCodes) return ReadBinaryInt(file, 2, code) ? code : kVessaDxfEndOfFile;
    const int b = ReadByte(file);
    if (b < 0) return kVessaDxfEndOfFile;
    if (b != 255) return b;
    if (!ReadBinaryInt(file, 2, code)) return kVessaDxfEndOfFile;
    return code;
  }
  char scratch[kVessaDxfStringSize];
  const char* line = nullptr;
  int length = 0;
  int code = 0;
  if (!ReadLineText(file, scratch, line, length)) return kVessaDxfEndOfFile;
  if (!ParseInt(line, length, code)) {
    NoteDamage(file, file->codeAt);
    file->stoppedAtDamage = 1;
    return kVessaDxfEndOfFile;
  }
  return code;
}

bool VessaDxfReadString(VessaDxfFile* file, char* buffer) {
  if (!Readable(file)) return false;
  char scratch[kVessaDxfStringSize];
  char* out = buffer ? buffer : scratch;
  if (file->held == kHeldValue) {
    file->held = kHeldNone;
    std::memcpy(out, file->heldText, std::strlen(file->heldText) + 1);
    return true;
  }
  Release(file);
  return IsBinary(file) ? ReadBinaryString(file, out) : ReadLine(file, out);
}

int VessaDxfReadStringWhole(VessaDxfFile* file, std::string& out) {
  out.clear();
  if (!Readable(file)) return kVessaDxfValueFailed;
  // A held value is kept in memory only up to the short limit: a value that may have been cut
  // there is read again from the file.
  if (file->held == kHeldValue && std::strlen(file->heldText) < sizeof file->heldText - 1) {
    file->held = kHeldNone;
    out = file->heldText;
    return kVessaDxfValueRead;
  }
  Release(file);
  return ReadWholeString(file, out, kVessaDxfLongStringLimit);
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

namespace {

// The groups of an ASCII file passed over in the window, each judged as the general road judges
// it: a code line that is no plain integer, a line not wholly in the window, a value with a NUL
// or too long to be judged here leave that group to the general road (nothing of it taken, or
// its code given back). kVessaDxfSkipStopped at a group of code 0 or stopCode (given back),
// else 0 for the general road.
int SkipAsciiInWindow(VessaDxfFile* file, int stopCode) {
  for (;;) {
    const long at = file->position;
    const char* text = nullptr;
    long n = 0;
    int code = 0;
    if (!TakeLineInWindow(file, kVessaDxfStringSize - 1, text, n)) return 0;
    if (!ParseInt(text, static_cast<int>(n), code)) {
      file->position = at;
      return 0;
    }
    file->codeAt = at;
    if (code == 0 || code == stopCode) {
      HoldCode(file, code);
      return kVessaDxfSkipStopped;
    }
    const int type = VessaDxfCodeType(file, code);
    const long valueAt = file->position;
    // Numbers are read from their first kVessaDxfStringSize - 1 bytes; a longer line goes the
    // general road, which cuts it there.
    const long most = type == 0 ? kVessaDxfLongStringLimit : kVessaDxfStringSize - 1;
    if (!TakeLineInWindow(file, most, text, n)) {
      HoldCode(file, code);
      return 0;
    }
    const int length = static_cast<int>(n);
    int integer = 0;
    if ((type == 1 && !JudgeDouble(text, length)) || (type == 2 && !ParseInt(text, length, integer)))
      NoteDamage(file, valueAt);
  }
}

}  // namespace

int VessaDxfSkipGroups(VessaDxfFile* file, int stopCode, std::string& scratch) {
  if (!Readable(file)) return kVessaDxfSkipEnded;
  for (;;) {
    if (!IsBinary(file) && file->held == kHeldNone && SkipAsciiInWindow(file, stopCode) == kVessaDxfSkipStopped)
      return kVessaDxfSkipStopped;
    // One group by the general road.
    const int code = VessaDxfReadCode(file);
    if (code == kVessaDxfEndOfFile) return kVessaDxfSkipEnded;
    if (code == 0 || code == stopCode) {
      HoldCode(file, code);
      return kVessaDxfSkipStopped;
    }
    const int type = VessaDxfCodeType(file, code);
    const int status = type == 0 ? VessaDxfReadStringWhole(file, scratch) : ReadValueChecked(file, code, nullptr, true);
    if (status == kVessaDxfValueFailed || status == kVessaDxfValueTooLong) return status;
  }
}
