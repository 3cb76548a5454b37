// Shared by the airfoil file readers and writers: the file-failure message, reading a whole text
// file as lines (CR LF, LF or CR), the locale-free "two numbers" scan of a coordinate line and
// the conversion of 8-bit texts found in files.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace airfoilfiles {

// "Failure on <path>" with the cause, as a plain message box.
void ShowFileFailure(const std::filesystem::path& path, const std::string& cause);

// The file's bytes; shows the file-failure message and returns nullopt when it cannot be read.
std::optional<std::string> ReadFileOrReport(const std::filesystem::path& path);

// The lines of a text, without their line ends.
std::vector<std::string_view> SplitLines(std::string_view text);

std::string_view Trim(std::string_view s);

// Two finite numbers separated by exactly one character of any kind, leading white space allowed
// before each number (what "%lf%*c%lf" accepts), read without the locale. Text after them is ignored.
struct XY {
  double x = 0.0;
  double y = 0.0;
};
std::optional<XY> ScanTwoNumbers(std::string_view line);

// How many numbers separated by white space the line holds before anything else.
int CountNumbers(std::string_view line);

// Text from a file: UTF-8 kept as it is, anything else read as Windows-1252.
std::string TextFromFile(std::string_view bytes);

// The file name without folder and extension, cut to its first 50 characters.
std::string NameFromPath(const std::filesystem::path& path);

// What one import has to say (the faults found in the file, then what became of the airfoil),
// shown together in one information box when the import ends: one box per file, never a row
// of them. Faults name the file; an import that found none shows its announcement alone.
class ImportRemarks {
 public:
  // Faults are listed once each, in the order found.
  void AddFault(const std::string& text);
  void AddAnnouncement(const std::string& text);
  bool Empty() const { return faults_.empty() && announcements_.empty(); }
  // The box's text: "<file>:" and each fault on its own line, then the announcements.
  std::string Text(const std::filesystem::path& file) const;
  // Shows the text once; nothing when there is nothing to say.
  void Show(const std::filesystem::path& file) const;

 private:
  std::vector<std::string> faults_, announcements_;
};

}  // namespace airfoilfiles
