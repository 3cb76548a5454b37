// Layers and the layer table: names without regard to case, ids, slots of deleted layers, the
// table record with its renaming of clashing names, version gates, and the layers-file merge.
#include <gtest/gtest.h>

#include "../ContainerTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace ctest;

namespace {

// A linetype table with a few names, standing in for annotation's.
class NamedLinetypes : public IStyleTable {
 public:
  void RemoveAll() override {}
  int GetSize() const override { return 2; }
  // The indexes agree with GetName, so a name and its index can be resolved either way. Unknown
  // names give -1, and indexes other than 0 and 1 give an empty name.
  int FindIndex(const std::string& name) const override { return name == "Dash" ? 0 : name == "Dot" ? 1 : -1; }
  std::string GetName(int index) const override { return index == 0 ? "Dash" : index == 1 ? "Dot" : ""; }
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
};

// A table record holding the given layers as they are, bypassing Add's name check.
std::vector<std::uint8_t> TableRecord(const std::vector<CLayer>& layers, const char* version = "v1.00") {
  CMioMemFile f;
  // The version given here is the table's only; each layer writes its own version inside its
  // record, so the two gates can be tested apart.
  ScriviStringaArchivio(f, version);
  WriteInt32(f, 0);
  WriteInt32(f, static_cast<std::int32_t>(layers.size()));
  for (const auto& l : layers) l.Write(f);
  return Bytes(f);
}

}  // namespace

TEST(LayerTable, NewTableHoldsLayerZeroCurrent) {
  CLayerTable t;
  ASSERT_EQ(t.GetSize(), 1);
  EXPECT_EQ(t.GetAt(0)->name, "0");
  EXPECT_EQ(t.GetAt(0)->id, 1);
  EXPECT_EQ(t.GetCurrentIndex(), 0);
  const CLayer& l = *t.GetAt(0);
  // The order is On, Add, Lock, Select, Snap, Print, then colour, linetype and lineweight.
  EXPECT_EQ(std::vector<int>({l.On, l.Add, l.Lock, l.Select, l.Snap, l.Print, l.colour, l.linetype, l.lineweight}),
            std::vector<int>({1, 1, 0, 1, 1, 1, 7, -3, 0}));
}

TEST(LayerTable, NamesAreUniqueWithoutRegardToCase) {
  CLayerTable t;
  EXPECT_EQ(t.Add(CLayer("Walls"), false), 1);
  EXPECT_EQ(t.GetAt(1)->id, 2);
  // A clash is refused with -1 and changes nothing. Adding otherwise returns the new index, and
  // the id is one higher: index 1 has id 2.
  EXPECT_EQ(t.Add(CLayer("WALLS"), false), -1);
  EXPECT_EQ(t.GetSize(), 2);
  EXPECT_EQ(t.FindByName("walls"), 1);
  EXPECT_EQ(t.FindByName("roof"), -1);
  EXPECT_EQ(t.Find(2), t.GetAt(1));
  EXPECT_EQ(t.FindIndexById(9), -1);
}

TEST(LayerTable, ClashingNamesInAStreamAreKeptApartBySuffixes) {
  CLayer upper("A"), lower("a"), lower2("a"), other("B");
  // Add would refuse these names, so they come in through a raw record. The first "A" keeps its
  // name, the next clash becomes "a_1", and the third "a_2" because "a_1" is taken by then.
  auto f = FileWith(TableRecord({upper, lower, lower2, other}));
  CLayerTable t;
  ASSERT_TRUE(t.Read(*f));
  ASSERT_EQ(t.GetSize(), 4);
  EXPECT_EQ(t.GetAt(0)->name, "A");
  EXPECT_EQ(t.GetAt(1)->name, "a_1");
  EXPECT_EQ(t.GetAt(2)->name, "a_2");
  EXPECT_EQ(t.GetAt(3)->name, "B");
  EXPECT_EQ(t.GetAt(3)->id, 4) << "named layers are renumbered on reading";
  EXPECT_EQ(t.FindByName("A_1"), 1);
}

