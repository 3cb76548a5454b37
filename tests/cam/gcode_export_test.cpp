// The machining-code export judged by an independent RS-274 interpreter: every program written
// through each shipped configuration must run, and its motions must follow the move list within
// the output precision. Skips when the interpreter (rs274) is not installed.
#include <functional>
#include <regex>
#include <sstream>

#include "GenerationTestSupport.h"
#include "MoveTestSupport.h"
#include "Rs274Judge.h"
#include "TestSupport.h"
#include "cam/machines/GcodeWriter.h"
#include "cam/machines/MachineConf.h"
#include "cam/machines/MachineTemplates.h"
#include "cam/toolpaths/ToolpathList.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/files/Folders.h"
#include "platform/files/Spawn.h"

namespace gcode_export_test {

using rs274judge::Interpret;
using rs274judge::Motion;

// The end of every move and path segment, in machine units, the Z origin at the material top.
std::vector<Motion> Expected(CVessaCurves& moves, double scale, double top) {
  // Walks the move list in order and skips elements without a move record. Z is shifted by top
  // before scaling, because both are still in the units of the model: with top 10 a move ending at
  // Z 10 gives 0, whatever the scale.
  std::vector<Motion> out;
  for (int i = 0; i < moves.GetSize(); ++i) {
    CCadElement& e = *moves.GetAt(i);
    double sz = 0, ez = 0;
    int rapid = 0, link = 0;
    if (!cam::GetMoveRecord(e, sz, ez, rapid, link)) continue;
    // A point or line gives one motion, to its end at the end depth ez. It is the only kind that
    // can be a rapid here; path segments below are always feeds.
    if (e.GetType() == kTypePoint || e.GetType() == kTypeLine) {
      VessaPoint p;
      e.GetEndPoint(1, p);
      out.push_back(Motion{p.x * scale, p.y * scale, (ez - top) * scale, rapid != 0, false, 0, 0, 0});
      continue;
    }
    // A path of n vertices has n - 1 segments, so a closed square listed with 5 vertices gives 4
    // motions. The whole path lies at its start depth sz.
    for (int s = 0; s + 1 < VessaCurveGetPathVertexCount(e.GetCurve()); ++s) {
      bool arc = false;
      VessaPoint c, p;
      double r, a, sw;
      int o;
      VessaCurveGetPathSegment(e.GetCurve(), s, &arc, &c, &p, &r, &a, &sw, &o);
      // The sign of the sweep gives the turn, 1 for a positive sweep and -1 for a negative one; a
      // straight segment has 0.
      out.push_back(
          Motion{p.x * scale, p.y * scale, (sz - top) * scale, false, arc, arc ? (sw > 0 ? 1 : -1) : 0, 0, 0});
    }
  }
  return out;
}

// Compares places only, each axis by itself. Whether the motions are rapids, feeds or arcs is left
// to the caller.
bool Near(const Motion& a, const Motion& b, double precision) {
  return std::fabs(a.x - b.x) <= precision && std::fabs(a.y - b.y) <= precision && std::fabs(a.z - b.z) <= precision;
}

// Consecutive motions to the same place are one.
std::vector<Motion> Distinct(const std::vector<Motion>& in, double precision) {
  // Each motion is compared with the last one kept, not with its neighbour, so small steps cannot
  // add up unseen: at precision 0.001, X values of 0, 0.0008 and 0.0016 keep the first and the
  // third. Of several motions to one place the first is kept, and its kind is the one checked
  // later.
  std::vector<Motion> out;
  for (const Motion& m : in)
    if (out.empty() || !Near(out.back(), m, precision)) out.push_back(m);
  return out;
}

// A profiled square (outside, rounded corners) and a drilled one (its centre and corners).
class GcodeProgram : public camtest::CamTest {
 protected:
  // Prepares both toolpaths completely, so that a test only has to write them. The three stages of
  // the profile run in order. Configure comes after MakeToolpath, so its values are the ones that
  // hold. The drill gets its own id and tool number, and the name by which a refusal message is
  // recognised.
  void SetUp() override {
    camtest::CamTest::SetUp();
    CCadElement& square = camtest::AddSquareRegion(c_, 10, 10, 40);
    CToolpathParam& profile = *list_.AddNew();
    gentest::MakeToolpath(profile, kToolpathProfiling, {square.GetId()});
    Configure(profile);
    ASSERT_EQ(profile.GenerateStage1(c_, true), 1);
    profile.GenerateStage2(c_, true);
    profile.GenerateStage3(c_, true);
    CCadElement& holes = camtest::AddPolyline(c_, {{70, 0}, {90, 0}, {90, 20}, {70, 20}, {70, 0}});
    cam::Machining(holes, true);
    CToolpathParam& drill = *list_.AddNew();
    gentest::MakeToolpath(drill, kToolpathDrilling, {holes.GetId()});
    Configure(drill);
    drill.id = 2;
    drill.tool.number = 2;
    drill.tool.name = "drill 3";
    drill.tool.type = kToolBallNose;
    drill.tool.diameter = 3;
    drill.drillVertices = 1;
    drill.drillPeck = 1;
    ASSERT_EQ(drill.GenerateStage1(c_, true), 1);
  }
  // Feed, plunge and spindle values are above zero because the export refuses a tool without feed
  // or with a still spindle. A depth of 5 with a stepdown of 2 calls for more than one pass.
  static void Configure(CToolpathParam& t) {
    t.finalDepth = 5;
    t.tool.stepdown = 2;
    t.tool.feedRate = 10;
    t.tool.plungeRate = 4;
    t.tool.spindleSpeed = 12000;
    t.machineSafeZ = 15;
    t.homeZ = 25;
  }
  // Holds the drawn elements together with the paths generated for them, while list_ holds only
  // the settings that refer to them by id. An export needs both.
  CVessaCurves c_;
  CToolpathList list_;
};

// Separate from GcodeProgram so that only the tests that need the interpreter are skipped without
// it; the byte comparison further down uses the base fixture and still runs.
class GcodeExport : public GcodeProgram {
 protected:
  void SetUp() override {
    GcodeProgram::SetUp();
    if (!rs274judge::Installed())
      GTEST_SKIP() << "rs274 (Debian's linuxcnc-uspace) is not installed: no judge for the machining code";
  }
  // Writes each toolpath alone and both together through conf and checks them by the judge.
  void Judge(const std::filesystem::path& confPath, double scale, double precision) {
    CMachineConf conf;
    ASSERT_EQ(conf.Load(confPath), 1) << testing::PrintToString(Messages());
    const std::filesystem::path folder = testsupport::FreshDir("gcode");
    // Set 0 is the profile, set 1 the drill and set 2 both, which adds the change from one tool to
    // the other.
    std::vector<std::vector<const CToolpathParam*>> sets = {
        {list_.GetAt(0)}, {list_.GetAt(1)}, {list_.GetAt(0), list_.GetAt(1)}};
    for (std::size_t k = 0; k < sets.size(); ++k) {
      const std::filesystem::path program = folder / ("program" + std::to_string(k) + "." + conf.fileExtension);
      cam::ExportChoice choice;
      choice.thickness = 10;
      ASSERT_TRUE(cam::WriteMachiningFile(conf, c_, sets[k], choice, program)) << testing::PrintToString(Messages());
      std::vector<Motion> ran;
      std::string why;
      ASSERT_TRUE(Interpret(program, ran, why)) << why << "\n" << testsupport::ReadFileBytes(program);
      // The Z origin is the material top: no rapid goes down below 0.
      EXPECT_EQ(rs274judge::RapidsIntoMaterial(ran, 0), std::vector<std::string>{}) << "set " << k;
      CVessaCurves moves;
      // BuildMoves appends to the same list, one toolpath after another, as in the program. The
      // thickness 10 and the origin must match the choice given to the export, and the 10 passed
      // to Expected below is the same material top.
      for (std::size_t i = 0; i < sets[k].size(); ++i)
        ASSERT_EQ(sets[k][i]->BuildMoves(c_, moves, 10, 0, static_cast<int>(i), false, true, choice.zOriginOnTop), 1);
      const std::vector<Motion> wanted = Distinct(Expected(moves, scale, 10), precision);
      const std::vector<Motion> got = Distinct(ran, precision);
      // Every move's end is reached in order, by the same kind of motion; the only motions in
      // between are the halves of arcs.
      std::size_t g = 0;
      int arcs = 0;
      // Both lists are walked together. If an arc was written as two halves, the first half ends
      // away from w and is passed over, which is allowed for arcs only, and the second half ends
      // at w and is compared. Any straight motion that is passed over is reported.
      for (const Motion& w : wanted) {
        while (g < got.size() && !Near(got[g], w, precision)) {
          EXPECT_TRUE(got[g].arc) << "set " << k << ": a motion to " << got[g].x << " " << got[g].y << " " << got[g].z;
          ++g;
        }
        // Must stop the test here, since got[g] below would otherwise be read past the end.
        ASSERT_LT(g, got.size()) << "set " << k << ": never reached " << w.x << " " << w.y << " " << w.z;
        EXPECT_EQ(got[g].rapid, w.rapid) << w.x << " " << w.y << " " << w.z;
        EXPECT_EQ(got[g].arc, w.arc) << w.x << " " << w.y << " " << w.z;
        EXPECT_EQ(got[g].turn, w.turn) << w.x << " " << w.y << " " << w.z;
        arcs += w.arc;
        ++g;
      }
      // Nothing may follow the last expected motion.
      EXPECT_EQ(g, got.size());
      // The drill alone, set 1, has no rounded corners.
      if (k != 1) {
        EXPECT_GE(arcs, 4) << "the profile's rounded corners are arcs";
      }
    }
  }
};

TEST_F(GcodeExport, MetricProgramsRunAndFollowTheMoves) {
  // The precision is in the units of the program and lies a little above one step of the third
  // decimal, which leaves room for rounding.
  Judge(platform::InstallFolder() / "install" / "MachineConf" / "Rs274MillMm.con", 1.0, 0.0011);
}

TEST_F(GcodeExport, InchProgramsRunAndFollowTheMoves) {
  // The moves are in millimetres, so the expected places are divided by 25.4: X = 50 mm becomes
  // 1.9685 inches. The precision shrinks to a little over one step of the fourth decimal.
  Judge(platform::InstallFolder() / "install" / "MachineConf" / "Rs274MillInch.con", 1 / 25.4, 0.00011);
}

TEST_F(GcodeExport, ToolWithoutFeedRateIsRefusedAndTheOldFileStays) {
  CMachineConf conf;
  ASSERT_EQ(conf.Load(platform::InstallFolder() / "install" / "MachineConf" / "Rs274MillMm.con"), 1);
  const std::filesystem::path program = testsupport::FreshDir("gcode") / "old.ngc";
  testsupport::WriteFileBytes(program, "old");
  // Only the second toolpath is spoiled. The program must be refused as a whole, not written as
  // far as the valid profile.
  list_.GetAt(1)->tool.feedRate = 0;
  cam::ExportChoice choice;
  choice.thickness = 10;
  EXPECT_FALSE(cam::WriteMachiningFile(conf, c_, {list_.GetAt(0), list_.GetAt(1)}, choice, program));
  EXPECT_EQ(testsupport::ReadFileBytes(program), "old");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("'drill 3'"), std::string::npos) << Messages()[0];
}

