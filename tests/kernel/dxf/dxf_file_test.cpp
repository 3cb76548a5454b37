// DXF group files: telling ASCII from binary, line ends, the binary sentinel and the escape of large
// group codes, cut strings, lengths checked against what remains, finding groups, sections, tables
// and blocks, and the write skeleton byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../dxf_test_support.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/dxf/DxfFile.h"

using namespace dxftest;

namespace {

// Drives the DXF calls on fixtures and on small files built from code and value lists, and checks
// returned flags, values, stream positions and written bytes. Reading goes in pairs:
// VessaDxfReadCode gives a group code, and its value must then be read before the next code is
// asked for. AllGroups runs that loop over a whole file and returns text, so tests can compare
// encodings or check what a writer left behind. Write tests end either with VessaDxfClose, which
// completes the sections, or with fclose and VessaFree when the file must hold raw groups alone.
class DxfFileTest : public DxfTest {};

// Every group of a file as "code|value" text, values read by their type.
std::vector<std::string> AllGroups(const std::string& path) {
  std::vector<std::string> out;
  // A file that does not open gives an empty list, the same as a file without groups, so callers
  // that compare two lists also check a size.
  VessaDxfFile* f = VessaDxfOpen(path.c_str(), kVessaDxfRead);
  if (!f) return out;
  for (int code; (code = VessaDxfReadCode(f)) != kVessaDxfEndOfFile;) {
    std::string value;
    // The type is asked of the file as well as the code, because the same code can be text in an
    // ASCII file and a number in a binary one.
    const int type = VessaDxfCodeType(f, code);
    if (type == 1) {
      double d = 0;
      // A value that fails to read ends the loop but keeps the groups before it, and the file is
      // still closed below.
      if (!VessaDxfReadDouble(f, &d)) break;
      // std::to_string prints six decimals, so 0.25 becomes "0.250000" and differences below that
      // precision do not show in the comparison.
      value = std::to_string(d);
    } else if (type == 2 || type == 3 || type == 5 || type == 6) {
      int i = 0;
      if (!VessaDxfReadValue(f, code, &i)) break;
      value = std::to_string(i);
    } else {
      char text[kVessaDxfStringSize];
      if (!VessaDxfReadValue(f, code, text)) break;
      value = text;
    }
    out.push_back(std::to_string(code) + "|" + value);
  }
  VessaDxfClose(f);
  return out;
}

TEST_F(DxfFileTest, OpenTellsAsciiFromBinaryBySentinel) {
  VessaDxfFile* ascii = VessaDxfOpen(Fixture("r12_lf.dxf").c_str(), kVessaDxfRead);
  VessaDxfFile* binary = VessaDxfOpen(Fixture("r12_binary.dxf").c_str(), kVessaDxfRead);
  ASSERT_TRUE(ascii && binary);
  // The caller asks only for reading; open finds the encoding and adds its flag to mode.
  EXPECT_EQ(ascii->mode, kVessaDxfRead | kVessaDxfAscii);
  EXPECT_EQ(binary->mode, kVessaDxfRead | kVessaDxfBinary);
  EXPECT_EQ(VessaDxfReadCode(ascii), 0);
  EXPECT_EQ(VessaDxfReadCode(binary), 0);
  char a[kVessaDxfStringSize], b[kVessaDxfStringSize];
  EXPECT_TRUE(VessaDxfReadString(ascii, a) && VessaDxfReadString(binary, b));
  EXPECT_STREQ(a, "SECTION");
  EXPECT_STREQ(b, "SECTION");
  EXPECT_TRUE(VessaDxfClose(ascii));
  EXPECT_TRUE(VessaDxfClose(binary));
  EXPECT_EQ(VessaDxfOpen("/nonexistent/x.dxf", kVessaDxfRead), nullptr);
  EXPECT_EQ(VessaDxfOpen(WriteTemp("w.dxf", "").c_str(), kVessaDxfWrite), nullptr) << "write needs ASCII or binary";
  EXPECT_TRUE(VessaDxfClose(nullptr));
}

TEST_F(DxfFileTest, SentinelWithoutItsZeroByteIsNotBinary) {
  // Only the full 22 bytes (ending in 0x1A and a zero) mark a binary file.
  std::string bytes = BinaryText(InEntities({}));
  // Index 21 is the last sentinel byte: 18 characters of text, CR and LF fill 0 to 19, and 0x1A
  // stands at 20. The other 21 bytes still match, so only a check of the full length tells this
  // file from a binary one.
  bytes[21] = '\n';
  VessaDxfFile* f = VessaDxfOpen(WriteTemp("s.dxf", bytes).c_str(), kVessaDxfRead);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->mode & kVessaDxfBinary, 0);
  VessaDxfClose(f);
}

