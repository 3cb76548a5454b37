// Reads picture calibrations from "Calibrazioni.ini" through the program's INI reader.
#include "annotation/render/Calibrazioni.h"

#include <cmath>

#include "drawing/services/FileIni.h"
#include "platform/files/Folders.h"

using namespace annotation;

CCalibrazioni::CCalibrazioni() : path_(platform::AppDataProgramFolder() / kFileName) {}

double CCalibrazioni::GetPixelDimension(const std::string& section, double defaultValue) const {
  CFileIni ini;
  if (!ini.Load(path_)) return defaultValue;
  return ini.GetDouble(section, kPixelKey, defaultValue);
}

std::optional<double> annotation::CalibratedPixelSize(const std::string& pictureFileName) {
  // NaN marks "no value" without clashing with any number a user could have written.
  const double size = CCalibrazioni().GetPixelDimension(pictureFileName, std::nan(""));
  if (std::isfinite(size) && size > 0) return size;
  return std::nullopt;
}