TEST(LayerTable, GetAtFallsBackAsDocumented) {
  CLayerTable t;
  t.Add(CLayer("B"), false);
  t.Add(CLayer("C"), false);
  // The indexes in use are 0 to 2. A negative one gives a nameless default record, while one past
  // the end gives layer 0, so a caller cannot tell from the pointer alone that its index was bad.
  EXPECT_EQ(t.GetAt(-1)->name, "") << "negative: the default record";
  EXPECT_EQ(t.GetAt(3), t.GetAt(0));
  EXPECT_EQ(t.GetAt(7), t.GetAt(0));
  t.RemoveAll();
  // Even after RemoveAll a lookup returns a layer, and the table then holds layer "0" again; it is
  // not left empty.
  ASSERT_NE(t.GetAt(5), nullptr);
  EXPECT_EQ(t.GetSize(), 1);
  EXPECT_EQ(t.GetAt(0)->name, "0");
}

TEST(LayerTable, DeletingLeavesASlotAndTheCurrentLayerCannotGo) {
  CLayerTable t;
  for (const char* n : {"B", "C", "D"}) t.Add(CLayer(n), false);
  // The slot loses its name but stays in place, so "D" keeps index 3. Elements refer to layers by
  // index, and closing the gap would move them to other layers.
  EXPECT_TRUE(t.Delete(2));
  EXPECT_EQ(t.GetSize(), 4);
  EXPECT_FALSE(t.IsNamed(2));
  EXPECT_EQ(t.FindByName("C"), -1);
  EXPECT_FALSE(t.Delete(0)) << "current layer";
  EXPECT_FALSE(t.Delete(9));
  // The result has three forms: no value for an index outside the table, an empty string for an
  // unnamed slot, which leaves the current layer as it was, and the layer's name on success.
  EXPECT_FALSE(t.SetCurrent(9).has_value());
  EXPECT_EQ(t.SetCurrent(2).value(), "");
  EXPECT_EQ(t.GetCurrentIndex(), 0) << "an unnamed slot never becomes current";
  EXPECT_EQ(t.SetCurrent(3).value(), "D");
  EXPECT_EQ(t.GetCurrentIndex(), 3);
}

TEST(LayerTable, RecordRoundTripKeepsStoredFieldsOnly) {
  CLayerTable t;
  CLayer l("Hidden");
  l.On = 0;
  l.Lock = 1;
  l.colour = 200;
  l.linetype = 1;
  l.lineweight = 35;
  l.text1 = "kept";
  // This field and useCount are set to non-default values so that the check after reading shows
  // they were dropped, not merely equal by chance.
  l.text2 = "not stored";
  l.linetypeName = "Dot";
  l.useCount = 12;
  t.Add(l, false);
  t.SetCurrent(1);
  CMioMemFile f;
  t.Write(f);
  // Writing leaves the position at the end, so the read needs it set back to the start.
  f.SeekToBegin();
  CLayerTable back;
  ASSERT_TRUE(back.Read(f));
  const CLayer& r = *back.GetAt(1);
  EXPECT_EQ(back.GetCurrentIndex(), 1);
  EXPECT_EQ(r.On, 0);
  EXPECT_EQ(r.Lock, 1);
  EXPECT_EQ(r.colour, 200);
  EXPECT_EQ(r.linetype, 1);
  EXPECT_EQ(r.lineweight, 35);
  EXPECT_EQ(r.text1, "kept");
  EXPECT_EQ(r.text2, "");
  EXPECT_EQ(r.linetypeName, "Dot");
  EXPECT_EQ(r.useCount, 0);
}

