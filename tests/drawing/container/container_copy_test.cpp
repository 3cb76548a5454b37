// Copying elements between containers: layers, linetypes and hatch patterns mapped by name
// (reused when the target has them, added when not), erased elements left behind, the layer
// Add check and its message, block references bringing their definitions, and the whole-
// container copies with their ids.
#include <gtest/gtest.h>

#include <algorithm>

#include "BlockTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace ctest;
using namespace btest;

namespace {

// Ids come back in array order and erased elements are included, so comparing the result with a
// list checks order and gaps as well as membership.
std::vector<std::int32_t> Ids(const CVessaCurvesBase& c) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < c.GetSize(); ++i) ids.push_back(c.GetAt(i)->GetId());
  return ids;
}

}  // namespace

// A copy starts live: an erased element (kept only for undo) copied along would come back.
TEST(ContainerCopy, WholeContainerCopiesLeaveErasedElementsBehind) {
  // The four ways run through the same checks, so a rule changed in one copying path but not in
  // the others shows up here. The failure text prints the enum's number.
  enum class Way { AppendFrom, AppendFromReference, CopyFrom, CopyFromOnCurrentLayer };
  for (Way way : {Way::AppendFrom, Way::AppendFromReference, Way::CopyFrom, Way::CopyFromOnCurrentLayer}) {
    CVessaCurves src;
    AddLine(src, 0, 0, 1, 1);
    AddLine(src, 0, 0, 2, 2)->SetErased(3);
    AddLine(src, 0, 0, 3, 3)->SetErased(-3);  // brought back by undo: live
    CVessaCurvesRef ref(100);
    // The reference container is given the erased element too, so leaving it behind has to happen
    // during the copy and not while this list is built.
    for (int i = 0; i < src.GetSize(); ++i) ref.Append(src.GetAt(i), false);

    CVessaCurves dst;
    switch (way) {
      case Way::AppendFrom:
        EXPECT_EQ(dst.AppendFrom(src, false, nullptr, false), 2);
        break;
      case Way::AppendFromReference:
        EXPECT_EQ(dst.AppendFrom(ref, false, nullptr, false), 2);
        break;
      case Way::CopyFrom:
        dst.CopyFrom(src);
        break;
      case Way::CopyFromOnCurrentLayer:
        dst.CopyFromOnCurrentLayer(src);
        break;
    }
    // GetSize counts erased elements as well, so a size of 2 shows that the erased line was not
    // copied at all, rather than copied and still marked.
    ASSERT_EQ(dst.GetSize(), 2) << static_cast<int>(way);
    EXPECT_EQ(dst.CountLive(), 2);
    double x = 0, y = 0;
    ASSERT_TRUE(dst.GetAt(1)->GetEndPointXY(1, x, y));
    // The end x tells the lines apart: 3 belongs to the line revived by undo. A copy that treated
    // any nonzero mark as erased would lose it.
    EXPECT_EQ(x, 3) << static_cast<int>(way);
  }
}

// A fresh table already holds layer 0, so the source has A=1, B=2, Parts=3 and the target has b=1.
// Source layer 3 is added to the target as 2, while B matches "b" whatever the case and becomes 1.
// Layer A has no element on it and is not brought over, which is why the target ends with three
// layers and not four.
TEST(ContainerCopy, LayerFoundByNameIsReusedAndMissingOneAdded) {
  CVessaCurves src, dst;
  for (const char* name : {"A", "B", "Parts"}) src.GetLayerTable()->Add(CLayer(name), false);
  dst.GetLayerTable()->Add(CLayer("b"), false);
  AddLine(src, 0, 0, 1, 1)->SetLayer(3);
  AddLine(src, 0, 0, 2, 1)->SetLayer(2);
  AddLine(src, 0, 0, 3, 1)->SetLayer(9);  // beyond the table: the last source layer

  ASSERT_EQ(dst.AppendFrom(src, false, nullptr, false), 3);
  ASSERT_EQ(dst.GetLayerTable()->GetSize(), 3);
  EXPECT_EQ(dst.GetLayerName(2), "Parts");
  EXPECT_EQ(dst.GetAt(0)->GetLayer(), 2);
  EXPECT_EQ(dst.GetAt(1)->GetLayer(), 1);
  EXPECT_EQ(dst.GetAt(2)->GetLayer(), 2);

  // The second copy must find "Parts" by name and reuse it. Element 3 is the first of the new
  // batch, since the first copy filled places 0 to 2.
  ASSERT_EQ(dst.AppendFrom(src, false, nullptr, false), 3);
  EXPECT_EQ(dst.GetLayerTable()->GetSize(), 3);
  EXPECT_EQ(dst.GetAt(3)->GetLayer(), 2);
}

