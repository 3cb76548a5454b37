// Byte and line input of the DXF group reader. The reader keeps its own window on the file: one
// read fills it (the whole of a file up to kInputBufferSize bytes, else that many bytes at a time),
// lines are scanned in memory, numbers parsed where they lie, and a move that stays inside the
// window needs no seek. The reader counts what it consumes instead of asking the stream, and a
// group read ahead is kept in memory instead of seeking back to it.
#include "kernel/dxf/DxfFileInput.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace vessa_dxf {

namespace {

bool IsBinary(const VessaDxfFile* f) { return (f->mode & kVessaDxfBinary) != 0; }

// Once the window is consumed, the next bytes of the stream take its place, followed by a line feed
// that is no byte of the file. False at the end of the file as measured at opening; the window is
// then kept, so a move back into it reads nothing.
bool Refill(VessaDxfFile* f) {
  if (f->size >= 0 && WindowEnd(f) >= f->size) return false;
  const std::size_t got = std::fread(f->inputBuffer, 1, static_cast<std::size_t>(f->windowCapacity_), f->stream);
  f->windowStart_ = f->position;
  f->windowLength_ = static_cast<long>(got);
  // Line feeds after the window end every line scan there (the buffer has room for them).
  std::memset(f->inputBuffer + got, '\n', kWindowPadding);
  return got > 0;
}

// Lines counted the way ReadLine ends them: LF, CR LF and a lone CR each end one.
struct LineCounter {
  long line = 1;
  int previous = 0;
  void Count(const char* bytes, long n) {
    for (long i = 0; i < n; ++i) {
      const int ch = static_cast<unsigned char>(bytes[i]);
      if (ch == '\r' || (ch == '\n' && previous != '\r')) ++line;
      previous = ch;
    }
  }
};

// Where something starts, as a message names it: the line in an ASCII file (from 1), the byte
// offset in a binary one. Counted from the start of the file once, for the first damage only: in
// the window when it starts the file, else through the stream, which is put back after.
long PlaceOf(VessaDxfFile* f, long position) {
  if (IsBinary(f)) return position;
  LineCounter lines;
  if (f->windowStart_ == 0 && position <= WindowEnd(f)) {
    lines.Count(f->inputBuffer, position);
    return lines.line;
  }
  char scratch[16 * 1024];
  if (std::fseek(f->stream, 0, SEEK_SET) == 0) {
    for (long done = 0; done < position;) {
      const auto want = static_cast<std::size_t>(std::min(static_cast<long>(sizeof scratch), position - done));
      const std::size_t got = std::fread(scratch, 1, want, f->stream);
      if (got == 0) break;
      lines.Count(scratch, static_cast<long>(got));
      done += static_cast<long>(got);
    }
  }
  std::fseek(f->stream, WindowEnd(f), SEEK_SET);
  return lines.line;
}

// One ASCII line, its bytes before the line end handed to put(bytes, n, kept) a piece at a time. The
// line end (LF, CR LF or a lone CR) is consumed and not handed over; a NUL closes the value, and it
// and the rest of the line go as not kept (a length limit still counts them). Returns the bytes
// consumed, 0 only when the file is already at its end.
template <typename Put>
long ScanLine(VessaDxfFile* f, Put&& put) {
  const long start = f->position;
  bool open = true;
  for (;;) {
    if (Available(f) == 0 && !Refill(f)) break;
    const char* text = Cursor(f);
    const char* stop = LineStop(text);
    const long n = stop - text;
    put(text, n, open);
    f->position += n;
    if (Available(f) == 0) continue;  // the window's own line feed: the line goes on
    ++f->position;
    if (*stop == '\0') {
      put(stop, 1, false);
      open = false;
      continue;
    }
    // The LF of a CR LF may be the first byte of the next window.
    if (*stop == '\r' && (Available(f) > 0 || Refill(f)) && *Cursor(f) == '\n') ++f->position;
    break;
  }
  return f->position - start;
}

// A binary string: bytes up to the terminating zero, handed to put a piece at a time. A line end
// is never part of a DXF string: the value stops there, and the bytes up to the zero go as not
// kept so the file stays in step with its groups. False when the file ends before the zero.
template <typename Put>
bool ScanBinaryString(VessaDxfFile* f, Put&& put) {
  bool open = true;
  for (;;) {
    if (Available(f) == 0 && !Refill(f)) return false;
    const char* text = Cursor(f);
    const long available = Available(f);
    const char* stop = open ? LineStop(text) : text + available;
    if (stop - text < available && *stop != '\0') {
      // A line end inside the string: what follows up to the zero is dropped.
      put(text, stop - text, true);
      f->position += stop - text;
      open = false;
      continue;
    }
    const void* zero = stop - text < available ? stop : std::memchr(text, '\0', static_cast<std::size_t>(available));
    const long n = zero ? static_cast<const char*>(zero) - text : available;
    put(text, n, open);
    f->position += n;
    if (zero) {
      ++f->position;
      return true;
    }
  }
}

// Gathers a value of any length up to a limit. Bytes that are not kept (after a NUL) count
// towards the limit too: a line of a billion NULs is too long.
class WholeValue {
 public:
  WholeValue(std::string& out, long limit) : out_(out), limit_(limit) { out_.clear(); }
  void operator()(const char* bytes, long n, bool kept) {
    if (n > limit_ - seen_) {
      tooLong_ = true;
      n = limit_ - seen_;
    }
    seen_ += n;
    if (kept) out_.append(bytes, static_cast<std::size_t>(n));
  }
  // False when the value passed the limit (out holds its first bytes).
  bool Fits() const { return !tooLong_; }

