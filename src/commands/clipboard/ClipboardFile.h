// The program's clipboard file "QZB7W" in the shared per-user folder "KorvelShared": the length of
// the file's own path, a container stream of the copied elements, the base point (two doubles)
// and the kind of view that wrote it (1 CAM, 0 CAD), little-endian. Written through a temporary
// file renamed over the old one; read whole, with every part checked before it is used.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/SafeFile.h"

class CVessaCurves;

namespace commands::clipboard {

// The offset of the copy's base point from the lower-left corner of the copied elements'
// extents; one value for every view of the program.
struct BasePoint {
  double x = 0.0;
  double y = 0.0;
};
BasePoint& SharedBasePoint();

inline constexpr int kWrittenByCad = 0;
inline constexpr int kWrittenByCam = 1;
// Fixed parts around the container stream: the path length before, base x, base y and the
// source flag after.
inline constexpr std::size_t kPathLengthBytes = 4;
inline constexpr std::size_t kTailBytes = 8 + 8 + 4;

// <application data>/KorvelShared/QZB7W.
std::filesystem::path ClipboardFilePath();

// Writes the selected, not erased elements of source with base and sourceFlag to path; the folder
// is made private to the user (0700). On failure the old file stays whole and error names the file.
platform::WriteResult WriteClipboardFile(const std::filesystem::path& path, CVessaCurves& source, const BasePoint& base,
                                         int sourceFlag);

enum class ReadStatus { kRead, kMissing, kRefused };
struct ReadOutcome {
  ReadStatus status = ReadStatus::kMissing;
  std::string reason;  // why the file was refused, naming it
  BasePoint base;
  int sourceFlag = kWrittenByCad;
};

// Reads path into into (emptied first; left empty unless the whole file is sound). A symbolic link,
// anything but a regular file, a first field other than the path's length, a stream that does not
// read or does not end exactly before the tail, a base point that is not finite or a source flag
// other than 0 and 1 is refused.
ReadOutcome ReadClipboardFile(const std::filesystem::path& path, CVessaCurves& into);
// The same checks over the bytes of a file whose path has pathLength characters (pathName names it
// in the reason).
ReadOutcome ReadClipboardBytes(std::string_view bytes, std::size_t pathLength, const std::string& pathName,
                               CVessaCurves& into);

}  // namespace commands::clipboard
