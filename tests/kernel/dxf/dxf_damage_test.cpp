// DXF numbers that are refused ("1.0" in an integer group, "12,5", "1e400", NaN, infinity): the
// entity holding one is passed over and counted, the read goes on, and the first place (line or
// byte offset) is reported; numbers nobody reads never end a read; an unreadable code is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../dxf_test_support.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/dxf/DxfFile.h"

namespace dxf_damage_test {

using namespace dxftest;

class DxfDamageTest : public DxfTest {};

const Groups kLine{{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}};
const Groups kCircle{{0, "CIRCLE"}, {8, "0"}, {10, "5"}, {20, "5"}, {40, "2"}};

// LINE, the damaged entity, CIRCLE, inside an ENTITIES section.
Groups AroundDamage(const Groups& damaged) {
  Groups entities = kLine;
  entities.insert(entities.end(), damaged.begin(), damaged.end());
  entities.insert(entities.end(), kCircle.begin(), kCircle.end());
  return InEntities(entities);
}

// Index of the first group with this code and value.
std::size_t IndexOf(const Groups& groups, int code, const std::string& value) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first == code && groups[i].second == value) return i;
  }
  ADD_FAILURE() << "no group " << code << " " << value;
  return 0;
}

struct Read {
  int curves = -1;
  int firstKind = -1, lastKind = -1;
  VessaDxfReadReport report{};
};

Read ReadFile(const std::string& bytes) {
  Read r;
  VessaList* list =
      VessaDxfReadFileCurvesReported(WriteTemp("damage.dxf", bytes).c_str(), nullptr, nullptr, nullptr, &r.report);
  if (list) {
    r.curves = VessaListCount(list);
    if (r.curves > 0) {
      r.firstKind = static_cast<VessaCurve*>(VessaListFirstData(list))->kind;
      r.lastKind = static_cast<VessaCurve*>(VessaListData(list->last))->kind;
    }
  }
  FreeCurves(list);
  return r;
}

struct DamageCase {
  const char* name;
  Groups entity;
  int badCode;
  const char* badValue;
  bool binaryToo;  // the value is a NaN or infinite double, which a binary file can hold as well
};

const DamageCase kDamage[] = {
    {"1.0 in an integer group",
     {{0, "LINE"}, {62, "1.0"}, {10, "0"}, {20, "1"}, {11, "1"}, {21, "1"}},
     62,
     "1.0",
     false},
    {"out of range", {{0, "LINE"}, {10, "1e400"}, {20, "1"}, {11, "1"}, {21, "1"}}, 10, "1e400", false},
    {"decimal comma", {{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "12,5"}, {50, "0"}, {51, "90"}}, 40, "12,5", false},
    {"nan coordinate", {{0, "LINE"}, {10, "0"}, {20, "1"}, {11, "1"}, {21, "nan"}}, 21, "nan", true},
    {"infinite radius", {{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "inf"}}, 40, "inf", true},
    {"minus infinity", {{0, "LINE"}, {10, "0"}, {20, "1"}, {11, "-inf"}, {21, "1"}}, 11, "-inf", true},
    {"vertex of a polyline",
     {{0, "POLYLINE"},
      {66, "1"},
      {70, "0"},
      {0, "VERTEX"},
      {10, "0"},
      {20, "0"},
      {0, "VERTEX"},
      {10, "NaN"},
      {20, "1"},
      {0, "VERTEX"},
      {10, "2"},
      {20, "0"},
      {0, "SEQEND"}},
     10,
     "NaN",
     true},
};

TEST_F(DxfDamageTest, EntityWithARefusedNumberIsPassedOverCountedAndPlaced) {
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    const Groups groups = AroundDamage(c.entity);
    const std::size_t bad = IndexOf(groups, c.badCode, c.badValue);
    const Read ascii = ReadFile(AsciiText(groups));
    EXPECT_EQ(ascii.curves, 2) << "the line before and the circle after";
    EXPECT_EQ(ascii.firstKind, kVessaLine);
    EXPECT_EQ(ascii.lastKind, kVessaArc);
    EXPECT_EQ(ascii.report.skippedEntities, 1);
    EXPECT_EQ(ascii.report.damagedEntities, 1);
    EXPECT_EQ(ascii.report.binary, 0);
    EXPECT_EQ(ascii.report.damageAt, static_cast<long>(2 * bad + 2)) << "the line of the value";
    EXPECT_EQ(ascii.report.stopped, 0);
    if (!c.binaryToo) continue;
    const Read binary = ReadFile(BinaryText(groups));
    EXPECT_EQ(binary.curves, 2);
    EXPECT_EQ(binary.report.damagedEntities, 1);
    EXPECT_EQ(binary.report.binary, 1);
    // The value follows its one-byte code.
    const Groups before(groups.begin(), groups.begin() + static_cast<long>(bad));
    EXPECT_EQ(binary.report.damageAt, static_cast<long>(BinaryText(before).size() + 1));
  }
}