 private:
  std::string& out_;
  long limit_;
  long seen_ = 0;  // bytes of the value met, kept or not
  bool tooLong_ = false;
};

// Keeps the first kVessaDxfStringSize - 1 bytes of a value in a buffer of kVessaDxfStringSize.
class ShortValue {
 public:
  explicit ShortValue(char* out) : out_(out) {}
  void operator()(const char* bytes, long n, bool kept) {
    if (!kept) return;
    const long take = std::min<long>(n, kVessaDxfStringSize - 1 - n_);
    std::memcpy(out_ + n_, bytes, static_cast<std::size_t>(take));
    n_ += take;
  }
  // Closes the text with its zero; the bytes stored.
  int Finish() {
    out_[n_] = '\0';
    return static_cast<int>(n_);
  }

 private:
  char* out_;
  long n_ = 0;
};

}  // namespace

long ReadFirstWindow(VessaDxfFile* f) {
  Refill(f);
  return f->windowLength_;
}

long Tell(const VessaDxfFile* f) {
  switch (f->held) {
    case kHeldCode:
    case kHeldGroup:
      return f->heldAt;
    case kHeldValue:
      return f->heldValueAt;
    default:
      return f->position;
  }
}

bool Jump(VessaDxfFile* f, long position) {
  f->held = kHeldNone;
  if (position >= f->windowStart_ && position <= WindowEnd(f)) {
    f->position = position;
    return true;
  }
  // Outside the window: the stream moves there and the window starts anew, empty. A stream that
  // cannot seek leaves the reader where it was.
  if (std::fseek(f->stream, position, SEEK_SET) != 0) return false;
  f->windowStart_ = position;
  f->windowLength_ = 0;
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
  ShortValue value(out);
  const long used = ScanLine(f, value);
  const int n = value.Finish();
  if (length) *length = n;
  return used > 0;
}

bool ReadBinaryString(VessaDxfFile* f, char* out) {
  ShortValue value(out);
  const bool closed = ScanBinaryString(f, value);
  value.Finish();
  return closed;
}

int ReadWholeString(VessaDxfFile* f, std::string& out, long limit) {
  const char* text = nullptr;
  long n = 0;
  if (!IsBinary(f) && TakeLineInWindow(f, limit, text, n)) {
    out.assign(text, static_cast<std::size_t>(n));
    return kVessaDxfValueRead;
  }
  WholeValue value(out, limit);
  const bool read = IsBinary(f) ? ScanBinaryString(f, value) : ScanLine(f, value) > 0;
  if (!value.Fits()) return kVessaDxfValueTooLong;
  return read ? kVessaDxfValueRead : kVessaDxfValueFailed;
}

bool ReadBytes(VessaDxfFile* f, unsigned char* out, long n) {
  if (n > f->size - f->position) return false;
  for (long done = 0; done < n;) {
    if (Available(f) == 0 && !Refill(f)) return false;
    const long take = std::min(n - done, Available(f));
    std::memcpy(out + done, Cursor(f), static_cast<std::size_t>(take));
    f->position += take;
    done += take;
  }
  return true;
}

int ReadByte(VessaDxfFile* f) {
  if (Available(f) == 0 && !Refill(f)) return -1;
  const int ch = static_cast<unsigned char>(*Cursor(f));
  ++f->position;
  return ch;
}

void NoteDamage(VessaDxfFile* f, long position) {
  // Only the first damage is kept: it is where a reader's message sends the user.
  if (f->damageAt == 0) f->damageAt = PlaceOf(f, position);
}

}  // namespace vessa_dxf