TEST_F(DxfFileTest, CrLfAndLoneCrFilesReadLikeLfFiles) {
  const std::vector<std::string> lf = AllGroups(Fixture("r12_lf.dxf").string());
  // Without this size check, two failed opens would compare equal as empty lists.
  ASSERT_GT(lf.size(), 100u);
  EXPECT_EQ(AllGroups(Fixture("r12_crlf.dxf").string()), lf);
  const Groups g = InEntities({{0, "LINE"}, {8, "L"}, {10, "1.5"}, {20, "2"}, {11, "3"}, {21, "4"}});
  const std::vector<std::string> want = AllGroups(WriteTemp("lf.dxf", AsciiText(g, "\n")));
  EXPECT_EQ(AllGroups(WriteTemp("cr.dxf", AsciiText(g, "\r"))), want);
  EXPECT_EQ(AllGroups(WriteTemp("crlf.dxf", AsciiText(g, "\r\n"))), want);
  // Six entity groups plus the four that InEntities adds make ten, which shows that no list ended
  // early at a value that failed to read.
  EXPECT_EQ(want.size(), g.size());
}

TEST_F(DxfFileTest, BinaryFixtureHoldsTheSameGroupsAsAscii) {
  // Blocks and entities; the binary file lacks the groups 90 and 100 of the spliced entities. (The
  // tables differ in form only: an ASCII file reads dimension-style groups 140-179 as text.)
  auto fromBlocks = [](std::vector<std::string> g) {
    // Erases up to, but not including, the BLOCKS name. If that group is absent, find returns the
    // end and the whole list goes, which the size check further down catches.
    g.erase(g.begin(), std::find(g.begin(), g.end(), "2|BLOCKS"));
    // rfind with position 0 can match only at the start of the text, so this tests for a prefix;
    // the bar keeps 90 apart from 900.
    std::erase_if(g, [](const std::string& s) { return s.rfind("90|", 0) == 0 || s.rfind("100|", 0) == 0; });
    return g;
  };
  const std::vector<std::string> binary = AllGroups(Fixture("r12_binary.dxf").string());
  // The difference of five covers the whole file, tables included, since those differ in how
  // values read and not in how many groups there are.
  EXPECT_EQ(binary.size(), AllGroups(Fixture("r12_lf.dxf").string()).size() - 5);
  EXPECT_GT(fromBlocks(binary).size(), 100u);
  EXPECT_EQ(fromBlocks(binary), fromBlocks(AllGroups(Fixture("r12_lf.dxf").string())));
}

