// The text style record's stored form and the two options a style consults: the engraving-font
// classifier and the default text height. The style tables themselves are the annotation
// subsystem's; this is only the value every text, attribute and dimension keeps a copy of.
#include "drawing/text/StileTesto.h"

#include <atomic>
#include <cmath>

#include "drawing/document/records/MioMemFile.h"
#include "kernel/Tolerance.h"

namespace {
std::atomic<EngravingFontClassifier> gClassifier{nullptr};
std::atomic<double> gDefaultTextHeight{2.5};
}  // namespace

void CStileTesto::Write(CFile& f, bool withName) const {
  // The version goes first because Read checks it before touching any field; the order below must
  // match Read's exactly.
  ScriviStringaArchivio(f, VersioneRecord());
  ScriviStringaArchivio(f, faceName);
  WriteUInt8(f, kind);
  WriteFloat(f, height);
  WriteUInt8(f, upsideDown);
  WriteUInt8(f, backwards);
  WriteFloat(f, widthFactor);
  WriteFloat(f, obliqueAngle);
  // The optional name comes last, so both forms share one layout up to here. Nothing in the record
  // says whether it follows, so the reader must pass the same withName.
  if (withName) ScriviStringaArchivio(f, name);
}

int CStileTesto::Read(CFile& f, bool withName) {
  std::string stored;
  if (!ReadRecordVersion(f, VersioneRecord(), stored)) return 0;
  // Fields are read into a copy, so a short record cannot leave the style half filled, and without
  // withName the current name survives.
  CStileTesto in = *this;
  if (!LeggiStringaArchivio(f, in.faceName) || !ReadUInt8(f, in.kind) || !ReadFloat(f, in.height) ||
      !ReadUInt8(f, in.upsideDown) || !ReadUInt8(f, in.backwards) || !ReadFloat(f, in.widthFactor) ||
      !ReadFloat(f, in.obliqueAngle))
    return 0;
  if (withName && !LeggiStringaArchivio(f, in.name)) return 0;
  *this = std::move(in);
  return 1;
}

bool CStileTesto::IsEqual(const CStileTesto& other) const {
  const auto near = [](float a, float b) { return std::fabs(double(a) - double(b)) < tolerance::kZeroFactor; };
  // Heights 0 and 2.5 therefore match, while 2.5 and 3 do not; a negative height also counts as
  // not fixed.
  const bool heightsFixed = height > tolerance::kZeroFactor && other.height > tolerance::kZeroFactor;
  return name == other.name && faceName == other.faceName && kind == other.kind && upsideDown == other.upsideDown &&
         backwards == other.backwards && near(widthFactor, other.widthFactor) &&
         near(obliqueAngle, other.obliqueAngle) &&
         (!heightsFixed || std::fabs(double(height) - double(other.height)) <= tolerance::kZeroFactor);
}

int CStileTesto::IsEngravingFont() const {
  // Loaded once, so the null test and the call use the same pointer even if another thread
  // replaces the classifier in between.
  const EngravingFontClassifier classify = gClassifier.load();
  if (!classify) return 0;
  const int kindOfFont = classify(faceName);
  // Callers treat any non-zero result as engraving, so an unexpected 3 becomes 0 and the text
  // draws as an ordinary font.
  return (kindOfFont == 1 || kindOfFont == 2) ? kindOfFont : 0;
}

void SetEngravingFontClassifier(EngravingFontClassifier classifier) { gClassifier.store(classifier); }
EngravingFontClassifier GetEngravingFontClassifier() { return gClassifier.load(); }

double GetDefaultTextHeight() { return gDefaultTextHeight.load(); }
void SetDefaultTextHeight(double height) { gDefaultTextHeight.store(height); }
