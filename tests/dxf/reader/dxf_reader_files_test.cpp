// Tests of the DXF reader at the file level: line ends and code alignment, the golden fixture,
// files that cannot be opened, text in UTF-8 files, progress over a large file, and the real
// files of the shared data set (binary ones too) against an independent reader's counts.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "../DxfTestFiles.h"
#include "TestSupport.h"
#include "dxf/reader/DxfGroupSource.h"
#include "dxf/reader/DxfReader.h"
#include "platform/messages/Message.h"

namespace dxf_reader_files_test {

using namespace dxf;
using namespace dxftest;

// The order matters to the tests that use it: the LINE is entity 0 and the TEXT entity 1. Only the
// LINE names the layer "Ribs", so its header shows whether the layer from TABLES was found.
const Groups kSmallDrawing = File(
    {Section("TABLES", Table("LAYER", {{0, "LAYER"}, {2, "Ribs"}, {62, "4"}})), Section("ENTITIES", {{0, "LINE"},
                                                                                                     {8, "Ribs"},
                                                                                                     {10, "1.5"},
                                                                                                     {20, "2"},
                                                                                                     {11, "3"},
                                                                                                     {21, "4"},
                                                                                                     {0, "TEXT"},
                                                                                                     {1, "W 12"},
                                                                                                     {40, "2.5"}})});

// Writes each kind as its number followed by a space, in stored order, so that one string
// comparison checks both the count and the order. A LINE followed by a TEXT gives "1 7 ", trailing
// space included.
std::string Kinds(const DxfStore& store) {
  std::string out;
  for (const auto& e : store.Entities().entities) out += std::to_string(static_cast<int>(e.header.kind)) + " ";
  return out;
}

// The DXF name of a stored kind, as the independent reader's counts name them.
const char* KindName(DxfEntityKind kind) {
  switch (kind) {
    case DxfEntityKind::Line:
      return "LINE";
    case DxfEntityKind::Point:
      return "POINT";
    case DxfEntityKind::Circle:
      return "CIRCLE";
    case DxfEntityKind::Ellipse:
      return "ELLIPSE";
    case DxfEntityKind::Spline:
      return "SPLINE";
    case DxfEntityKind::Text:
      return "TEXT";
    case DxfEntityKind::Arc:
      return "ARC";
    case DxfEntityKind::Solid:
      return "SOLID";
    case DxfEntityKind::Insert:
      return "INSERT";
    // LWPOLYLINE, POLYLINE and 3DFACE are all stored as this one kind, as the entity tests show,
    // so their counts can only be compared under a single name.
    case DxfEntityKind::Polyline:
      return "POLYLINE";
    case DxfEntityKind::Dimension:
      return "DIMENSION";
    case DxfEntityKind::MText:
      return "MTEXT";
    case DxfEntityKind::Leader:
      return "LEADER";
  }
  // A kind without a case lands here. In the count comparison it then shows up as "?" and makes
  // the maps differ, instead of dropping out unnoticed.
  return "?";
}

// Searches all subfolders and returns the paths in whatever order the directory iterator gives.
// The iterator throws when the folder does not exist, so callers check for the shared data first.
std::vector<std::filesystem::path> SharedDxfFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SharedDataDir() / "dxf")) {
    std::string ext = entry.path().extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 may have. Lower case lets "A.DXF" match as well.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The test for a regular file keeps out a folder whose name happens to end in ".dxf".
    if (entry.is_regular_file() && ext == ".dxf") files.push_back(entry.path());
  }
  return files;
}

// A python that can import the independent reader, or empty.
std::string PythonWithEzdxf() {
  // Runs a bare import through the shell and takes the first interpreter that exits with 0. The
  // one on the search path is tried before the fixed location.
  for (const char* python : {"python3", "/usr/bin/python3"})
    if (std::system((std::string(python) + " -c 'import ezdxf' >/dev/null 2>&1").c_str()) == 0) return python;
  return {};
}

TEST(DxfReaderFiles, LineEndsAndRightAlignedCodesReadTheSame) {
  platform::ScopedRecordingSink sink;
  DxfStore reference;
  ASSERT_TRUE(Read(reference, WriteDxf(DxfText(kSmallDrawing, "\n"))));
  // Pins the reference to a known result first. Without this, two equally empty reads would
  // compare as equal below.
  ASSERT_EQ(Kinds(reference), "1 7 ");
  struct Case {
    const char* lineEnd;
    bool aligned;
  };
  // Five cases are enough: the sixth combination, "\n" without alignment, is the reference itself.
  for (const Case& c :
       {Case{"\r\n", false}, Case{"\r", false}, Case{"\n", true}, Case{"\r\n", true}, Case{"\r", true}}) {
    DxfStore store;
    ASSERT_TRUE(Read(store, WriteDxf(DxfText(kSmallDrawing, c.lineEnd, c.aligned))));
    EXPECT_EQ(Kinds(store), Kinds(reference));
    ASSERT_EQ(store.Layers().size(), 1u);
    EXPECT_EQ(store.Layers()[0].colour, 4);
    const auto& line = std::get<DxfLineData>(store.Entities().entities[0].data);
    EXPECT_EQ(line.start, (DxfPoint{1.5, 2, 0}));
    EXPECT_EQ(line.end, (DxfPoint{3, 4, 0}));
    // Handles are compared within the same store, not with those of the reference.
    EXPECT_EQ(store.Entities().entities[0].header.layer, store.Layers()[0].handle);
    EXPECT_EQ(std::get<DxfTextData>(store.Entities().entities[1].data).text, "W 12");
  }
}

