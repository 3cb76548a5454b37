// DXF group files at the level of (code, value) pairs: opening ASCII and binary release-11 files,
// finding sections, tables and blocks, reading typed values, and writing groups and the section
// skeleton. The entity records and curves built on top of it are in DxfEntities.h.
#pragma once
#include <cstdio>
#include <string>

#include "kernel/Records.h"

// Mode bits of VessaDxfOpen and VessaDxfFile::mode.
constexpr int kVessaDxfAscii = 1;
constexpr int kVessaDxfBinary = 2;
constexpr int kVessaDxfRead = 4;
constexpr int kVessaDxfWrite = 8;

// Returned by VessaDxfReadCode at the end of the file or on a read error.
constexpr int kVessaDxfEndOfFile = -1001;

// Results of VessaDxfReadValueChecked.
constexpr int kVessaDxfValueRead = 1;
// The value was read in full, so the file is still in step, but it is no finite number of the
// code's type: "1.0" in an integer group, "12,5", "1e400" (out of range), "nan", "inf".
constexpr int kVessaDxfValueRefused = 0;
// End of the file, a value cut short, or a binary code of no known type.
constexpr int kVessaDxfValueFailed = -1;
// A string value longer than VessaDxfReadStringWhole keeps (see there).
constexpr int kVessaDxfValueTooLong = 2;

// A string value holds at most 511 bytes and a terminating zero: every buffer handed to
// VessaDxfReadString must have room for this many bytes.
constexpr int kVessaDxfStringSize = 512;

// Section indices of sectionPos (and their state bits 1 << index).
enum VessaDxfSection : int { kVessaDxfHeader = 0, kVessaDxfTables = 1, kVessaDxfBlocks = 2, kVessaDxfEntities = 3 };

// The published sentinel that opens a binary DXF file (22 bytes, the last one zero).
inline constexpr char kVessaDxfBinarySentinel[22] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ',  'B',  'i',    'n',
                                                     'a', 'r', 'y', ' ', 'D', 'X', 'F', '\r', '\n', '\x1a', '\0'};

// One block of the BLOCKS section: its name (cut to 31 bytes) and the file position just after the
// BLOCK entity's name group.
struct VessaDxfBlock {
  char name[32];
  long position;
};

struct VessaDxfFile {
  std::FILE* stream;   // reading: at the end of the reader's window (see DxfFileInput.cpp)
  int mode;            // kVessaDxfRead or kVessaDxfWrite, plus kVessaDxfAscii or kVessaDxfBinary
  int release;         // 11
  long sectionPos[4];  // just after each section's name group, valid once its state bit is set
  VessaList* blocks;   // VessaDxfBlock records, built on the first seek to a named block
  int state;           // reading: 1 << section when its position is known; writing: begun / ended bits
  // Bookkeeping of this implementation.
  long size;            // bytes in the file when opened for reading: the bound of every length read
  long dataStart;       // where the groups begin (22 after a binary sentinel, else 0)
  int skippedEntities;  // entities passed over by the entity reader since opening: unknown types,
                        // and the damaged ones below
  int damagedEntities;  // entities passed over because a number in them was refused
  long damageAt;        // the first refused number or unreadable group code: its line (from 1)
                        // in an ASCII file, its byte offset in a binary one; 0 when there is none
  int stoppedAtDamage;  // 1 when a group code could not be read: everything after it is lost
  int blockOpen;        // writing: a block definition is open inside BLOCKS
  int wideCodes;        // reading a binary file of a later release: every code in two bytes
  // Reading goes through the buffered input of DxfFileInput.cpp, which keeps these.
  char* inputBuffer;  // the reader's window on the file, freed once the stream is closed
  long position;      // bytes consumed: where the reader stands unless a group is held
  long codeAt;        // where the code last read started
  int held;           // a group read ahead and given back, so the stream stands after it
  int heldCode;
  long heldAt;                         // where the held group starts
  long heldValueAt;                    // where its value starts
  char heldText[kVessaDxfStringSize];  // the value of a string group held whole
  long windowStart_;                   // the file offset of inputBuffer[0]
  long windowLength_;                  // bytes of the file in inputBuffer
  long windowCapacity_;                // bytes of the file inputBuffer holds at most (see kWindowPadding)
};

