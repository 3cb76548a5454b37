// Dimension styles and DIMENSION entities of a written DXF file: the style entry with the fixed
// values release 12 expects, and each dimension's differences from its style as ACAD extended data.
#include <cmath>
#include <cstdint>

#include "dxf/reader/DxfReadDetail.h"
#include "dxf/writer/DxfWriteInternal.h"
#include "kernel/Tolerance.h"

namespace dxf {

namespace {

// An override slot that holds this is not given.
constexpr int kDimNotGiven = -99;

// Integer overrides compared with the style, in the order they are written.
constexpr DxfDimInt kComparedInts[] = {kDimTol,   kDimTih,   kDimSe1,  kDimSe2,  kDimTad,  kDimAlt,
                                       kDimAltD,  kDimTofl,  kDimSoxd, kDimClrE, kDimClrT, kDimADec,
                                       kDimSd1,   kDimSd2,   kDimDec,  kDimTDec, kDimAltU, kDimAltTD,
                                       kDimAUnit, kDimLUnit, kDimJust, kDimTolJ, kDimUpt,  kDimZin};
// Integers of the style entry, in the order they are written.
constexpr DxfDimInt kStyleIntsFirst[] = {kDimTol};
constexpr DxfDimInt kStyleIntsAfterTih[] = {kDimSe1, kDimSe2, kDimTad, kDimZin};
constexpr DxfDimInt kStyleIntsAfterAlt[] = {kDimAlt, kDimAltD, kDimTofl};
constexpr DxfDimInt kStyleIntsLast[] = {kDimSoxd,  kDimClrE, kDimClrT, kDimDec, kDimTDec, kDimAltU, kDimAltTD,
                                        kDimAUnit, kDimJust, kDimSd1,  kDimSd2, kDimTolJ, kDimUpt};

int IntCode(DxfDimInt i) { return kDimIntCodes[static_cast<size_t>(i)]; }

void WriteStyleInts(DxfGroupOut& out, const DxfDimStyleRecord& style, const DxfDimInt* first, const DxfDimInt* last) {
  for (const DxfDimInt* i = first; i != last; ++i) out.Int(IntCode(*i), style.vars.ints[static_cast<size_t>(*i)]);
}

// Which overrides a dimension carries. One read from a file says so in its presence bytes, and
// only those are written back (its other slots hold nothing, and one read without overrides has
// none to write); one built by the program holds a full set, of which the values that differ
// from its style are written.
class OverrideChoice {
 public:
  OverrideChoice(const DxfDimOverrides& overrides, const DxfDimStyleRecord& style)
      : o_(overrides), style_(style), fromFile_(overrides.readFromFile) {
    for (std::uint8_t p : overrides.present) fromFile_ = fromFile_ || p != 0;
  }
  bool Colour() const { return fromFile_ ? o_.present[kDimPresentClrD] != 0 : o_.dimClrD != kDimNotGiven; }
  bool String(DxfDimString s, bool compare) const {
    const size_t i = static_cast<size_t>(s);
    if (fromFile_) return o_.present[kDimPresentStrings + i] != 0;
    return compare ? o_.strings[i] != style_.strings[i] : !o_.strings[i].empty();
  }
  bool Int(DxfDimInt v, bool compare) const {
    const size_t i = static_cast<size_t>(v);
    if (fromFile_) return o_.present[kDimPresentInts + i] != 0;
    return compare ? o_.vars.ints[i] != style_.vars.ints[i] : o_.vars.ints[i] != kDimNotGiven;
  }
  bool Real(size_t r) const {
    if (fromFile_) return o_.present[kDimPresentReals + r] != 0;
    return std::fabs(o_.vars.reals[r] - style_.vars.reals[r]) > tolerance::kZeroFactor;
  }

