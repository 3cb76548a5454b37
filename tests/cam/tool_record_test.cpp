// Tool records and the ".too" tool database: byte-exact records against hand-built fixtures,
// version gates, damaged and hostile files refused whole, unit conversions, deep copies and the
// current database's place and write-back.
#include "CamTestSupport.h"
#include "cam/tools/Tool.h"
#include "cam/tools/ToolDatabase.h"
#include "drawing/services/FileIni.h"

namespace tool_record_test {

using camtest::BytesOf;
using camtest::FixtureBytes;
using camtest::MemoryStream;
namespace fs = std::filesystem;

// Serialises tool records and tool lists and compares the bytes with fixture files, then feeds
// altered bytes back through the readers. Small alterations are made on a memory stream or in a
// file of a fresh folder, and a load that is refused must leave the list as it was. Lists own
// their records and a group record owns a further list, so reading, writing and copying all walk a
// tree. The last tests follow one database object from load to save, where the result of the load
// decides whether the save may touch the file.
class ToolRecord : public camtest::CamTest {};

TEST_F(ToolRecord, EmptyDatabaseIsThirteenBytes) {
  CToolList empty;
  EXPECT_EQ(BytesOf(empty), FixtureBytes("empty.too"));
  // The 13 bytes are a 4-byte length, the 5 characters of "v1.00" and a 4-byte record count of
  // zero.
  EXPECT_EQ(BytesOf(empty).size(), 13u);
}

TEST_F(ToolRecord, NewRecordIs180Bytes) {
  CTool tool;
  EXPECT_EQ(BytesOf(tool), FixtureBytes("default-tool.bin"));
  EXPECT_EQ(tool.type, -1);
  EXPECT_EQ(tool.number, 1);
}

TEST_F(ToolRecord, GroupWithTwoToolsRoundTripsByteForByte) {
  CToolList db;
  ASSERT_TRUE(db.LoadFromFile(camtest::Fixture("group.too")));
  ASSERT_EQ(db.GetSize(), 1);
  const CTool& group = *db.GetAt(0);
  EXPECT_TRUE(group.IsGroup());
  EXPECT_EQ(group.name, "Metric");
  EXPECT_EQ(group.expanded, 1);
  ASSERT_EQ(group.children->GetSize(), 2);
  EXPECT_EQ(group.children->GetAt(0)->name, "End mill 6");
  EXPECT_EQ(group.children->GetAt(0)->diameter, 6.0);
  EXPECT_EQ(group.children->GetAt(1)->name, "Ball 10");
  EXPECT_EQ(group.children->GetAt(1)->selected, 1);
  // Writing the loaded tree back must give the same bytes, so view state such as the expanded and
  // selected flags has to survive the trip along with the dimensions.
  EXPECT_EQ(BytesOf(db), FixtureBytes("group.too"));
  const fs::path out = testsupport::FreshDir("too") / "copy.too";
  ASSERT_TRUE(db.SaveToFile(out));
  EXPECT_EQ(testsupport::ReadFileBytes(out), FixtureBytes("group.too"));
}

TEST_F(ToolRecord, NewerListVersionIsRefusedWithTheVersionMessage) {
  std::string bytes = FixtureBytes("group.too");
  // Bytes 0 to 3 hold the length 5 and bytes 4 to 8 hold "v1.00", so index 8 is the last digit.
  bytes[8] = '1';  // "v1.01"
  const fs::path path = testsupport::FreshDir("too") / "newer.too";
  testsupport::WriteFileBytes(path, bytes);
  CToolList db;
  // The list is seeded first, so a loader that cleared it before checking the version would be
  // caught by the size and name checks below.
  db.AddNew()->name = "kept";
  EXPECT_FALSE(db.LoadFromFile(path));
  ASSERT_EQ(db.GetSize(), 1);
  EXPECT_EQ(db.GetAt(0)->name, "kept");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "The file '" + path.string() +
                "' has an invalid format version, you need to get a newer version of korvel to open it.");
}

TEST_F(ToolRecord, OlderVersionsAreReadWithTheSameLayout) {
  std::string bytes = FixtureBytes("group.too");
  bytes[7] = '0';  // the list's "v1.00" becomes "v0.00"
  MemoryStream s(bytes);
  CToolList db;
  EXPECT_EQ(db.Read(s.File()), cam::ReadOutcome::kRead);
  EXPECT_EQ(db.GetAt(0)->children->GetSize(), 2);
  EXPECT_TRUE(Messages().empty());
}

