// Layer filters and categories: the match rule criterion by criterion, the wildcard, default
// category names, the records (version gate, all-or-nothing reads) and ".lca" files against a
// fixture written by hand from the layout.
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "drawing/container/Layer.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"

namespace layer_categories_test {

// Sets only the name and id; everything else keeps the CLayer defaults, which the filter tests
// build on.
CLayer MakeLayer(const std::string& name, std::int32_t id) {
  CLayer layer(name);
  layer.id = id;
  return layer;
}

std::string Bytes(const CMioMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// The rewind is needed because Read starts at the current position, which writing has moved to the
// end.
void Fill(CMioMemFile& f, const std::string& bytes) {
  f.Write(bytes.data(), bytes.size());
  f.SeekToBegin();
}

// An empty pattern accepts any text, and a question mark is an ordinary character. Text at both
// ends of a pattern must match separate characters: "a*a" does not match "a", because one letter
// cannot serve as both start and end.
TEST(LayerWildcard, MatchesWithStarsOnlyAndWithoutCase) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"", "anything", true},   {"*", "", true},           {"wall*", "WALLS", true}, {"*ls", "walls", true},
      {"w*l*s", "walls", true}, {"w**s", "ws", true},      {"walls", "wall", false}, {"wall", "walls", false},
      {"*a*b", "aXbXc", false}, {"w?lls", "walls", false}, {"*x*", "abc", false},    {"a*a", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchWildcard(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

// Tries a nearly default layer and one with its switches, colour and file text changed, under all
// three source kinds. A new filter must not restrict anything, or new categories would silently
// leave layers out.
TEST(LayerFilter, DefaultAcceptsEveryLayerOfEverySource) {
  CLayer plain = MakeLayer("A", 3);
  // An empty linetype name must pass as well, although there is no text for the filter to match.
  plain.linetypeName.clear();
  CLayer odd = MakeLayer("Other", 900);
  odd.On = odd.Add = odd.Select = odd.Snap = odd.Print = 0;
  odd.Lock = 1;
  odd.colour = 200;
  odd.text2 = "c:\\x\\y.kw1";
  const CLayerFilter filter;
  for (const CLayer* layer : {&plain, &odd})
    for (int kind : {kLayerSourceCurrent, kLayerSourceXRef, kLayerSourceMultiFile})
      EXPECT_TRUE(filter.Accepts(*layer, kind)) << layer->name << " kind " << kind;
}

// Both bounds are inclusive. With 5 and 0 only the lower one counts, so 4 fails and 1000 passes;
// with 2 and 4, id 4 passes and 5 fails.
TEST(LayerFilter, IdBoundsOfZeroOrLessAreOpen) {
  struct Case {
    std::int32_t initial, final, id;
    bool accepted;
  } cases[] = {{5, 0, 4, false}, {5, 0, 5, true},  {5, 0, 1000, true}, {0, 3, 1, true},
               {0, 3, 3, true},  {0, 3, 4, false}, {2, 4, 4, true},    {2, 4, 5, false}};
  for (const Case& c : cases) {
    CLayerFilter f;
    f.initialId = c.initial;
    f.finalId = c.final;
    EXPECT_EQ(f.Accepts(MakeLayer("L", c.id), kLayerSourceCurrent), c.accepted)
        << c.initial << "/" << c.final << " id " << c.id;
  }
}

// Each entry changes one criterion of a fresh filter that would otherwise accept the layer, so the
// rejection must come from that criterion. The switch cases rely on a new layer being printed, on
// and unlocked.
TEST(LayerFilter, EachCriterionRejectsAMismatch) {
  CLayer layer = MakeLayer("Walls", 7);
  layer.colour = 3;
  layer.lineweight = 50;
  layer.linetypeName = "Dashed";
  layer.text2 = "c:\\plans\\base.kw1";
  const std::vector<std::pair<const char*, void (*)(CLayerFilter&)>> rejecting = {
      {"Print 0", [](CLayerFilter& f) { f.Print = 0; }},
      {"On 0", [](CLayerFilter& f) { f.On = 0; }},
      {"Lock 1", [](CLayerFilter& f) { f.Lock = 1; }},
      {"colour 4", [](CLayerFilter& f) { f.colour = 4; }},
      {"lineweight 25", [](CLayerFilter& f) { f.lineweight = 25; }},
      {"name", [](CLayerFilter& f) { f.layerName = "Doors"; }},
      {"linetype", [](CLayerFilter& f) { f.linetype = "Solid*"; }},
      {"file", [](CLayerFilter& f) { f.file = "*other*"; }},
      {"file kind", [](CLayerFilter& f) { f.fileKind = kLayerSourceMultiFile; }},
  };
  for (const auto& [what, set] : rejecting) {
    CLayerFilter f;
    set(f);
    EXPECT_FALSE(f.Accepts(layer, kLayerSourceXRef)) << what;
  }
  // The counterpart to the rejections: criteria that all fit must accept the layer together. The
  // texts differ in case from the layer's to show that the comparison ignores it.
  CLayerFilter matching;
  matching.Print = 1;
  matching.colour = 3;
  matching.lineweight = 50;
  matching.layerName = "wall*";
  matching.linetype = "dash*";
  matching.file = "*BASE.KW1";
  matching.fileKind = kLayerSourceXRef;
  EXPECT_TRUE(matching.Accepts(layer, kLayerSourceXRef));
}

// This text is a keyword that is checked against the source kind, not a pattern for the layer's
// file text. The layer carries the same words and is still rejected for the other two kinds.
TEST(LayerFilter, CurrentDrawingTextInAnyCaseAcceptsOnlySourceKindZero) {
  CLayerFilter f;
  f.file = "CURRENT drawing";
  CLayer layer = MakeLayer("A", 1);
  layer.text2 = "Current drawing";  // a file of that name is still not the current drawing
  EXPECT_TRUE(f.Accepts(layer, kLayerSourceCurrent));
  EXPECT_FALSE(f.Accepts(layer, kLayerSourceXRef));
  EXPECT_FALSE(f.Accepts(layer, kLayerSourceMultiFile));
}

// The two filters accept ids up to 3 and ids from 10, so 2 and 20 each pass through one of them
// while 5 falls between and matches neither. A null layer gives false.
TEST(LayerCategory, MatchesWhenAnyFilterAcceptsAndNeverWithoutFilters) {
  CLayerCategory category;
  const CLayer low = MakeLayer("A", 2), high = MakeLayer("B", 20);
  EXPECT_FALSE(category.Match(&low, kLayerSourceCurrent));
  category.filters.AddNew()->finalId = 3;
  category.filters.AddNew()->initialId = 10;
  EXPECT_TRUE(category.Match(&low, kLayerSourceCurrent));
  EXPECT_TRUE(category.Match(&high, kLayerSourceCurrent));
  EXPECT_FALSE(category.Match(nullptr, kLayerSourceCurrent));
  const CLayer middle = MakeLayer("C", 5);
  EXPECT_FALSE(category.Match(&middle, kLayerSourceCurrent));
}

// A new name takes the list size plus one as its number and adds "~" while the name is taken. With
// "category 3" and "Category 3~" in the list the size is 2, so it tries "Category 3", then
// "Category 3~", and settles on "Category 3~~".
TEST(LayerCategoryList, NewNamesCountOnAndStepPastTakenNames) {
  CElencoCategorieLayer list;
  EXPECT_EQ(list.AddNew()->name, "Category 1");
  list.GetAt(0)->name = "category 3";
  EXPECT_EQ(list.AddNew()->name, "Category 2");
  list.GetAt(1)->name = "Category 3~";
  EXPECT_EQ(list.UniqueName(), "Category 3~~") << "both taken, without regard to case";
  // One category is left, so the number drops back to 2, and that name is free.
  list.RemoveAt(1);
  EXPECT_EQ(list.UniqueName(), "Category 2");
  list.AddNew()->name = "Other";
  EXPECT_EQ(list.UniqueName(), "Category 3~");
  EXPECT_EQ(list.FindByName("CATEGORY 3"), list.GetAt(0));
  // Only whole names are found; the beginning of a name is not enough.
  EXPECT_EQ(list.FindByName("Category"), nullptr);
}

TEST(LayerCategoryList, VersionTextsAfterTheOwnAreRefusedEarlierOnesRead) {
  CElencoCategorieLayer list;
  list.AddNew()->filters.AddNew()->layerName = "W*";
  CMioMemFile f;
  list.Write(f);
  const std::string bytes = Bytes(f);
  // Sets a version just after the supported one against an earlier one. The gate refuses only
  // later versions, so v0.99 is read with the same layout.
  for (const auto& [version, read] : std::vector<std::pair<std::string, bool>>{{"v1.01", false}, {"v0.99", true}}) {
    std::string changed = bytes;
    // The filter's version text is the last of the three inner records.
    const std::size_t at = changed.rfind("v1.00");
    // Both texts are as long as the one they replace, so the fields behind them stay in place.
    changed.replace(at, version.size(), version);
    platform::ScopedRecordingSink sink;
    CElencoCategorieLayer back;
    CMioMemFile in;
    Fill(in, changed);
    EXPECT_EQ(back.Read(in), read) << version;
    EXPECT_EQ(back.GetSize(), read ? 1 : 0) << "a refused record leaves the list as it was";
    EXPECT_EQ(sink->Messages().size(), read ? 0u : 1u) << version;
    if (!read) {
      EXPECT_NE(sink->Messages()[0].text.find("invalid format version"), std::string::npos);
    }
  }
}

// The cut removes the end of the second category, after the first has been read whole. The target
// must still keep just its own category, so nothing may be added before the full record has been
// read.
TEST(LayerCategoryList, DamagedRecordsRefuseTheWholeReadAndKeepTheList) {
  CElencoCategorieLayer list;
  list.AddNew();
  list.AddNew()->filters.AddNew();
  CMioMemFile f;
  list.Write(f);
  const std::string bytes = Bytes(f);
  std::string hugeCount = bytes;
  // Offset 9 follows a four-byte length and five characters of version text. Changing the low byte
  // from 2 to 127 claims far more categories than the bytes can hold.
  hugeCount[9] = '\x7f';  // the category count right after "v1.00"
  for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), hugeCount}) {
    platform::ScopedRecordingSink sink;
    CElencoCategorieLayer target;
    target.AddNew()->name = "Mine";
    CMioMemFile in;
    Fill(in, damaged);
    EXPECT_FALSE(target.Read(in));
    ASSERT_EQ(target.GetSize(), 1) << "no category of a bad record is kept";
    EXPECT_EQ(target.GetAt(0)->name, "Mine");
    EXPECT_FALSE(sink->Messages().empty());
  }
}

