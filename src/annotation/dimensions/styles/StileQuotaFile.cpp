// The dimension style record and its ".qst" file. One ordered field list drives both the writer
// and the reader, so the two cannot drift apart; the reader reads into a copy and hands it over
// only when the whole record was read and every value can be used.
#include <cmath>
#include <string>

#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/styles/StileQuota.h"
#include "annotation/styles/records/StyleRecordFile.h"
#include "annotation/styles/records/StyleVersion.h"
#include "annotation/styles/text/StileTesto.h"
#include "drawing/document/records/MioMemFile.h"

using namespace annotation;

namespace {

// The overload picked by a field's declared type decides the bytes written, so changing a type in
// the style changes the record. A field of type int would not compile, since no overload fits it
// best.
class FieldWriter {
 public:
  explicit FieldWriter(CFile& f) : f_(f) {}
  void operator()(const std::int16_t& v) { WriteInt16(f_, v); }
  void operator()(const std::uint8_t& v) { WriteUInt8(f_, v); }
  // The cast keeps the bits of the character, whether or not char is signed.
  void operator()(const char& v) { WriteUInt8(f_, static_cast<std::uint8_t>(v)); }
  void operator()(const float& v) { WriteFloat(f_, v); }
  void operator()(const double& v) { WriteDouble(f_, v); }
  void operator()(const std::string& v) { ScriviStringaArchivio(f_, v); }
  void operator()(const CTipoLinea& v) { v.Write(f_, true); }
  void operator()(const CStileTesto& v) { v.Write(f_, true); }

 private:
  CFile& f_;
};

// Stops at the first field it cannot read; shown tells whether a nested reader already told the
// user why, so the record adds no second message.
class FieldReader {
 public:
  explicit FieldReader(CFile& f) : f_(f) {}
  bool ok = true;
  bool shown = false;
  // Once ok is false the call to the right is skipped, so no further bytes are taken from the
  // stream.
  void operator()(std::int16_t& v) { ok = ok && ReadInt16(f_, v); }
  void operator()(std::uint8_t& v) { ok = ok && ReadUInt8(f_, v); }
  void operator()(char& v) {
    std::uint8_t byte = 0;
    ok = ok && ReadUInt8(f_, byte);
    // After a failure this stores a zero or unread byte, which does no harm because the reader
    // works on a copy that is then dropped.
    v = static_cast<char>(byte);
  }
  void operator()(float& v) { ok = ok && ReadFloat(f_, v); }
  void operator()(double& v) { ok = ok && ReadDouble(f_, v); }
  void operator()(std::string& v) { ok = ok && LeggiStringaArchivio(f_, v); }
  void operator()(CTipoLinea& v) {
    if (!ok) return;
    ok = v.Read(f_, true);
    // The linetype's own reader reports its failure, so the dimension style must stay silent.
    shown = !ok;
  }
  void operator()(CStileTesto& v) {
    if (!ok) return;
    // A refused version has been reported by the check itself.
    if (!CheckStyleRecordVersion(f_, VersioneRecord())) {
      ok = false;
      shown = true;
      return;
    }
    // Here shown stays false on failure, so the dimension style's reader gives the message. The
    // text style's reader returns a number, and zero means failure.
    ok = v.Read(f_, true) != 0;
  }

