// The buffered DXF reader seen from outside: after an entity read, which reads the next group
// ahead, group calls and positions see the file as if nothing was read ahead; files of several
// windows, with a line end split by a window's edge or line ends that change along the file, read
// alike in every line end and in binary, also after moves back, and a damaged number far into them
// is placed on its line or byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../dxf_test_support.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/dxf/DxfFile.h"
#include "kernel/evaluation/Evaluate.h"

using namespace dxftest;

namespace {

class DxfBufferedReadTest : public DxfTest {};

// The reader's window (kInputBufferSize of the reader): a line end is placed across its edge.
constexpr long kBufferEdge = 256 * 1024;

struct Encoding {
  const char* name;
  const char* eol;  // null: binary
};

const Encoding kEncodings[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"lone CR", "\r"}, {"binary", nullptr}};

std::string Encode(const Encoding& how, const Groups& groups) {
  return how.eol ? AsciiText(groups, how.eol) : BinaryText(groups);
}

// Byte offset of group `index` in the encoded file.
long OffsetOf(const Encoding& how, const Groups& groups, std::size_t index) {
  const Groups before(groups.begin(), groups.begin() + static_cast<long>(index));
  return static_cast<long>(Encode(how, before).size());
}

std::size_t IndexOf(const Groups& groups, int code, const std::string& value) {
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (groups[i].first == code && groups[i].second == value) return i;
  ADD_FAILURE() << "no group " << code << " " << value;
  return 0;
}

Groups Line(double x, double y) {
  return {{0, "LINE"},
          {8, "0"},
          {10, std::to_string(x)},
          {20, std::to_string(y)},
          {11, std::to_string(x + 1)},
          {21, std::to_string(y + 1)}};
}

void Append(Groups& to, const Groups& more) { to.insert(to.end(), more.begin(), more.end()); }

// Reads the next group 0 with FindGroup and checks where it starts, its name, and that the reader
// stands right after the name line.
void ExpectNextEntity(VessaDxfFile* f, const Encoding& how, const Groups& groups, std::size_t index) {
  long position = -1;
  char name[kVessaDxfStringSize];
  ASSERT_TRUE(VessaDxfFindGroup(f, 0, nullptr, &position));
  EXPECT_EQ(position, OffsetOf(how, groups, index));
  ASSERT_TRUE(VessaDxfReadString(f, name));
  EXPECT_EQ(name, groups[index].second);
  EXPECT_EQ(f->position, OffsetOf(how, groups, index + 1));
}

bool SeekTo(VessaDxfFile* f, long position) {
  const std::int32_t at = static_cast<std::int32_t>(position);
  return VessaDxfSeek(f, reinterpret_cast<const char*>(&at), 3);
}

TEST_F(DxfBufferedReadTest, GroupCallsAfterAnEntitySeeTheGroupsThatFollowIt) {
  Groups entities = Line(1, 2);
  Append(entities, {{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "0"}, {20, "0"}});  // no attributes follow
  Append(entities, Line(5, 6));
  Append(entities, {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}});
  const Groups groups = InEntities(entities);
  const std::size_t insert = IndexOf(groups, 0, "INSERT");
  const std::size_t second = insert + 5;
  for (const Encoding& how : kEncodings) {
    SCOPED_TRACE(how.name);
    VessaDxfFile* f = VessaDxfOpen(WriteTemp("ahead.dxf", Encode(how, groups)).c_str(), kVessaDxfRead);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(VessaDxfSeek(f, nullptr, 0));
    // The LINE's reader stops at the next group 0.
    VessaDxfEntity* e = VessaDxfReadEntity(f, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, kVessaDxfLine);
    VessaDxfEntityFree(e);
    ExpectNextEntity(f, how, groups, insert);
    // The INSERT's reader looks one whole group further for attributes.
    ASSERT_TRUE(SeekTo(f, OffsetOf(how, groups, insert)));
    e = VessaDxfReadEntity(f, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, kVessaDxfInsert);
    VessaDxfEntityFree(e);
    ExpectNextEntity(f, how, groups, second);
    // Group by group too: the code, then the name.
    ASSERT_TRUE(SeekTo(f, OffsetOf(how, groups, insert)));
    VessaDxfEntityFree(VessaDxfReadEntity(f, nullptr));
    char name[kVessaDxfStringSize];
    EXPECT_EQ(VessaDxfReadCode(f), 0);
    // A search that fails puts the file back where it started: before the name.
    EXPECT_FALSE(VessaDxfFindGroup(f, 2, "NOSUCHBLOCK", nullptr));
    ASSERT_TRUE(VessaDxfReadString(f, name));
    EXPECT_STREQ(name, "LINE");
    // And the entity read next is the one that was looked at.
    ASSERT_TRUE(SeekTo(f, OffsetOf(how, groups, insert)));
    VessaDxfEntityFree(VessaDxfReadEntity(f, nullptr));
    e = VessaDxfReadEntity(f, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, kVessaDxfLine);
    EXPECT_EQ(VessaDxfEntityDouble(e, 10), 5.0);
    VessaDxfEntityFree(e);
    VessaDxfClose(f);
  }
}