TEST_F(DxfFileTest, BinaryWriterKeepsSentinelAndEscapesLargeCodes) {
  const std::string path = WriteTemp("b.dxf", "");
  VessaDxfFile* w = VessaDxfOpen(path.c_str(), kVessaDxfWrite | kVessaDxfBinary);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(VessaDxfWriteGroup(w, 1001, "APP"));
  EXPECT_TRUE(VessaDxfWriteInt(w, 1070, -2));
  // 100000 does not fit in 16 bits, so reading it back intact shows that group 1071 is stored
  // wider than 1070.
  EXPECT_TRUE(VessaDxfWriteInt(w, 1071, 100000));
  EXPECT_TRUE(VessaDxfWriteDouble(w, 1040, 0.25));
  EXPECT_TRUE(VessaDxfWriteGroup(w, 9, "x"));
  // The largest signed 16-bit value is 32767. The refused group must leave no bytes behind, as the
  // list read back at the end holds only the five accepted ones.
  EXPECT_FALSE(VessaDxfWriteInt(w, 70, 40000)) << "a 16-bit group cannot hold it";
  std::fclose(w->stream);  // raw groups only: no skeleton
  // The handle is released by hand because VessaDxfClose would add the section skeleton to the
  // file.
  VessaFree(w);
  const std::string bytes = testsupport::ReadFileBytes(path);
  ASSERT_GE(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 22), std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
  // Code 1001 is 0x03E9, written as the escape byte 0xFF, then the low byte E9 and the high byte
  // 03. The literal is split because the A of APP is a hex digit and would otherwise be read as
  // part of the \x03 escape.
  EXPECT_EQ(bytes.substr(22, 7), std::string("\xff\xe9\x03"
                                             "APP\0",
                                             7));
  const std::vector<std::string> want{"1001|APP", "1070|-2", "1071|100000", "1040|0.250000", "9|x"};
  EXPECT_EQ(AllGroups(path), want);
}

TEST_F(DxfFileTest, CloseOfAnUnwrittenFileWritesTheFourEmptySections) {
  const std::string path = WriteTemp("empty.dxf", "");
  // Nothing is written between open and close, so every byte compared below comes from the close
  // itself.
  ASSERT_TRUE(VessaDxfClose(VessaDxfOpen(path.c_str(), kVessaDxfWrite | kVessaDxfAscii)));
  std::string want;
  // The order of this list is the order of the sections in the file. Codes are padded to three
  // columns, so 0 is written as two blanks and a zero.
  for (const char* s : {"HEADER", "TABLES", "BLOCKS", "ENTITIES"})
    want += std::string("  0\nSECTION\n  2\n") + s + "\n  0\nENDSEC\n";
  want += "  0\nEOF\n";
  EXPECT_EQ(testsupport::ReadFileBytes(path), want);
}

TEST_F(DxfFileTest, SectionStateMachineKeepsTheOrder) {
  const std::string path = WriteTemp("order.dxf", "");
  VessaDxfFile* w = VessaDxfOpen(path.c_str(), kVessaDxfWrite | kVessaDxfAscii);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(VessaDxfEndTables(w)) << "not begun";
  EXPECT_TRUE(VessaDxfBeginHeader(w));
  EXPECT_FALSE(VessaDxfBeginHeader(w));
  // HEADER is still open here. Beginning a later section closes it and fills in the sections
  // between, after which those can no longer be begun.
  EXPECT_TRUE(VessaDxfBeginEntities(w)) << "ends HEADER, writes TABLES and BLOCKS";
  EXPECT_FALSE(VessaDxfBeginTables(w));
  EXPECT_FALSE(VessaDxfBeginBlock(w, "LATE")) << "BLOCKS has ended";
  EXPECT_TRUE(VessaDxfEndEntities(w));
  EXPECT_FALSE(VessaDxfEndEntities(w));
  // ENTITIES has already ended, so the close has only the EOF group left to add.
  EXPECT_TRUE(VessaDxfClose(w));
  const std::vector<std::string> g = AllGroups(path);
  // The exact list also proves that the refused calls above wrote nothing, since a stray SECTION
  // or ENDSEC would show up in it.
  const std::vector<std::string> want{"0|SECTION",  "2|HEADER",  "0|ENDSEC", "0|SECTION", "2|TABLES",
                                      "0|ENDSEC",   "0|SECTION", "2|BLOCKS", "0|ENDSEC",  "0|SECTION",
                                      "2|ENTITIES", "0|ENDSEC",  "0|EOF"};
  EXPECT_EQ(g, want);
}

