// The plug export flow without windows: the full wing's refusals in their order and limits, the
// proposed file names, inch files, Cancel, a wing that cannot be built and a file that cannot be
// written, and the wait cursor given back before the save question.
#include <gtest/gtest.h>

#include <numbers>

#include <vector>

#include "../AdmeshTestSupport.h"
#include "../StlFileTestSupport.h"
#include "../WingModelTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/plug/PlugExport.h"

namespace {

using namespace wing;
namespace fs = std::filesystem;
using platform::MessageIcon;

constexpr double kSemiaperturaMM = 1000.0;
constexpr double kMMPerInch = 25.4;
constexpr double kRootVertical = 0.1;  // radians

// A straight, rectangular half wing of 1000 mm span in two panels, its surfaces built.
struct TestWing {
  CProgetto p;
  explicit TestWing(double gapMM) {
    wingtest::BuildPanels(p, {{kSemiaperturaMM / 2, 0.0, 200.0}, {kSemiaperturaMM / 2, 0.0, 200.0}}, 200.0);
    p.DistanzaFraSemialiMM = gapMM;
    wingtest::PlaceRibs(p, 3);
    EXPECT_EQ(p.Pannelli.CalcolaCentine(), 1);
    EXPECT_EQ(p.CreaSuperfici(), 1);
  }
};

// The questions, recorded: the proposed names, the cursor state when the file was asked.
struct TestQuestions {
  fs::path answer;
  std::vector<std::string> proposedNames;
  int busyCalls = 0;  // wait cursor turned on and not yet off
  bool busyWhileAsking = false;
  StlQuestions Hooks() {
    StlQuestions d;
    d.askFile = [this](const std::string& proposed) {
      proposedNames.push_back(proposed);
      busyWhileAsking = busyCalls != 0;
      return answer;
    };
    d.busy = [this](bool on) { busyCalls += on ? 1 : -1; };
    return d;
  }
};

TEST(PlugExport, TheFullWingIsRefusedForHalvesApartFirstThenForAnAngledRoot) {
  struct Case {
    double gap;
    bool rootAngle;
    int type;
    int refusal;  // 0: written
  };
  const Case cases[] = {
      {0.00000005, false, kStlFullWing, 0},
      {0.0000001, false, kStlFullWing, 0},
      {0.0000002, false, kStlFullWing, platform::kStrFullWingHalvesApart},
      {0.001, false, kStlFullWing, platform::kStrFullWingHalvesApart},
      {0.0, true, kStlFullWing, platform::kStrFullWingRootAngle},
      {0.0000002, true, kStlFullWing, platform::kStrFullWingHalvesApart},
      // Half wings are never refused for either.
      {0.0000002, true, kStlRightWing, 0},
      {0.0000002, true, kStlLeftWing, 0},
  };
  const fs::path folder = testsupport::FreshDir("plug_export_refusals");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << " angle " << c.rootAngle << " type " << c.type);
    TestWing wing(c.gap);
    wing.p.ApplyRootVert = c.rootAngle ? 1 : 0;
    wing.p.RootVertAngle = kRootVertical;
    platform::ScopedRecordingSink sink;
    TestQuestions d;
    d.answer = folder / "wing.stl";
    fs::remove(d.answer);
    const StlOutcome result = EsportaStlAla(wing.p, c.type, false, d.Hooks());
    if (c.refusal == 0) {
      EXPECT_EQ(result, StlOutcome::Written);
      EXPECT_TRUE(sink->Messages().empty());
      stltest::ExpectClosedSolid(d.answer);
      continue;
    }
    EXPECT_EQ(result, StlOutcome::Refused);
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(c.refusal));
    EXPECT_EQ(sink->Messages()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(d.proposedNames.empty()) << "nothing is asked for a refused wing";
    EXPECT_FALSE(fs::exists(d.answer));
  }
}