// What a few group calls give, as text: results, values, the first damage and the reader's position.
using Calls = std::string (*)(VessaDxfFile*);

std::string Outcome(VessaDxfFile* f, const std::string& what) {
  return what + " damage " + std::to_string(f->damageAt) + " at " + std::to_string(f->position);
}

std::string StringThenCode(VessaDxfFile* f) {
  char text[kVessaDxfStringSize] = "";
  const bool ok = VessaDxfReadString(f, text);
  return Outcome(f, std::to_string(ok) + " '" + text + "' " + std::to_string(VessaDxfReadCode(f)));
}

std::string CodeThenDouble(VessaDxfFile* f) {
  double d = -1;
  const int code = VessaDxfReadCode(f);
  const bool ok = VessaDxfReadDouble(f, &d);
  return Outcome(f, std::to_string(code) + " " + std::to_string(ok) + " " + std::to_string(d));
}

std::string CodeThenInt(VessaDxfFile* f) {
  int v = -1;
  const int code = VessaDxfReadCode(f);
  const bool ok = VessaDxfReadInt(f, &v);
  return Outcome(f, std::to_string(code) + " " + std::to_string(ok) + " " + std::to_string(v));
}

// 1071 is a 32-bit integer in a binary file, and any value is read as one.
std::string CodeThenLongInt(VessaDxfFile* f) {
  int v = -1;
  const int code = VessaDxfReadCode(f);
  const int status = VessaDxfReadValueChecked(f, 1071, &v);
  return Outcome(f, std::to_string(code) + " " + std::to_string(status) + " " + std::to_string(v));
}

std::string ThreeCodes(VessaDxfFile* f) {
  const int a = VessaDxfReadCode(f);
  const int b = VessaDxfReadCode(f);
  return Outcome(f, std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(VessaDxfReadCode(f)));
}

std::string DoubleFirst(VessaDxfFile* f) {
  double d = -1;
  const bool ok = VessaDxfReadDouble(f, &d);
  return Outcome(f, std::to_string(ok) + " " + std::to_string(d) + " " + std::to_string(VessaDxfReadCode(f)));
}

