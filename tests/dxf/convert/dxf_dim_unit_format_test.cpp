// The linear unit format of dimensions between DXF (DIMLUNIT counts from 1, decimal is 2) and the
// dimension style (counts from 0): style entries and a dimension's own overrides read in, the
// dimension texts they make, and each format written out and read back; the zero suppression
// (DIMZIN) and decimals (DIMDEC) of the measured values the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DxfArrowBlocks.h"
#include "../DxfExportFixture.h"
#include "../DxfImportSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "drawing/document/Disegno.h"
#include "dxf/import/DxfImport.h"
#include "platform/messages/Message.h"

namespace dxf_dim_unit_format_test {

using namespace dxf;
using namespace dxftest;

constexpr double kMeasured = 16.48;

Groups DimStyle(const std::string& name, const std::string& lunit) {
  Groups g{{0, "DIMSTYLE"}, {2, name}, {70, "0"}, {271, "2"}};
  if (!lunit.empty()) g.push_back({277, lunit});
  return g;
}

// A horizontal dimension of kMeasured drawn by *D1, with a DIMLUNIT override when one is given.
Groups Dimension(const std::string& style, const std::string& lunit) {
  Groups g{{0, "DIMENSION"}, {8, "0"},  {2, "*D1"}, {3, style}, {10, "16.48"}, {20, "10"}, {11, "8"},
           {21, "10"},       {70, "0"}, {13, "0"},  {23, "0"},  {14, "16.48"}, {24, "5"},  {50, "0"}};
  if (!lunit.empty())
    g.insert(g.end(), {{1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "277"}, {1070, lunit}, {1002, "}"}});
  return g;
}

std::string MainText(const CCadElement& element) {
  const CStileQuota* style = GetDimStyle(element);
  if (!style) return {};
  annotation::DimTextPieces pieces;
  style->BuildLinearText({}, kMeasured, pieces);
  return pieces[kDimPieceMain];
}

std::string MainText(const CCadElement& element, double measured) {
  const CStileQuota* style = GetDimStyle(element);
  if (!style) return {};
  annotation::DimTextPieces pieces;
  style->BuildLinearText({}, measured, pieces);
  return pieces[kDimPieceMain];
}

// The dimension styles of a written file read back, one per dimension in file order (none when the
// file does not read).
std::vector<CStileQuota> StylesReadBack(const std::filesystem::path& file) {
  CDisegno back;
  back.Initialize("", nullptr);
  const platform::ScopedRecordingSink quiet;
  std::vector<CStileQuota> styles;
  if (DxfReadDrawing(back, file, true, {}) != DxfImportOutcome::Done) return styles;
  const CVessaCurves& read = *back.GetContainer();
  for (int i = 0; i < read.GetSize(); ++i)
    if (const CStileQuota* style = GetDimStyle(*read.GetAt(i))) styles.push_back(*style);
  return styles;
}

class DxfDimUnitImport : public DxfImportTest {};
class DxfDimUnitExport : public dxfexporttest::DxfExportTest {};

// Decimal (2) is the common case and a file without the variable means it too; the operating
// system's own format (6) and nonsense are read as decimal.
TEST_F(DxfDimUnitImport, StyleEntriesAndOverridesGiveTheStylesFormat) {
  struct Case {
    const char* style;
    const char* override;
    int format;
  };
  const Case cases[] = {
      {"DEC", "", kUnitDecimal},
      {"ARCH", "", kUnitFeetFractionalInches},
      {"PLAIN", "", kUnitDecimal},
      {"DEC", "4", kUnitFeetFractionalInches},
      {"ARCH", "2", kUnitDecimal},
      {"DEC", "1", kUnitScientific},
      {"DEC", "3", kUnitFeetDecimalInches},
      {"DEC", "5", kUnitFractional},
      {"ARCH", "6", kUnitDecimal},
      {"ARCH", "0", kUnitDecimal},
      {"ARCH", "-3", kUnitDecimal},
  };
  const Groups tables =
      JoinGroups({Table("STYLE", StyleEntry("Standard", 0)),
                  Table("DIMSTYLE", JoinGroups({DimStyle("DEC", "2"), DimStyle("ARCH", "4"), DimStyle("PLAIN", "")}))});
  const Groups blocks = BlockEntry("*D1", LineEntity(0, 0, 1, 0));
  std::vector<Groups> dimensions;
  for (const Case& c : cases) dimensions.push_back(Dimension(c.style, c.override));
  auto drawing = Import(JoinGroups(dimensions), tables, blocks);
  const auto elements = Elements(*drawing);
  ASSERT_EQ(elements.size(), std::size(cases));
  for (size_t i = 0; i < elements.size(); ++i) {
    const Case& c = cases[i];
    const CStileQuota* style = GetDimStyle(*elements[i]);
    ASSERT_NE(style, nullptr) << i;
    EXPECT_EQ(style->unitFormat, c.format) << c.style << " " << c.override;
  }
  // The texts: decimals as written, feet and inches only where the file asks for them.
  EXPECT_EQ(MainText(*elements[0]), "16.48");
  EXPECT_EQ(MainText(*elements[2]), "16.48");
  EXPECT_EQ(MainText(*elements[4]), "16.48");
  for (size_t feet : {1, 3}) EXPECT_EQ(MainText(*elements[feet]).rfind("1'", 0), 0u) << MainText(*elements[feet]);
}

// Each format goes out as its DXF number (the style entry has no group for it, so the dimension
// carries it unless it is the decimal a reader assumes) and comes back as the same format.
TEST_F(DxfDimUnitExport, EveryUnitFormatIsWrittenAsItsDxfNumberAndReadBack) {
  struct Case {
    int format;
    int dxf;
  };
  const Case cases[] = {{kUnitScientific, 1},
                        {kUnitDecimal, 2},
                        {kUnitFeetDecimalInches, 3},
                        {kUnitFeetFractionalInches, 4},
                        {kUnitFractional, 5}};
  for (const Case& c : cases) {
    CCadElement& e =
        dxfexporttest::AddLinearDim(drawing, {0, 10.0 * c.format}, {40, 10.0 * c.format}, {20, 10.0 * c.format + 5});
    CStileQuota style = *GetDimStyle(e);
    style.unitFormat = static_cast<std::int16_t>(c.format);
    SetDimStyle(e, style);
  }
  const DxfStore& out = Export(dxftest::SourceArrowBlocksFile());
  const auto written = dxftest::OfKind(out, DxfEntityKind::Dimension);
  ASSERT_EQ(written.size(), std::size(cases));
  for (size_t i = 0; i < written.size(); ++i) {
    const DxfDimensionData& d = std::get<DxfDimensionData>(written[i]->data);
    const int entry = out.DimStyleIndexByHandle(d.style);
    ASSERT_GE(entry, 0);
    const bool given = d.overrides.present[kDimPresentInts + kDimLUnit] != 0;
    const int dxfFormat =
        given ? d.overrides.vars.ints[kDimLUnit] : out.DimStyles()[static_cast<size_t>(entry)].vars.ints[kDimLUnit];
    EXPECT_EQ(dxfFormat, cases[i].dxf) << cases[i].format;
    EXPECT_EQ(given, cases[i].dxf != kDxfLinearUnitDecimal) << cases[i].format;
  }

  const std::vector<CStileQuota> back = StylesReadBack(file);
  ASSERT_EQ(back.size(), std::size(cases));
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].unitFormat, cases[i].format) << i;
}