TEST_F(GcodeExport, ProgramsThatWouldNotCutAreRefusedNamingTheToolpath) {
  CMachineConf conf;
  ASSERT_EQ(conf.Load(platform::InstallFolder() / "install" / "MachineConf" / "Rs274MillMm.con"), 1);
  const std::filesystem::path program = testsupport::FreshDir("gcode") / "old.ngc";
  struct Case {
    const char* what;
    std::function<void(CToolpathParam&, cam::ExportChoice&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"spindle still", [](CToolpathParam& t, cam::ExportChoice&) { t.tool.spindleSpeed = 0; },
       "the spindle speed of its tool 'slot' is 0"},
      {"safe Z under the top", [](CToolpathParam& t, cam::ExportChoice&) { t.machineSafeZ = -1; },
       "Machine Safe Z of -1 mm is not above the material top"},
      {"safe Z inside, origin at the bottom",
       [](CToolpathParam& t, cam::ExportChoice& choice) {
         // With the origin at the bottom, the top of the material is at Z 10, so a safe Z of 8
         // lies inside it although it is positive. With the origin on top, the same 8 would be
         // above the material.
         t.machineSafeZ = 8;
         choice.zOriginOnTop = false;
       },
       "Machine Safe Z of 8 mm is not above the material top"},
      // Last: the paths do not come back.
      {"no paths", [this](CToolpathParam& t, cam::ExportChoice&) { c_.RemoveToolpaths(t.id); },
       "toolpath 'test toolpath' has no paths: nothing to cut"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Clears the messages of the previous case, so that the count of one below belongs to this
    // case alone.
    sink_->Clear();
    testsupport::WriteFileBytes(program, "old");
    cam::ExportChoice choice;
    choice.thickness = 10;
    CToolpathParam& profile = *list_.GetAt(0);
    // Keeps the settings so that the next case starts from a valid profile. Copying them back
    // restores the toolpath's own values only, not the paths held in c_.
    CToolpathParam kept;
    kept.Copy(profile);
    k.change(profile, choice);
    EXPECT_FALSE(cam::WriteMachiningFile(conf, c_, {&profile, list_.GetAt(1)}, choice, program));
    EXPECT_EQ(testsupport::ReadFileBytes(program), "old");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(k.message), std::string::npos) << Messages()[0];
    profile.Copy(kept);
  }
}