TEST(PlugExport, EachTypeProposesItsNameAndInchFilesSpanTheWingInInches) {
  TestWing wing(0.0);
  const fs::path folder = testsupport::FreshDir("plug_export_inch");
  struct Case {
    int type;
    const char* name;
    double spanMM;  // along y
  };
  for (const Case& c :
       {Case{kStlRightWing, "RightWing.stl", kSemiaperturaMM}, Case{kStlLeftWing, "LeftWing.stl", kSemiaperturaMM},
        Case{kStlFullWing, "FullWing.stl", 2 * kSemiaperturaMM}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProposedStlName(c.type), c.name);
    for (const bool inches : {false, true}) {
      platform::ScopedRecordingSink sink;
      TestQuestions d;
      d.answer = folder / ((inches ? "in_" : "mm_") + std::string(c.name));
      ASSERT_EQ(EsportaStlAla(wing.p, c.type, inches, d.Hooks()), StlOutcome::Written);
      EXPECT_EQ(d.proposedNames, std::vector<std::string>{c.name});
      EXPECT_FALSE(d.busyWhileAsking) << "the wait cursor is given back before the save question";
      EXPECT_EQ(d.busyCalls, 0);
      EXPECT_TRUE(sink->Messages().empty());
      stltest::StlRead read;
      stltest::ReadStl(d.answer, read);
      ASSERT_TRUE(read.ok);
      const double expected = inches ? c.spanMM / kMMPerInch : c.spanMM;
      EXPECT_NEAR(read.Span(1), expected, 1e-3) << (inches ? "inches" : "mm");
      // An inch file says its unit in the header's text, still 80 bytes before the count; a
      // millimetre file keeps the plain header.
      const std::string header = testsupport::ReadFileBytes(d.answer).substr(0, stl::kHeaderBytes);
      const std::string said = inches ? std::string(stl::kInchesHeader) : std::string();
      EXPECT_EQ(header, said + std::string(stl::kHeaderBytes - said.size(), ' '));
      EXPECT_NE(header.rfind("solid", 0), 0u) << "a text STL header";
      if (meshtest::AdmeshInstalled()) {
        const meshtest::AdmeshReport r = meshtest::RunAdmesh(d.answer);
        EXPECT_EQ(r.Value("Number of facets"), static_cast<long>(read.facets)) << r.text;
      }
      // The chord, as closely as the airfoil's points reach its leading edge.
      EXPECT_NEAR(read.Span(0), inches ? 200.0 / kMMPerInch : 200.0, 0.01);
    }
  }
  EXPECT_EQ(ProposedStlName(3), "");
}

// A panel risen beyond what an STL file's floats can place (a dihedral near 90 degrees read from a
// project file) is refused before anything is built, naming the panel and the rise.
TEST(PlugExport, APanelRisingBeyondAnStlFilesRangeIsRefusedNamingIt) {
  TestWing wing(0.0);
  CPannello& tip = *wing.p.Pannelli.GetAt(1);
  tip.DiedroAngolo = std::numbers::pi / 2;
  tip.elevationEndMM = 1e10;
  platform::ScopedRecordingSink sink;
  TestQuestions d;
  d.answer = testsupport::FreshDir("plug_export_rise") / "wing.stl";
  EXPECT_EQ(EsportaStlAla(wing.p, kStlRightWing, false, d.Hooks()), StlOutcome::NotBuilt);
  ASSERT_EQ(sink->Messages().size(), 1u);
  const std::string text = sink->Messages()[0].text;
  EXPECT_NE(text.find("The panel '" + wing.p.Pannelli.GetNomePannello(1) + "' rises 1e+10 mm"), std::string::npos)
      << text;
  EXPECT_NE(text.find("90.00 degrees"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(d.answer));
}

TEST(PlugExport, CancelWritesNothingAndSaysNothing) {
  TestWing wing(0.0);
  platform::ScopedRecordingSink sink;
  TestQuestions d;  // an empty answer is Cancel
  EXPECT_EQ(EsportaStlAla(wing.p, kStlRightWing, false, d.Hooks()), StlOutcome::Cancelled);
  EXPECT_EQ(d.proposedNames.size(), 1u);
  EXPECT_EQ(d.busyCalls, 0);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(PlugExport, AWingWithoutSurfacesAndAFileThatCannotBeWrittenAreReported) {
  const fs::path folder = testsupport::FreshDir("plug_export_failures");
  {
    CProgetto bare;  // no panels, no surfaces
    platform::ScopedRecordingSink sink;
    TestQuestions d;
    d.answer = folder / "never.stl";
    EXPECT_EQ(EsportaStlAla(bare, kStlRightWing, false, d.Hooks()), StlOutcome::NotBuilt);
    ASSERT_EQ(sink->Messages().size(), 1u);
    // The failure names its cause.
    EXPECT_EQ(sink->Messages()[0].text,
              CProgetto::StlFailureText(platform::LoadString(platform::kStrStlCauseNoSurfaces)));
    EXPECT_EQ(sink->Messages()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(d.proposedNames.empty());
    EXPECT_EQ(d.busyCalls, 0);
    EXPECT_FALSE(fs::exists(d.answer));
  }
  TestWing wing(0.0);
  platform::ScopedRecordingSink sink;
  TestQuestions d;
  d.answer = folder / "missing_folder" / "wing.stl";
  EXPECT_EQ(EsportaStlAla(wing.p, kStlRightWing, false, d.Hooks()), StlOutcome::NotWritten);
  EXPECT_EQ(sink->Messages().size(), 1u) << "the writer names the file it could not create";
  EXPECT_EQ(d.busyCalls, 0);
  EXPECT_FALSE(fs::exists(d.answer));
}

}  // namespace
