// The airfoil record: its INI section, the checks and their messages, normalisation (and its
// refusal of an airfoil without chord), the derived thickness and camber, the leading-edge radius
// and the trailing-edge thickness.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/services/FileIni.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "wing/airfoils/Profilo.h"

namespace {

// The list is emptied first, so a test can refill a surface that already has points, as the
// trailing-edge test does with the lower one.
void Fill(CPointList& list, std::initializer_list<std::pair<double, double>> points) {
  list.RemoveAll();
  for (auto [x, y] : points) list.AddXY(x, y, 1);
}

// The chord already runs from 0 to 100 and index 4 is the trailing edge. At x = 50 the surfaces
// stand at 8 and -4, which gives thickness 12 and a mean line at 2.
CProfilo Lens() {
  CProfilo p;
  p.m_Nome = "lens";
  Fill(p.m_Sup, {{0, 0}, {25, 6}, {50, 8}, {75, 6}, {100, 0}});
  Fill(p.m_Inf, {{0, 0}, {25, -2}, {50, -4}, {75, -2}, {100, 0}});
  return p;
}

// Keeps the order of the messages, so comparing the result checks their number and sequence as
// well as their wording.
std::vector<std::string> Texts(platform::RecordingMessageSink& sink) {
  std::vector<std::string> out;
  for (const auto& m : sink.Messages()) out.push_back(m.text);
  return out;
}

}  // namespace

TEST(AirfoilRecord, IniSectionRoundTripsAndUsesTheDocumentedKeys) {
  CProfilo out = Lens();
  out.m_Note = "note, with comma";
  out.m_MaxSpessore = 12.5;
  out.m_MaxCamberSuCorda = 41.25;
  out.m_Id = 17;
  CFileIni ini;
  out.ScriviSuIni(ini, "Pannello1_ProfiloInizio");
  const std::string text = ini.ToText();
  // Points are numbered from zero: #1 is the second upper point (25, 6) and #2 the third lower one
  // (50, -4). Numbers carry eight decimals and lines end in CR LF.
  for (const char* line : {"Nome=lens\r\n", "MaxSpessore=12.50000000\r\n", "MaxCamberSuCorda=41.25000000\r\n",
                           "XYSup_NumItems=5\r\n", "XYSup_#1_y=6.00000000\r\n", "XYInf_#2_y=-4.00000000\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  CFileIni reread;
  reread.FromText(text);
  CProfilo in;
  // Differs from the 17 of the written record, so an id read from the section would show.
  in.m_Id = 3;
  in.LeggiDaIni(reread, "PANNELLO1_PROFILOINIZIO");  // section names match without case
  EXPECT_EQ(in.m_Nome, "lens");
  EXPECT_EQ(in.m_Note, "note, with comma");
  EXPECT_EQ(in.m_MaxSpessore, 12.5);
  EXPECT_EQ(in.m_MaxCamberSuCorda, 41.25);
  EXPECT_EQ(in.m_Id, 3);  // not stored
  ASSERT_EQ(in.m_Inf.GetSize(), 5);
  EXPECT_EQ(in.m_Inf[2]->y, -4.0);
}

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
  // A short surface is reported once for each side, hence the same message twice. The short end
  // makes the record unclean without being fatal, and it passes when the ends are not checked.
  const std::vector<Case> cases = {
      {"sound", "a", 5, 5, 100, true, true, false, {}},
      {"no name", "", 5, 5, 100, true, false, true, {kStrAirfoilNameMissing}},
      {"short surfaces", "a", 2, 2, 100, true, false, true, {kStrAirfoilTooFewPoints, kStrAirfoilTooFewPoints}},
      {"short end", "a", 5, 5, 99, true, false, false, {kStrAirfoilLastLowerX}},
      {"end not checked", "a", 5, 5, 99, false, true, false, {}},
  };
  for (const Case& c : cases) {
    CProfilo p = Lens();
    p.m_Nome = c.name;
    while (p.m_Sup.GetSize() > c.upper) p.m_Sup.RemoveAt(1);
    while (p.m_Inf.GetSize() > c.lower) p.m_Inf.RemoveAt(1);
    // The trimming above removes index 1 and so keeps both ends; the last point is still the
    // trailing edge whatever the count.
    p.m_Inf[p.m_Inf.GetSize() - 1]->x = c.lastLowerX;
    ScopedRecordingSink sink;
    bool fatal = false;
    EXPECT_EQ(p.Verifica(fatal, c.checkEnds), c.clean) << c.what;
    EXPECT_EQ(fatal, c.fatal) << c.what;
    // The expected texts come from the string table, so rewording a message does not break the
    // test.
    std::vector<std::string> expected;
    for (int id : c.messages) expected.push_back(LoadString(id));
    EXPECT_EQ(Texts(*sink), expected) << c.what;
  }
}

TEST(AirfoilRecord, NormalisingShearsAndScalesTheChordOntoZeroToHundred) {
  CProfilo p;
  // A chord from (10, 5) to (60, 15): half as long as it should be and tilted.
  Fill(p.m_Sup, {{10, 5}, {35, 14}, {60, 15}});
  Fill(p.m_Inf, {{10, 5}, {35, 8}, {60, 15}});
  ASSERT_FALSE(p.IsNormalizzato());
  ASSERT_TRUE(p.Normalizza());
  EXPECT_TRUE(p.IsNormalizzato());
  // The scale is 100 / (60 - 10) = 2, so x = 35 goes to (35 - 10) * 2 = 50. Turning the chord
  // level instead of shearing it would put this point near 51.5.
  EXPECT_NEAR(p.m_Sup[1]->x, 50.0, 1e-12);
  EXPECT_NEAR(p.m_Sup[1]->y, 2.0 * (14.0 - 10.0), 1e-12);  // above the chord line y = 10 at x = 35
  EXPECT_NEAR(p.m_Inf[1]->y, 2.0 * (8.0 - 10.0), 1e-12);
  EXPECT_NEAR(p.m_Inf[2]->x, 100.0, 1e-12);

  CProfilo already = Lens();
  // A nose 0.009 off zero still counts as normalised: the call succeeds and the coordinate must
  // stay exactly as it was.
  already.m_Sup[0]->x = 0.009;
  const double before = already.m_Sup[0]->x;
  EXPECT_TRUE(already.Normalizza());
  EXPECT_EQ(already.m_Sup[0]->x, before);
}

TEST(AirfoilRecord, NormalisingAirfoilWithoutChordIsRefusedAndLeavesIt) {
  CProfilo p;
  // Every x is 5, so the chord has no length to scale by.
  Fill(p.m_Sup, {{5, 0}, {5, 3}, {5, 1}});
  Fill(p.m_Inf, {{5, 0}, {5, -3}, {5, 1}});
  EXPECT_FALSE(p.Normalizza());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.m_Sup[i]->x, 5.0);
  EXPECT_EQ(p.m_Sup[1]->y, 3.0);
}

