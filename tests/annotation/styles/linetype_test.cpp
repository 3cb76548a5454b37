// Linetypes and their table: pattern length and the patterns that cannot advance, case-blind
// names, "_N" for names met again, cleared slots that keep later indexes, the hand-written file
// fixture, readers that refuse a bad record whole, and the folder save that never loses a library.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StyleTestSupport.h"
#include "TestSupport.h"
#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/records/StyleNames.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"

namespace {

namespace fs = std::filesystem;
using styletest::BytesOf;
using styletest::LineSymbol;
using styletest::MemoryOf;

// Fills the entries with the pen alternating from down: {0, 5, 2} gives 0 down, 5 up, 2 down. The
// entries are pushed straight into the vector, so the pattern length has to be refreshed before
// the linetype is handed out.
CTipoLinea Dashed(const std::string& name, std::vector<double> advances) {
  CTipoLinea l(name);
  l.solid = 0;
  bool pen = true;
  for (double x : advances) {
    l.dashes.push_back({x, 0.0, static_cast<std::uint8_t>(pen)});
    pen = !pen;
  }
  l.UpdatePatternLength();
  return l;
}

// Each name gets a different second advance, 1.0 for the first, 2.0 for the next, so an entry can
// be told by its length: the n-th measures 0 + n + 1, "A" alone 2.0 and a fifth entry 6.0.
CTabellaTipiLinea TableOf(std::initializer_list<const char*> names) {
  CTabellaTipiLinea t;
  double advance = 1.0;
  for (const char* n : names) t.Add(Dashed(n, {0, advance++, 1}));
  return t;
}

TEST(Linetypes, PatternLengthAndOffsets) {
  CTipoLinea dashed = Dashed("a", {0, 5, 2});
  EXPECT_DOUBLE_EQ(dashed.PatternLength(), 7.0);
  EXPECT_FALSE(dashed.HasOffsets());
  // Writing to an entry does not change what HasOffsets answers by itself; UpdatePatternLength
  // follows each edit here. The two values stand on either side of the tolerance, and the negative
  // one shows that the sign does not matter.
  dashed.dashes[1].y = 1e-8;
  dashed.UpdatePatternLength();
  EXPECT_FALSE(dashed.HasOffsets()) << "within the geometric zero";
  dashed.dashes[1].y = -1e-6;
  dashed.UpdatePatternLength();
  EXPECT_TRUE(dashed.HasOffsets());

  // The dashes still add up to 7, so the 10 expected below can only come from the placement, which
  // is left at its default values.
  CTipoLinea symbols = Dashed("b", {0, 5, 2});
  symbols.solid = 1;
  symbols.symbols.push_back(CSagomaTipoLinea{});
  symbols.UpdatePatternLength();
  EXPECT_DOUBLE_EQ(symbols.PatternLength(), 10.0) << "a solid linetype measures by its first placement";
}

// The lead entry does not count: {5} and {5, 0, 0} have a length of 5 and still cannot advance,
// since nothing after the first entry moves along the line. {0, 1e-8} fails because the advance is
// within the geometric zero, and the last case because a solid linetype does not draw by its
// dashes.
TEST(Linetypes, APatternWithoutLengthAfterItsLeadEntryDrawsPlain) {
  struct Case {
    std::vector<double> advances;
    int solid;
    // The expected answer; the underscore only keeps it apart from the input list above.
    bool advances_;
  };
  const Case cases[] = {
      {{0, 5, 2}, 0, true}, {{5}, 0, false},       {{5, 0, 0}, 0, false},
      {{}, 0, false},       {{0, 1e-8}, 0, false}, {{0, 5, 2}, 1, false},
  };
  for (const Case& c : cases) {
    CTipoLinea l = Dashed("x", c.advances);
    l.solid = c.solid;
    EXPECT_EQ(l.DashesAdvance(), c.advances_) << c.advances.size() << " entries, solid " << c.solid;
  }
  CTipoLinea placed("p");
  placed.symbols.push_back(CSagomaTipoLinea{});
  placed.symbols.push_back(CSagomaTipoLinea{});
  // Placement 0 keeps its default spacing and advances, placement 1 has none, and index 2 lies
  // past the end, which must answer false instead of reading beyond the vector.
  placed.symbols[1].spacing = 0.0;
  EXPECT_TRUE(placed.PlacementAdvances(0));
  EXPECT_FALSE(placed.PlacementAdvances(1));
  EXPECT_FALSE(placed.PlacementAdvances(2));
}

TEST(Linetypes, NamesAreCaseBlindAndCodesHaveTheirTexts) {
  CTabellaTipiLinea t = TableOf({"continua", "Dash", "DOT", "Center", "Border"});
  EXPECT_EQ(t.FindIndex("CONTINUA"), 0);
  // "dash" differs from the stored "Dash" only in case, so Add answers -1 and the size stays 5.
  EXPECT_EQ(t.Add(Dashed("dash", {0, 1})), -1);
  EXPECT_EQ(t.GetSize(), 5);
  // Negative indexes down to -3 are codes with fixed texts, not table entries. -4 is past the last
  // code and 99 past the last entry; both give an empty text.
  EXPECT_EQ(t.GetName(-1), "ByLayer");
  EXPECT_EQ(t.GetName(-2), "ByBlock");
  EXPECT_EQ(t.GetName(-3), "Solid line");
  EXPECT_EQ(t.GetName(99), "");
  EXPECT_EQ(t.GetName(-4), "");
}

TEST(Linetypes, NamesMetAgainInAStreamGetNumbered) {
  CTabellaTipiLinea source;
  for (int i = 0; i < 3; ++i) {
    auto l = std::make_unique<CTipoLinea>(Dashed("Dash", {0, 1.0 + i}));
    source.Attach(l);  // refused: the table keeps unique names
  }
  // A drawing from elsewhere may hold the same name three times: build its record by hand.
  CTabellaTipiLinea one = TableOf({"Dash"});
  // A table of one entry is 9 bytes of version, 4 bytes of count and then the linetype, so
  // everything from offset 13 is one whole record that can be repeated.
  std::string bytes = BytesOf(one);
  const std::string record = bytes.substr(9 + 4);
  // The count is stored low byte first. The length 4 is passed explicitly because the literal
  // holds zero bytes, at which a plain C string would end. With two more records appended the
  // count of 3 matches the data.
  bytes.replace(9, 4, std::string("\x03\0\0\0", 4));
  bytes += record + record;
  CTabellaTipiLinea read;
  ASSERT_TRUE(read.Read(*MemoryOf(bytes)));
  ASSERT_EQ(read.GetSize(), 3);
  // Unlike Add and Attach, the reader does not drop a repeated name: the first keeps it and the
  // later ones are numbered from 1, so that no index in the drawing shifts.
  EXPECT_EQ(read.GetName(0), "Dash");
  EXPECT_EQ(read.GetName(1), "Dash_1");
  EXPECT_EQ(read.GetName(2), "Dash_2");
  EXPECT_EQ(source.GetSize(), 1);
}

TEST(Linetypes, AClearedSlotKeepsTheIndexesAfterItAcrossAStream) {
  CTabellaTipiLinea t = TableOf({"A", "B", "C", "D", "E"});
  // Clearing takes the name away but leaves the slot, so "E" stays at index 4 both here and after
  // the stream.
  t.ClearName(3);
  EXPECT_FALSE(t.IsValid(3));
  EXPECT_EQ(t.FindIndex("D"), -1);
  CTabellaTipiLinea back;
  ASSERT_TRUE(back.Read(*MemoryOf(BytesOf(t))));
  ASSERT_EQ(back.GetSize(), 5);
  EXPECT_FALSE(back.IsValid(3));
  EXPECT_TRUE(back.IsValid(4));
  EXPECT_EQ(back.GetName(4), "E");
  // "E" was the fifth name, so its length is 5 + 1 = 6. The value shows that the record after the
  // cleared one was read from the right place.
  EXPECT_DOUBLE_EQ(back.GetAt(4)->PatternLength(), 6.0);
  // The new "D" goes to the end as index 5; the cleared slot 3 is not filled again, since that
  // would give an old index a new meaning.
  EXPECT_EQ(back.Add(Dashed("D", {0, 1})), 5) << "the cleared name is free again";
}

TEST(Linetypes, HandWrittenFileReadsAndTheWriterGivesItsBytes) {
  const fs::path fixture = testsupport::FixtureDir() / "annotation" / "DashDot.lnp";
  CTipoLinea l;
  ASSERT_TRUE(l.ReadFile(fixture));
  EXPECT_EQ(l.name, "DashDot");
  EXPECT_EQ(l.description, "__ . __ .");
  EXPECT_EQ(l.solid, 0);
  EXPECT_DOUBLE_EQ(l.scale, 2.0);
  EXPECT_DOUBLE_EQ(l.lineweight, 0.35);
  ASSERT_EQ(l.dashes.size(), 5u);
  // The third entry has the pen up, where Dashed would put it down: the flag comes from the file
  // and is not derived from the position.
  EXPECT_EQ(l.dashes[2].penDown, 0);
  EXPECT_DOUBLE_EQ(l.PatternLength(), 9.25);
  // The linetype takes its name from the file name without the extension. A copy written under
  // another name must therefore match the fixture byte for byte and read back as "Renamed".
  const fs::path out = testsupport::FreshDir("lnp-writer") / "Renamed.lnp";
  ASSERT_TRUE(l.WriteFile(out));
  EXPECT_EQ(testsupport::ReadFileBytes(out), testsupport::ReadFileBytes(fixture)) << "no name in the file";
  CTipoLinea renamed;
  ASSERT_TRUE(renamed.ReadFile(out));
  EXPECT_EQ(renamed.name, "Renamed");
}

TEST(Linetypes, LinetypeWithSymbolPlacementsRoundTrips) {
  CTipoLinea l("Rivets");
  CSagomaTipoLinea p;
  p.symbol = LineSymbol("rivet", 2);
  p.spacing = 12.5;
  p.angle = 0.5;
  p.align = 0;
  l.symbols.push_back(p);
  CTabellaTipiLinea t;
  t.Add(l);
  const std::string bytes = BytesOf(t);
  CTabellaTipiLinea back;
  ASSERT_TRUE(back.Read(*MemoryOf(bytes)));
  const CTipoLinea* r = back.GetAt(0);
  ASSERT_EQ(r->symbols.size(), 1u);
  EXPECT_EQ(r->symbols[0].symbol.GetName(), "rivet");
  EXPECT_DOUBLE_EQ(r->symbols[0].symbol.LargerExtent(), 2.0);
  // The test never calls UpdatePatternLength, yet the linetype read back measures 12.5, the
  // spacing of its first placement.
  EXPECT_DOUBLE_EQ(r->PatternLength(), 12.5);
  EXPECT_EQ(r->symbols[0].align, 0);
  // Comparing the bytes also covers what is not checked one by one above, such as the angle.
  EXPECT_EQ(BytesOf(back), bytes);
}

// Offsets into the record of a table holding TableOf({"A"}): version (9), count (4), then the
// linetype: version (9), description (4), adjust (4), solid (4), scale (8), lineweight (8), count.
constexpr std::size_t kFirstRecord = 13;
// Worked out, the solid flag is at 13 + 17 = 30, the scale at 34, the dash count at 50 and the
// first advance at 54. This holds only while the description takes 4 bytes; any text in it would
// move all the later fields.
constexpr std::size_t kSolidAt = kFirstRecord + 9 + 4 + 4;
constexpr std::size_t kScaleAt = kSolidAt + 4;
constexpr std::size_t kDashCountAt = kScaleAt + 16;
constexpr std::size_t kFirstAdvanceAt = kDashCountAt + 4;

// Overwrites in place with the same number of bytes, so every later field keeps its offset. The
// string is taken by value, which leaves the caller's good record untouched for the next case.
std::string WithBytes(std::string bytes, std::size_t at, const void* value, std::size_t size) {
  bytes.replace(at, size, std::string(static_cast<const char*>(value), size));
  return bytes;
}

TEST(Linetypes, TableReaderRefusesABadRecordWholeAndKeepsTheTable) {
  const std::string good = BytesOf(TableOf({"A"}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double negative = -1.0;
  const std::int32_t hugeCount = 0x7fffffff, flag2 = 2;
  // Each case damages one thing in an otherwise good record. The name comes last, so dropping the
  // final byte cuts it, and 54 + 3 = 57 bytes end inside the first 8-byte advance.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"dash count beyond the bytes", WithBytes(good, kDashCountAt, &hugeCount, 4)},
      {"table count beyond the bytes", WithBytes(good, 9, &hugeCount, 4)},
      {"scale not a number", WithBytes(good, kScaleAt, &nan, 8)},
      {"negative advance", WithBytes(good, kFirstAdvanceAt, &negative, 8)},
      {"solid flag 2", WithBytes(good, kSolidAt, &flag2, 4)},
      {"cut in the name", good.substr(0, good.size() - 1)},
      {"cut in the dashes", good.substr(0, kFirstAdvanceAt + 3)},
  };
  for (const auto& [what, bytes] : bad) {
    platform::ScopedRecordingSink sink;
    // The table holds two entries while the record holds one, so a read that gave up halfway would
    // show in the size or the names. The sink is new in each round and counts only this case's
    // message.
    CTabellaTipiLinea t = TableOf({"Kept", "Too"});
    EXPECT_FALSE(t.Read(*MemoryOf(bytes))) << what;
    EXPECT_EQ(t.GetSize(), 2) << what;
    EXPECT_EQ(t.GetName(1), "Too") << what;
    EXPECT_EQ(sink->Messages().size(), 1u) << what;
  }
}

TEST(Linetypes, FolderLoadSortsSkipsBrokenFilesAndMissingFolderChangesNothing) {
  const fs::path dir = testsupport::FreshDir("lnp-folder");
  // The name can stay empty, as loading takes it from the file name.
  ASSERT_TRUE(Dashed("", {0, 1}).WriteFile(dir / "zig.lnp"));
  ASSERT_TRUE(Dashed("", {0, 2}).WriteFile(dir / "Alpha.lnp"));
  testsupport::WriteFileBytes(dir / "broken.lnp", "v1.00");
  platform::ScopedRecordingSink sink;
  CTabellaTipiLinea t = TableOf({"old"});
  EXPECT_FALSE(t.LoadFolder(dir / "missing"));
  EXPECT_EQ(t.GetName(0), "old");
  // A successful load replaces the table: "old" is gone, and the broken file is left out without
  // failing the whole load.
  ASSERT_TRUE(t.LoadFolder(dir));
  ASSERT_EQ(t.GetSize(), 2);
  EXPECT_EQ(t.GetName(0), "Alpha");
  EXPECT_EQ(t.GetName(1), "zig");
}

TEST(Linetypes, SaveFolderReplacesOnlyLinetypeFilesAndAFailedWriteLosesNothing) {
  const fs::path dir = testsupport::FreshDir("lnp-save");
  ASSERT_TRUE(Dashed("", {0, 9}).WriteFile(dir / "Old.lnp"));
  ASSERT_TRUE(Dashed("", {0, 9}).WriteFile(dir / "A.lnp"));
  testsupport::WriteFileBytes(dir / "notes.txt", "mine");
  fs::create_directory(dir / "sub");
  const std::string oldA = testsupport::ReadFileBytes(dir / "A.lnp");

  // Three kinds of entry: "A" has a file already, slot 1 is cleared, and "../up" is a name that
  // would lead out of the folder.
  CTabellaTipiLinea t = TableOf({"A", "B", "../up"});
  t.ClearName(1);
  platform::ScopedRecordingSink sink;
  // The hook lets each step pass except "rename", so the save fails before a new file can take the
  // place of the old one.
  platform::SetSafeWriteFaultHook([](std::string_view step) { return step != "rename"; });
  // EXPECT and not ASSERT, because the test must go on to clear the hook; left set, it would make
  // later writes fail too.
  EXPECT_FALSE(t.SaveFolder(dir));
  platform::SetSafeWriteFaultHook(nullptr);
  EXPECT_TRUE(fs::exists(dir / "Old.lnp")) << "nothing is deleted after a failed write";
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "A.lnp"), oldA);

