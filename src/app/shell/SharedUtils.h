// Small helpers many parts of the program share: copying and deleting the files of a folder by a
// file-search pattern, the '*' wildcard test of name filters, the image kit's format code of a
// file extension, and dates in the US short form (the parser is the drawing model's ParseDateUS).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "drawing/payloads/blocks/AttributeData.h"

// The image kit's format codes by extension; kImageTypeUnknown makes the kit try every decoder.
inline constexpr int kImageTypeUnknown = 0;
inline constexpr int kImageTypeBmp = 1;
inline constexpr int kImageTypeGif = 2;
inline constexpr int kImageTypeJpg = 3;
inline constexpr int kImageTypePng = 4;
inline constexpr int kImageTypeTif = 6;
inline constexpr int kImageTypeTga = 7;
inline constexpr int kImageTypePcx = 8;

namespace app {
// A file-search pattern as the system's folder search reads it: '*' any run, '?' one character,
// letters compared without regard to case, and "*.*" every name (with or without a dot).
bool MatchFileSearchPattern(std::string_view name, std::string_view pattern);
}  // namespace app

// Copies every regular file of sourceFolder whose name matches pattern into targetFolder, in name
// order; a file whose name exists in the target is copied only with overwrite. After the first
// failed copy nothing more is copied. True when no copy failed (a missing source copies nothing).
bool CopyFolderFiles(std::string_view pattern, const std::filesystem::path& sourceFolder,
                     const std::filesystem::path& targetFolder, bool overwrite);

// Deletes every regular file of folder whose name matches pattern; an empty folder path does
// nothing. Sub-folders and their content are left alone.
void DeleteFolderFiles(const std::filesystem::path& folder, std::string_view pattern);

// The whole text against a pattern in which '*' stands for any run of characters (the only
// wildcard). An empty pattern or "*" (after collapsing "**") matches every text, the empty one
// included; any other pattern matches no empty text.
bool MatchWildcard(std::string_view text, std::string_view pattern, bool ignoreCase);

// The format code of the file's extension, compared without regard to case: ".jpg", ".tif",
// ".gif", ".pcx", ".tga", ".bmp", ".png"; anything else (".jpeg" and ".tiff" included) is unknown.
int GetImageTypeFromExtension(const std::filesystem::path& path);

// A date written as US English writes it short, "M/d/yyyy" without leading zeros ("7/4/2023");
// empty for a date with no month or day. ParseDateUS (drawing model) reads it back.
std::string FormatDateUS(const CivilDate& date);