TEST(AirfoilRecord, ThicknessAndCamberAreTakenAtTheLowerPoints) {
  CProfilo p = Lens();
  ASSERT_TRUE(p.CalcolaSpessoreECamber());
  EXPECT_NEAR(p.m_MaxSpessore, 12.0, 0.05);
  EXPECT_NEAR(p.m_MaxSpessoreSuCorda, 50.0, 1e-9);
  EXPECT_NEAR(p.m_MaxCamber, 2.0, 0.05);

  // Half scale: the measures are in percent of the lower surface's x extent.
  CProfilo half = Lens();
  // x and y shrink together, so the ratios hold: thickness 6 over a chord of 50 is still 12 %, and
  // x = 25 is still at 50 %.
  for (CPointList* l : {&half.m_Sup, &half.m_Inf})
    for (int i = 0; i < l->GetSize(); ++i) l->GetAt(i)->x *= 0.5, l->GetAt(i)->y *= 0.5;
  half.CalcolaSpessoreECamber();
  EXPECT_NEAR(half.m_MaxSpessore, p.m_MaxSpessore, 1e-6);
  EXPECT_NEAR(half.m_MaxSpessoreSuCorda, 50.0, 1e-9);

  CProfilo flat;
  Fill(flat.m_Sup, {{5, 0}, {5, 3}, {5, 1}});
  Fill(flat.m_Inf, {{5, 0}, {5, -3}, {5, 0}});
  EXPECT_FALSE(flat.CalcolaSpessoreECamber());  // no x extent: nothing to divide by
  EXPECT_EQ(flat.m_MaxSpessore, 0.0);
  EXPECT_EQ(flat.m_MaxSpessoreSuCorda, 30.0);
}

TEST(AirfoilRecord, LeadingEdgeRadiusOfPointsOnACircle) {
  // Three points per surface on a circle of radius 5 about (5, 0): one pair, the exact radius.
  CProfilo p;
  const double r = 5.0;
  // The angle is counted from the nose: 0 degrees is (0, 0) and 40 degrees is about (1.17, 3.21).
  // A side of 1 gives the upper surface, -1 the lower.
  const auto on = [&](double degrees, double side) {
    const double a = degrees * std::numbers::pi / 180.0;
    return std::pair{r - r * std::cos(a), side * r * std::sin(a)};
  };
  Fill(p.m_Sup, {{0, 0}, on(40, 1), on(80, 1)});
  Fill(p.m_Inf, {{0, 0}, on(25, -1), on(80, -1)});
  EXPECT_NEAR(p.RaggioBordoAttacco(), r, 1e-9);

  // One surface with two points is enough for the -1 answer, although the other has three.
  CProfilo tooShort;
  Fill(tooShort.m_Sup, {{0, 0}, {1, 1}});
  Fill(tooShort.m_Inf, {{0, 0}, {1, -1}, {2, 0}});
  EXPECT_EQ(tooShort.RaggioBordoAttacco(), -1.0);
}

TEST(AirfoilRecord, TrailingEdgeThicknessAbsoluteAndRelative) {
  CProfilo p = Lens();
  // The gap is 0.6 + 0.4 = 1.0; over the chord of 100 the relative value is 0.01, a fraction and
  // not a percentage.
  p.m_Sup[4]->y = 0.6, p.m_Inf[4]->y = -0.4;
  EXPECT_NEAR(p.SpessoreBordoUscita(), 1.0, 1e-12);
  EXPECT_NEAR(p.SpessoreBordoUscitaRelativo(), 0.01, 1e-12);
  Fill(p.m_Inf, {{0, 0}, {1, 0}});
  EXPECT_EQ(p.SpessoreBordoUscita(), -1.0);
}
