// The airfoil record: its INI section, the checks and their messages, normalisation (and its
// refusal of an airfoil without chord), the derived thickness and camber, the leading-edge radius
// and the trailing-edge thickness.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/services/FileIni.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/airfoils/Profilo.h"

namespace {

// Clears the list first, so a test can also replace a surface that Lens has already filled.
void Fill(CPointList& list, std::initializer_list<std::pair<double, double>> points) {
  list.RemoveAll();
  for (auto [x, y] : points) list.AddXY(x, y, 1);
}

// A sound airfoil on a chord from 0 to 100 at y 0. At x 50 it is 8 + 4 = 12 thick with its mean
// line at (8 - 4) / 2 = 2. The mean line is also 2 at x 25 and 75, so the place of the largest
// camber is not unique.
CProfilo Lens() {
  CProfilo p;
  p.name_ = "lens";
  Fill(p.upper_, {{0, 0}, {25, 6}, {50, 8}, {75, 6}, {100, 0}});
  Fill(p.lower_, {{0, 0}, {25, -2}, {50, -4}, {75, -2}, {100, 0}});
  return p;
}

// Keeps the order in which the messages were shown, so comparing the whole vector checks their
// number and order as well as their text.
std::vector<std::string> Texts(platform::RecordingMessageSink& sink) {
  std::vector<std::string> out;
  for (const auto& m : sink.Messages()) out.push_back(m.text);
  return out;
}

}  // namespace

