// The linetypes and symbols the install folder seeds a user's data folders with: every file loads
// without a message, and the ISO 128 patterns measure what the standard gives. The files are made
// by the disabled test at the end (run it with --gtest_also_run_disabled_tests and
// HALVANEMOLD_SOURCE_DIR set) from the definitions here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "StyleTestSupport.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/symbols/Symbols.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"

namespace {

namespace fs = std::filesystem;
using styletest::AddCircle;
using styletest::AddLine;

// ISO 128 line elements in multiples of the line width d: dot, space, short dash, dash, long
// dash and the long gap of the spaced line. The files are drawn for d = 0.5 mm.
constexpr double kWidth = 0.5;
// With a width of 0.5 the elements measure, in millimetres: dot 0.25, space 1.5, short dash 3,
// dash 6, long dash 12 and long gap 9.
constexpr double kDot = 0.5 * kWidth;
constexpr double kSpace = 3 * kWidth;
constexpr double kShortDash = 6 * kWidth;
constexpr double kDash = 12 * kWidth;
constexpr double kLongDash = 24 * kWidth;
constexpr double kLongGap = 18 * kWidth;

// One line as the standard describes it, before it becomes a linetype. The lengths start with a
// drawn one and come in pairs, so each repeat of the pattern ends on a gap and the next begins
// with the pen down.
struct IsoLine {
  const char* name;
  const char* description;
  std::vector<double> drawnAndGaps;  // pen down, pen up, pen down, ...; empty for continuous
};

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The file writer and the load test both use it, so shipped files can be checked
// against the definitions they come from.
const std::vector<IsoLine>& IsoLines() {
  const double d = kDash, s = kSpace, o = kDot, l = kLongDash, h = kShortDash;
  static const std::vector<IsoLine> lines = {
      {"ISO01 Continuous", "____________", {}},
      {"ISO02 Dashed", "__ __ __ __", {d, s}},
      {"ISO03 Dashed spaced", "__    __    __", {d, kLongGap}},
      {"ISO04 Long-dashed dotted", "____ . ____ .", {l, s, o, s}},
      {"ISO05 Long-dashed double-dotted", "____ .. ____ ..", {l, s, o, s, o, s}},
      {"ISO06 Long-dashed triplicate-dotted", "____ ... ____ ...", {l, s, o, s, o, s, o, s}},
      {"ISO07 Dotted", ". . . . . .", {o, s}},
      {"ISO08 Long-dashed short-dashed", "____ _ ____ _", {l, s, h, s}},
      {"ISO09 Long-dashed double-short-dashed", "____ _ _ ____ _ _", {l, s, h, s, h, s}},
      {"ISO10 Dashed dotted", "__ . __ . __", {d, s, o, s}},
      {"ISO11 Double-dashed dotted", "__ __ . __ __ .", {d, s, d, s, o, s}},
      {"ISO12 Dashed double-dotted", "__ .. __ ..", {d, s, o, s, o, s}},
      {"ISO13 Double-dashed double-dotted", "__ __ .. __ __ ..", {d, s, d, s, o, s, o, s}},
      {"ISO14 Dashed triplicate-dotted", "__ ... __ ...", {d, s, o, s, o, s, o, s}},
      {"ISO15 Double-dashed triplicate-dotted", "__ __ ... __ __ ...", {d, s, d, s, o, s, o, s, o, s}},
  };
  return lines;
}

// Turns the alternating lengths into dash entries. ISO02 Dashed becomes the zero-length lead
// entry, 6 with the pen down and 1.5 with the pen up; a line without lengths is marked solid and
// gets no entries at all.
CTipoLinea MakeIsoLine(const IsoLine& iso) {
  CTipoLinea l(iso.name);
  l.description = iso.description;
  l.lineweight = kWidth;
  l.solid = iso.drawnAndGaps.empty() ? 1 : 0;
  if (!l.solid) l.dashes.push_back({0.0, 0.0, 1});  // the lead entry: where the pattern starts
  bool pen = true;
  for (double step : iso.drawnAndGaps) {
    l.dashes.push_back({step, 0.0, static_cast<std::uint8_t>(pen)});
    pen = !pen;
  }
  // Has to come after the loop, since the pattern length depends on the complete list of dashes.
  l.UpdatePatternLength();
  return l;
}

// Defines the shipped symbols around their origin. The load test compares the extents of the files
// with these, so after changing a shape here the files must be written again.
std::vector<CSagoma> InstallSymbols() {
  CSagoma north;
  north.SetName("North arrow");
  AddCircle(north, {0, 0}, 4);
  AddLine(north, {0, -4}, {0, 6});
  AddLine(north, {-1.5, 3.5}, {0, 6});
  AddLine(north, {0, 6}, {1.5, 3.5});
  AddLine(north, {-1, 7}, {-1, 9});  // the letter N above the tip
  AddLine(north, {-1, 9}, {1, 7});
  AddLine(north, {1, 7}, {1, 9});
  CSagoma centre;
  centre.SetName("Centre mark");
  AddLine(centre, {-1, 0}, {1, 0});
  AddLine(centre, {0, -1}, {0, 1});
  // Draws the outer arms on both sides of the centre. They start at 2 while the inner cross ends
  // at 1, which leaves a gap of one unit in each direction.
  for (const double sign : {-1.0, 1.0}) {
    AddLine(centre, {2 * sign, 0}, {5 * sign, 0});
    AddLine(centre, {0, 2 * sign}, {0, 5 * sign});
  }
  CSagoma rivet;
  rivet.SetName("Rivet");
  AddCircle(rivet, {0, 0}, 2);
  AddLine(rivet, {-2.5, 0}, {2.5, 0});
  AddLine(rivet, {0, -2.5}, {0, 2.5});
  return {north, centre, rivet};
}

// Points into the install folder the program uses at run time, not the source tree that the
// disabled test writes to.
fs::path InstallStyleFolder(const char* name) { return platform::InstallFolder() / "install" / name; }

// Takes every entry without looking at its extension, so a stray file in the folder makes the load
// tests fail. The order is unspecified, and a missing folder throws.
std::vector<fs::path> FilesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

// Reads the files one by one first, so that a failure names the file, then loads the folder as a
// table. Equal counts show that no file was left out, for example because two share a name.
TEST(InstallStyles, EveryLinePatternFileLoadsAndTheIsoLinesMeasureRight) {
  platform::ScopedRecordingSink sink;
  const fs::path folder = InstallStyleFolder("LinePatterns");
  for (const fs::path& file : FilesOf(folder)) {
    CTipoLinea l;
    EXPECT_TRUE(l.ReadFile(file)) << file;
  }
  CTabellaTipiLinea table;
  ASSERT_TRUE(table.LoadFolder(folder));
  EXPECT_EQ(table.GetSize(), static_cast<int>(FilesOf(folder).size()));
  EXPECT_TRUE(sink->Messages().empty());
  for (const IsoLine& iso : IsoLines()) {
    CTipoLinea* l = table.Find(iso.name);
    ASSERT_NE(l, nullptr) << iso.name;
    // A dashed line must have dashes that move along the line, and a continuous one must have
    // none.
    EXPECT_EQ(l->solid == 0, l->DashesAdvance()) << iso.name;
  }
  // One dash and one space: 6 + 1.5 = 7.5. The lower-case name also checks that the lookup ignores
  // case.
  EXPECT_DOUBLE_EQ(table.Find("iso02 dashed")->PatternLength(), 7.5);
  // Long dash, space, dot, space: 12 + 1.5 + 0.25 + 1.5 = 15.25.
  EXPECT_DOUBLE_EQ(table.Find("ISO04 Long-dashed dotted")->PatternLength(), 15.25);
}

TEST(InstallStyles, EverySymbolFileLoads) {
  platform::ScopedRecordingSink sink;
  const fs::path folder = InstallStyleFolder("Symbols");
  for (const fs::path& file : FilesOf(folder)) {
    CSagoma s;
    EXPECT_TRUE(s.ReadFile(file)) << file;
    // A file can read without error and still hold nothing to draw; a positive extent rules that
    // out.
    EXPECT_GT(s.LargerExtent(), 0.0) << file;
  }
  CLibreriaSagome lib;
  ASSERT_TRUE(lib.LoadFolder(folder));
  EXPECT_EQ(lib.GetSize(), static_cast<int>(FilesOf(folder).size()));
  EXPECT_TRUE(sink->Messages().empty());
  for (const CSagoma& s : InstallSymbols()) {
    ASSERT_NE(lib.Find(s.GetName()), nullptr) << s.GetName();
    EXPECT_DOUBLE_EQ(lib.Find(s.GetName())->LargerExtent(), s.LargerExtent()) << s.GetName();
  }
}

// The prefix makes GoogleTest skip this test in a normal run, which matters because it writes into
// the source tree.
TEST(InstallStyles, DISABLED_WriteInstallFiles) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  // Must stop the test when the variable is unset, because building a path from a null pointer is
  // undefined behaviour.
  ASSERT_NE(source, nullptr);
  const fs::path install = fs::path(source) / "resources" / "install";
  CTabellaTipiLinea table;
  for (const IsoLine& iso : IsoLines()) table.Add(MakeIsoLine(iso));
  fs::create_directories(install / "LinePatterns");
  ASSERT_TRUE(table.SaveFolder(install / "LinePatterns"));
  fs::create_directories(install / "Symbols");
  // Each symbol goes to a path made from its name, so a renamed symbol gets a new file and this
  // loop leaves the old one in place.
  for (const CSagoma& s : InstallSymbols())
    ASSERT_TRUE(
        s.WriteFile(annotation::StyleFilePath(install / "Symbols", s.GetName(), annotation::SymbolFileExtension())));
}

}  // namespace