TEST_F(DxfFileTest, WriteGroupDefaultKinds) {
  const std::string path = WriteTemp("defaults.dxf", "");
  VessaDxfFile* w = VessaDxfOpen(path.c_str(), kVessaDxfWrite | kVessaDxfAscii);
  ASSERT_NE(w, nullptr);
  // The third argument selects what happens to the value, above all to an empty or null one. True
  // is returned even when nothing is written, so the result alone does not tell whether the group
  // is in the file; the byte comparison at the end does.
  EXPECT_TRUE(VessaDxfWriteGroupDefault(w, 5, -1010, "1F"));     // handle: left out
  EXPECT_TRUE(VessaDxfWriteGroupDefault(w, 5, -1018, "1F"));     // handle kind: written
  EXPECT_TRUE(VessaDxfWriteGroupDefault(w, 7, -1010, ""));       // STANDARD
  EXPECT_TRUE(VessaDxfWriteGroupDefault(w, 8, -1009, nullptr));  // 0
  EXPECT_TRUE(VessaDxfWriteGroupDefault(w, 1, -1008, ""));       // empty, written
  EXPECT_TRUE(VessaDxfWriteGroupDefault(w, 3, -1000, ""));       // nothing
  EXPECT_TRUE(VessaDxfWriteGroup(w, 2, nullptr));                // nothing
  std::fclose(w->stream);
  VessaFree(w);
  // The empty value of group 1 still takes a line of its own. Without that line the pairs of code
  // and value would shift for everything after it.
  EXPECT_EQ(testsupport::ReadFileBytes(path), "  5\n1F\n  7\nSTANDARD\n  8\n0\n  1\n\n");
}

TEST_F(DxfFileTest, SeekFindsSectionsOnceAndRestoresOnFailure) {
  VessaDxfFile* f = VessaDxfOpen(Fixture("r12_lf.dxf").c_str(), kVessaDxfRead);
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(VessaDxfSeek(f, nullptr, 0));
  const long entities = f->position;
  // Finding ENTITIES sets bit 0x8 in state. The rewind that follows moves the stream back, and the
  // second seek must arrive at the same position.
  EXPECT_EQ(f->state & 0x8, 0x8);
  VessaDxfRewind(f);
  ASSERT_TRUE(VessaDxfSeek(f, nullptr, 0));
  EXPECT_EQ(f->position, entities);
  EXPECT_TRUE(VessaDxfSeek(f, nullptr, 4));
  EXPECT_TRUE(VessaDxfSeek(f, nullptr, 1));
  EXPECT_FALSE(VessaDxfSeek(f, nullptr, 7));
  // A table: the next group starts its first entry.
  ASSERT_TRUE(VessaDxfSeek(f, "LAYER", 2));
  char text[kVessaDxfStringSize];
  EXPECT_EQ(VessaDxfReadCode(f), 0);
  EXPECT_TRUE(VessaDxfReadString(f, text));
  EXPECT_STREQ(text, "LAYER");
  // Both failed searches below, for a table and for a block, must bring the stream back to this
  // point in the middle of the LAYER table.
  const long here = f->position;
  EXPECT_FALSE(VessaDxfSeek(f, "NOSUCHTABLE", 2));
  EXPECT_FALSE(VessaDxfSeek(f, "NOSUCHBLOCK", 0));
  EXPECT_EQ(f->position, here);
  // Kind 3 takes a file position through the name pointer. It is read as a 32-bit integer, so the
  // long is narrowed into a variable of that size before its address is passed.
  const std::int32_t position = static_cast<std::int32_t>(entities);
  EXPECT_TRUE(VessaDxfSeek(f, reinterpret_cast<const char*>(&position), 3));
  EXPECT_EQ(f->position, entities);
  const std::int32_t outside = -5;
  EXPECT_FALSE(VessaDxfSeek(f, reinterpret_cast<const char*>(&outside), 3));
  VessaDxfClose(f);
}