TEST(AirfoilRecord, IniSectionRoundTripsAndUsesTheDocumentedKeys) {
  CProfilo out = Lens();
  out.note_ = "note, with comma";
  out.maxThickness_ = 12.5;
  out.maxCamberAt_ = 41.25;
  out.id_ = 17;
  CFileIni ini;
  out.ScriviSuIni(ini, "Pannello1_ProfiloInizio");
  const std::string text = ini.ToText();
  // Numbers are written with eight decimals and a point, and the items count from 0: XYSup_#1 is
  // the second upper point (25, 6), XYInf_#2 the third lower one (50, -4).
  for (const char* line : {"Nome=lens\r\n", "MaxSpessore=12.50000000\r\n", "MaxCamberSuCorda=41.25000000\r\n",
                           "XYSup_NumItems=5\r\n", "XYSup_#1_y=6.00000000\r\n", "XYInf_#2_y=-4.00000000\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  CFileIni reread;
  // Read back through the text into a second object, so that only what was really written can
  // return. The values used here survive eight decimals exactly, which allows the exact
  // comparisons below.
  reread.FromText(text);
  CProfilo in;
  in.id_ = 3;
  in.LeggiDaIni(reread, "PANNELLO1_PROFILOINIZIO");  // section names match without case
  EXPECT_EQ(in.name_, "lens");
  EXPECT_EQ(in.note_, "note, with comma");
  EXPECT_EQ(in.maxThickness_, 12.5);
  EXPECT_EQ(in.maxCamberAt_, 41.25);
  EXPECT_EQ(in.id_, 3);  // not stored
  ASSERT_EQ(in.lower_.GetSize(), 5);
  EXPECT_EQ(in.lower_[2]->y, -4.0);
}

// Verifica answers in two ways: its result tells whether anything was found, and fatal whether the
// airfoil is unusable. A lower surface ending at 99 is a fault without being fatal, and is no
// fault at all when the ends are not checked.
TEST(AirfoilRecord, ChecksShowEachFaultAndTellFatalOnes) {
  struct Case {
    const char* what;
    std::string name;
    int upper, lower;
    double lastLowerX;
    bool checkEnds, clean, fatal;
    std::vector<int> messages;
  };
  using namespace platform;
  // Two short surfaces give the same message twice, once for each, since Verifica itself does not
  // merge repeats.
  const std::vector<Case> cases = {
      {"sound", "a", 5, 5, 100, true, true, false, {}},
      {"no name", "", 5, 5, 100, true, false, true, {kStrAirfoilNameMissing}},
      {"short surfaces", "a", 2, 2, 100, true, false, true, {kStrAirfoilTooFewPoints, kStrAirfoilTooFewPoints}},
      {"short end", "a", 5, 5, 99, true, false, false, {kStrAirfoilLastLowerX}},
      {"end not checked", "a", 5, 5, 99, false, true, false, {}},
  };
  // Points are removed at index 1, so both end points stay and a shortened surface still runs from
  // 0 to its trailing edge.
  for (const Case& c : cases) {
    CProfilo p = Lens();
    p.name_ = c.name;
    while (p.upper_.GetSize() > c.upper) p.upper_.RemoveAt(1);
    while (p.lower_.GetSize() > c.lower) p.lower_.RemoveAt(1);
    p.lower_[p.lower_.GetSize() - 1]->x = c.lastLowerX;
    ScopedRecordingSink sink;
    bool fatal = false;
    EXPECT_EQ(p.Verifica(fatal, c.checkEnds), c.clean) << c.what;
    EXPECT_EQ(fatal, c.fatal) << c.what;
    std::vector<std::string> expected;
    for (int id : c.messages) expected.push_back(LoadString(id));
    EXPECT_EQ(Texts(*sink), expected) << c.what;
  }
}

TEST(AirfoilRecord, NormalisingShearsAndScalesTheChordOntoZeroToHundred) {
  CProfilo p;
  // A chord from (10, 5) to (60, 15): half as long as it should be and tilted.
  Fill(p.upper_, {{10, 5}, {35, 14}, {60, 15}});
  Fill(p.lower_, {{10, 5}, {35, 8}, {60, 15}});
  ASSERT_FALSE(p.IsNormalizzato());
  ASSERT_TRUE(p.Normalizza());
  EXPECT_TRUE(p.IsNormalizzato());
  // The scale comes from the x extent, 60 - 10 = 50, and not from the slanted length of about 51:
  // (35 - 10) * 100 / 50 = 50. The tilt is taken out of y alone, so x does not depend on it.
  EXPECT_NEAR(p.upper_[1]->x, 50.0, 1e-12);
  EXPECT_NEAR(p.upper_[1]->y, 2.0 * (14.0 - 10.0), 1e-12);  // above the chord line y = 10 at x = 35
  EXPECT_NEAR(p.lower_[1]->y, 2.0 * (8.0 - 10.0), 1e-12);
  EXPECT_NEAR(p.lower_[2]->x, 100.0, 1e-12);

  CProfilo already = Lens();
  // A nose at 0.009 still counts as normalised, so the call succeeds without touching the points;
  // the exact comparison would catch even a tiny rescaling.
  already.upper_[0]->x = 0.009;
  const double before = already.upper_[0]->x;
  EXPECT_TRUE(already.Normalizza());
  EXPECT_EQ(already.upper_[0]->x, before);
}

// All x are 5, so there is no extent to scale by. The refusal must come before any point is
// changed, otherwise the record would be left half converted.
TEST(AirfoilRecord, NormalisingAirfoilWithoutChordIsRefusedAndLeavesIt) {
  CProfilo p;
  Fill(p.upper_, {{5, 0}, {5, 3}, {5, 1}});
  Fill(p.lower_, {{5, 0}, {5, -3}, {5, 1}});
  EXPECT_FALSE(p.Normalizza());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.upper_[i]->x, 5.0);
  EXPECT_EQ(p.upper_[1]->y, 3.0);
}

TEST(AirfoilRecord, ThicknessAndCamberAreTakenAtTheLowerPoints) {
  CProfilo p = Lens();
  ASSERT_TRUE(p.CalcolaSpessoreECamber());
  EXPECT_NEAR(p.maxThickness_, 12.0, 0.05);
  // The position is the x of a lower point and so is exact, while the thickness and camber get a
  // wider tolerance.
  EXPECT_NEAR(p.maxThicknessAt_, 50.0, 1e-9);
  EXPECT_NEAR(p.maxCamber_, 2.0, 0.05);

  // Half scale: the measures are in percent of the lower surface's x extent.
  CProfilo half = Lens();
  // Halving x and y keeps the shape: 6 thick on an extent of 50 is again 12 percent, and x 25 is
  // again at 50 percent.
  for (CPointList* l : {&half.upper_, &half.lower_})
    for (int i = 0; i < l->GetSize(); ++i) l->GetAt(i)->x *= 0.5, l->GetAt(i)->y *= 0.5;
  half.CalcolaSpessoreECamber();
  EXPECT_NEAR(half.maxThickness_, p.maxThickness_, 1e-6);
  EXPECT_NEAR(half.maxThicknessAt_, 50.0, 1e-9);

  CProfilo flat;
  Fill(flat.upper_, {{5, 0}, {5, 3}, {5, 1}});
  Fill(flat.lower_, {{5, 0}, {5, -3}, {5, 0}});
  EXPECT_FALSE(flat.CalcolaSpessoreECamber());  // no x extent: nothing to divide by
  EXPECT_EQ(flat.maxThickness_, 0.0);
  EXPECT_EQ(flat.maxThicknessAt_, 30.0);
}

TEST(AirfoilRecord, LeadingEdgeRadiusOfPointsOnACircle) {
  // Three points per surface on a circle of radius 5 about (5, 0): one pair, the exact radius.
  CProfilo p;
  const double r = 5.0;
  // The angle is measured at the centre from the nose, so 0 degrees is (0, 0) and 80 degrees on
  // the upper side about (4.13, 4.92). The middle points, at 40 and 25 degrees, are not mirror
  // images, yet lie on the same circle.
  const auto on = [&](double degrees, double side) {
    const double a = degrees * std::numbers::pi / 180.0;
    return std::pair{r - r * std::cos(a), side * r * std::sin(a)};
  };
  Fill(p.upper_, {{0, 0}, on(40, 1), on(80, 1)});
  Fill(p.lower_, {{0, 0}, on(25, -1), on(80, -1)});
  EXPECT_NEAR(p.RaggioBordoAttacco(), r, 1e-9);

  CProfilo tooShort;
  Fill(tooShort.upper_, {{0, 0}, {1, 1}});
  Fill(tooShort.lower_, {{0, 0}, {1, -1}, {2, 0}});
  // One surface with fewer than three points is enough for -1, which cannot be mistaken for a
  // radius.
  EXPECT_EQ(tooShort.RaggioBordoAttacco(), -1.0);
}

TEST(AirfoilRecord, TrailingEdgeThicknessAbsoluteAndRelative) {
  CProfilo p = Lens();
  p.upper_[4]->y = 0.6, p.lower_[4]->y = -0.4;
  EXPECT_NEAR(p.SpessoreBordoUscita(), 1.0, 1e-12);
  // The relative value is a fraction of the chord and not a percentage: 0.6 + 0.4 = 1.0 on a chord
  // of 100 gives 0.01.
  EXPECT_NEAR(p.SpessoreBordoUscitaRelativo(), 0.01, 1e-12);
  // Two lower points are too few even though the upper surface still has five; -1 again stands for
  // no result.
  Fill(p.lower_, {{0, 0}, {1, 0}});
  EXPECT_EQ(p.SpessoreBordoUscita(), -1.0);
}
