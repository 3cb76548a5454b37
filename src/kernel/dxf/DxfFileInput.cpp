// Byte and line input of the DXF group reader. Bytes come through the stream's 64 KiB buffer with
// the unlocked getc (the handle belongs to one reader), the reader counts what it consumes instead
// of asking the stream, and a group read ahead is kept in memory instead of seeking back to it.
#include "kernel/dxf/DxfFileInput.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace vessa_dxf {

namespace {

bool IsBinary(const VessaDxfFile* f) { return (f->mode & kVessaDxfBinary) != 0; }

// Where something starts, as a message names it: the line in an ASCII file (from 1; LF, CR LF and
// a lone CR each end a line, as ReadLine takes them), the byte offset in a binary one. Counted
// from the start of the file once, for the first damage only; the stream is put back after.
long PlaceOf(VessaDxfFile* f, long position) {
  if (IsBinary(f)) return position;
  const long back = std::ftell(f->stream);
  std::rewind(f->stream);
  long line = 1;
  int previous = 0;
  for (long i = 0; i < position; ++i) {
    const int ch = getc_unlocked(f->stream);
    if (ch == EOF) break;
    if (ch == '\r' || (ch == '\n' && previous != '\r')) ++line;
    previous = ch;
  }
  std::fseek(f->stream, back, SEEK_SET);
  return line;
}

}  // namespace

long Tell(const VessaDxfFile* f) {
  switch (f->held) {
    case kHeldCode:
    case kHeldGroup: return f->heldAt;
    case kHeldValue: return f->heldValueAt;
    default: return f->position;
  }
}

bool Jump(VessaDxfFile* f, long position) {
  f->held = kHeldNone;
  if (std::fseek(f->stream, position, SEEK_SET) != 0) {
    // The stream did not move: the count follows where it really is.
    f->position = std::ftell(f->stream);
    return false;
  }
  f->position = position;
  return true;
}

void Release(VessaDxfFile* f) {
  if (f->held != kHeldNone) Jump(f, Tell(f));
}

void HoldCode(VessaDxfFile* f, int code) {
  if (f->held == kHeldValue) {
    // The code came from a group held whole: its value is still in heldText.
    f->held = kHeldGroup;
    return;
  }
  f->held = kHeldCode;
  f->heldCode = code;
  f->heldAt = f->codeAt;
}

void HoldGroup(VessaDxfFile* f, int code, const char* text, long at, long valueAt) {
  f->held = kHeldGroup;
  f->heldCode = code;
  f->heldAt = at;
  f->heldValueAt = valueAt;
  std::strncpy(f->heldText, text, sizeof f->heldText - 1);
  f->heldText[sizeof f->heldText - 1] = '\0';
}

namespace {

// One ASCII line: each byte before the line end goes to put(byte, kept). The line end (LF, CR LF
// or a lone CR) is consumed and not stored; a NUL closes the value and the rest of the line is
// read and handed over as not kept (a length limit still counts it). Returns the bytes consumed,
// 0 only when the file is already at its end.
template <typename Put>
long ScanLine(std::FILE* in, Put&& put) {
  long used = 0;
  bool ended = false;
  for (;;) {
    const int ch = getc_unlocked(in);
    if (ch == EOF) break;
    ++used;
    if (ch == '\n') break;
    if (ch == '\r') {
      const int next = getc_unlocked(in);
      if (next == '\n') ++used;
      else if (next != EOF) std::ungetc(next, in);
      break;
    }
    if (ch == '\0') ended = true;
    put(static_cast<char>(ch), !ended);
  }
  return used;
}

// A binary string: bytes up to the terminating zero, each byte of the value to put. A line end is
// never part of a DXF string: the value stops there, the bytes up to the zero are read and dropped
// so the file stays in step with its groups. False when the file ends before the zero.
template <typename Put>
bool ScanBinaryString(VessaDxfFile* f, Put&& put) {
  std::FILE* in = f->stream;
  long used = 0;
  bool ended = false;
  bool closed = false;
  for (;;) {
    const int ch = getc_unlocked(in);
    if (ch == EOF) break;
    ++used;
    if (ch == 0) {
      closed = true;
      break;
    }
    if (ch == '\r' || ch == '\n') ended = true;
    put(static_cast<char>(ch), !ended);
  }
  f->position += used;
  return closed;
}

// Gathers a value of any length up to a limit: bytes collect in a small array and go to the
// string a piece at a time, so a long value costs few appends and a short one none. Bytes that are
// not kept (after a NUL) count towards the limit too: a line of a billion NULs is too long.
class WholeValue {
 public:
  WholeValue(std::string& out, long limit) : out_(out), limit_(limit) { out_.clear(); }
  void operator()(char c, bool kept) {
    if (seen_ >= limit_) {
      tooLong_ = true;
      return;
    }
    ++seen_;
    if (!kept) return;
    if (n_ == sizeof piece_) Flush();
    piece_[n_++] = c;
  }
  // Hands the last piece over; false when the value passed the limit (out holds its first bytes).
  bool Finish() {
    Flush();
    return !tooLong_;
  }

 private:
  void Flush() {
    out_.append(piece_, static_cast<std::size_t>(n_));
    n_ = 0;
  }

  std::string& out_;
  long limit_;
  char piece_[kVessaDxfStringSize];
  long n_ = 0;
  long seen_ = 0;  // bytes of the value met, kept or not
  bool tooLong_ = false;
};

}  // namespace

bool ReadLine(VessaDxfFile* f, char* out, int* length) {
  int n = 0;
  const long used = ScanLine(f->stream, [&](char c, bool kept) {
    if (kept && n < kVessaDxfStringSize - 1) out[n++] = c;
  });
  out[n] = '\0';
  if (length) *length = n;
  f->position += used;
  return used > 0;
}

bool ReadBinaryString(VessaDxfFile* f, char* out) {
  int n = 0;
  const bool closed = ScanBinaryString(f, [&](char c, bool kept) {
    if (kept && n < kVessaDxfStringSize - 1) out[n++] = c;
  });
  out[n] = '\0';
  return closed;
}

int ReadWholeString(VessaDxfFile* f, std::string& out, long limit) {
  WholeValue value(out, limit);
  bool read = false;
  if (IsBinary(f)) {
    read = ScanBinaryString(f, value);
  } else {
    const long used = ScanLine(f->stream, value);
    f->position += used;
    read = used > 0;
  }
  if (!value.Finish()) return kVessaDxfValueTooLong;
  return read ? kVessaDxfValueRead : kVessaDxfValueFailed;
}

bool ReadBytes(VessaDxfFile* f, unsigned char* out, long n) {
  if (n > f->size - f->position) return false;
  for (long i = 0; i < n; ++i) {
    const int ch = getc_unlocked(f->stream);
    if (ch == EOF) {
      f->position += i;
      return false;
    }
    out[i] = static_cast<unsigned char>(ch);
  }
  f->position += n;
  return true;
}

int ReadByte(VessaDxfFile* f) {
  const int ch = getc_unlocked(f->stream);
  if (ch == EOF) return -1;
  ++f->position;
  return ch;
}

void NoteDamage(VessaDxfFile* f, long position) {
  // Only the first damage is kept: it is where a reader's message sends the user.
  if (f->damageAt == 0) f->damageAt = PlaceOf(f, position);
}

}  // namespace vessa_dxf