TEST_F(GcodeExport, ArcsBecomeChordsWithoutArcTemplates) {
  const std::filesystem::path folder = testsupport::FreshDir("gcode");
  std::string text =
      testsupport::ReadFileBytes(platform::InstallFolder() / "install" / "MachineConf" / "Rs274MillMm.con");
  // The line break in front of the key ties the match to the start of a line. Without it,
  // CW_ARC_MOVE would also match inside FIRST_CW_ARC_MOVE and CCW_ARC_MOVE and leave broken lines
  // behind.
  for (const char* key : {"FIRST_CW_ARC_MOVE", "CW_ARC_MOVE", "FIRST_CCW_ARC_MOVE", "CCW_ARC_MOVE"})
    text = std::regex_replace(text, std::regex(std::string("\\n") + key + " = [^\\n]*"), "\n");
  testsupport::WriteFileBytes(folder / "lines.con", text);
  CMachineConf conf;
  ASSERT_EQ(conf.Load(folder / "lines.con"), 1);
  // If the removal missed the template, arcs would still be written and the rest would not test
  // chords.
  ASSERT_TRUE(conf.moves[CMachineConf::kCwArc].empty());
  cam::ExportChoice choice;
  choice.thickness = 10;
  ASSERT_TRUE(cam::WriteMachiningFile(conf, c_, {list_.GetAt(0)}, choice, folder / "lines.ngc"));
  std::vector<Motion> ran;
  std::string why;
  ASSERT_TRUE(Interpret(folder / "lines.ngc", ran, why)) << why;
  EXPECT_EQ(rs274judge::RapidsIntoMaterial(ran, 0), std::vector<std::string>{});
  // Every feed around a rounded corner stays on the profile: 3 mm (the tool radius) and the
  // allowance off the square, within the model tolerance and the output precision.
  int onCorners = 0;
  for (const Motion& m : ran) {
    // Leaves out rapids and feeds that end less than 0.5 below the top, so only motions at cutting
    // depth are measured.
    if (m.rapid || m.z > -0.5) continue;
    EXPECT_FALSE(m.arc);
    // These are the distances outside the square, which runs from 10 to 50 on both axes. Both are
    // above zero only beside a corner: (52.12, 52.12) gives 2.12 twice and a distance of 3.0,
    // while (53, 50), where an arc meets a straight side, gives dy = 0 and is not counted.
    const double dx = std::max({10.0 - m.x, m.x - 50.0, 0.0}), dy = std::max({10.0 - m.y, m.y - 50.0, 0.0});
    if (dx > 0 && dy > 0) {
      ++onCorners;
      EXPECT_NEAR(std::hypot(dx, dy), 3.0, 0.05) << m.x << " " << m.y;
    }
  }
  // The ends of the arcs do not count, so corners cut straight from end to end would leave this at
  // 0.
  EXPECT_GT(onCorners, 8);
}