// Calls that the look-ahead cannot answer from memory read the bytes they would have read
// without it: the same as after moving to the next group directly.
TEST_F(DxfBufferedReadTest, AnyGroupCallAfterAnEntityGivesWhatItGivesAfterASeek) {
  Groups entities = Line(1, 2);
  Append(entities, {{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "0"}, {20, "0"}});
  Append(entities, {{0, "1.5"}, {8, "0"}});  // a name that reads as a number, after the INSERT
  Append(entities, Line(5, 6));
  const Groups groups = InEntities(entities);
  const std::size_t insert = IndexOf(groups, 0, "INSERT");
  const Calls calls[] = {StringThenCode, CodeThenDouble, CodeThenInt, CodeThenLongInt, ThreeCodes, DoubleFirst};
  for (const Encoding& how : kEncodings) {
    const std::string path = WriteTemp("calls.dxf", Encode(how, groups));
    // After the LINE a code is held; after the INSERT a whole group.
    for (const std::size_t entity : {IndexOf(groups, 0, "LINE"), insert}) {
      const std::size_t next = entity == insert ? IndexOf(groups, 0, "1.5") : insert;
      for (std::size_t c = 0; c < std::size(calls); ++c) {
        SCOPED_TRACE(std::string(how.name) + " after group " + std::to_string(entity) + ", calls " + std::to_string(c));
        VessaDxfFile* read = VessaDxfOpen(path.c_str(), kVessaDxfRead);
        VessaDxfFile* sought = VessaDxfOpen(path.c_str(), kVessaDxfRead);
        ASSERT_TRUE(read && sought);
        ASSERT_TRUE(SeekTo(read, OffsetOf(how, groups, entity)));
        VessaDxfEntityFree(VessaDxfReadEntity(read, nullptr));
        ASSERT_TRUE(SeekTo(sought, OffsetOf(how, groups, next)));
        EXPECT_EQ(calls[c](read), calls[c](sought));
        VessaDxfClose(read);
        VessaDxfClose(sought);
      }
    }
  }
}

// About 200 KB of lines with a comment that puts a line end across the first buffer edge, an
// INSERT without attributes, then a circle with a NaN radius and two more lines.
struct LongFile {
  Groups groups;
  int lines = 0;
  std::size_t badRadius = 0;
};

LongFile MakeLongFile(const Encoding& how) {
  LongFile file;
  Groups entities;
  // The encoded size is kept up to date line by line (a binary encoding starts with its sentinel).
  const long sentinel = static_cast<long>(Encode(how, {}).size());
  long bytes = static_cast<long>(Encode(how, InEntities(entities)).size());
  auto addLine = [&] {
    const Groups line = Line(file.lines, 2.0 * file.lines);
    Append(entities, line);
    bytes += static_cast<long>(Encode(how, line).size()) - sentinel;
    ++file.lines;
  };
  while (bytes < kBufferEdge - 2000) addLine();
  if (how.eol) {
    // The comment's line end starts at the last byte of the buffer (the ENDSEC and EOF groups
    // that InEntities adds come after it and do not count).
    const long before = bytes - static_cast<long>(Encode(how, {{0, "ENDSEC"}, {0, "EOF"}}).size());
    const long eol = static_cast<long>(std::string(how.eol).size());
    entities.push_back({999, std::string(static_cast<std::size_t>(kBufferEdge - 1 - before - 3 - eol), 'c')});
    bytes = static_cast<long>(Encode(how, InEntities(entities)).size());
  }
  while (bytes < 3 * kBufferEdge) addLine();
  Append(entities, {{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "0"}, {20, "0"}});
  Append(entities, {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "nan"}});
  addLine();
  addLine();
  file.groups = InEntities(entities);
  file.badRadius = IndexOf(file.groups, 40, "nan");
  return file;
}

TEST_F(DxfBufferedReadTest, LongFilesReadAlikeInEveryEncodingAndPlaceTheirDamage) {
  for (const Encoding& how : kEncodings) {
    SCOPED_TRACE(how.name);
    const LongFile file = MakeLongFile(how);
    const std::string bytes = Encode(how, file.groups);
    if (how.eol) {
      ASSERT_EQ(bytes[static_cast<std::size_t>(kBufferEdge - 1)], how.eol[0]);
    }
    VessaDxfReadReport report{};
    VessaList* curves =
        VessaDxfReadFileCurvesReported(WriteTemp("long.dxf", bytes).c_str(), nullptr, nullptr, nullptr, &report);
    ASSERT_NE(curves, nullptr);
    ASSERT_EQ(VessaListCount(curves), file.lines) << "every line, the damaged circle passed over";
    int k = 0;
    for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n), ++k) {
      const auto* c = static_cast<const VessaCurve*>(VessaListData(n));
      VessaParam at = c->start;
      VessaPoint p{};
      ASSERT_TRUE(VessaCurvePointAt(c, at, p));
      ASSERT_EQ(p.x, k) << "curve " << k;
      ASSERT_EQ(p.y, 2.0 * k) << "curve " << k;
    }
    FreeCurves(curves);
    EXPECT_EQ(report.skippedEntities, 1);
    EXPECT_EQ(report.damagedEntities, 1);
    EXPECT_EQ(report.stopped, 0);
    if (how.eol) {
      EXPECT_EQ(report.damageAt, static_cast<long>(2 * file.badRadius + 2)) << "the line of the radius";
    } else {
      EXPECT_EQ(report.damageAt, OffsetOf(how, file.groups, file.badRadius) + 1) << "after its code byte";
    }
  }
}