TEST_F(DxfFileTest, MissingSectionSearchesTwiceAndLeavesTheFileWhereItWas) {
  const Groups g{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}, {0, "EOF"}};
  VessaDxfFile* f = VessaDxfOpen(WriteTemp("h.dxf", AsciiText(g)).c_str(), kVessaDxfRead);
  ASSERT_NE(f, nullptr);
  // Kind 4 finds the HEADER section, the only one in this file, and gives a known place from which
  // the failing search starts.
  ASSERT_TRUE(VessaDxfSeek(f, nullptr, 4));
  const long at = f->position;
  EXPECT_FALSE(VessaDxfSeek(f, nullptr, 0));
  EXPECT_EQ(f->position, at);
  // Only the bit for HEADER is set; a search that finds nothing must not mark its section as
  // found.
  EXPECT_EQ(f->state, 0x1);
  VessaDxfClose(f);
}

TEST_F(DxfFileTest, FindGroupStopsAtItsValueOrFailsAtEof) {
  // The last group lies behind EOF on purpose, so a search that runs on past the end marker would
  // find it.
  const Groups g{{0, "SECTION"}, {2, "TABLES"}, {2, "LTYPE"}, {70, "1"}, {2, "LAYER"}, {0, "EOF"}, {2, "LATER"}};
  VessaDxfFile* f = VessaDxfOpen(WriteTemp("g.dxf", AsciiText(g)).c_str(), kVessaDxfRead);
  ASSERT_NE(f, nullptr);
  long position = -1;
  // Code and value must both match: the groups 2 TABLES and 2 LTYPE are passed over before LAYER
  // is reached.
  EXPECT_TRUE(VessaDxfFindGroup(f, 2, "LAYER", &position));
  EXPECT_GT(position, 0);
  VessaDxfRewind(f);
  // A null value accepts the first group with the code whatever it holds, and a null position
  // means the caller does not want the offset.
  EXPECT_TRUE(VessaDxfFindGroup(f, 70, nullptr, nullptr));
  const long after70 = f->position;
  EXPECT_FALSE(VessaDxfFindGroup(f, 2, "LATER", nullptr)) << "EOF comes first";
  EXPECT_EQ(f->position, after70);
  VessaDxfRewind(f);
  // The pair matches only when the second group directly follows the first.
  EXPECT_TRUE(VessaDxfFindGroupPair(f, 0, "SECTION", 2, "TABLES"));
  EXPECT_FALSE(VessaDxfFindGroupPair(f, 2, "LTYPE", 2, "LAYER")) << "a 70 group lies between";
  VessaDxfClose(f);
}

TEST_F(DxfFileTest, ParsesNumbersWithoutLocaleAndRefusesGarbage) {
  // The comma case must fail under any locale: reading "0,5" as 0.5, or stopping at the comma with
  // 0, would both be wrong. Blanks around a number and a leading plus sign are accepted.
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"  1.5", true, 1.5}, {"+2", true, 2.0}, {"-1e3 ", true, -1000.0},
               {"0,5", false, 0},    {"abc", false, 0}, {"", false, 0}};
  for (const Case& c : cases) {
    const std::string path = WriteTemp("n.dxf", std::string(" 10\n") + c.text + "\n");
    VessaDxfFile* f = VessaDxfOpen(path.c_str(), kVessaDxfRead);
    ASSERT_NE(f, nullptr);
    double d = 0;
    // The code reads well in all six cases; only the value on the next line decides whether the
    // number read succeeds.
    EXPECT_EQ(VessaDxfReadCode(f), 10);
    EXPECT_EQ(VessaDxfReadDouble(f, &d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(d, c.value);
    }
    VessaDxfClose(f);
  }
}