TEST(LayerTable, OldLayerRecordHasNoLinetypeNameAndResolvesByIndex) {
  // "v1.00" layer records end after text 1.
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.00");
  WriteInt32(f, 0);
  WriteInt32(f, 2);
  for (std::int16_t linetype : {std::int16_t{1}, std::int16_t{5}}) {
    ScriviStringaArchivio(f, "v1.00");
    ScriviStringaArchivio(f, linetype == 1 ? "In" : "Out");
    // These are the flags and the colour with the same values a new layer has. The order and width
    // of each write matter, as the reader has only its position to go by.
    for (int v : {1, 1, 0, 1, 1, 1, 7}) WriteInt32(f, v);
    WriteInt16(f, linetype);
    WriteInt16(f, 0);
    WriteInt32(f, 0);
    ScriviStringaArchivio(f, "");
  }
  f.SeekToBegin();
  CLayerTable t;
  ASSERT_TRUE(t.Read(f));
  EXPECT_EQ(t.GetAt(0)->linetypeName, "");
  NamedLinetypes linetypes;
  // Without a stored name the index decides: 1 becomes "Dot", while 5 has no entry and falls back
  // to -3 with the name "Solid line".
  t.ResolveLinetypes(&linetypes);
  EXPECT_EQ(t.GetAt(0)->linetype, 1);
  EXPECT_EQ(t.GetAt(0)->linetypeName, "Dot");
  EXPECT_EQ(t.GetAt(1)->linetype, -3);
  EXPECT_EQ(t.GetAt(1)->linetypeName, "Solid line");
}

TEST(LayerTable, NewerVersionsAreRefusedWithTheVersionMessage) {
  CLayer newer("X");
  struct Case {
    std::vector<std::uint8_t> bytes;
  } cases[] = {{TableRecord({newer}, "v1.01")}, {[] {
                 // Here the table's version is accepted and the layer's is not, so the refusal has
                 // to come from the layer record.
                 CMioMemFile f;
                 ScriviStringaArchivio(f, "v1.00");
                 WriteInt32(f, 0);
                 WriteInt32(f, 1);
                 ScriviStringaArchivio(f, "v1.02");
                 // The padding gives a reader that ignored the version something to read, so the
                 // refusal cannot come from the data simply running out.
                 std::vector<std::uint8_t> pad(60, 0);
                 f.Write(pad.data(), pad.size());
                 return Bytes(f);
               }()}};
  for (const auto& k : cases) {
    platform::ScopedRecordingSink sink;
    auto f = FileWith(k.bytes);
    CLayerTable t;
    EXPECT_FALSE(t.Read(*f));
    // One refusal shows one message: the table must not add its own to that of the failed layer
    // record.
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(platform::kStrNewerFormatVersion, {std::string()}));
  }
}

// Mended: a layer record that fails leaves the position inside it, so reading stops there instead
// of taking the rest of that record for further layers (and showing more messages).
TEST(LayerTable, AFailedLayerRecordEndsTheTableRead) {
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.00");
  WriteInt32(f, 0);
  WriteInt32(f, 2);
  // A bare version string takes the place of the first record, and two whole records follow it. A
  // reader that carried on would find more data there, which the message count would be able to
  // reveal.
  ScriviStringaArchivio(f, "v9.00");
  CLayer("Later").Write(f);
  CLayer("Last").Write(f);
  f.SeekToBegin();
  platform::ScopedRecordingSink sink;
  CLayerTable t;
  EXPECT_FALSE(t.Read(f));
  EXPECT_EQ(sink->Messages().size(), 1u);
}

TEST(LayerTable, ClaimedCountBeyondTheDataIsRefused) {
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.00");
  WriteInt32(f, 0);
  // The count is the largest 32-bit signed value with a single record behind it. The read must
  // fail when the data ends and not report success with the one layer it got.
  WriteInt32(f, 0x7FFFFFFF);
  CLayer("Only").Write(f);
  f.SeekToBegin();
  CLayerTable t;
  EXPECT_FALSE(t.Read(f));
}