// A configuration using every kind of template token: codes, unknown names, text and number
// variables in odd formats and factors, the extents, line numbers that wrap and a two-byte line end.
constexpr const char* kEveryTokenConf = R"conf(DESCRIPTION = "Every token (*.tap)"
FILE_EXTENSION = tap
UNITS = MM
LINE_NUM_START = 5
LINE_NUM_INCREMENT = 7
LINE_NUM_MAXIMUM = 200
END_OF_LINE = [13][10]
FORMAT = [N|1|N|4.0|1]
FORMAT = [X|1|X|1.4|1]
FORMAT = [Y|1|Y|3.2|1]
FORMAT = [Z|1|Z|0.3|1]
FORMAT = [I|1|I|1.3|1]
FORMAT = [J|1|J|1.3|-1]
FORMAT = [F|1|F|1.1|0.5]
FORMAT = [FP|1|F|1.0|1]
FORMAT = [S|1|S|1.0|1]
FORMAT = [T|1|T|2.0|1]
FORMAT = [Radius|1|R|2.1|1]
START = "([FILENAMEU].[FILEEXTENSION] [TOOLPATHNAMEU] [FILENAME] [91]code[93] [UNKNOWN] [0] [256] [065])"
START = "[N] [XMIN] [XMAX] [YMIN] [YMAX] [ZMIN] [ZMAX] [XSIZE] [YSIZE] [ZSIZE] [ZMATERIAL] [D]"
TOOLCHANGE = "[N] [T] M6 ([TOOLDESC] [TOOLDESCU] [TOOLPATHNAME]) [FC] [FP] [FR]"
TOOLCHANGE = "[N] [S] M3 [N]"
FIRST_RAPID_RATE_MOVE = "[N] G0 [X] [Y] [Z] first"
RAPID_RATE_MOVE = "G0[X][Y][Z]"
FIRST_FEED_RATE_MOVE = "[N] G1 [X] [Y] [Z] [F]"
FEED_RATE_MOVE = "[N] G1 [X] [Y] [Z]"
FIRST_PLUNGE_RATE_MOVE = "[N] G1 [Z] [FP]"
PLUNGE_RATE_MOVE = "[N] G1 [X] [Y] [Z] plunge"
FIRST_CW_ARC_MOVE = "[N] G2 [X] [Y] [Z] [I] [J] [F] [Radius]"
CW_ARC_MOVE = "[N] G2 [X] [Y] [Z] [I] [J] [IA] [JA] [ArcStartX] [ArcStartY]"
FIRST_CCW_ARC_MOVE = "[N] G3 [X] [Y] [Z] [I] [J] [F]"
CCW_ARC_MOVE = "[N] G3 [X] [Y] [Z] [I] [J] [Radius] [X"
END = "[N] M5 [ZMATERIAL]"
END = "[N] M2 [N"
)conf";

