// The layer reference cache: keys, grouping of a file referenced twice, group switches, the
// listed table (prefix names, Id order, filters) and the walk over referenced drawings, which
// must end on a cyclic pair.
#include <gtest/gtest.h>

#include "annotation/dialogs/LayerReferenceCache.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "drawing/container/Layer.h"
#include "drawing/values/SortedArray.h"

namespace {

// A layer table holding "0" (id 1) and the given layers with their ids.
CLayerTable Table(const std::vector<std::pair<std::string, std::int32_t>>& layers) {
  CLayerTable table;
  for (const auto& [name, id] : layers) {
    // Passing true to Add keeps the id set here; the sort and filter tests depend on these exact
    // ids.
    CLayer layer(name);
    layer.id = id;
    table.Add(layer, true);
  }
  return table;
}

std::vector<std::string> Names(CLayerTable& table) {
  std::vector<std::string> names;
  // GetSize also counts slots without a name, so each one is checked before its name is taken. The
  // names come out in table order, which the sort tests compare.
  for (int i = 0; i < table.GetSize(); ++i)
    if (table.IsNamed(i)) names.push_back(table.GetAt(i)->name);
  return names;
}

}  // namespace

// Only the text after the last bar counts, so a layer name that already carries prefixes from
// nested references gives the same key as the plain name. A trailing bar leaves an empty name, not
// an error.
TEST(LayerReferenceCache, KeyTakesTheLayerNameAfterItsLastBar) {
  EXPECT_EQ(CCacheRiferimenti::MakeKey("base.kw1", "a|b|WALLS"), "base.kw1|WALLS");
  EXPECT_EQ(CCacheRiferimenti::MakeKey("base.kw1", "WALLS"), "base.kw1|WALLS");
  EXPECT_EQ(CCacheRiferimenti::MakeKey("base.kw1", "WALLS|"), "base.kw1|");
}

TEST(LayerReferenceCache, FileReferencedTwiceSwitchesBothRecordsAndListsOneCopy) {
  // The cache writes switches through to the records of these tables instead of to copies, so both
  // tables have to outlive their use by the cache.
  CLayerTable first = Table({{"Walls", 2}, {"", 3}}), second = Table({{"Walls", 2}});
  CCacheRiferimenti cache;
  cache.AddLayerTable("base.kw1", first, nullptr, nullptr);
  cache.AddLayerTable("base.kw1", second, nullptr, nullptr);
  EXPECT_EQ(cache.GetCount(), 2) << "\"0\" and Walls; the unnamed layer is never indexed";
  ASSERT_EQ(cache.Lookup("base.kw1|Walls")->size(), 2u);
  EXPECT_EQ(first.GetByName("Walls")->text2, "base.kw1") << "the source file is written into the record";

  // The prefix is dropped when the key is made, so this reaches both Walls records under
  // "base.kw1|Walls".
  cache.SetOn("base.kw1", "x|Walls", 0);
  EXPECT_EQ(first.GetByName("Walls")->On, 0);
  EXPECT_EQ(second.GetByName("Walls")->On, 0);
  cache.SetSnap("base.kw1", "Walls", 1);
  EXPECT_EQ(second.GetByName("Walls")->On, 1) << "snapping turns the layer on";
  cache.SetPrint("base.kw1", "Walls", 0);
  EXPECT_EQ(first.GetByName("Walls")->Print, 0);
  cache.SetOn("other.kw1", "Walls", 0);  // absent: nothing
  EXPECT_EQ(first.GetByName("Walls")->On, 1);

  CLayerTable listed;
  // Two records share one key, yet the list shows one row for them. Empty file and name filters
  // let everything through.
  cache.BuildLayerTable("", listed, "", "", kLayerSortByName, nullptr, kLayerSourceXRef);
  EXPECT_EQ(Names(listed), (std::vector<std::string>{"0", "Walls"}));
  const CLayer& copy = *listed.GetByName("Walls");
  EXPECT_EQ(copy.Add, 0);
  EXPECT_EQ(copy.Select, 0);
  EXPECT_EQ(copy.Lock, 1);
}