// Line ends that change along the file, over several windows: lone CRs for the first two and a
// half windows' worth of bytes, then LF, CR LF and lone CR in turn from line to line.
struct MixedFile {
  Groups groups;
  std::string bytes;
  std::vector<long> offsets;  // where each group starts
  std::size_t badRadius = 0;
};

MixedFile MakeMixedFile() {
  static const char* const kTurns[] = {"\n", "\r\n", "\r"};
  MixedFile file;
  Groups entities;
  for (long bytes = 0, i = 0; bytes < 7 * kBufferEdge / 2; ++i) {
    const Groups line = Line(static_cast<double>(i), static_cast<double>(-i));
    Append(entities, line);
    bytes += static_cast<long>(AsciiText(line).size());
  }
  Append(entities, {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "x1"}});
  Append(entities, Line(7, 8));
  file.groups = InEntities(entities);
  file.badRadius = IndexOf(file.groups, 40, "x1");
  std::size_t line = 0;
  const auto add = [&](const std::string& text) {
    const bool loneCr = static_cast<long>(file.bytes.size()) < 5 * kBufferEdge / 2;
    file.bytes += text + (loneCr ? "\r" : kTurns[line++ % 3]);
  };
  for (const auto& [code, value] : file.groups) {
    file.offsets.push_back(static_cast<long>(file.bytes.size()));
    add(std::to_string(code));
    add(value);
  }
  return file;
}

// The group at the reader's place: its start, code and value.
std::string GroupHere(VessaDxfFile* f) {
  const long at = f->position;
  const int code = VessaDxfReadCode(f);
  char value[kVessaDxfStringSize] = "";
  if (code == kVessaDxfEndOfFile || !VessaDxfReadString(f, value)) return "end at " + std::to_string(at);
  return std::to_string(at) + " " + std::to_string(code) + " " + value;
}

std::string Expected(const MixedFile& file, std::size_t i) {
  return std::to_string(file.offsets[i]) + " " + std::to_string(file.groups[i].first) + " " + file.groups[i].second;
}

TEST_F(DxfBufferedReadTest, ChangingLineEndsReadAlikeForwardAndAfterMovesBack) {
  const MixedFile file = MakeMixedFile();
  VessaDxfFile* f = VessaDxfOpen(WriteTemp("mixed.dxf", file.bytes).c_str(), kVessaDxfRead);
  ASSERT_NE(f, nullptr);
  for (std::size_t i = 0; i < file.groups.size(); ++i) ASSERT_EQ(GroupHere(f), Expected(file, i)) << "group " << i;
  EXPECT_EQ(GroupHere(f), "end at " + std::to_string(file.bytes.size()));
  // From the end back to the start, each move leaving the window the reader stood in.
  for (std::size_t i = file.groups.size(); i-- > 0;) {
    if (i % 4001 != 0 && i != file.badRadius) continue;
    ASSERT_TRUE(SeekTo(f, file.offsets[i]));
    ASSERT_EQ(GroupHere(f), Expected(file, i)) << "group " << i << " after a move back";
  }
  // The refused radius is named by its line, counted over the line ends of every kind before it.
  ASSERT_TRUE(SeekTo(f, file.offsets[file.badRadius]));
  EXPECT_EQ(VessaDxfReadCode(f), 40);
  double radius = 0;
  EXPECT_FALSE(VessaDxfReadDouble(f, &radius));
  EXPECT_EQ(f->damageAt, static_cast<long>(2 * file.badRadius + 2));
  EXPECT_EQ(GroupHere(f), Expected(file, file.badRadius + 1)) << "the file stays in step";
  VessaDxfClose(f);
}

}  // namespace
