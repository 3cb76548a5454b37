// Reading machine configurations: the keyword syntax, the prefix order of the keyword table,
// required keywords, derived templates, END_OF_LINE codes, FORMAT definitions and the refusal of
// file extensions that could leave the chosen folder.
#include "CamTestSupport.h"
#include "TestSupport.h"
#include "cam/machines/MachineConf.h"

namespace machine_conf_test {

// Loads short configuration texts into a CMachineConf and checks the fields, variables and
// messages that result. Most tests take the smallest text that loads and append the lines they are
// about. The same object is loaded several times in some tests, so they also show that a new load
// does not keep the old values, as when the units go from inch back to 0.
class MachineConf : public camtest::CamTest {
 protected:
  // The name stands for a file that is never opened; it appears only in the messages.
  int Load(const std::string& text) { return conf_.LoadText(text, "test.con"); }
  // Enough keywords for a load to return 1. The text ends with a line break, so a test can append
  // its own lines directly.
  static std::string Minimal() { return "DESCRIPTION=Mill\nFILE_EXTENSION=nc\nFEED_RATE_MOVE=G1 X[X]\n"; }
  CMachineConf conf_;
};

TEST_F(MachineConf, KeywordLinesIgnoreCaseSpacesAndQuotes) {
  ASSERT_EQ(Load("   description =  \"Mill 1\"  \nFILE_EXTENSION=nc\nFEED_RATE_MOVE=G1\n; UNITS=INCH\n"), 1);
  EXPECT_EQ(conf_.description, "Mill 1");
  EXPECT_EQ(conf_.machineUnits, 0) << "a comment line is no keyword";
  EXPECT_TRUE(Messages().empty());
}

// Checks that the templates which were not given take over the text of FEED_RATE_MOVE. The first
// clockwise arc is derived from another keyword and stays empty when that one is missing.
TEST_F(MachineConf, OnlyFeedRateMoveFillsAllEightDerivedTemplates) {
  ASSERT_EQ(Load(Minimal()), 1);
  for (int m : {CMachineConf::kFirstFeed, CMachineConf::kRapid, CMachineConf::kFirstRapid, CMachineConf::kPlunge,
                CMachineConf::kFirstPlunge, CMachineConf::kRetract})
    EXPECT_EQ(conf_.moves[m], "G1 X[X]") << m;
  EXPECT_TRUE(conf_.moves[CMachineConf::kFirstCwArc].empty());  // from CW_ARC_MOVE, itself empty
  const CMachineVariable* n = conf_.variables.Find("N");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->number, 10);
}

