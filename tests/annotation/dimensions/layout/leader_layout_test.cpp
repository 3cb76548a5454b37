// Leader text placement with made-up line extents (10 per character wide, 4 high): the side the
// end direction picks, the alignment and start of the lines for each attachment on both sides,
// left-justified lines on the left, the underlined last line, the text box path and the options.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/dimensions/layout/LeaderLayout.h"
#include "drawing/document/records/MioMemFile.h"

namespace leader_layout_test {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;
constexpr double kLineHeight = 4;
constexpr double kGap = 1;
// The expected places are offsets from this vertex. Y points up, so each further line of text has
// a smaller y.
const VessaPoint kV{100, 50};

// "AB" is 20 wide and "CDE" 30, so where both are placed the second line is the widest and the two
// widths can't be mistaken for each other.
VessaPoint Extent(const std::string& line) { return {10.0 * static_cast<double>(line.size()), kLineHeight}; }

std::vector<annotation::LeaderLinePlace> Plan(const std::vector<std::string>& lines, double endAngle, LeaderOptions o) {
  return annotation::PlanLeaderText(lines, kV, endAngle, o, kGap, Extent);
}

// Left covers pi / 2 to 3 pi / 2 with both ends included, so straight up and straight down count
// as left. The cases 1e-9 outside either end must already be on the right, which leaves no room
// for a tolerance of that size in the comparison.
TEST(LeaderLayout, TheEndDirectionPicksTheSide) {
  const struct {
    double angle;
    bool left;
  } cases[] = {{0, false},
               {kPi / 2, true},
               {3 * kPi / 2, true},
               {kPi, true},
               {kPi / 2 - 1e-9, false},
               {3 * kPi / 2 + 1e-9, false},
               {2 * kPi - 0.01, false},
               {2 * kPi, false}};
  for (const auto& c : cases) EXPECT_EQ(annotation::LeaderTextOnLeft(c.angle), c.left) << c.angle;
}

// The second line lies one line height below firstY. Two lines make a block 8 high: for the block
// middle it starts at 54 and runs down to 46, with the vertex at its middle. Last middle and
// bottom also start at 54, which puts the second line at 50, level with the vertex.
TEST(LeaderLayout, AttachmentsPlaceTwoLinesOnTheRight) {
  const struct {
    std::int16_t attachment;
    int alignment;
    double firstY;
  } cases[] = {
      {kLeaderAttachTop, 7, 50},
      {kLeaderAttachFirstMiddle, 10, 50},
      {kLeaderAttachBlockMiddle, 7, 54},  // the block's top one line height above the vertex
      {kLeaderAttachLastMiddle, 10, 54},
      {kLeaderAttachBottom, 13, 54},
      {5, 10, 50},  // outside 0 to 4: as the first line centred
      {-1, 10, 50},
      {300, 10, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attachment);
    LeaderOptions o;
    o.rightAttachment = c.attachment;
    // Reading this attachment by mistake would give alignment 7 at 50, which differs from what
    // each case but the first expects.
    o.leftAttachment = kLeaderAttachTop;  // not the side used
    const auto lines = Plan({"AB", "CDE"}, 0, o);
    ASSERT_EQ(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(lines[i].alignment, c.alignment);
      EXPECT_NEAR(lines[i].at.x, kV.x + kGap, kTol);
      EXPECT_NEAR(lines[i].at.y, c.firstY - i * kLineHeight, kTol);
    }
    EXPECT_EQ(lines[0].text, "AB");
    EXPECT_EQ(lines[1].text, "CDE");
  }
}

// Right-justified lines share the x where they end, 100 - 1 = 99. Left-justified ones share the x
// where they start, 100 - 30 - 1 = 69; the 30 is the width of "CDE", so the shorter "AB" starts at
// 69 too and ends at 89.
TEST(LeaderLayout, OnTheLeftLinesEndAGapBeforeTheVertexOrStartPastTheWidestLine) {
  const struct {
    const char* name;
    double endAngle;
    std::uint8_t leftJustified;
    double x;
    int middle;
  } cases[] = {
      {"pointing up, right-justified", kPi / 2, 0, kV.x - kGap, 12},
      {"pointing down, right-justified", 3 * kPi / 2, 0, kV.x - kGap, 12},
      {"pointing left, left-justified", kPi, 1, kV.x - 30 - kGap, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LeaderOptions o;
    o.leftJustifiedOnLeft = c.leftJustified;
    o.leftAttachment = kLeaderAttachFirstMiddle;
    o.rightAttachment = kLeaderAttachBottom;  // not the side used
    const auto lines = Plan({"AB", "CDE"}, c.endAngle, o);
    ASSERT_EQ(lines.size(), 2u);
    for (const annotation::LeaderLinePlace& line : lines) {
      EXPECT_NEAR(line.at.x, c.x, kTol);
      EXPECT_EQ(line.alignment, c.middle);
    }
  }
}

// The pitch is 6, the height of "tall", so the first line lies at 50 + 2 * 6 = 62 and the last at
// the height of the vertex. The widths are all equal, so only the heights tell the lines apart.
TEST(LeaderLayout, LeftJustifiedLinesTakeTheTallestLineAsPitch) {
  LeaderOptions o;
  o.leftJustifiedOnLeft = 1;
  o.leftAttachment = kLeaderAttachBottom;
  auto extent = [](const std::string& line) { return VessaPoint{10.0, line == "tall" ? 6.0 : 4.0}; };
  const auto lines = annotation::PlanLeaderText({"a", "tall", "b"}, kV, kPi, o, kGap, extent);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].alignment, 13);
  EXPECT_NEAR(lines[0].at.y, kV.y + 12, kTol);
  EXPECT_NEAR(lines[2].at.y, kV.y, kTol);
}