// The bytes of programs written through each configuration, both toolpaths, against the programs
// kept in the fixtures (tests/data/cam/golden-*).
TEST_F(GcodeProgram, ProgramsKeepTheirBytes) {
  // The file name is the same for each case because templates can put it into the program, where a
  // changing name would change the bytes.
  const std::filesystem::path folder = testsupport::FreshDir("gcode_golden");
  const std::filesystem::path shipped = platform::InstallFolder() / "install" / "MachineConf";
  std::string chords = testsupport::ReadFileBytes(shipped / "Rs274MillMm.con");
  for (const char* key : {"FIRST_CW_ARC_MOVE", "CW_ARC_MOVE", "FIRST_CCW_ARC_MOVE", "CCW_ARC_MOVE"})
    chords = std::regex_replace(chords, std::regex(std::string("\\n") + key + " = [^\\n]*"), "\n");
  struct Case {
    const char* golden;
    std::string conf;
    bool zOriginOnTop;
  };
  const Case cases[] = {
      {"golden-every-token.tap", kEveryTokenConf, true},
      {"golden-mm.ngc", testsupport::ReadFileBytes(shipped / "Rs274MillMm.con"), true},
      {"golden-inch.ngc", testsupport::ReadFileBytes(shipped / "Rs274MillInch.con"), false},
      {"golden-chords.ngc", chords, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.golden);
    CMachineConf conf;
    ASSERT_EQ(conf.LoadText(k.conf, k.golden), 1) << testing::PrintToString(Messages());
    cam::ExportChoice choice;
    choice.thickness = 10;
    choice.zOriginOnTop = k.zOriginOnTop;
    // Both values put the safe height 15 above the material: 15 from an origin on top, or 25 from
    // the bottom with a thickness of 10.
    list_.GetAt(0)->machineSafeZ = k.zOriginOnTop ? 15 : 25;
    const std::filesystem::path program = folder / "golden";
    ASSERT_TRUE(cam::WriteMachiningFile(conf, c_, {list_.GetAt(0), list_.GetAt(1)}, choice, program))
        << testing::PrintToString(Messages());
    const std::string bytes = testsupport::ReadFileBytes(program);
    // Compared byte for byte, so a change in spacing, line numbers, digits or line ends shows up
    // even where an interpreter would read the same motions.
    EXPECT_EQ(bytes, camtest::FixtureBytes(k.golden));
  }
}