 private:
  CFile& f_;
};

// The flags are taken as auto& so that the same code accepts const ones when writing and
// changeable ones when reading.
template <class Io>
void VisitZeros(auto& z, Io& io) {
  io(z.leading);
  io(z.trailing);
  io(z.zeroFeet);
  io(z.zeroInches);
}

// Fields 3 to 30 of the record: lines, extension lines, arrowheads and marks.
template <class Style, class Io>
void VisitLines(Style& s, Io& io) {
  // Without the three linetype records these fields take 65 bytes. The table's smallest record
  // size is built on that sum, so a field added here has to be counted there too.
  io(s.dimLineColour);
  io(s.dimLineLinetypeMode);
  io(s.dimLineLinetype);
  io(s.dimLineLineweight);
  io(s.dimLineExtension);
  io(s.baselineSpacing);
  io(s.suppressDimLine1);
  io(s.suppressDimLine2);
  io(s.extLineColour);
  // Each extension line stores its mode and then its linetype, even when the mode makes no use of
  // it; the reader relies on the record being there.
  io(s.extLine1LinetypeMode);
  io(s.extLine1Linetype);
  io(s.extLine2LinetypeMode);
  io(s.extLine2Linetype);
  io(s.extLineLineweight);
  io(s.suppressExtLine1);
  io(s.suppressExtLine2);
  io(s.extBeyondDimLine);
  io(s.extLineOffset);
  io(s.fixedLengthExtLines);
  io(s.fixedExtLength);
  io(s.arrow1Kind);
  io(s.arrow2Kind);
  io(s.leaderArrowKind);
  io(s.arrowSize);
  io(s.centreMarkKind);
  io(s.centreMarkSize);
  io(s.arcSymbolPosition);
  io(s.spareAngle);
}

// Fields 31 to 47: the text and its placement.
template <class Style, class Io>
void VisitText(Style& s, Io& io) {
  io(s.textStyle);
  // From here to the end of the list the fields take 36 bytes, again part of the table's smallest
  // record size.
  io(s.textColour);
  io(s.textBackground);
  io(s.textHeight);
  io(s.importedToleranceFactor);
  io(s.textFrame);
  io(s.textVerticalPosition);
  io(s.textHorizontalPosition);
  io(s.textGap);
  io(s.textAlignment);
  io(s.fitMode);
  io(s.suppressOutsideArrows);
  io(s.textMovement);
  io(s.spareShort);
  io(s.overallScale);
  io(s.userPlacedText);
  io(s.forceDimLineInside);
}

// Fields 48 to 91: units, angles, alternate units and tolerances.
template <class Style, class Io>
void VisitUnits(Style& s, Io& io) {
  // Apart from the four texts these fields take 97 bytes, the last part of that sum.
  io(s.unitFormat);
  io(s.precision);
  io(s.spareShort2);
  io(s.decimalSeparator);
  io(s.roundingStep);
  io(s.prefix);
  io(s.suffix);
  io(s.linearScaleFactor);
  io(s.spareFlag);
  VisitZeros(s.zeros, io);
  io(s.angleFormat);
  io(s.anglePrecision);
  io(s.angleSuppressLeadingZeros);
  io(s.angleSuppressTrailingZeros);
  io(s.alternateUnits);
  io(s.altUnitFormat);
  io(s.altPrecision);
  io(s.altFactor);
  io(s.altRoundingStep);
  io(s.altPrefix);
  io(s.altSuffix);
  VisitZeros(s.altZeros, io);
  io(s.altPlacement);
  io(s.toleranceMode);
  io(s.tolerancePrecision);
  io(s.upperTolerance);
  io(s.lowerTolerance);
  io(s.toleranceHeightFactor);
  io(s.singleTolerancePosition);
  VisitZeros(s.tolZeros, io);
  io(s.altTolerancePrecision);
  VisitZeros(s.altTolZeros, io);
}

// Style is const when writing and plain when reading. The order of the calls is the layout of the
// record: moving, adding or dropping one shifts everything after it, and records already stored no
// longer read correctly.
template <class Style, class Io>
void VisitRecord(Style& s, Io& io) {
  io(s.comment);
  VisitLines(s, io);
  VisitText(s, io);
  VisitUnits(s, io);
}

// Floats widen to double in the list without loss. The first NaN or infinity ends the check.
bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool Within(int value, int first, int last) { return value >= first && value <= last; }

// The formats and modes the text builders and the arrowhead drawing know; any other value would
// leave a dimension without its number or its arrows.
bool KnownFormats(const CStileQuota& s) {
  // Arrowhead kinds count from zero, so the last valid one is the count less one.
  const auto arrow = [](int kind) { return Within(kind, 0, kArrowheadKindCount - 1); };
  return Within(s.unitFormat, kUnitScientific, kUnitFractional) &&
         Within(s.altUnitFormat, kUnitScientific, kUnitFractional) &&
         Within(s.angleFormat, kAngleDecimalDegrees, kAngleRadians) &&
         Within(s.toleranceMode, kToleranceNone, kToleranceNoneToo) && arrow(s.arrow1Kind) && arrow(s.arrow2Kind) &&
         arrow(s.leaderArrowKind);
}

}  // namespace

// A NaN in the overall scale, for instance, would spread through the scale of MeasureText into the
// size of every piece it measures.
bool annotation::IsUsableDimStyle(const CStileQuota& s) {
  return KnownFormats(s) &&
         AllFinite({s.dimLineExtension, s.baselineSpacing, s.extBeyondDimLine, s.extLineOffset, s.fixedExtLength,
                    s.arrowSize, s.centreMarkSize, s.spareAngle, s.textHeight, s.importedToleranceFactor, s.textGap,
                    s.overallScale, s.roundingStep, s.linearScaleFactor, s.altFactor, s.altRoundingStep,
                    s.upperTolerance, s.lowerTolerance, s.toleranceHeightFactor}) &&
         IsUsableTextStyle(s.textStyle);
}

std::string GetEstensioneStiliQuota() { return ".qst"; }

void CStileQuota::Write(CFile& f, bool withName) const {
  ScriviStringaArchivio(f, VersioneRecord());
  FieldWriter io(f);
  VisitRecord(*this, io);
  // The name comes last, so a record with it and one without share the same layout up to that
  // point.
  if (withName) ScriviStringaArchivio(f, name);
}

bool CStileQuota::Read(CFile& f, bool withName) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  // Starting from a copy keeps what the record does not carry: the kind texts, and the name when
  // withName is false.
  CStileQuota read = *this;
  FieldReader io(f);
  VisitRecord(read, io);
  if (withName) io(read.name);
  // The values are judged only when all fields were read. A record that reads well but holds an
  // unusable value has had no message yet, so it gets one here.
  if (!io.ok || !IsUsableDimStyle(read)) {
    if (!io.shown) ShowStyleUnknownFormat();
    return false;
  }
  *this = std::move(read);
  return true;
}

bool CStileQuota::LoadFromFile(const std::filesystem::path& path) {
  // A second copy is needed although Read protects the style itself: the file can still be refused
  // after its record was read, when bytes follow it.
  CStileQuota read = *this;
  if (!ReadStyleRecordFile(path, [&read](CFile& f) { return read.Read(f, false); })) return false;
  // Only the last extension is cut off, so "a.b.qst" names the style "a.b".
  read.name = path.stem().string();
  *this = std::move(read);
  return true;
}
