// CCalibrazioni: the picture calibration file "Calibrazioni.ini" in the program's application-data
// folder. Each section is named after a picture file and holds the measured size of one of its
// pixels, which wins over the size the picture's resolution gives.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

class CCalibrazioni {
 public:
  static constexpr const char* kFileName = "Calibrazioni.ini";
  static constexpr const char* kPixelKey = "PixelDimension";  // millimetres per picture pixel

  // The file in the program's application-data folder.
  CCalibrazioni();
  // Another file (tests, other folders).
  explicit CCalibrazioni(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& GetPath() const { return path_; }
  // The section's "PixelDimension", or defaultValue when the file, the section or the key is
  // missing. The file is read on every call, so a calibration written meanwhile counts.
  double GetPixelDimension(const std::string& section, double defaultValue) const;

 private:
  std::filesystem::path path_;
};

namespace annotation {
// The drawing model's raster calibration: the picture's "PixelDimension" in the program's file
// when it holds a positive one, else nothing (the resolution decides).
std::optional<double> CalibratedPixelSize(const std::string& pictureFileName);
}  // namespace annotation
