// The standard paper formats of "PSize.ini", which print areas offer as their sizes: one format
// per line, "name, width, height, common flag", millimetres, the name optionally in double quotes.
// Headless so that the print options and the tests read the same list.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct PaperFormat {
  std::string name;
  double width = 0;     // mm, never larger than height
  double height = 0;    // mm
  bool common = false;  // offered in the short list
};

class PaperSizes {
 public:
  // Replaces the list with the formats of the file. False (list empty) when it cannot be read, is
  // no regular file (a device or a pipe is not read) or is larger than kMaxListFileBytes.
  bool Load(const std::filesystem::path& path);
  // The same from the file's text. Lines are trimmed; empty lines and lines whose four fields do
  // not all read, or whose sizes are not positive, are skipped. A format given landscape is
  // stored upright (width and height swapped): the print options assume upright formats.
  void LoadText(std::string_view text);

  const std::vector<PaperFormat>& Formats() const { return formats_; }
  // Case-insensitive: true with the format's sizes (and flag when asked); false with 210 x 297.
  bool FindByName(std::string_view name, double& width, double& height, bool* common = nullptr) const;

 private:
  std::vector<PaperFormat> formats_;
};