// Values nobody reads are passed over whatever they hold: in the header, in a group the entity
// table has no field for, in an entity of unknown type. Before, each of them ended the read.
TEST_F(DxfDamageTest, NumbersThatAreNotReadNeverEndTheRead) {
  Groups groups{{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "x"}, {20, "nan"}, {0, "ENDSEC"}};
  Groups entities = kLine;
  entities.push_back({48, "1,5"});  // linetype scale: no field in the LINE table
  const Groups lw{{0, "LWPOLYLINE"}, {90, "2"}, {10, "12,5"}, {20, "0"}, {10, "1"}, {20, "1"}};
  entities.insert(entities.end(), lw.begin(), lw.end());
  entities.insert(entities.end(), kCircle.begin(), kCircle.end());
  const Groups section = InEntities(entities);
  groups.insert(groups.end(), section.begin(), section.end());
  const Read r = ReadFile(AsciiText(groups));
  EXPECT_EQ(r.curves, 2);
  EXPECT_EQ(r.report.skippedEntities, 1) << "the LWPOLYLINE";
  EXPECT_EQ(r.report.damagedEntities, 0);
  EXPECT_EQ(r.report.damageAt, 0);
}

// A code line that is no integer breaks the pairing of lines: the read ends there, but says so.
TEST_F(DxfDamageTest, UnreadableGroupCodeEndsTheReadAndIsReported) {
  Groups entities = kLine;
  entities.push_back({0, "LINE"});
  entities.push_back({999, "marker"});
  entities.insert(entities.end(), kCircle.begin(), kCircle.end());
  const Groups groups = InEntities(entities);
  std::string text = AsciiText(groups);
  const std::size_t at = text.find("999\nmarker");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 3, "1.0");
  const Read r = ReadFile(text);
  EXPECT_EQ(r.curves, 1);
  EXPECT_EQ(r.report.stopped, 1);
  EXPECT_EQ(r.report.damageAt, static_cast<long>(2 * IndexOf(groups, 999, "marker") + 1)) << "the line of the code";
}

// At group level: a refused number is read in full, so the next group is still in step.
TEST_F(DxfDamageTest, RefusedValueLeavesTheNextGroupInStep) {
  const struct {
    int code;
    const char* value;
    int expected;
    bool binaryToo;  // a double the binary encoding can hold (a binary integer is always a number)
  } cases[] = {{70, "1.0", kVessaDxfValueRefused, false},   {70, "99999999999", kVessaDxfValueRefused, false},
               {10, "nan", kVessaDxfValueRefused, true},    {10, "-infinity", kVessaDxfValueRefused, true},
               {10, "1e400", kVessaDxfValueRefused, false}, {10, "2.5e3", kVessaDxfValueRead, true},
               {70, " 7", kVessaDxfValueRead, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const Groups groups{{c.code, c.value}, {8, "NEXT"}};
    std::vector<std::string> files{AsciiText(groups)};
    if (c.binaryToo) files.push_back(BinaryText(groups));
    for (const std::string& bytes : files) {
      VessaDxfFile* f = VessaDxfOpen(WriteTemp("value.dxf", bytes).c_str(), kVessaDxfRead);
      ASSERT_NE(f, nullptr);
      double number[2] = {0, 0};  // room for an int or a double
      ASSERT_EQ(VessaDxfReadCode(f), c.code);
      const int status = VessaDxfReadValueChecked(f, c.code, number);
      EXPECT_EQ(status, c.expected) << ((f->mode & kVessaDxfBinary) ? "binary" : "ascii");
      EXPECT_EQ(f->damageAt != 0, status == kVessaDxfValueRefused);
      char text[kVessaDxfStringSize];
      EXPECT_EQ(VessaDxfReadCode(f), 8);
      EXPECT_TRUE(VessaDxfReadString(f, text));
      EXPECT_STREQ(text, "NEXT");
      VessaDxfClose(f);
    }
  }
}

}  // namespace dxf_damage_test
