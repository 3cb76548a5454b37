// Damaged DXF files and paths that are no files: a file cut short, a code that is no number or a
// value that cannot be read keeps what came before and says where it is damaged and what came
// through; a value line of NUL bytes longer than the safety limit stops the read; a device or a
// pipe is refused at once instead of being read without end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "../DxfImportSupport.h"
#include "../DxfTestFiles.h"
#include "BoundedRun.h"
#include "TestSupport.h"
#include "dxf/reader/DxfReader.h"
#include "kernel/dxf/DxfFile.h"
#include "platform/messages/Message.h"

using namespace dxf;
using namespace dxftest;

namespace {

const Groups kTwoLines = {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"},
                          {0, "LINE"}, {8, "0"}, {10, "1"}, {20, "1"}, {11, "6"}, {21, "6"}};
// (0 SECTION)(2 ENTITIES) take lines 1-4, each LINE twelve more: the second LINE starts on line 17.
constexpr int kSecondLineStarts = 17;

// "AutoCAD Binary DXF" sentinel, then the groups of a file whose second group's value is cut.
std::string BinaryCutInsideALine() {
  std::string s(kVessaDxfBinarySentinel, sizeof kVessaDxfBinarySentinel);
  auto text = [&](int code, const char* value) {
    s += static_cast<char>(code);
    s.append(value, std::strlen(value) + 1);
  };
  text(0, "SECTION");
  text(2, "ENTITIES");
  text(0, "LINE");
  text(8, "0");
  s += static_cast<char>(10);
  s += std::string("\0\0\0", 3);  // three of the eight bytes of x
  return s;
}

struct DamageCase {
  const char* label;
  std::string text;
  std::size_t entities;  // what the store holds after the read
  std::string where;     // the place the message names
  bool stopped;          // read only up to there (else the damaged entity alone is left out)
};

std::vector<DamageCase> DamageCases() {
  const std::string whole = DxfText(File({Section("ENTITIES", kTwoLines)}));
  const std::string opening = DxfText({{0, "SECTION"}, {2, "ENTITIES"}});
  const Groups firstAndAHalf(kTwoLines.begin(), kTwoLines.begin() + 8);  // the second LINE up to its x
  std::string codeXx = whole;
  codeXx.replace(codeXx.find("10\n1\n"), 2, "xx");
  std::string emptyValue = whole;
  emptyValue.replace(emptyValue.find("10\n1\n"), 5, "10\n\n");
  const auto line = [](int n) { return "line " + std::to_string(n); };
  // The second LINE's code 10 is on line kSecondLineStarts + 4, its value on the next.
  return {
      {"cut after a code, before its value", opening + DxfText(firstAndAHalf) + "10\n", 1, line(kSecondLineStarts + 5),
       true},
      {"cut between two groups of an entity", opening + DxfText(firstAndAHalf), 1, line(kSecondLineStarts + 4), true},
      {"a code line that is no number", codeXx, 1, line(kSecondLineStarts + 4), true},
      {"an empty value line for a number", emptyValue, 2, line(kSecondLineStarts + 5), false},
      {"binary file cut inside a value", BinaryCutInsideALine(), 0, "byte", true},
  };
}

TEST(DxfReaderDamage, DamagedFilesKeepWhatCameBeforeAndSayWhere) {
  for (const DamageCase& c : DamageCases()) {
    platform::ScopedRecordingSink sink;
    DxfStore store;
    EXPECT_TRUE(Read(store, WriteDxf(c.text))) << c.label;
    EXPECT_EQ(store.Entities().entities.size(), c.entities) << c.label;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.label;
    const std::string text = sink->Messages()[0].text;
    EXPECT_NE(text.find("is damaged at " + c.where), std::string::npos) << c.label << ": " << text;
    EXPECT_NE(text.find(std::to_string(c.entities) + " entities and 0 blocks were imported"), std::string::npos)
        << c.label << ": " << text;
    EXPECT_EQ(text.find("read only up to there") != std::string::npos, c.stopped) << c.label << ": " << text;
    EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Warning) << c.label;
  }
}