// The alternate format (DIMALTU, group 273 of the style entry) counts like DIMLUNIT and adds the
// unstacked architectural (6) and fractional (7) forms; a style without it means decimal.
TEST_F(DxfDimUnitImport, AlternateUnitFormatsOfStyleEntriesGiveTheStylesFormat) {
  struct Case {
    const char* altu;
    int format;
  };
  const Case cases[] = {{"", kUnitDecimal},
                        {"1", kUnitScientific},
                        {"2", kUnitDecimal},
                        {"3", kUnitFeetDecimalInches},
                        {"4", kUnitFeetFractionalInches},
                        {"5", kUnitFractional},
                        {"6", kUnitFeetFractionalInches},
                        {"7", kUnitFractional},
                        {"8", kUnitDecimal},
                        {"0", kUnitDecimal}};
  std::vector<Groups> styles;
  std::vector<Groups> dimensions;
  for (const Case& c : cases) {
    const std::string name = std::string("ALT") + c.altu;
    Groups style = DimStyle(name, "");
    if (*c.altu != '\0') style.push_back({273, c.altu});
    styles.push_back(style);
    dimensions.push_back(Dimension(name, ""));
  }
  const Groups tables = JoinGroups({Table("STYLE", StyleEntry("Standard", 0)), Table("DIMSTYLE", JoinGroups(styles))});
  auto drawing = Import(JoinGroups(dimensions), tables, BlockEntry("*D1", LineEntity(0, 0, 1, 0)));
  const auto elements = Elements(*drawing);
  ASSERT_EQ(elements.size(), std::size(cases));
  for (size_t i = 0; i < elements.size(); ++i) {
    const CStileQuota* style = GetDimStyle(*elements[i]);
    ASSERT_NE(style, nullptr) << i;
    EXPECT_EQ(style->altUnitFormat, cases[i].format) << "DIMALTU " << cases[i].altu;
  }
}