// Every cut of a valid database is refused, the list keeps what it held and the message names
// the file and the byte.
TEST_F(ToolRecord, EveryTruncationIsRefusedWhole) {
  const std::string bytes = FixtureBytes("group.too");
  const fs::path dir = testsupport::FreshDir("cut");
  // The cuts fall at different stages of reading: nothing at all, inside the version text, one
  // byte short of the full 13-byte list head, twice inside the records, and one byte before the
  // end.
  for (std::size_t n :
       {std::size_t{0}, std::size_t{5}, std::size_t{12}, std::size_t{40}, std::size_t{300}, bytes.size() - 1}) {
    const fs::path path = dir / ("cut" + std::to_string(n) + ".too");
    testsupport::WriteFileBytes(path, bytes.substr(0, n));
    CToolList db;
    db.AddNew()->name = "kept";
    // Messages pile up across the loop, so they are cleared here for the count of one below to
    // apply to this cut alone.
    sink_->Clear();
    EXPECT_FALSE(db.LoadFromFile(path)) << n;
    ASSERT_EQ(db.GetSize(), 1) << n;
    EXPECT_EQ(db.GetAt(0)->name, "kept");
    ASSERT_EQ(Messages().size(), 1u) << n;
    EXPECT_NE(Messages()[0].find("'" + path.string() + "' is damaged or cut short at byte"), std::string::npos)
        << Messages()[0];
  }
}

TEST_F(ToolRecord, AbsurdCountsAreRefusedWithoutAllocating) {
  // The first value is negative as a signed 32-bit integer and the second is the largest positive
  // one. The third is a modest count, but the data ends right after it, so the first promised
  // record is missing.
  for (std::uint32_t count : {0x80000000u, 0x7FFFFFFFu, 2u}) {
    std::string bytes = FixtureBytes("empty.too");
    // The count follows the 9 bytes of length and version text. It is copied in the machine's own
    // byte order, which matches the file on a little-endian machine.
    bytes.replace(9, 4, std::string(reinterpret_cast<const char*>(&count), 4));
    MemoryStream s(bytes);
    CToolList db;
    EXPECT_EQ(db.Read(s.File()), cam::ReadOutcome::kDamaged) << count;
    EXPECT_EQ(db.GetSize(), 0);
  }
}

TEST_F(ToolRecord, DeepGroupNestingIsRefusedWithoutCrash) {
  // Groups nested far deeper than any database, each holding the next: built inside out.
  std::string record = FixtureBytes("default-tool.bin");
  // The head is 9 + 4 + 4 + 4 + 2 = 23 bytes: version, two empty strings, type and flags. The
  // 13-byte list head follows it, so each level opens with 36 bytes, and its closing tail is the
  // rest of the record.
  const std::string head = record.substr(0, 9 + 4 + 4 + 4 + 2);  // version, names, type, flags
  const std::string tail = record.substr(head.size() + 13);      // after the empty child list
  // The explicit length is needed because the text contains zero bytes, at which a plain C string
  // would end.
  const std::string listHead("\x05\0\0\0v1.00\x01\0\0\0", 13);
  std::string nested;
  // All the heads come first and all the tails last, because a record's child list sits in the
  // middle of the record. The single plain record between them is the innermost child.
  for (int level = 0; level < 5000; ++level) nested += head + listHead;
  nested += record;
  for (int level = 0; level < 5000; ++level) nested += tail;
  const std::string file = std::string("\x05\0\0\0v1.00\x01\0\0\0", 13) + nested;
  const fs::path path = testsupport::FreshDir("deep") / "deep.too";
  testsupport::WriteFileBytes(path, file);
  CToolList db;
  // The reader has to give up at its own depth limit, long before level 5000, and hand over none
  // of the levels it had already read.
  EXPECT_FALSE(db.LoadFromFile(path));
  EXPECT_EQ(db.GetSize(), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("nests tool groups more than 64 levels deep"), std::string::npos) << Messages()[0];
}