TEST(LayerCategoryFile, HandWrittenFileLoadsAfterExistingCategoriesAndSavesBackTheSameBytes) {
  platform::ScopedRecordingSink sink;
  const auto fixture = testsupport::FixtureDir() / "annotation" / "walls.lca";
  CElencoCategorieLayer list;
  // Loading a file appends to the list, unlike Read, so this category must stay in front at index
  // 0.
  list.AddNew()->name = "Mine";
  ASSERT_TRUE(list.LoadFromFile(fixture));
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.GetAt(0)->name, "Mine");
  const CLayerCategory& walls = *list.GetAt(1);
  EXPECT_EQ(walls.name, "Walls");
  EXPECT_EQ(walls.autoSelect, 1);
  ASSERT_EQ(walls.filters.GetSize(), 1);
  const CLayerFilter& f = *walls.filters.GetAt(0);
  EXPECT_EQ(f.initialId, 5);
  EXPECT_EQ(f.layerName, "WALL*");
  EXPECT_EQ(f.Print, 0);
  EXPECT_EQ(f.colour, 3);
  EXPECT_EQ(f.file, "Current drawing");

  // The list must hold only what came from the file before it is saved, or the bytes could not
  // equal the fixture's.
  list.RemoveAt(0);
  const auto out = testsupport::FreshDir("lca") / "back.lca";
  ASSERT_TRUE(list.SaveToFile(out));
  EXPECT_EQ(testsupport::ReadFileBytes(out), testsupport::ReadFileBytes(fixture));
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(LayerCategoryFile, MissingOrTrailingBytesLeaveTheListUnchanged) {
  platform::ScopedRecordingSink sink;
  const auto dir = testsupport::FreshDir("lca-bad");
  CElencoCategorieLayer list;
  list.AddNew();
  EXPECT_FALSE(list.LoadFromFile(dir / "none.lca"));
  const std::string bytes = testsupport::ReadFileBytes(testsupport::FixtureDir() / "annotation" / "walls.lca");
  {
    // The inner block closes the stream, so all bytes are on disk before the file is loaded.
    std::ofstream out(dir / "trailing.lca", std::ios::binary);
    out << bytes << "x";
  }
  EXPECT_FALSE(list.LoadFromFile(dir / "trailing.lca"));
  EXPECT_EQ(list.GetSize(), 1);
  // One sink covers both loads, so the count means one message for the missing file and one for
  // the extra byte.
  EXPECT_EQ(sink->Messages().size(), 2u);
}

}  // namespace layer_categories_test
