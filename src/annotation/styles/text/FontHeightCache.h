// The font-height cache (CCacheFontRatio): how much larger than its text height each font must be
// asked for, measured once per face name on a rendered "Pp" and kept in "FontsSizeK.txt" in the
// application-data folder. Texts are sized through it (the drawing model's height-ratio provider).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The sample is drawn into a 1-bit picture of this size with its em height at kSampleEm pixels.
inline constexpr int kSampleWidth = 700;
inline constexpr int kSampleHeight = 500;
inline constexpr double kSampleEm = 300.0;
inline constexpr const char* kSampleText = "Pp";
inline constexpr const char* kFontRatioFileName = "FontsSizeK.txt";

namespace annotation {
// A 1-bit picture, rows top to bottom: which pixels hold ink.
class InkBitmap {
 public:
  InkBitmap(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsInk(int x, int y) const;
  // Pixels outside the picture are ignored.
  void SetInk(int x, int y);
  bool RowHasInk(int y) const;

 private:
  int width_, height_;
  std::vector<std::uint8_t> ink_;
};
}  // namespace annotation

namespace annotation {
// The ratio of a rendered sample: kSampleEm / h, with h the rows from one below the first inked
// row to one above the last (so ink on rows 50 to 349 gives h = 297); 1.0 when h is not in
// (0, picture height).
double RatioFromSample(const InkBitmap& sample);
// "Pp" of the face drawn black at (0, 0) (the top of its cell, as a screen font is placed) with
// its em height kSampleEm, through the platform font service's outlines, pixels inked by their
// centres with the non-zero rule. Empty when no font can be found.
InkBitmap RenderFontSample(const std::string& faceName);
// RatioFromSample of RenderFontSample.
double MeasureFontRatio(const std::string& faceName);
}  // namespace annotation

class CCacheFontRatio {
 public:
  using Measure = std::function<double(const std::string& faceName)>;
  // measure: how a face unknown to the cache is measured (tests count calls through it).
  explicit CCacheFontRatio(Measure measure = &annotation::MeasureFontRatio);
  // Writes the cache back (Save).
  ~CCacheFontRatio();
  CCacheFontRatio(const CCacheFontRatio&) = delete;
  CCacheFontRatio& operator=(const CCacheFontRatio&) = delete;

  // Remembers the path and reads its lines "name","ratio". A missing file leaves the cache empty
  // without a word; a file that cannot be read or is too large shows a message. Reading stops at
  // the first line that is not two quoted fields (the delimited-record reader shows why); the
  // lines before it are kept.
  void Load(const std::filesystem::path& path);
  // The ratio of a face (names are case-sensitive keys). A face not in the cache, or whose stored
  // text is no usable ratio (not a positive finite number), is measured and stored as "%.6lf".
  double GetRatio(const std::string& faceName);
  double MeasureRatio(const std::string& faceName) const { return measure_(faceName); }
  // Writes every entry, one line each in name order, when the path is set and something was
  // measured since the load; the old file stays whole when the write fails (file-error message).
  // Names that would break a line (control characters) are measured but not kept in the file.
  bool Save();

  std::size_t GetCount() const;
  // The stored text of a face; false when it has none.
  bool Lookup(const std::string& faceName, std::string& text) const;
  // Every face with its stored text.
  std::map<std::string, std::string> Entries() const;

 private:
  Measure measure_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> ratios_;
  std::filesystem::path path_;
  bool changed_ = false;
};

// The program's cache; start-up loads it from the application-data folder.
extern CCacheFontRatio g_FontRatioCache;

namespace annotation {
// Start-up: loads "FontsSizeK.txt" of the program's application-data folder into the cache and
// asks for "Arial", so the face most drawings use is in it from the start.
void StartFontRatioCache(CCacheFontRatio& cache, const std::filesystem::path& programAppDataFolder);

// Fills the drawing model's font height-ratio provider with g_FontRatioCache.
void InstallFontRatioServices();
}  // namespace annotation