// ---- Opening and closing (DxfFileRead.cpp) ----------------------------------------------------

// kVessaDxfRead: ASCII or binary, decided by the sentinel. kVessaDxfWrite with kVessaDxfAscii or
// kVessaDxfBinary (a binary file starts with the sentinel). Null when the file cannot be opened,
// the mode is incomplete or memory runs out.
VessaDxfFile* VessaDxfOpen(const char* path, int mode);
// Reading from a stream the caller opened (and checked: a regular file, say); the file takes the
// stream over and closes it, also when it cannot be made. ASCII or binary as above.
VessaDxfFile* VessaDxfOpenStream(std::FILE* stream);
// For a reader that finds the file cut short (a value missing after its code, a section never
// closed): notes the damage where the reading stands and that nothing after it was read.
void VessaDxfNoteStopped(VessaDxfFile* file);
// Writing: completes the file (every missing section, then (0, "EOF")) first; a failure there gives
// false and leaves the file open. Then closes and frees. True for a null file.
bool VessaDxfClose(VessaDxfFile* file);

// ---- Group input (DxfFileRead.cpp) ------------------------------------------------------------

// Value type of a group code: 0 string, 1 double, 2 integer (16 bits in a binary file). A binary
// file also knows 3 32-bit integer (1071, 90-99 ...), 4 binary chunk (1004, 310-319: a length byte
// and the bytes), 5 one-byte flag (290-299), 6 64-bit integer (160-169), and the string, double
// and 16-bit ranges of later releases (100-109, 140-149, 170-179 ...). -1 unknown: a binary file
// can neither read nor skip it. In an ASCII file any other code is a string.
int VessaDxfCodeType(const VessaDxfFile* file, int code);

// The next group code, or kVessaDxfEndOfFile. In a binary file a code byte of 255 is followed by
// the code as a little-endian 16-bit integer (codes from 255 on); files of later releases write
// every code in two bytes (wideCodes). An ASCII code line that is no integer also gives
// kVessaDxfEndOfFile (the pairing of lines can no longer be trusted) and is noted in damageAt
// and stoppedAtDamage.
int VessaDxfReadCode(VessaDxfFile* file);
// buffer: null (a scratch buffer is used) or kVessaDxfStringSize bytes. A longer value is cut; the
// rest of it is read and dropped so the next group stays in step.
bool VessaDxfReadString(VessaDxfFile* file, char* buffer);
// The longest string value VessaDxfReadStringWhole keeps, in bytes: far beyond any text of a
// drawing, and a bound on the memory one endless line of a damaged file can take.
constexpr long kVessaDxfLongStringLimit = 4L * 1024 * 1024;
// A string value of any length up to kVessaDxfLongStringLimit bytes, kept whole in out (its old
// content replaced; its memory reused). kVessaDxfValueRead; kVessaDxfValueFailed at the end of the
// file or for a binary string without its terminating zero; kVessaDxfValueTooLong for a longer
// value: it was read to its end, so the next group can still be read, and out holds its first
// kVessaDxfLongStringLimit bytes.
int VessaDxfReadStringWhole(VessaDxfFile* file, std::string& out);
// Numbers must be finite: NaN and infinity (in text or in binary) are refused like text that does
// not parse. Every refused number is noted in damageAt (the first one only).
bool VessaDxfReadDouble(VessaDxfFile* file, double* out);
bool VessaDxfReadInt(VessaDxfFile* file, int* out);
// out by the code's type: char[kVessaDxfStringSize] for strings and chunks (a chunk as hex text),
// double, or int; null reads the value without keeping it. kVessaDxfValueRefused for a number
// refused as above (the next group can still be read), kVessaDxfValueFailed at the end of the file
// or for a code of no known type in a binary file.
int VessaDxfReadValueChecked(VessaDxfFile* file, int code, void* out);
// The same, true only for kVessaDxfValueRead.
bool VessaDxfReadValue(VessaDxfFile* file, int code, void* out);
// Passes over a value without judging it (a number nobody reads is not checked); false only where
// VessaDxfReadValueChecked fails.
bool VessaDxfSkipValue(VessaDxfFile* file, int code);