 private:
  const DxfDimOverrides& o_;
  const DxfDimStyleRecord& style_;
  bool fromFile_;
};

// The style as a reader of the written file gets it: the variables its entry leaves out (release
// 12 has no group for them) take the reader's defaults. A dimension's value is compared with this,
// not with the record, or a unit format that matches the record but not the file would be lost.
DxfDimStyleRecord StyleAsWritten(const DxfDimStyleRecord& style) {
  DxfDimStyleRecord written = style;
  DxfDimStyleRecord defaults;
  detail::SetDimStyleDefaults(defaults);
  for (DxfDimInt i : {kDimADec, kDimLUnit}) written.vars.ints[i] = defaults.vars.ints[i];
  written.vars.reals[kDimAltRnd] = defaults.vars.reals[kDimAltRnd];
  return written;
}

void WriteOverrides(DxfGroupOut& out, const DxfDimensionData& dimension, const DxfDimStyleRecord& style) {
  const DxfDimOverrides& o = dimension.overrides;
  const DxfDimStyleRecord written = StyleAsWritten(style);
  const OverrideChoice choice(o, written);
  const auto writeString = [&](DxfDimString s) {
    out.Int(1070, kDimStringCodes[static_cast<size_t>(s)]);
    out.String(1000, o.strings[static_cast<size_t>(s)]);
  };
  const auto writeInt = [&](int code, int value) {
    out.Int(1070, code);
    out.Int(1070, value);
  };
  for (DxfDimString s : {kDimBlk, kDimBlk1, kDimBlk2}) {
    if (choice.String(s, false)) writeString(s);
  }
  // Colour and lineweights (1/100 mm, as their DXF groups hold them) go whenever they are given.
  if (choice.Colour()) writeInt(kDimClrDCode, o.dimClrD);
  for (DxfDimInt i : {kDimLwd, kDimLwe}) {
    if (choice.Int(i, false)) writeInt(IntCode(i), o.vars.ints[i]);
  }
  for (DxfDimInt i : kComparedInts) {
    if (choice.Int(i, true)) writeInt(IntCode(i), o.vars.ints[static_cast<size_t>(i)]);
  }
  for (size_t r = 0; r < kDimRealCount; ++r) {
    if (!choice.Real(r)) continue;
    out.Int(1070, kDimRealCodes[r]);
    out.Real(1040, o.vars.reals[r]);
  }
  for (DxfDimString s : {kDimPost, kDimAPost}) {
    if (choice.String(s, true)) writeString(s);
  }
}

// The points of groups 13 to 16 (and the angle of group 50) the dimension's kind needs. The kind
// is the type's three low bits; the flags above them (32 block of this dimension only, 64
// ordinate along x, 128 user-placed text) do not change which points it has.
void WriteTypePoints(DxfGroupOut& out, const DxfDimensionData& d) {
  constexpr int kKindMask = 7;
  constexpr int kLinear = 0, kAligned = 1, kAngular = 2, kDiameter = 3, kRadius = 4, kAngular3Point = 5, kOrdinate = 6;
  auto point = [&](int code) {
    const DxfPoint& p = d.points[static_cast<size_t>(code - 11)];
    out.Point(code, p.x, p.y, 0.0);
  };
  switch (d.type & kKindMask) {
    case kLinear:
    case kAligned:
      point(13);
      point(14);
      out.Real(50, d.rotation);
      break;
    case kAngular:
      point(13);
      point(14);
      point(15);
      point(16);
      break;
    case kAngular3Point:
      point(13);
      point(14);
      point(15);
      break;
    case kOrdinate:
      point(13);
      point(14);
      break;
    case kDiameter:
    case kRadius:
      point(15);
      break;
    default:
      break;
  }
}

}  // namespace

bool DxfWriter::WriteDimStyleEntry(const DxfDimStyleRecord& style) {
  if (table_ != kDxfDimStyleTable) return false;
  DxfGroupOut& out = out_;
  out.String(0, "DIMSTYLE");
  out.String(2, style.name);
  out.Int(70, 0);
  for (size_t s = 0; s < kDimStringCount; ++s) out.String(kDimStringCodes[s], style.strings[s]);
  const auto real = [&](DxfDimReal r) { out.Real(kDimRealCodes[static_cast<size_t>(r)], style.vars.reals[r]); };
  for (DxfDimReal r :
       {kDimScale, kDimAsz, kDimExo, kDimDli, kDimExe, kDimRnd, kDimDle, kDimTp, kDimTm, kDimTxt, kDimCen}) {
    real(r);
  }
  out.Real(142, 0.0);  // DIMTSZ: arrows, not ticks
  real(kDimAltF);
  out.Real(144, 1.0);  // DIMLFAC
  out.Real(145, 0.0);  // DIMTVP
  real(kDimTFac);
  real(kDimGap);
  WriteStyleInts(out, style, std::begin(kStyleIntsFirst), std::end(kStyleIntsFirst));
  out.Int(72, 0);  // DIMLIM
  out.Int(IntCode(kDimTih), style.vars.ints[kDimTih]);
  out.Int(74, 1);  // DIMTOH
  WriteStyleInts(out, style, std::begin(kStyleIntsAfterTih), std::end(kStyleIntsAfterTih));
  WriteStyleInts(out, style, std::begin(kStyleIntsAfterAlt), std::end(kStyleIntsAfterAlt));
  out.Int(173, 1);  // DIMSAH
  out.Int(174, 0);  // DIMTIX
  out.Int(176, style.dimClrD);
  WriteStyleInts(out, style, std::begin(kStyleIntsLast), std::end(kStyleIntsLast));
  return true;
}

int DxfDimensionWriteStyle(const DxfStore& store, const DxfDimensionData& dimension) {
  const auto& styles = store.DimStyles();
  int index = DxfIndexByHandle(styles, dimension.style);
  if (index < 0 && !styles.empty()) index = 0;
  if (index < 0) return -1;
  return DxfIndexByHandle(store.TextStyles(), styles[static_cast<size_t>(index)].textStyle) < 0 ? -1 : index;
}

bool DxfWriteDimension(DxfGroupOut& out, const DxfStore& store, const DxfEntityHeader& header,
                       const DxfDimensionData& dimension, DxfEntityProps& props, std::string_view pictureBlock) {
  const int index = DxfDimensionWriteStyle(store, dimension);
  if (index < 0) return false;
  const DxfDimStyleRecord& style = store.DimStyles()[static_cast<size_t>(index)];
  const int textStyle = DxfIndexByHandle(store.TextStyles(), style.textStyle);
  props.textStyle = store.TextStyles()[static_cast<size_t>(textStyle)].name;

  DxfWriteEntityStart(out, "DIMENSION", header, props);
  out.String(3, style.name);
  // Only a block the file defines is named: a reader resolves the name within the file.
  const int blockIndex = store.BlockIndexByHandle(dimension.block);
  if (blockIndex >= 0) {
    out.String(2, store.Blocks()[static_cast<size_t>(blockIndex)].record.name);
  } else if (!pictureBlock.empty()) {
    out.String(2, pictureBlock);
  }
  out.Point(10, dimension.definition.x, dimension.definition.y, 0.0);
  out.Point(11, dimension.points[0].x, dimension.points[0].y, 0.0);
  out.Int(70, dimension.type);
  if (!dimension.text.empty()) out.String(1, dimension.text);
  WriteTypePoints(out, dimension);
  if (dimension.textRotation != 0.0) out.Real(53, dimension.textRotation);

  out.String(1001, kDxfAcadAppId);
  out.String(1000, "DSTYLE");
  out.String(1002, "{");
  WriteOverrides(out, dimension, style);
  out.String(1002, "}");
  return true;
}

}  // namespace dxf