TEST(LayerReferenceCache, SortById) {
  CLayerTable table = Table({{"Zeta", 12}, {"Alpha", 40}, {"Mid", 7}});
  CCacheRiferimenti cache;
  cache.AddLayerTable("f.kw1", table, nullptr, nullptr);
  CLayerTable byName, byId;
  cache.BuildLayerTable("", byName, "", "", kLayerSortByName, nullptr, kLayerSourceXRef);
  cache.BuildLayerTable("", byId, "", "", kLayerSortById, nullptr, kLayerSourceXRef);
  // The "0" layer has id 1 and so leads here by name and by id. By id the order is 1, 7, 12, 40;
  // unpadded text would put "12" and "40" before "7".
  EXPECT_EQ(Names(byName), (std::vector<std::string>{"0", "Alpha", "Mid", "Zeta"}));
  // Id 12 sorts as "00000012", so before 40 although "12" > "040" would not hold as plain text.
  EXPECT_EQ(Names(byId), (std::vector<std::string>{"0", "Mid", "Zeta", "Alpha"}));
  EXPECT_EQ(byId.GetByName("Zeta")->id, 12) << "copies keep their Id";
}

TEST(LayerReferenceCache, PrefixNamesCopiesAfterTheFileTitleAndFiltersSelect) {
  CLayerTable table = Table({{"WALLS", 5}, {"Doors", 9}});
  CLayerTable other = Table({{"Roof", 4}});
  CCacheRiferimenti cache;
  cache.AddLayerTable("c:\\plans\\base.kw1", table, nullptr, nullptr);
  cache.AddLayerTable("d:\\x\\other.kw1", other, nullptr, nullptr);
  CLayerTable listed;
  // A listed name is built as prefix, file title without folder and extension, and layer name,
  // joined by bars. The file and the name pattern both match without regard to case; Doors fails
  // the pattern and Roof the file.
  cache.BuildLayerTable("XRef", listed, "C:\\PLANS\\BASE.KW1", "w*", kLayerSortByName, nullptr, kLayerSourceXRef);
  ASSERT_EQ(Names(listed), (std::vector<std::string>{"0", "XRef|base|WALLS"}));
  EXPECT_EQ(listed.GetByName("XRef|base|WALLS")->text2, "c:\\plans\\base.kw1");

  CLayerCategory category;
  // With only initialId set the range is open at its upper end: WALLS (5) and Doors (9) pass, Roof
  // (4) does not.
  category.filters.AddNew()->initialId = 5;
  CLayerTable byCategory;
  cache.BuildLayerTable("MFile", byCategory, "", "", kLayerSortByName, &category, kLayerSourceMultiFile);
  EXPECT_EQ(Names(byCategory), (std::vector<std::string>{"0", "MFile|base|Doors", "MFile|base|WALLS"}));
}

TEST(LayerReferenceCache, LinetypeNamesAreCollectedOnce) {
  CLayerTable table = Table({{"A", 2}, {"B", 3}});
  CCacheRiferimenti cache;
  CStringArrayOrdinato names(1);
  // A linetype table the way any style table answers GetName: a stand-in with only solid lines.
  const auto linetypes = NewStyleTable(StyleTableKind::Linetypes);
  cache.AddLayerTable("f.kw1", table, linetypes.get(), &names);
  // "0", A and B all resolve to the same linetype name, which is entered once. The resolved name
  // is also written into the layer record, as the next check shows.
  EXPECT_EQ(names.GetSize(), 1);
  EXPECT_EQ(table.GetByName("A")->linetypeName, linetypes->GetName(-3));
}

TEST(LayerReferenceCache, CyclicReferencePairStops) {
  CLayerTable a = Table({{"A", 2}}), b = Table({{"B", 2}});
  int lists = 0;
  // The addresses of the two tables also serve as the drawings' identities: the last member of an
  // entry comes back as the argument when the walk goes into that drawing.
  const annotation::ListReferencedDrawings list =
      [&](const void* drawing) -> std::vector<annotation::ReferencedDrawing> {
    // Without a visited set the walk would go on forever: cut it off so the test still ends.
    if (++lists > 50) return {};
    if (drawing == &a) return {{"b.kw1", &b, nullptr, &b}, {"b.kw1", &b, nullptr, &b}};
    if (drawing == &b) return {{"a.kw1", &a, nullptr, &a}};
    return {};
  };
  CCacheRiferimenti cache;
  // Listing a enters b's layers twice but walks into b once; listing b enters a's layers and
  // stops, because a was visited already. That makes two calls, two records for B and one entry
  // for A.
  annotation::AddReferencedLayers(cache, &a, list, nullptr);
  EXPECT_EQ(lists, 2) << "each drawing is walked into once";
  ASSERT_NE(cache.Lookup("b.kw1|B"), nullptr);
  EXPECT_EQ(cache.Lookup("b.kw1|B")->size(), 2u) << "each reference enters its layers";
  EXPECT_NE(cache.Lookup("a.kw1|A"), nullptr);
}