// Each alternate format is written into its style entry as the DXF number and read back as itself.
TEST_F(DxfDimUnitExport, EveryAlternateUnitFormatIsWrittenAsItsDxfNumberAndReadBack) {
  const int formats[] = {kUnitScientific, kUnitDecimal, kUnitFeetDecimalInches, kUnitFeetFractionalInches,
                         kUnitFractional};
  for (int format : formats) {
    CCadElement& e =
        dxfexporttest::AddLinearDim(drawing, {0, 10.0 * format}, {40, 10.0 * format}, {20, 10.0 * format + 5});
    CStileQuota style = *GetDimStyle(e);
    style.altUnitFormat = static_cast<std::int16_t>(format);
    SetDimStyle(e, style);
  }
  const DxfStore& out = Export(dxftest::SourceArrowBlocksFile());
  const auto written = dxftest::OfKind(out, DxfEntityKind::Dimension);
  ASSERT_EQ(written.size(), std::size(formats));
  for (size_t i = 0; i < written.size(); ++i) {
    const DxfDimensionData& d = std::get<DxfDimensionData>(written[i]->data);
    const int entry = out.DimStyleIndexByHandle(d.style);
    ASSERT_GE(entry, 0);
    const bool given = d.overrides.present[kDimPresentInts + kDimAltU] != 0;
    const int dxfFormat =
        given ? d.overrides.vars.ints[kDimAltU] : out.DimStyles()[static_cast<size_t>(entry)].vars.ints[kDimAltU];
    EXPECT_EQ(dxfFormat, formats[i] + kDxfLinearUnitScientific) << formats[i];
  }

  const std::vector<CStileQuota> back = StylesReadBack(file);
  ASSERT_EQ(back.size(), std::size(formats));
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].altUnitFormat, formats[i]) << i;
}

// DIMZIN 8 drops trailing zeros, 4 the leading zero, 12 both; DIMDEC gives the decimals. Both come
// from the named style and from the dimension's own overrides, an override winning.
TEST_F(DxfDimUnitImport, ZeroSuppressionAndDecimalsShapeTheMeasuredValue) {
  struct Case {
    const char* zin;
    const char* dec;
    const char* zinOverride;
    const char* decOverride;
    double measured;
    const char* shown;
  };
  const Case cases[] = {
      {"8", "2", "", "", 10, "10"},         {"0", "2", "", "", 10, "10.00"},      {"0", "2", "8", "4", 42.43, "42.43"},
      {"0", "4", "", "", 42.43, "42.4300"}, {"12", "2", "", "", 0.5, ".5"},       {"4", "2", "", "", 0.5, ".50"},
      {"8", "2", "0", "", 10, "10.00"},     {"8", "3", "", "", 42.4301, "42.43"}, {"", "2", "", "", 10, "10.00"},
  };
  std::vector<Groups> styles, dimensions;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string name = "Z" + std::to_string(i);
    Groups style{{0, "DIMSTYLE"}, {2, name}, {70, "0"}, {271, c.dec}};
    if (*c.zin != '\0') style.push_back({78, c.zin});
    styles.push_back(style);
    Groups d = Dimension(name, "");
    Groups overrides;
    if (*c.zinOverride != '\0') overrides.insert(overrides.end(), {{1070, "78"}, {1070, c.zinOverride}});
    if (*c.decOverride != '\0') overrides.insert(overrides.end(), {{1070, "271"}, {1070, c.decOverride}});
    if (!overrides.empty()) {
      d.insert(d.end(), {{1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}});
      d.insert(d.end(), overrides.begin(), overrides.end());
      d.push_back({1002, "}"});
    }
    dimensions.push_back(d);
  }
  const Groups tables = JoinGroups({Table("STYLE", StyleEntry("Standard", 0)), Table("DIMSTYLE", JoinGroups(styles))});
  auto drawing = Import(JoinGroups(dimensions), tables, BlockEntry("*D1", LineEntity(0, 0, 1, 0)));
  const auto elements = Elements(*drawing);
  ASSERT_EQ(elements.size(), std::size(cases));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(MainText(*elements[i], c.measured), c.shown)
        << "DIMZIN " << c.zin << "/" << c.zinOverride << " DIMDEC " << c.dec << "/" << c.decOverride;
  }
}

// A style's zero suppression goes out as DIMZIN (in its entry, or a dimension's override when it
// differs) and comes back as the same switches.
TEST_F(DxfDimUnitExport, ZeroSuppressionIsWrittenAsDimZinAndReadBack) {
  const annotation::DimZeroSuppression kinds[] = {{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 0}};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const double y = 10.0 * static_cast<double>(i);
    CCadElement& e = dxfexporttest::AddLinearDim(drawing, {0, y}, {40, y}, {20, y + 5});
    CStileQuota style = *GetDimStyle(e);
    style.zeros = kinds[i];
    SetDimStyle(e, style);
  }
  Export(dxftest::SourceArrowBlocksFile());
  const std::vector<CStileQuota> back = StylesReadBack(file);
  ASSERT_EQ(back.size(), std::size(kinds));
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].zeros, kinds[i]) << i;
}

}  // namespace dxf_dim_unit_format_test
