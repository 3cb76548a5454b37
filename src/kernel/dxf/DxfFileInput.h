// Byte and line input of the DXF group reader: the file read in large pieces into the reader's own
// window, with its own count of consumed bytes (no ftell or fseek per group), and one group read
// ahead and given back instead of seeking back to it. Shared by the DXF sources; not a public header.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "kernel/dxf/DxfFile.h"

namespace vessa_dxf {

// Bytes of the reader's window: most drawings fit whole, so one read takes the file and every
// search and move back stays in memory; a larger file is read that many bytes at a time.
constexpr long kInputBufferSize = 256 * 1024;
// Bytes the buffer holds beyond the window: the line feeds that end every scan of it.
constexpr long kWindowPadding = 8;

// States of VessaDxfFile::held.
enum HeldState : int {
  kHeldNone = 0,
  kHeldCode = 1,   // the code was given back; its value is still in the stream
  kHeldGroup = 2,  // a string group was given back whole: its code, then heldText as its value
  kHeldValue = 3,  // heldCode was read again; heldText is the value still to be read
};

// The window holds the file's bytes [windowStart_, WindowEnd); the stream stands at its end, and
// the reader (position) inside it or at its end. These few are inline: every group of a file
// goes through them, and a call per line was a good part of the time spent reading.
inline long WindowEnd(const VessaDxfFile* f) { return f->windowStart_ + f->windowLength_; }
inline long Available(const VessaDxfFile* f) { return WindowEnd(f) - f->position; }
inline const char* Cursor(const VessaDxfFile* f) { return f->inputBuffer + (f->position - f->windowStart_); }

// The first byte at or after text that ends a line or closes a value: LF, CR or NUL. The window is
// followed by line feeds of its own (see Refill), so the scan needs no bound; a stop there is the
// window's end, not the line's. Eight bytes at a time: the lines of a DXF file are short, and a
// test per byte was most of the time spent reading them.
inline const char* LineStop(const char* text) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    // The high bit of every zero byte of v; a byte above a zero may be marked too, never one below.
    const auto zeros = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    for (;; text += 8) {
      std::uint64_t word;
      std::memcpy(&word, text, sizeof word);
      const std::uint64_t stops = zeros(word) | zeros(word ^ (kOnes * '\n')) | zeros(word ^ (kOnes * '\r'));
      if (stops) return text + std::countr_zero(stops) / 8;
    }
  }
  while (*text != '\n' && *text != '\r' && *text != '\0') ++text;
  return text;
}

// A line of at most `most` bytes that lies in the window with its end (an LF, or a CR and the byte
// after it) and holds no NUL: taken, its text and length given. False, nothing taken, for any
// other line.
inline bool TakeLineInWindow(VessaDxfFile* f, long most, const char*& text, long& length) {
  if (Available(f) == 0) return false;
  const char* begin = Cursor(f);
  const char* stop = LineStop(begin);
  const long n = stop - begin;
  if (*stop == '\0' || n > most || n >= Available(f) - (*stop == '\r' ? 1 : 0)) return false;
  text = begin;
  length = n;
  f->position += n + 1;
  if (*stop == '\r' && stop[1] == '\n') ++f->position;
  return true;
}

// Fills the window of a file just opened, from its first byte on: the bytes it holds.
long ReadFirstWindow(VessaDxfFile* f);

// Where the next unread code or value starts (a held group counts as unread).
long Tell(const VessaDxfFile* f);
// Moves to position (no bounds check) and drops a held group; false when the position lies outside
// the window and the stream cannot seek.
bool Jump(VessaDxfFile* f, long position);
// A held group that the next read cannot take from memory is dropped and the stream moved back
// to it, so the read sees the bytes it would have seen without the look-ahead.
void Release(VessaDxfFile* f);

// The code just returned by VessaDxfReadCode is given back: the next VessaDxfReadCode returns it
// again and its value is read from where it was.
void HoldCode(VessaDxfFile* f, int code);
// A string group read whole (its code at `at`, its value at valueAt) is given back.
void HoldGroup(VessaDxfFile* f, int code, const char* text, long at, long valueAt);

// One ASCII line, the line end (LF, CR LF or a lone CR) consumed and not stored. The value ends
// at a NUL; anything beyond kVessaDxfStringSize - 1 bytes is dropped so the next line stays in step.
// False only when the file is already at its end. length, when given, receives the bytes stored.
bool ReadLine(VessaDxfFile* f, char* out, int* length = nullptr);
// One ASCII line as ReadLine stores it, without the copy where it can be: text points into the
// window when the whole line lies there, else at its copy in scratch (kVessaDxfStringSize bytes);
// either way length bytes, not closed by a zero, valid until the next read.
inline bool ReadLineText(VessaDxfFile* f, char* scratch, const char*& text, int& length) {
  long n = 0;
  if (TakeLineInWindow(f, kVessaDxfStringSize - 1, text, n)) {
    length = static_cast<int>(n);
    return true;
  }
  text = scratch;
  return ReadLine(f, scratch, &length);
}
// Binary string: bytes up to the terminating zero, cut like a line (see VessaDxfReadString).
bool ReadBinaryString(VessaDxfFile* f, char* out);
// A string value whole, ASCII or binary, cut like neither: kVessaDxfValueRead, kVessaDxfValueFailed
// (see VessaDxfReadStringWhole) or kVessaDxfValueTooLong past limit bytes.
int ReadWholeString(VessaDxfFile* f, std::string& out, long limit);
// n bytes, refused without reading when fewer remain.
bool ReadBytes(VessaDxfFile* f, unsigned char* out, long n);
// One byte, or -1 at the end of the file.
int ReadByte(VessaDxfFile* f);

// Notes the first refused number or unreadable code that starts at position (see damageAt).
void NoteDamage(VessaDxfFile* f, long position);

}  // namespace vessa_dxf
