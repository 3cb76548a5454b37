// Byte and line input of the DXF group reader. Bytes come through the stream's 64 KiB buffer with
// the unlocked getc (the handle belongs to one reader), the reader counts what it consumes instead
// of asking the stream, and a group read ahead is kept in memory instead of seeking back to it.
#include "kernel/DxfFileInput.h"

#include <cstdio>
#include <cstring>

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

bool ReadLine(VessaDxfFile* f, char* out, int* length) {
  std::FILE* in = f->stream;
  long used = 0;
  int n = 0;
  bool ended = false;  // a NUL closed the value; the rest of the line is read and dropped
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
    if (!ended && n < kVessaDxfStringSize - 1) out[n++] = static_cast<char>(ch);
  }
  out[n] = '\0';
  if (length) *length = n;
  f->position += used;
  return used > 0;
}

bool ReadBinaryString(VessaDxfFile* f, char* out) {
  std::FILE* in = f->stream;
  long used = 0;
  int n = 0;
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
    // A line end is never part of a DXF string: the value stops there, the bytes up to the zero
    // are read and dropped so the file stays in step with its groups.
    if (ch == '\r' || ch == '\n') ended = true;
    if (!ended && n < kVessaDxfStringSize - 1) out[n++] = static_cast<char>(ch);
  }
  out[n] = '\0';
  f->position += used;
  return closed;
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