TEST_F(ToolRecord, RatesAndLengthsConvertBetweenUnits) {
  CTool t;
  t.rateUnits = kRateMmPerMin;
  const double stored = t.RateUnitsToMmPerSec(1000);
  // 1000 mm/min divided by 60 is 16.67 mm/s. The stored rate does not depend on the display unit,
  // so the same value can be shown in inches next: 16.67 * 60 / 25.4 = 39.37.
  EXPECT_NEAR(stored, 16.666666666666668, 1e-12);
  t.rateUnits = kRateInchPerMin;
  EXPECT_NEAR(t.MmPerSecToRateUnits(stored), 1000 / 25.4, 1e-9);
  t.rateUnits = 9;  // unknown: unchanged
  EXPECT_EQ(t.MmPerSecToRateUnits(7.5), 7.5);
  // Lengths follow toolUnits alone: rateUnits still holds the unknown 9 here and the conversion
  // works all the same.
  t.toolUnits = kToolUnitsInch;
  EXPECT_DOUBLE_EQ(t.ToolUnitsToMm(1.0), 25.4);
  EXPECT_DOUBLE_EQ(t.MmToToolUnits(25.4), 1.0);
}

TEST_F(ToolRecord, CopyOfAGroupIsAnIndependentTree) {
  CToolList db;
  ASSERT_TRUE(db.LoadFromFile(camtest::Fixture("group.too")));
  CTool copy;
  copy.Copy(*db.GetAt(0));
  copy.children->RemoveAt(0);
  EXPECT_EQ(db.GetAt(0)->children->GetSize(), 2);
  EXPECT_EQ(copy.children->GetSize(), 1);
  // A record copied from its own child keeps the child's fields and grandchildren.
  CTool& group = *db.GetAt(0);
  // The source is owned by the child list that this call replaces. Copy must therefore finish
  // taking everything from the source before the old children are released, or it would read freed
  // memory.
  group.Copy(*group.children->GetAt(1));
  EXPECT_EQ(group.name, "Ball 10");
  EXPECT_EQ(group.children->GetSize(), 0);
}

TEST_F(ToolRecord, DefaultDatabaseLivesInTheDataFolder) {
  CFileIni ini;
  const fs::path data = testsupport::FreshDir("data");
  // With no entry in the settings, the path falls back to a fixed name in the data folder.
  EXPECT_EQ(cam::CurrentToolDatabasePath(ini, data), data / "Default.too");
  cam::SetCurrentToolDatabasePath(ini, "/somewhere/My.too");
  EXPECT_EQ(cam::CurrentToolDatabasePath(ini, data), fs::path("/somewhere/My.too"));
  // An entry that is a bare file name is resolved against the data folder, while the absolute path
  // above came back unchanged.
  ini.WriteString("Cam", "ActualFileNameToolsDB", "Other.too");
  EXPECT_EQ(cam::CurrentToolDatabasePath(ini, data), data / "Other.too");
}

TEST_F(ToolRecord, DatabaseThatFailedToLoadIsNeverWrittenBack) {
  const fs::path path = testsupport::FreshDir("db") / "Damaged.too";
  const std::string damaged = FixtureBytes("group.too").substr(0, 200);
  testsupport::WriteFileBytes(path, damaged);
  cam::ToolDatabase db(path);
  EXPECT_FALSE(db.Load());
  EXPECT_TRUE(db.LoadFailed());
  EXPECT_EQ(db.Tools().GetSize(), 0);
  // The edit gives the list something to save, and shows that changing the list after a failed
  // load does not lift the block on writing.
  db.Tools().AddNew();
  EXPECT_FALSE(db.Save());
  // The file must still hold its 200 bytes: writing the nearly empty list over it would destroy
  // whatever could be recovered from them.
  EXPECT_EQ(testsupport::ReadFileBytes(path), damaged);
  EXPECT_NE(Messages().back().find("is not written back"), std::string::npos);
}

TEST_F(ToolRecord, MissingDatabaseStartsEmptyAndIsWrittenOnSave) {
  const fs::path path = testsupport::FreshDir("db") / "Default.too";
  cam::ToolDatabase db(path);
  // A missing file counts as a successful load of an empty list, unlike a damaged one, which is
  // why the save below is allowed to create it.
  EXPECT_TRUE(db.Load());
  db.Tools().AddNew()->name = "Mine";
  EXPECT_TRUE(db.Save());
  CToolList back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(back.GetAt(0)->name, "Mine");
  EXPECT_TRUE(Messages().empty());
}

}  // namespace tool_record_test