TEST_F(DxfFileTest, OverLongStringsAreCutAndTheNextGroupStaysInStep) {
  const std::string longText(2000, 'A');
  const Groups g{{1, longText}, {70, "7"}};
  for (const std::string& bytes : {AsciiText(g), AsciiText(g, "\r\n"), BinaryText(g)}) {
    VessaDxfFile* f = VessaDxfOpen(WriteTemp("long.dxf", bytes).c_str(), kVessaDxfRead);
    ASSERT_NE(f, nullptr);
    // Eight guard bytes follow the size that the reader may fill, and all are preset to Z so that
    // an overrun becomes visible.
    char text[kVessaDxfStringSize + 8];
    std::memset(text, 'Z', sizeof text);
    EXPECT_EQ(VessaDxfReadCode(f), 1);
    EXPECT_TRUE(VessaDxfReadString(f, text));
    // One byte of the buffer is kept for the closing zero, so the text is one character shorter
    // than the buffer size.
    EXPECT_EQ(std::string(text), longText.substr(0, kVessaDxfStringSize - 1));
    EXPECT_EQ(text[kVessaDxfStringSize], 'Z') << "nothing written past the buffer";
    int v = 0;
    // The rest of the 2000 characters has to be skipped up to the line end or the zero byte;
    // otherwise leftover letters would be taken for the next code.
    EXPECT_EQ(VessaDxfReadCode(f), 70);
    EXPECT_TRUE(VessaDxfReadInt(f, &v));
    EXPECT_EQ(v, 7);
    VessaDxfClose(f);
  }
}

// The whole-value read keeps what the short read cuts, in every encoding, up to the safety limit;
// a longer value is reported, and either way the next group is read in step.
TEST_F(DxfFileTest, WholeStringsKeepLongValuesUpToTheSafetyLimit) {
  const auto limit = static_cast<std::size_t>(kVessaDxfLongStringLimit);
  struct Case {
    std::size_t length;
    int status;
  };
  for (const Case c :
       {Case{3000, kVessaDxfValueRead}, Case{limit, kVessaDxfValueRead}, Case{limit + 1, kVessaDxfValueTooLong}}) {
    const std::string value(c.length, 'A');
    const Groups g{{1, value}, {70, "7"}};
    std::vector<std::string> encodings{AsciiText(g), BinaryText(g)};
    // The further line ends are tried only for a value below the limit, so the two cases at the
    // limit run in plain ASCII and binary alone.
    if (c.length < limit) encodings.insert(encodings.end(), {AsciiText(g, "\r\n"), AsciiText(g, "\r")});
    for (const std::string& bytes : encodings) {
      VessaDxfFile* f = VessaDxfOpen(WriteTemp("whole.dxf", bytes).c_str(), kVessaDxfRead);
      ASSERT_NE(f, nullptr);
      std::string text = "old";
      EXPECT_EQ(VessaDxfReadCode(f), 1);
      EXPECT_EQ(VessaDxfReadStringWhole(f, text), c.status) << c.length;
      // A value one character too long still delivers its first characters up to the limit,
      // together with the status that reports the cut.
      EXPECT_EQ(text.size(), std::min(c.length, limit)) << c.length;
      EXPECT_EQ(text.find_first_not_of('A'), std::string::npos);
      int v = 0;
      EXPECT_EQ(VessaDxfReadCode(f), 70) << c.length;
      EXPECT_TRUE(VessaDxfReadInt(f, &v));
      EXPECT_EQ(v, 7);
      // The old content shows that a failed read clears the string and does not leave the previous
      // value in place.
      std::string end = "old";
      EXPECT_EQ(VessaDxfReadStringWhole(f, end), kVessaDxfValueFailed) << "at the end of the file";
      EXPECT_TRUE(end.empty());
      VessaDxfClose(f);
    }
  }
}