// Results of VessaDxfSkipGroups.
constexpr int kVessaDxfSkipStopped = 1;  // at a group of code 0 or of the stop code, left unread
constexpr int kVessaDxfSkipEnded = 0;    // the groups ended (see VessaDxfReadCode)
// kVessaDxfValueFailed and kVessaDxfValueTooLong: a value as VessaDxfReadValueChecked or
// VessaDxfReadStringWhole gives them; the groups cannot go on from there.
// Passes over groups up to the next one of code 0 or stopCode (-1: code 0 only), which is given
// back so that VessaDxfReadCode reads it next. Every value is judged as a reader of it would judge
// it (a refused number noted in damageAt, a string value longer than kVessaDxfLongStringLimit
// refused) but none is kept: scratch only lends its memory. One call for a whole run of groups
// nobody reads (sections and entities passed over, header variables nobody asks for).
int VessaDxfSkipGroups(VessaDxfFile* file, int stopCode, std::string& scratch);

// ---- Positioning (DxfFileSeek.cpp) ------------------------------------------------------------

// how: 0 ENTITIES (name null) or the block called name; 1 BLOCKS; 2 the table called name, after its
// entry-count group; 3 the position stored as a 32-bit integer at name (sign extended);
// 4 HEADER. False (file back where it was) when not found.
bool VessaDxfSeek(VessaDxfFile* file, const char* name, int how);
// To the first group (after the sentinel in a binary file).
void VessaDxfRewind(VessaDxfFile* file);
// Reads groups until one of code (and, for a string code with value given, that exact value).
// A string group found without a value is left with its value unread; any other match is consumed.
// position, when given, receives the position of the group found. False (file back at the start)
// at the end of the file, at (0 or 9, "EOF") or at a value that cannot be read.
bool VessaDxfFindGroup(VessaDxfFile* file, int code, const char* value, long* position);
// The same for (code1, value1) immediately followed by (code2, value2); the file is left after the
// second group. A double group between them that is not code2 does not break the pair.
bool VessaDxfFindGroupPair(VessaDxfFile* file, int code1, const char* value1, int code2, const char* value2);

// ---- Group output and the write skeleton (DxfFileWrite.cpp) -----------------------------------

// ASCII right-aligned in three places; binary one byte, or 255 and a 16-bit code from 255 on.
bool VessaDxfWriteCode(VessaDxfFile* file, int code);
// At most 511 bytes, ending at the first CR or LF so one value stays one line.
bool VessaDxfWriteString(VessaDxfFile* file, const char* text);
// Null text writes nothing and gives true.
bool VessaDxfWriteGroup(VessaDxfFile* file, int code, const char* text);
// Handles (5, 1005) only for kind -1018; null or empty text: "STANDARD" for kind -1010, "0" for
// -1009, unchanged for -1008, nothing for other kinds.
bool VessaDxfWriteGroupDefault(VessaDxfFile* file, int code, int kind, const char* text);
// Numeric groups: shortest round-trip decimal text (no locale) or 8 bytes little-endian; integers
// as decimal text or 2 bytes (4 for 1071), false when the value does not fit.
bool VessaDxfWriteDouble(VessaDxfFile* file, int code, double value);
bool VessaDxfWriteInt(VessaDxfFile* file, int code, int value);

bool VessaDxfBeginHeader(VessaDxfFile* file);
bool VessaDxfBeginTables(VessaDxfFile* file);
bool VessaDxfBeginBlocks(VessaDxfFile* file);
bool VessaDxfBeginEntities(VessaDxfFile* file);
bool VessaDxfEndHeader(VessaDxfFile* file);
bool VessaDxfEndTables(VessaDxfFile* file);
// Ends an open block definition first.
bool VessaDxfEndBlocks(VessaDxfFile* file);
bool VessaDxfEndEntities(VessaDxfFile* file);
// A block definition inside BLOCKS (begun when needed): BLOCK on layer "0" with base point (0, 0)
// and flags 0; entities written next belong to it until VessaDxfEndBlock writes ENDBLK. False when
// BLOCKS has ended, a block is already open or the name is null or empty.
bool VessaDxfBeginBlock(VessaDxfFile* file, const char* name);
bool VessaDxfEndBlock(VessaDxfFile* file);