TEST_F(MachineConf, DrillChangeXIsNotTakenByDrillChange) {
  // DRILLCHANGE is the beginning of DRILLCHANGE_X, so a search by prefix has to try the longer
  // names first or the value would land in the wrong list. The same text shows two ways to treat a
  // repeated keyword: START collects its lines in order, while the last DESCRIPTION replaces the
  // earlier one.
  ASSERT_EQ(Load(Minimal() + "DRILLCHANGE_X = x line\nDRILLCHANGE=plain\nDRILLCHANGE_Y=y line\nSTART=a\nSTART=b\n"
                             "DESCRIPTION=Second\n"),
            1);
  EXPECT_EQ(conf_.drillChange, std::vector<std::string>{"plain"});
  EXPECT_EQ(conf_.drillChangeX, std::vector<std::string>{"x line"});
  EXPECT_EQ(conf_.drillChangeY, std::vector<std::string>{"y line"});
  EXPECT_EQ(conf_.startLines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(conf_.description, "Second");
}

TEST_F(MachineConf, EndOfLineCodesAreExpandedOnlyWhenWrittenPlainly) {
  struct Case {
    const char* value;
    std::string expected;
  };
  // A code is expanded only as a plain decimal number from 1 to 255: [59] becomes a semicolon,
  // while 0, 256, a leading zero or a sign leave the text as written. A bracket that is never
  // closed also stays.
  for (const Case& k : {Case{"[13][10]", "\r\n"}, Case{"[013]", "[013]"}, Case{"[X]", "[X]"}, Case{"[256]", "[256]"},
                        Case{"[0]", "[0]"}, Case{"a[59]b[", "a;b["}, Case{"[+13]", "[+13]"}}) {
    ASSERT_EQ(Load(Minimal() + "END_OF_LINE=" + k.value + "\n"), 1);
    EXPECT_EQ(conf_.endOfLine, k.expected) << k.value;
  }
  std::string many;
  for (int i = 0; i < 120; ++i) many += "[65]";
  sink_->Clear();
  Load(Minimal() + "END_OF_LINE=" + many + "\n");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Too many Variables"), std::string::npos);
  // Of 120 codes the first 101 become the letter A, character 65. The other 19 remain as text of 4
  // characters each, so the result has 101 + 76 = 177 characters and nothing is lost.
  EXPECT_EQ(conf_.endOfLine, std::string(101, 'A') + many.substr(0, 19 * 4));
}

TEST_F(MachineConf, UnitsAndTheUnitFactor) {
  ASSERT_EQ(Load(Minimal() + "UNITS=inch\n"), 1);
  EXPECT_EQ(conf_.machineUnits, 1);
  // 1 / 25.4, from a drawing in mm to a machine in inches. When the drawing is in inches too, the
  // factor below is 1.
  EXPECT_DOUBLE_EQ(conf_.unitFactor, 0.03937007874015748);
  // Set between two loads: it describes the drawing and not the file, so loading must leave it
  // alone.
  conf_.inchDrawing = 1;
  ASSERT_EQ(Load(Minimal() + "UNITS=INCH\n"), 1);
  EXPECT_DOUBLE_EQ(conf_.unitFactor, 1.0);
  ASSERT_EQ(Load(Minimal() + "UNITS=feet\n"), 1);
  EXPECT_EQ(conf_.machineUnits, 0);
}

TEST_F(MachineConf, FormatDefinesTextFormatAndFactor) {
  // The parts between the bars are the name, a second part not checked here, the text, the format
  // and the factor. Parts may be missing at the end or left empty.
  ASSERT_EQ(Load(Minimal() + "FORMAT=[X||X|1.4|2]\nFORMAT=[NEW|1|n]\nFORMAT=[Y|||]\nRAPID_FEED_RATE=2500\n"), 1);
  const CMachineVariable* x = conf_.variables.Find("X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->text, "X");
  EXPECT_EQ(x->format, "1.4");
  EXPECT_EQ(x->factor, 2);
  const CMachineVariable* added = conf_.variables.Find("NEW");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->text, "n");
  EXPECT_EQ(conf_.variables.Find("Y")->format, "1.3") << "an empty format keeps the default";
  EXPECT_EQ(conf_.variables.Find("FR")->number, 2500);
  // The 74 default variables plus NEW; X and Y were changed in place.
  EXPECT_EQ(conf_.variables.GetSize(), 75);
}

TEST_F(MachineConf, DefaultVariablesComeInTheirOrder) {
  const auto& names = conf_.variables.Names();
  ASSERT_EQ(names.size(), 74u);
  EXPECT_EQ(names[7], "Radius");
  EXPECT_EQ(names[16], "S");
  EXPECT_EQ(names[25], "TOOLDESCU");
  EXPECT_EQ(names[34], "XMIN");
  EXPECT_EQ(names.back(), "USER9U");
  EXPECT_EQ(conf_.variables.Find("N")->format, "1.0");
  EXPECT_EQ(conf_.variables.Find("ZMATERIAL")->format, "1.3");
  EXPECT_EQ(conf_.variables.Find("COMMENTU")->format, "");
}

TEST_F(MachineConf, TheFirstMissingRequiredKeywordIsNamed) {
  // FEED_RATE_MOVE is absent as well, but only the first missing keyword is reported.
  EXPECT_EQ(Load("DESCRIPTION=Mill\n"), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Missing 'FILE_EXTENSION' command in file 'test.con'");
  EXPECT_EQ(conf_.description, "Mill") << "what was read stays";
}

TEST_F(MachineConf, FileExtensionsThatAreNotPlainNamesAreRefused) {
  // Covers path separators, dots, spaces, letters outside ASCII and a lone dash, and a name of 17
  // letters. The accepted names below include one of 16, which fixes the length limit.
  for (const char* bad : {"../x", "a/b", "nc.bak", "x y", "abcdefghijklmnopq", "\xe9t\xe9", "-"}) {
    sink_->Clear();
    EXPECT_EQ(Load(std::string("DESCRIPTION=Mill\nFILE_EXTENSION=") + bad + "\nFEED_RATE_MOVE=G1\n"), 0) << bad;
    EXPECT_TRUE(conf_.fileExtension.empty()) << bad;
    ASSERT_EQ(Messages().size(), 1u) << bad;
    EXPECT_NE(Messages()[0].find("line 2 of 'test.con'"), std::string::npos) << Messages()[0];
  }
  for (const char* good : {"nc", "TAP", "ngc_2", "abcdefghijklmnop"}) {
    EXPECT_EQ(Load(std::string("DESCRIPTION=Mill\nFILE_EXTENSION=") + good + "\nFEED_RATE_MOVE=G1\n"), 1) << good;
    EXPECT_EQ(conf_.fileExtension, good);
  }
}

TEST_F(MachineConf, AnUnreadableFileIsNamedAndLeavesTheDefaults) {
  // The folder is created empty, so the file cannot exist.
  const auto missing = testsupport::FreshDir("conf") / "absent.con";
  EXPECT_EQ(conf_.Load(missing), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("absent.con"), std::string::npos);
  EXPECT_EQ(conf_.lineNumberStart, 10);
  EXPECT_EQ(conf_.rapidFeedRate, -1);
}

TEST_F(MachineConf, NumbersReadTheirLeadingPart) {
  // Text after a number is dropped, so 100abc gives 100, and text without a number gives 0. A
  // value too large for an int is held at the highest one, 2147483647, instead of overflowing.
  ASSERT_EQ(Load(Minimal() + "LINE_NUM_START=100abc\nLINE_NUM_INCREMENT=junk\nMIN_ARC_LENGTH= -0.5\n"
                             "MAX_SEGMENT_LINES=1e30\n"),
            1);
  EXPECT_EQ(conf_.lineNumberStart, 100);
  EXPECT_EQ(conf_.lineNumberIncrement, 0);
  EXPECT_EQ(conf_.minArcLength, -0.5);
  EXPECT_EQ(conf_.maxSegmentLines, 2147483647);
}

}  // namespace machine_conf_test
