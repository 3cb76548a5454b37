// What every style file of its own (symbols, linetypes, hatch patterns, lineweights, layer
// categories, palettes) shares: the two failure messages and the whole-file read and write of one
// record. A read takes the record and then refuses any byte after it; a write goes through a
// temporary file renamed over the target, so a failed save leaves the old file whole.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

class CFile;

namespace annotation {
// "Unknown file format" (error icon).
void ShowStyleUnknownFormat();
// The file-failure message naming path, with the cause on a second line when there is one.
void ShowStyleFileFailure(const std::filesystem::path& path, const std::string& cause = {});

// Opens path and reads one record with read; false when the file cannot be opened (message shown),
// when read refuses (read shows its own message) or when bytes follow the record ("Unknown file
// format"). The caller keeps what read built only on true.
bool ReadStyleRecordFile(const std::filesystem::path& path, const std::function<bool(CFile&)>& read);
// Writes the record write lays into a document memory file (no erase marks) to path safely;
// false with the failure shown.
bool WriteStyleRecordFile(const std::filesystem::path& path, const std::function<void(CFile&)>& write);
}  // namespace annotation
