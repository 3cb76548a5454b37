// Curve files of the panels: one element record per file, written through a memory file and
// read back against a scratch container that supplies the stream version and the style tables.
#include "wing/project/EdgeCurveFile.h"

#include <exception>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "platform/files/SafeFile.h"

namespace fs = std::filesystem;

namespace {
fs::path CurveFile(const fs::path& folder, const char* stem, int i) {
  return folder / (std::string(stem) + std::to_string(i) + ".cur");
}
}  // namespace

fs::path FileCurvaTE(const fs::path& folder, int i) { return CurveFile(folder, "CurvaTE_", i); }
fs::path FileCurvaLE(const fs::path& folder, int i) { return CurveFile(folder, "CurvaLE_", i); }
fs::path FileCurvaDiedro(const fs::path& folder, int i) { return CurveFile(folder, "CurvaDiedro_", i); }

bool ScriviCurva(const CCadElement& curve, const fs::path& path, std::string& error) {
  CMioMemFile file;
  file.m_bDocumento = 1;  // a stored record: no erase mark
  try {
    if (!curve.Write(file)) {
      error = path.string() + ": the curve has no stored form";
      return false;
    }
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
    return false;
  }
  const std::vector<std::uint8_t> bytes = file.Detach();
  const platform::WriteResult written =
      platform::SafeWriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) error = written.error;
  return written.ok;
}

bool wing::ReadCurveFromBytes(CCadElement& curve, const std::string& bytes) {
  if (bytes.empty()) return false;
  std::string copy = bytes;
  CMioMemFile file(reinterpret_cast<std::uint8_t*>(copy.data()), copy.size(), 0);
  file.m_bDocumento = 1;
  const CVessaCurves styles;
  CCadElement read(curve.GetId());
  try {
    if (read.Read(file, styles, false) != 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  // Trailing bytes mean the file is not the single record it should be.
  if (file.GetPosition() != file.GetLength()) return false;
  curve.Copy(read);
  return true;
}

bool LeggiCurva(CCadElement& curve, const fs::path& path) {
  bool ok = false;
  const std::string bytes = platform::ReadWholeFile(path, &ok);
  return ok && wing::ReadCurveFromBytes(curve, bytes);
}