// The format gives the least number of digits before the point and the exact number after it: 7 in
// "3.0" is "007", and 0.25 in "0.2" is ".25" with no zero in front. The factor is applied first,
// 2.5 * 2 giving "5.000". A value that rounds to zero loses its sign, and the tie -1.25 goes to
// the even digit, "-1.2". Oversized counts end at 12 digits before the point and 9 after it, and a
// negative count acts as 0.
TEST(MachineNumbers, FormatsGiveDigitsAfterThePointAndNoNegativeZero) {
  struct Case {
    double value;
    const char* format;
    double factor;
    const char* text;
  };
  for (const Case& k : {Case{12.3456, "1.3", 1, "12.346"}, Case{-0.0001, "1.3", 1, "0.000"}, Case{0.6, "1.0", 1, "1"},
                        Case{2.5, "1.3", 2, "5.000"}, Case{7, "3.0", 1, "007"}, Case{-1.25, "1.1", 1, "-1.2"},
                        Case{0.25, "0.2", 1, ".25"},
                        // digit counts past what an int holds are clamped, never converted first
                        Case{1.5, "10000000000.3", 1, "000000000001.500"}, Case{1.5, "1.10000000000", 1, "1.500000000"},
                        Case{0.5, "-1e300.2", 1, ".50"}})
    EXPECT_EQ(cam::FormatMachineNumber(k.value, k.format, k.factor), k.text) << k.value << " " << k.format;
}

}  // namespace gcode_export_test