  // The save succeeds although two of the three entries get no file, so the load below finds only
  // "A".
  ASSERT_TRUE(t.SaveFolder(dir));
  EXPECT_FALSE(fs::exists(dir / "Old.lnp"));
  EXPECT_FALSE(fs::exists(dir / ".lnp")) << "a cleared slot has no file";
  EXPECT_FALSE(fs::exists(dir.parent_path() / "up.lnp"));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  CTabellaTipiLinea back;
  ASSERT_TRUE(back.LoadFolder(dir));
  ASSERT_EQ(back.GetSize(), 1);
  EXPECT_EQ(back.GetName(0), "A");
}

TEST(Linetypes, ComboListsTheCodesThenNamedLinetypesAndKeepsAChosenCode) {
  CTabellaTipiLinea t = TableOf({"A", "Gone", "C"});
  t.ClearName(1);
  annotation::ComboRowList combo;
  t.FillComboBox(combo);
  ASSERT_EQ(combo.GetCount(), 5);
  // The value is the table index and the icon the row number. "C" stands in row 4 but keeps value
  // 2, because the cleared slot 1 is skipped without renumbering.
  const std::pair<std::string, int> expected[] = {
      {"  ByLayer", -1}, {"  ByBlock", -2}, {"  Solid line", -3}, {"  A", 0}, {"  C", 2}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(combo.Row(i)->text, expected[i].first);
    EXPECT_EQ(combo.Row(i)->value, expected[i].second);
    EXPECT_EQ(combo.Row(i)->icon, i);
  }
  combo.SetSelected(1);
  t.Add(Dashed("B", {0, 1}));
  t.FillComboBox(combo);
  EXPECT_EQ(combo.GetSelected(), 1) << "ByBlock stays chosen";
  // Row 3 is "A", the first row after the three codes.
  combo.SetSelected(3);
  t.FillComboBox(combo);
  EXPECT_EQ(combo.GetSelected(), -1) << "a linetype row is chosen again by the caller, by value";
}

TEST(Linetypes, SafeFileNames) {
  // The limit counts bytes and is inclusive: a name of exactly that length passes, one byte more
  // does not. Dots are refused only when they are the whole name, so "a..b" is fine.
  const std::string longest(kMaxStyleFileNameBytes, 'n');
  const std::pair<std::string, bool> cases[] = {
      {"ISO02 Dashed", true}, {longest, true}, {longest + "n", false}, {"", false},   {".", false},
      {"..", false},          {"a/b", false},  {"a\\b", false},        {"c:", false}, {"tab\t", false},
      {"a<b", false},         {"a>b", false},  {"a|b", false},         {"a?", false}, {"a*", false},
      {"say \"hi\"", false},  {"a..b", true},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(annotation::IsSafeStyleFileName(name), safe) << name;
}

}  // namespace