// Groups nobody reads are still judged: a number that is none ("1,5") where the reader passes
// over a section, a header variable it does not ask for, an entity kind it does not take or a
// table it does not keep is named by its line, with LF and CR LF line ends alike, and the rest of
// the file is read.
TEST(DxfReaderDamage, NumbersPassedOverAreJudgedWhereTheyStand) {
  const Groups bad = {{40, "1,5"}};
  const Groups hatch = JoinGroups({{{0, "HATCH"}, {8, "0"}}, bad});
  struct Case {
    const char* label;
    Groups groups;
    double ltScale;  // the variable after the one passed over is still read
  };
  const Case cases[] = {
      {"a section passed over",
       File({Section("OBJECTS", JoinGroups({{{0, "DICTIONARY"}, {5, "C"}}, bad})), Section("ENTITIES", kTwoLines)}),
       1.0},
      {"a header variable nobody asks for",
       File({Section("HEADER", JoinGroups({{{9, "$TEXTSIZE"}}, bad, {{9, "$LTSCALE"}, {40, "2"}}})),
             Section("ENTITIES", kTwoLines)}),
       2.0},
      {"an entity of a kind not taken", File({Section("ENTITIES", JoinGroups({hatch, kTwoLines}))}), 1.0},
      {"a table not kept",
       File({Section("TABLES",
                     JoinGroups({{{0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*ACTIVE"}}, bad, {{0, "ENDTAB"}}})),
             Section("ENTITIES", kTwoLines)}),
       1.0},
  };
  for (const Case& c : cases) {
    for (const std::string lineEnd : {"\n", "\r\n"}) {
      const std::string text = DxfText(c.groups, lineEnd);
      const std::size_t at = text.find("1,5");
      ASSERT_NE(at, std::string::npos) << c.label;
      const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
      platform::ScopedRecordingSink sink;
      DxfStore store;
      EXPECT_TRUE(Read(store, WriteDxf(text))) << c.label;
      EXPECT_EQ(store.Entities().entities.size(), 2u) << c.label;
      EXPECT_EQ(store.ltScale, c.ltScale) << c.label;
      ASSERT_EQ(sink->Messages().size(), 1u) << c.label;
      const std::string message = sink->Messages()[0].text;
      EXPECT_NE(message.find("is damaged at line " + std::to_string(line) + ":"), std::string::npos)
          << c.label << (lineEnd.size() == 2 ? " (CR LF): " : ": ") << message;
      EXPECT_EQ(message.find("read only up to there"), std::string::npos) << c.label << ": " << message;
    }
  }
}

// Damage in a section the reader passes over (OBJECTS) after the entity list was read whole costs
// the drawing nothing: the message names the place and the section and says the drawing is whole.
// The same damage before the entities is still a file read only up to there.
TEST(DxfReaderDamage, DamageAfterTheDrawingSaysTheDrawingIsWhole) {
  const Groups objects = {{0, "DICTIONARY"}, {5, "C"}, {0, "XRECORD"}, {5, "D"}};
  std::string after = DxfText(File({Section("ENTITIES", kTwoLines), Section("OBJECTS", objects)}));
  after.replace(after.find("5\nD\n"), 1, "x");
  std::string before = DxfText(File({Section("OBJECTS", objects), Section("ENTITIES", kTwoLines)}));
  before.replace(before.find("5\nD\n"), 1, "x");
  struct Case {
    const char* label;
    std::string text;
    std::size_t entities;
    std::string expected;
    platform::MessageIcon icon;
  };
  const Case cases[] = {
      {"after the entities", after, 2,
       "is damaged at line 41, in its OBJECTS section, which holds no drawing data: the drawing was read whole (2 "
       "entities and 0 blocks).",
       platform::MessageIcon::Information},
      {"before the entities", before, 0, "is damaged at line 11 and was read only up to there",
       platform::MessageIcon::Warning},
  };
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    DxfStore store;
    EXPECT_TRUE(Read(store, WriteDxf(c.text))) << c.label;
    EXPECT_EQ(store.Entities().entities.size(), c.entities) << c.label;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.label;
    EXPECT_NE(sink->Messages()[0].text.find(c.expected), std::string::npos)
        << c.label << ": " << sink->Messages()[0].text;
    EXPECT_EQ(sink->Messages()[0].icon, c.icon) << c.label;
  }
}

// A binary file from another program whose OBJECTS section holds a value of the wrong width: all
// its entities come in, and the message names the byte and the section.
TEST(DxfReaderDamage, BinaryFileDamagedInItsObjectsKeepsItsWholeDrawing) {
  HALVANE_REQUIRE_SHARED_DATA("dxf/librecad");
  const auto path = testsupport::SharedDataDir() / "dxf" / "librecad" / "screw2012binary.dxf";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not present";
  platform::ScopedRecordingSink sink;
  DxfStore store;
  EXPECT_TRUE(Read(store, path));
  EXPECT_EQ(store.Entities().entities.size(), 27u);
  ASSERT_EQ(sink->Messages().size(), 1u);
  const std::string text = sink->Messages()[0].text;
  EXPECT_NE(text.find("is damaged at byte 43386, in its OBJECTS section, which holds no drawing data"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("read only up to there"), std::string::npos) << text;
}

// Whole files give no message, also with padding after (0, EOF) that is no DXF at all, and so does
// a file whose last section ends without the EOF group.
TEST(DxfReaderDamage, WholeFilesAndPaddingAfterTheEndGiveNoMessage) {
  const std::string whole = DxfText(File({Section("ENTITIES", kTwoLines)}));
  for (const std::string& text :
       {whole, whole + std::string(300, '\x1a') + "\nxx\n", DxfText(Section("ENTITIES", kTwoLines))}) {
    platform::ScopedRecordingSink sink;
    DxfStore store;
    EXPECT_TRUE(Read(store, WriteDxf(text)));
    EXPECT_EQ(store.Entities().entities.size(), 2u);
    EXPECT_TRUE(sink->Messages().empty()) << sink->Messages().size() << " messages";
  }
}

// A value line of NUL bytes longer than the safety limit: the bytes after the first NUL are never
// kept, but they count, so the guard stops the read at that value.
TEST(DxfReaderDamage, LongLineOfNulBytesHitsTheValueLimit) {
  const std::string text = DxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}) + "1\nA" +
                           std::string(static_cast<std::size_t>(kVessaDxfLongStringLimit) + 16, '\0') + "\n" +
                           DxfText(kTwoLines);
  platform::ScopedRecordingSink sink;
  DxfStore store;
  EXPECT_FALSE(Read(store, WriteDxf(text)));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find("longer than 4 MB"), std::string::npos) << sink->Messages()[0].text;
}

// /dev/zero is one endless line and a pipe without a writer blocks in open: both are refused as
// files that cannot be opened, at once.
TEST(DxfReaderDamage, DevicesAndPipesAreRefusedWithoutReading) {
  const auto fifo = testsupport::FreshDir("dxfpipe") / "pipe.dxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo.string()}) {
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          platform::ScopedRecordingSink sink;
          DxfStore store;
          const bool refused = !DxfReadFile(store, 0, path);
          return refused && sink->Messages().size() == 1 &&
                         sink->Messages()[0].text == "Impossible to open file " + path
                     ? 0
                     : 1;
        },
        testsupport::UnderSanitizer() ? 30.0 : 2.0);
    ASSERT_TRUE(r.finished) << path << (r.timedOut ? " timed out" : r.signalName);
    EXPECT_EQ(r.exitCode, 0) << path << " was not refused as a file that cannot be opened";
  }
}

}  // namespace