TEST_F(DxfFileTest, BinaryStringEndsAtLineEndButIsReadToItsZero) {
  std::string bytes = BinaryText({{1, "first"}, {8, "L"}});
  // The string now holds a line end in its middle and its zero after "st". If the reader stopped
  // at the CR, the LF byte, which is 10, would be taken as the next group code.
  bytes.replace(bytes.find("first"), 5, "fi\r\nst");
  VessaDxfFile* f = VessaDxfOpen(WriteTemp("cr.dxf", bytes).c_str(), kVessaDxfRead);
  ASSERT_NE(f, nullptr);
  char text[kVessaDxfStringSize];
  EXPECT_EQ(VessaDxfReadCode(f), 1);
  EXPECT_TRUE(VessaDxfReadString(f, text));
  EXPECT_STREQ(text, "fi");
  EXPECT_EQ(VessaDxfReadCode(f), 8) << "the next group stays in step";
  EXPECT_TRUE(VessaDxfReadString(f, text));
  EXPECT_STREQ(text, "L");
  VessaDxfClose(f);
}

TEST_F(DxfFileTest, OverLongBlockNamesAreCut) {
  const std::string name(40, 'B');
  const Groups g{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {8, "0"},      {2, name},
                 {70, "0"},      {0, "LINE"},   {8, "0"},      {10, "0"},     {20, "0"},
                 {11, "1"},      {21, "1"},     {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "EOF"}};
  const std::string path = WriteTemp("blk.dxf", AsciiText(g));
  // The 40-character name is kept as its first 31 characters, so the block is found under the cut
  // name and gives its one LINE.
  VessaList* cut = VessaDxfReadFileCurves(path.c_str(), name.substr(0, 31).c_str(), nullptr, nullptr);
  EXPECT_EQ(VessaListCount(cut), 1);
  FreeCurves(cut);
  // The name searched for is not cut to match, so the full name finds no block and the result is
  // null, not an empty list.
  EXPECT_EQ(VessaDxfReadFileCurves(path.c_str(), name.c_str(), nullptr, nullptr), nullptr);
}

TEST_F(DxfFileTest, BinaryLengthsAreCheckedAgainstWhatRemains) {
  // The length is given without the final zero, which is added separately to complete the 22-byte
  // sentinel.
  std::string head("AutoCAD Binary DXF\r\n\x1a", 21);
  head.push_back('\0');
  // Each body is one group placed straight after the sentinel. In the first, FF EC 03 is the
  // escaped code 0x03EC, or 1004, then a length byte of 3 and three data bytes. The second has the
  // same data but a length byte of 0xC8, or 200, which must be refused before anything is copied.
  struct Case {
    std::string body;
    int code;
    bool ok;
  } cases[] = {
      {std::string("\xff\xec\x03\x03"
                   "abc",
                   7),
       1004, true},  // chunk of 3 bytes
      {std::string("\xff\xec\x03\xc8"
                   "abc",
                   7),
       1004, false},                                    // claims 200, 3 remain
      {std::string("\x0a\x01\x02\x03", 4), 10, false},  // double cut short
      {std::string("\x46\x01", 2), 70, false},          // 16-bit integer cut short
      {std::string("\x01unterminated", 13), 1, false},  // string without its zero
      {std::string("\xc8x", 2), 200, false},            // code of no known type
  };
  for (const Case& c : cases) {
    VessaDxfFile* f = VessaDxfOpen(WriteTemp("len.dxf", head + c.body).c_str(), kVessaDxfRead);
    ASSERT_NE(f, nullptr);
    char value[kVessaDxfStringSize];
    // The code is complete in every case, even for 200, whose type is unknown; the failure must
    // come from the value read.
    EXPECT_EQ(VessaDxfReadCode(f), c.code);
    EXPECT_EQ(VessaDxfReadValue(f, c.code, value), c.ok) << c.code;
    if (c.ok) {
      // A binary chunk is delivered as hex text, two digits a byte: a, b and c are 0x61, 0x62 and
      // 0x63.
      EXPECT_STREQ(value, "616263");
    }
    VessaDxfClose(f);
  }
}

}  // namespace