TEST(DxfReaderFiles, GoldenFixtureReadsWhole) {
  platform::ScopedRecordingSink sink;
  DxfStore store;
  ASSERT_TRUE(Read(store, testsupport::FixtureDir() / "dxf" / "rib_r12.dxf"));
  // The indexes used below rest on this order: 3 is an INSERT (14), 5 the TEXT (7) and 6 the
  // polyline (19).
  EXPECT_EQ(Kinds(store), "1 1 8 14 14 7 19 ");
  EXPECT_EQ(store.dimAsz, 2.5);
  ASSERT_EQ(store.Layers().size(), 2u);
  EXPECT_EQ(store.Layers()[1].linetype, store.Linetypes()[1].handle);
  ASSERT_EQ(store.Blocks().size(), 1u);
  EXPECT_EQ(store.Blocks()[0].list.entities.size(), 2u);
  const auto& entities = store.Entities().entities;
  EXPECT_EQ(std::get<DxfInsertData>(entities[3].data).block, store.Blocks()[0].record.handle);
  EXPECT_EQ(std::get<DxfTextData>(entities[5].data).style, store.TextStyles()[0].handle);
  const auto& polyline = std::get<DxfPolylineData>(entities[6].data);
  // Vertices are held last read first, so the file gives (0, 20), then (10, 20) with bulge 1, then
  // (10, 30). The fourth number is the bulge and belongs to the vertex it was read with.
  EXPECT_EQ(polyline.vertices, (std::vector<DxfPolylineVertex>{{10, 30, 0, 0}, {10, 20, 0, 1}, {0, 20, 0, 0}}));
  EXPECT_EQ(polyline.flags, kDxfPolylineClosed);
  EXPECT_EQ(entities[1].header.colour, 3);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(DxfReaderFiles, MissingFileIsReportedAndStoreUntouched) {
  platform::ScopedRecordingSink sink;
  DxfStore store;
  const auto path = testsupport::FreshDir("dxf") / "absent.dxf";
  EXPECT_FALSE(Read(store, path));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Impossible to open file " + path.string());
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(store.ltScale, 0.0);  // the read never began
}

TEST(DxfReaderFiles, FileWithoutSectionsGivesEmptyStore) {
  platform::ScopedRecordingSink sink;
  for (const std::string& text : {std::string(), std::string("0\nEOF\n"), std::string("junk\nlines\n")}) {
    DxfStore store;
    EXPECT_TRUE(Read(store, WriteDxf(text)));
    EXPECT_TRUE(store.Entities().entities.empty());
    // Reading sets the scale to 1.0 even when no header gives one. The missing file test relies on
    // this: there the value is still 0.0.
    EXPECT_EQ(store.ltScale, 1.0);
  }
}

// Strings of R2007 and later files are UTF-8; earlier files are already Windows-1252.
TEST(DxfReaderFiles, TextBecomesWindows1252ByVersion) {
  platform::ScopedRecordingSink sink;
  struct Case {
    const char* version;
    std::string text;
  };
  // All three cases must end in the same bytes. In the first two, C3 BC becomes FC and E2 82 AC
  // becomes 80; in the AC1018 case FC and 80 are in the file already and must pass through
  // unchanged.
  for (const Case& c : {Case{"AC1021", "Fl\xC3\xBCgel \xE2\x82\xAC"}, Case{"AC1032", "Fl\xC3\xBCgel \xE2\x82\xAC"},
                        Case{"AC1018", "Fl\xFCgel \x80"}}) {
    const Groups header{{9, "$ACADVER"}, {1, c.version}};
    DxfStore store;
    ASSERT_TRUE(Read(store, WriteDxf(DxfText(File({Section("HEADER", header), Section("ENTITIES", {{0, "TEXT"},
                                                                                                   {8,
                                                                                                    "L\xC3\xA4"
                                                                                                    "ngs"},
                                                                                                   {1, c.text}})})))));
    ASSERT_EQ(store.Entities().entities.size(), 1u) << c.version;
    EXPECT_EQ(std::get<DxfTextData>(store.Entities().entities[0].data).text, "Fl\xFCgel \x80") << c.version;
  }
}

TEST(DxfReaderFiles, ProgressPercentUsesSixtyFourBitPositions) {
  constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;
  // Both positions lie beyond what a signed 32-bit number can hold.
  EXPECT_EQ(DxfProgressPercent(3 * kGiB, 6 * kGiB), 50);
  // The percentage is cut off, not rounded: one byte short of the end is still 99, and 100 is kept
  // for the end itself.
  EXPECT_EQ(DxfProgressPercent(5 * kGiB - 1, 5 * kGiB), 99);
  EXPECT_EQ(DxfProgressPercent(5 * kGiB, 5 * kGiB), 100);
  // A total of zero gives 0 instead of a division by zero.
  EXPECT_EQ(DxfProgressPercent(10, 0), 0);
}

// 25 MB of lines, each with a string of extended data so the file is large without a store to
// match: every percentage comes by, and positions pass what small files reach.
TEST(DxfReaderFiles, ProgressRisesMonotonicallyOverALargeFile) {
  platform::ScopedRecordingSink sink;
  constexpr std::size_t kFileBytes = 25u * 1024u * 1024u;
  const std::string note(400, 'n');
  std::string text = DxfText({{0, "SECTION"}, {2, "ENTITIES"}});
  // The extra 2 % leaves room for the last LINE, which may run past the target, and for the
  // closing groups, so the text need not be reallocated while it grows.
  text.reserve(kFileBytes + kFileBytes / 50);
  int lines = 0;
  for (; text.size() < kFileBytes; ++lines)
    text += DxfText({{0, "LINE"},
                     {8, "0"},
                     {10, std::to_string(lines)},
                     {20, "0.0"},
                     {11, std::to_string(lines + 1)},
                     {21, "1.0"},
                     {1001, "HALVANE"},
                     {1000, note}});
  text += DxfText({{0, "ENDSEC"}, {0, "EOF"}});
  ASSERT_GE(text.size(), kFileBytes);
  std::vector<int> seen;
  DxfStore store;
  ASSERT_TRUE(DxfReadFile(store, 0, WriteDxf(text).string(), [&](int percent) { seen.push_back(percent); }));
  EXPECT_EQ(store.Entities().entities.size(), static_cast<std::size_t>(lines));
  // Stops the test here if hardly any progress came in, since front() and back() below need a list
  // that is not empty.
  ASSERT_GE(seen.size(), 50u);
  // One percent is 262144 bytes and a LINE with its note takes about half a kilobyte, so no step
  // from 0 to 100 can be jumped over: 101 calls.
  EXPECT_EQ(seen.size(), 101u);  // entities far below 1 % of the file: every percentage once
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
  for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_GT(seen[i], seen[i - 1]) << i;
}

TEST(DxfReaderFiles, EverySharedFileReads) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  platform::ScopedRecordingSink sink;
  for (const auto& path : SharedDxfFiles()) {
    DxfStore store;
    EXPECT_TRUE(Read(store, path)) << path;
    // The sum is tested because a file may hold only block definitions, or only entities.
    EXPECT_GT(store.Entities().entities.size() + store.Blocks().size(), 0u) << path;
  }
}

