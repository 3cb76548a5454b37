// The version gate and the refusal shared by the 3-D records (point arrays, triangle lists):
// a newer record gets the version message, a damaged one the unknown-format message.
#pragma once
#include <cstddef>

class CFile;

namespace wing {

// A CPunto3D record: x, y, z as little-endian IEEE doubles, then the flag byte when the caller
// asks for it (every point of one array in the same form).
inline constexpr std::size_t kPointRecordBytes = 24;
inline constexpr std::size_t kPointFlagBytes = 1;

// Reads the record's version text. False after the version message (the file's path in it) when
// the text sorts after "v1.00", and after the unknown-format message when there is no text to
// read; true for "v1.00" and for any text that sorts before it.
bool ReadRecord3DVersion(CFile& f);
// Shows the unknown-format message and returns false: for counts that do not fit in the bytes
// left and for data that ends early.
bool RefuseDamagedRecord3D();

}  // namespace wing