// In drawing text %%u switches underlining on and off, so the code goes on both sides of the line.
// A single line counts as the last one, and an empty list gives an empty plan because there is no
// line to wrap.
TEST(LeaderLayout, TheLastLineIsUnderlinedWhenAsked) {
  LeaderOptions o;
  o.underlineLast = 1;
  auto lines = Plan({"only"}, 0, o);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "%%uonly%%u");
  lines = Plan({"one", "two"}, 0, o);
  EXPECT_EQ(lines[0].text, "one");
  EXPECT_EQ(lines[1].text, "%%utwo%%u");
  EXPECT_TRUE(Plan({}, 0, o).empty());
}

// The path is closed: it starts and ends at the vertex and goes round from the top corner of the
// near side to its bottom corner. The near side is chosen in the box's own frame, before the turn
// about the vertex. In the turned case the corner (101, 60) is (1, 10) from the vertex; a quarter
// turn makes that (-10, 1), which gives (90, 51).
TEST(LeaderLayout, TheTextBoxRunsThroughTheVertexFromItsNearSide) {
  const struct {
    const char* name;
    annotation::LeaderBox box;
    double rotation;
    std::vector<VessaPoint> path;
  } cases[] = {
      {"box on the right", {101, 40, 120, 60}, 0, {{100, 50}, {101, 60}, {120, 60}, {120, 40}, {101, 40}, {100, 50}}},
      {"box on the left", {80, 40, 99, 60}, 0, {{100, 50}, {99, 60}, {80, 60}, {80, 40}, {99, 40}, {100, 50}}},
      {"equally near: the right side",
       {90, 40, 110, 60},
       0,
       {{100, 50}, {110, 60}, {90, 60}, {90, 40}, {110, 40}, {100, 50}}},
      {"turned a quarter",
       {101, 40, 120, 60},
       kPi / 2,
       {{100, 50}, {90, 51}, {90, 70}, {110, 70}, {110, 51}, {100, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<VessaPoint> path = annotation::LeaderTextBoxPath(c.box, kV, c.rotation);
    ASSERT_EQ(path.size(), c.path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
      EXPECT_NEAR(path[i].x, c.path[i].x, 1e-9) << i;
      EXPECT_NEAR(path[i].y, c.path[i].y, 1e-9) << i;
    }
  }
}

// Each byte of the record gets a different value, so swapped fields, a wrong width or another byte
// order would all show. The widths are 2, 2, 2, 1, 4, 2, 2, 1, 1 and 1 bytes, 18 in all, with the
// low byte first.
TEST(LeaderOptionsRecord, TenFieldsInTheirOrderAndWidths) {
  LeaderOptions o;
  EXPECT_EQ(o.reserved5, 3);
  EXPECT_EQ(o.leftAttachment, kLeaderAttachFirstMiddle);
  o.reserved1 = 0x0102;
  o.reserved2 = 0x0304;
  o.reserved3 = 0x0506;
  o.reserved4 = 0x07;
  o.reserved5 = 0x0B0A0908;
  o.leftAttachment = 0x0D0C;
  o.rightAttachment = 0x0F0E;
  o.leftJustifiedOnLeft = 0x10;
  o.frame = 0x11;
  o.underlineLast = 0x12;
  CMioMemFile f;
  o.Write(f);
  const std::string bytes(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
  EXPECT_EQ(bytes, std::string("\x02\x01\x04\x03\x06\x05\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12", 18));
  f.SeekToBegin();
  LeaderOptions back;
  ASSERT_TRUE(back.Read(f));
  EXPECT_EQ(back, o);
  // With 17 of the 18 bytes only the last field is cut off, yet Read must fail and leave the
  // target at its defaults rather than half filled.
  CMioMemFile cut;
  cut.Write(bytes.data(), bytes.size() - 1);
  cut.SeekToBegin();
  LeaderOptions kept;
  EXPECT_FALSE(kept.Read(cut));
  EXPECT_EQ(kept, LeaderOptions{});
}

}  // namespace leader_layout_test