TEST(ContainerCopy, LinetypesAndHatchPatternsMappedByName) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  Linetypes(src).names = {"Dash", "Dot"};
  Hatches(src).names = {"Brick", "Sand", "Grass"};
  Linetypes(dst).names = {"Dot"};
  Hatches(dst).names = {"Grass", "Sand"};
  struct Case {
    std::int16_t linetype, hatch;
    std::int16_t wantLinetype, wantHatch;
  };
  // The rows depend on their order, because the first one adds entries that a later one finds.
  // Dash is missing from {Dot}, so it goes to the end as 1; Brick goes after Grass and Sand as 2.
  // The last row then gets Dash as 1 without a second entry, and Grass as 0.
  const Case cases[] = {
      {0, 0, 1, 2},      // both added to the target
      {1, 1, 0, 1},      // both found by name
      {2, 3, 2, 3},      // equal to the source count: no source entry, left as it is
      {-3, -1, -3, -1},  // solid line, flat fill
      {0, 2, 1, 0},      // added earlier in this test: reused
  };
  for (const auto& c : cases) {
    CCadElement* e = AddHatched(src, c.hatch);
    e->SetLinetype(c.linetype);
  }
  ASSERT_EQ(dst.AppendFrom(src, false, nullptr, false), 5);
  for (int i = 0; i < 5; ++i) {
    std::int16_t hatch = 0;
    ASSERT_TRUE(GetElementHatchPattern(*dst.GetAt(i), hatch));
    EXPECT_EQ(dst.GetAt(i)->GetLinetype(), cases[i].wantLinetype) << i;
    EXPECT_EQ(hatch, cases[i].wantHatch) << i;
  }
  // New names go after the existing ones, so indices already held by the target's own elements
  // keep their meaning.
  EXPECT_EQ(Linetypes(dst).names, (std::vector<std::string>{"Dot", "Dash"}));
  EXPECT_EQ(Hatches(dst).names, (std::vector<std::string>{"Grass", "Sand", "Brick"}));
}

// A layer's linetype is an index too and needs the same mapping as an element's. Here the two
// numbers swap: Dash goes from 0 to 1 and Center from 1 to 0. An index copied unchanged would
// still be valid but name the wrong linetype, so the checks compare names.
TEST(ContainerCopy, NewLayerBringsItsLinetype) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  Linetypes(src).names = {"Dash", "Center"};
  Linetypes(dst).names = {"Center"};
  CLayer axis("Axis");
  axis.linetype = 0;
  src.GetLayerTable()->Add(axis, false);
  CLayer hidden("Hidden");
  hidden.linetype = 1;
  src.GetLayerTable()->Add(hidden, false);
  AddLine(src, 0, 0, 1, 1)->SetLayer(1);
  AddLine(src, 0, 0, 1, 1)->SetLayer(2);
  dst.AppendFrom(src, false, nullptr, false);
  EXPECT_EQ(Linetypes(dst).GetName(dst.GetLayerTable()->GetAt(1)->linetype), "Dash");
  EXPECT_EQ(Linetypes(dst).GetName(dst.GetLayerTable()->GetAt(2)->linetype), "Center");
}

TEST(ContainerCopy, MachiningTableFieldsMappedLikeTheElement) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  Linetypes(src).names = {"Dash"};
  Hatches(src).names = {"Brick"};
  src.GetLayerTable()->Add(CLayer("Cut"), false);
  auto m = std::make_unique<TableMachining>();
  m->linetype = 0;
  m->hatch = 0;
  m->layer = 1;
  AddLine(src, 0, 0, 1, 1)->SetMachining(std::move(m));
  // This layer takes index 1 in the target, the number "Cut" has in the source. A machining layer
  // copied without mapping would therefore read "Other".
  dst.GetLayerTable()->Add(CLayer("Other"), false);
  ASSERT_EQ(dst.AppendFrom(src, false, nullptr, false), 1);
  auto* got = static_cast<TableMachining*>(dst.GetAt(0)->GetMachining(false));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(Linetypes(dst).GetName(got->linetype), "Dash");
  EXPECT_EQ(Hatches(dst).GetName(got->hatch), "Brick");
  EXPECT_EQ(dst.GetLayerName(got->layer), "Cut");
}

