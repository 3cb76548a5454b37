// Byte and line input of the DXF group reader: the file read in large pieces into the reader's own
// window, with its own count of consumed bytes (no ftell or fseek per group), and one group read
// ahead and given back instead of seeking back to it. Shared by the DXF sources; not a public header.
#pragma once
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
bool ReadLineText(VessaDxfFile* f, char* scratch, const char*& text, int& length);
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