TEST(LayerTable, SelectableAndSnappableTurnTheLayerOn) {
  CLayer l("L");
  l.SetOn(0);
  // Only switching a flag on turns the layer on; clearing it leaves On at 0.
  l.SetSelectable(0);
  EXPECT_EQ(l.On, 0);
  l.SetSelectable(1);
  EXPECT_EQ(l.On, 1);
  EXPECT_TRUE(l.IsSelectable());
  l.SetOn(0);
  l.SetSnappable(1);
  EXPECT_TRUE(l.IsSnappable());
  l.SetOn(0);
  // The Select flag is still set here, but a layer that is off does not count as selectable.
  EXPECT_FALSE(l.IsSelectable());
  EXPECT_EQ(LayerStateImageIds(l), (std::array<int, 6>{381, 389, 385, 383, 382, 379}));
}

TEST(LayerTable, MergeUpdatesFillsSlotsAndCanBeUndoneByTheUser) {
  CLayerTable t;
  for (const char* n : {"A", "B", "C"}) t.Add(CLayer(n), false);
  // The target now has "0", "A", a free slot at 2 and "C" at 3.
  t.Delete(2);
  CLayerTable loaded;  // "0", "X", "Y"
  loaded.Add(CLayer("X"), false);
  loaded.Add(CLayer("Y"), false);
  loaded.GetAt(0)->colour = 3;

  for (auto answer : {platform::MessageAnswer::No, platform::MessageAnswer::Yes}) {
    CLayerTable target;
    // Each answer starts from a fresh copy, free slot included, so the merge of one round cannot
    // affect the next.
    target.CopyFrom(t);
    target.SetCurrent(0);
    platform::ScopedRecordingSink sink;
    // The answer has to be queued before the merge, which asks its question while it runs.
    sink->QueueAnswer(answer);
    target.Merge(loaded, nullptr);
    ASSERT_EQ(sink->Messages().size(), 1u);
    // The numbers match two layers new to the target, "X" and "Y", and one shared by name, "0".
    EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(63294, {2LL, 1LL}));
    EXPECT_EQ(sink->Messages()[0].buttons, platform::MessageButtons::YesNo);
    if (answer == platform::MessageAnswer::No) {
      EXPECT_EQ(target.GetSize(), 4);
      EXPECT_FALSE(target.IsNamed(2));
      EXPECT_EQ(target.GetAt(0)->colour, 7);
    } else {
      EXPECT_EQ(target.GetAt(0)->colour, 3);
      EXPECT_EQ(target.GetAt(2)->name, "Y") << "the free slot at the loaded layer's index";
      // "X" has index 1 in the loaded table, where the target already has "A", so it is appended
      // at the end, behind "C".
      EXPECT_EQ(target.GetAt(4)->name, "X");
      EXPECT_EQ(target.FindByName("y"), 2);
    }
  }
}

TEST(LayerTable, ComboListsNamedLayersThenTheManager) {
  CLayerTable t;
  t.Add(CLayer("B"), false);
  t.Add(CLayer("C"), false);
  t.Delete(1);
  const auto items = t.ComboItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].text, "  C");
  // The value is the layer's index in the table, not its place in the list: "C" is the second item
  // but layer 2, because the deleted layer 1 is skipped. The manager entry uses -1, which no layer
  // can have.
  EXPECT_EQ(items[1].value, 2);
  EXPECT_EQ(items[1].image, 1);
  EXPECT_EQ(items[2].text, "  Layer manager....");
  EXPECT_EQ(items[2].value, -1);
}

TEST(LayerTable, LayersFileRoundTripAndMissingFile) {
  CLayerTable t;
  t.Add(CLayer("Saved"), false);
  const auto path = std::filesystem::temp_directory_path() / "halvane_layer_test.lay";
  ASSERT_TRUE(t.SaveToFile(path));
  CLayerTable back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(back.FindByName("saved"), 1);
  std::filesystem::remove(path);
  // The sink starts only after the successful save and load, so the one message it records belongs
  // to the missing file.
  platform::ScopedRecordingSink sink;
  EXPECT_FALSE(back.LoadFromFile(path));
  EXPECT_EQ(sink->Messages().size(), 1u);
}