// Given current properties, the copy takes linetype and hatch from them as they stand and the
// layer from the target's current one, here 1.
TEST(ContainerCopy, CurrentPropertiesReplaceTheCopiedOnes) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  Linetypes(src).names = {"Dash"};
  dst.GetLayerTable()->Add(CLayer("Work"), false);
  dst.GetLayerTable()->SetCurrent(1);
  CCadElement* e = AddHatched(src, 0);
  e->SetLinetype(0);
  CCurrentProperties props;
  props.linetype = -3;
  props.hatchPattern = 4;
  ASSERT_EQ(dst.AppendFrom(src, false, &props, false), 1);
  std::int16_t hatch = 0;
  ASSERT_TRUE(GetElementHatchPattern(*dst.GetAt(0), hatch));
  EXPECT_EQ(hatch, 4);
  EXPECT_EQ(dst.GetAt(0)->GetLinetype(), -3);
  EXPECT_EQ(dst.GetAt(0)->GetLayer(), 1);
  // The source linetype is replaced, so its name must not be added to the target for nothing.
  EXPECT_TRUE(Linetypes(dst).names.empty());
}

TEST(ContainerCopy, LayersClosedToNewObjectsRefuseAndAreReportedOnce) {
  platform::ScopedRecordingSink sink;
  CVessaCurves src, dst;
  CLayer locked("Frozen");
  locked.Add = 0;
  src.GetLayerTable()->Add(locked, false);
  // Three lines lie on the open layer 0 and two on "Frozen", which gives the 3 copied and the "2
  // objects of 5" in a single message.
  for (int layer : {0, 1, 0, 1, 0}) AddLine(src, 0, 0, 1, 1)->SetLayer(static_cast<std::int16_t>(layer));
  EXPECT_EQ(dst.AppendFrom(src, false, nullptr, true), 3);
  EXPECT_EQ(dst.GetSize(), 3);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "2 objects of 5 not copied cause Layer status");
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Information);
}

TEST(ContainerCopy, SelectedOnlyCopiesSelectedLiveElements) {
  CVessaCurves src, dst;
  AddLine(src, 0, 0, 1, 1)->Select(true, 0);
  AddLine(src, 0, 0, 2, 2);
  // Selected but erased: selection alone is not enough to be copied.
  CCadElement* erased = AddLine(src, 0, 0, 3, 3);
  erased->Select(true, 0);
  erased->SetErased(1);
  EXPECT_EQ(dst.AppendFrom(src, true, nullptr, false), 1);
  EXPECT_EQ(dst.GetSize(), 1);
}

// Elements taken through a reference container lose their table indices: layer 1 becomes 0, and
// linetype 0 and hatch 0 become -1. "Parts" is not added, and the block reference is skipped, so
// one of the two elements arrives.
TEST(ContainerCopy, FromAReferenceContainerNoBlockReferencesAndLayerZero) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  Linetypes(src).names = {"Dash"};
  src.GetLayerTable()->Add(CLayer("Parts"), false);
  CCadElement* hatched = AddHatched(src, 0);
  hatched->SetLayer(1);
  hatched->SetLinetype(0);
  AddBlockRef(src, "Bolt");
  CVessaCurvesRef ref(10);
  for (int i = 0; i < src.GetSize(); ++i) ref.Append(src.GetAt(i), false);
  ASSERT_EQ(dst.AppendFrom(ref, false, nullptr, false), 1);
  std::int16_t hatch = 0;
  ASSERT_TRUE(GetElementHatchPattern(*dst.GetAt(0), hatch));
  EXPECT_EQ(hatch, -1);
  EXPECT_EQ(dst.GetAt(0)->GetLinetype(), -1);
  EXPECT_EQ(dst.GetAt(0)->GetLayer(), 0);
  EXPECT_EQ(dst.GetLayerTable()->GetSize(), 1);
}

TEST(ContainerCopy, CopiedBlockReferenceBringsItsDefinition) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  AddLine(AddDef(src, "Bolt")->Geometry(), 0, 0, 1, 1);
  // The spelling differs from the definition's on purpose: the lookup ignores case, and the
  // definition arrives under its own name, "Bolt".
  AddBlockRef(src, "BOLT");
  AddBlockRef(src, "Nut");  // no definition: copied, left unbound
  ASSERT_EQ(dst.AppendFrom(src, false, nullptr, false), 2);
  EXPECT_EQ(DefNames(dst), (std::vector<std::string>{"Bolt"}));
  EXPECT_EQ(g_rebinds, 2);
}

