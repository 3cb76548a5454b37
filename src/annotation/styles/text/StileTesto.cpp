// The annotation side of the text style record: defaults sized by the active drawing's units,
// the engraving-font names and the ".tst" file reader.
#include "annotation/styles/text/StileTesto.h"
#include "annotation/styles/records/StyleRecordFile.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "annotation/styles/records/StyleVersion.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

// Builds, checks and loads single text styles. NewTextStyle sizes a default from the factor below,
// which it reads at the moment of the call, so a later change of units leaves existing styles
// alone. LoadTextStyleFromFile reads into a copy and hands it over only after the version check,
// the field checks of IsUsableTextStyle and the end-of-file check have passed.
double g_CurrentUnitsFactor = 1.0;

namespace {

constexpr std::string_view kEngraveFacePrefix = "korvel_Engrave#";
constexpr std::string_view kEngrFacePrefix = "Engr#";
constexpr int kEngraveFace = 1;
constexpr int kEngrFace = 2;
constexpr std::uint8_t kLastFontStyle = 3;  // bold italic
constexpr double kQuarterTurn = 1.570796326794897;

}  // namespace

CStileTesto annotation::NewTextStyle(const std::string& name) {
  CStileTesto style;
  style.name = name;
  // With 25.4 mm to the unit this gives 5 / 25.4, about 0.197 units; with the initial factor 1.0
  // it gives 5. The factor must not be zero.
  style.height = static_cast<float>(kNewTextStyleHeightMm / g_CurrentUnitsFactor);
  return style;
}

int IsEngravingFontName(const std::string& faceName) {
  if (faceName.starts_with(kEngraveFacePrefix)) return kEngraveFace;
  if (faceName.starts_with(kEngrFacePrefix)) return kEngrFace;
  return 0;
}

bool annotation::IsUsableTextStyle(const CStileTesto& style) {
  // The isfinite tests turn away NaN and infinities. A height of 0 passes, but a width factor of 0
  // does not.
  return style.kind <= kLastFontStyle && style.backwards <= 1 && style.upsideDown <= 1 && std::isfinite(style.height) &&
         style.height >= 0.0f && std::isfinite(style.widthFactor) && style.widthFactor > 0.0f &&
         std::isfinite(style.obliqueAngle) && std::fabs(style.obliqueAngle) < kQuarterTurn;
}

std::string GetEstensioneStiliTesto() { return ".tst"; }

bool annotation::LoadTextStyleFromFile(CStileTesto& style, const std::filesystem::path& path) {
  CDiskFile file;
  if (!file.Open(path, CDiskFile::Mode::Read)) {
    ShowStyleFileFailure(path);
    return false;
  }
  CStileTesto read = style;
  if (!CheckStyleRecordVersion(file, VersioneRecord())) return false;
  // BytesLeft is asked last because it only means something once the record has been read in full.
  if (!read.Read(file, false) || !IsUsableTextStyle(read) || file.BytesLeft() != 0) {
    ShowStyleUnknownFormat();
    return false;
  }
  // Only the last extension is cut off: "Big.v2.tst" gives the name "Big.v2".
  read.name = path.stem().string();
  style = std::move(read);
  return true;
}