// Entity counts by kind of the ENTITIES section equal those of an independent reader for every
// kind this reader knows.
TEST(DxfReaderFiles, SharedFilesCountLikeIndependentReader) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  const std::string python = PythonWithEzdxf();
  if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is not installed";
  // One run of the script takes all the files as arguments, so python and the reader's library are
  // loaded only once.
  std::string command = python + " " + (testsupport::FixtureDir() / "dxf" / "ezdxf_counts.py").string();
  const auto files = SharedDxfFiles();
  for (const auto& path : files) command += " '" + path.string() + "'";
  std::map<std::string, std::map<std::string, int>> expected;
  std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[4096];
  // Each output line is path, kind and count, separated by tabs. The count keeps its line break,
  // where atoi stops.
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream fields(line);
    std::string file, kind, count;
    std::getline(fields, file, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, count);
    // An ERROR row is not stored, so a file with no other row has no entry in the map and is
    // passed over below.
    if (kind != "ERROR") expected[file][kind] = std::atoi(count.c_str());
  }
  pclose(pipe);
  platform::ScopedRecordingSink sink;
  int compared = 0;
  for (const auto& path : files) {
    const auto it = expected.find(path.string());
    if (it == expected.end()) continue;  // the independent reader refused the file
    // DONE is a marker row and not an entity kind.
    it->second.erase("DONE");
    DxfStore store;
    ASSERT_TRUE(Read(store, path)) << path;
    std::map<std::string, int> counts;
    for (const auto& e : store.Entities().entities) ++counts[KindName(e.header.kind)];
    // Keeps only the kinds this reader stores; a HATCH, for example, is dropped from the expected
    // counts. The numbers below are the values of the kinds named in KindName, so a new kind has
    // to be added in both places.
    std::map<std::string, int> known;
    for (const auto& [kind, count] : it->second)
      for (int k : {1, 2, 3, 5, 6, 7, 8, 11, 14, 19, 23, 28, 29})
        if (kind == KindName(static_cast<DxfEntityKind>(k))) known[kind] = count;
    // The maps must match in both directions: a kind found by only one of the two readers fails,
    // as does a different count.
    EXPECT_EQ(counts, known) << path;
    ++compared;
  }
  // Files without expected counts are skipped, so a script that printed nothing would otherwise
  // let the test pass without a single comparison.
  EXPECT_GT(compared, 0);
}

}  // namespace dxf_reader_files_test