TEST(ContainerCopy, CopyFromReplacesTablesAndKeepsIds) {
  FakeServicesScope fakes;
  CVessaCurves src, dst;
  Linetypes(src).names = {"Dash", "Dot"};
  Hatches(src).names = {"Brick"};
  for (const char* name : {"A", "B"}) src.GetLayerTable()->Add(CLayer(name), false);
  CBlockDef* def = AddDef(src, "Bolt");
  AddLine(def->Geometry(), 0, 0, 1, 1)->SetLayer(2);
  AddLine(src, 0, 0, 1, 1);
  AddLine(src, 0, 0, 2, 1)->SetErased(1);
  AddLine(src, 0, 0, 3, 1)->SetLayer(2);
  Linetypes(dst).names = {"Old"};
  dst.GetLayerTable()->Add(CLayer("Z"), false);
  AddLine(dst, 5, 5, 6, 6);

  dst.CopyFrom(src);
  // Id 2 belonged to the erased line and stays a gap, as the copies are not renumbered. The
  // target's own line is gone as well, since CopyFrom replaces the content instead of appending.
  EXPECT_EQ(Ids(dst), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(dst.GetLastId(), 3);
  EXPECT_EQ(Linetypes(dst).names, Linetypes(src).names);
  EXPECT_EQ(Hatches(dst).names, Hatches(src).names);
  ASSERT_EQ(dst.GetLayerTable()->GetSize(), 3);
  EXPECT_EQ(dst.GetLayerName(2), "B");
  // The block's element must sit on "B" of the final table, not on an index taken from a table
  // that was replaced after the import.
  const CBlockDef* got = dst.GetBlockTable()->FindByName("bolt");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(dst.GetLayerName(got->Geometry().GetAt(0)->GetLayer()), "B");
}

TEST(ContainerCopy, CopyOnCurrentLayerDropsCachedDisplayCurves) {
  CVessaCurves src, dst;
  src.GetLayerTable()->Add(CLayer("Work"), false);
  src.GetLayerTable()->SetCurrent(1);
  CCadElement* ray = AddLine(src, 0, 0, 1, 1, kTypeRay);
  // The ray is put off the source's current layer, "Work", so that the copy has a layer to change.
  ray->SetLayer(0);
  ASSERT_NE(ray->GetCurve(0), nullptr);  // builds the display curve
  ASSERT_NE(ray->GetDisplayCurve(), nullptr);
  dst.CopyFromOnCurrentLayer(src);
  ASSERT_EQ(dst.GetSize(), 1);
  EXPECT_EQ(dst.GetAt(0)->GetDisplayCurve(), nullptr);
  // Only the copy loses its cached curve; the source must keep its own.
  EXPECT_NE(src.GetAt(0)->GetDisplayCurve(), nullptr);
  EXPECT_EQ(dst.GetLayerName(dst.GetAt(0)->GetLayer()), dst.GetLayerName(dst.GetLayerTable()->GetCurrentIndex()));
}

// Copies keep their source ids; the counter must stay above every id present, or the next new
// element would repeat one.
TEST(ContainerCopy, ListedCopiesKeepIdsOnceAndNewIdsStayUnique) {
  CVessaCurves src, dst;
  for (int i = 0; i < 10; ++i) AddLine(src, 0, 0, i, 1);
  for (int i = 0; i < 10; ++i) AddLine(dst, 0, 0, i, 2);
  // Both containers hold ids 1 to 10. The repeated 7 is copied once and 42, which the source
  // lacks, is passed over, so 10 + 2 = 12 elements.
  dst.AppendListedFrom(src, {7, 7, 9, 42});
  EXPECT_EQ(dst.GetSize(), 12);
  EXPECT_EQ(dst.GetAt(10)->GetId(), 7);
  EXPECT_EQ(dst.GetAt(11)->GetId(), 9);
  const std::int32_t fresh = dst.NewElement()->GetId();
  // The highest id present is 10, so the next is 11. A counter set from the last copied id, 9,
  // would hand out 10 a second time.
  EXPECT_EQ(fresh, 11);
  const auto ids = Ids(dst);
  // Only the new id has to be unique here: 7 and 9 now each occur twice, once from the target and
  // once from the copy.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), fresh), 1);
}
