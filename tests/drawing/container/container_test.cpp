// The element container: its three forms, new elements and copies with their ids and layers, the
// reference form's limit and borrowed elements, erase marks across undo and redo, extents, layer
// counts, and removals that wait while a writer walks the element array.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "../ContainerTestSupport.h"

using namespace ctest;

// A new container already holds one layer and has handed out no id, so its first element gets id
// 1.
TEST(Container, NewOwningContainerDefaults) {
  CVessaCurves c;
  EXPECT_EQ(c.GetLayerTable()->GetSize(), 1);
  EXPECT_EQ(c.GetLastId(), 0);
  EXPECT_EQ(c.GetUnitsName(), "millimeter");
  EXPECT_EQ(c.GetUnitsAbbreviation(), "mm");
  EXPECT_EQ(c.GetUnitsFactor(), 1.0);
  EXPECT_FALSE(c.IsInch());
  EXPECT_FALSE(c.TablesShared());
  EXPECT_EQ(c.GetVersion(), "V0.03");
  // The factor is slightly off 25.4 on purpose: the container still reads as inch, yet converts
  // with the exact value given, so 2 becomes 50.8000000002.
  c.SetUnits("inch", "in", 25.4000000001);
  EXPECT_TRUE(c.IsInch());
  EXPECT_DOUBLE_EQ(c.DrawingToPaper(2, -1), 2 * 25.4000000001);
  c.SetPrintScale(4);
  // With -1 as the second argument the print scale set just before applies: 25.4000000001 /
  // 25.4000000001 * 4 = 4.
  EXPECT_DOUBLE_EQ(c.PaperToDrawing(25.4000000001, -1), 4);
}

TEST(Container, CopiesLandOnTheAskedLayer) {
  CVessaCurves c;
  // Layers L1 to L9 join the default layer, so indexes 0 to 9 are valid, while 12 and 57 in the
  // cases below are not.
  for (int i = 1; i < 10; ++i) c.GetLayerTable()->Add(CLayer("L" + std::to_string(i)), false);
  c.GetLayerTable()->SetCurrent(4);
  CVessaCurves other;
  CCadElement* src = AddLine(other, 0, 0, 1, 1);
  src->SetLayer(7);
  // A layer index that the target table lacks falls back to layer 0, whether it was asked for
  // directly (57) or came with the source (12). Keeping the layer compares the source's index with
  // the target's table, not with the table it was drawn under.
  struct Case {
    int layerArg;
    int srcLayer;
    int expected;
  } cases[] = {{CVessaCurves::kCurrentLayer, 7, 4},
               {57, 7, 0},
               {CVessaCurves::kKeepLayer, 7, 7},
               {CVessaCurves::kKeepLayer, 12, 0},
               {3, 7, 3}};
  for (const auto& k : cases) {
    src->SetLayer(static_cast<std::int16_t>(k.srcLayer));
    const int index = c.AddCopy(*src, nullptr, k.layerArg);
    EXPECT_EQ(c.GetAt(index)->GetLayer(), k.expected) << k.layerArg << " " << k.srcLayer;
    // Index and id stay one apart only because the container started empty and nothing is removed:
    // five copies take indexes 0 to 4 and ids 1 to 5.
    EXPECT_EQ(c.GetAt(index)->GetId(), index + 1) << "copies take the next id";
  }
  CCurrentProperties props;
  // 300 is not accepted as a colour, so the copy ends up with 7, while the linetype beside it is
  // taken as given.
  props.colour = 300;
  props.linetype = 2;
  const int withProps = c.AddCopy(*src, &props, 1);
  EXPECT_EQ(c.GetAt(withProps)->GetColor(), 7);
  EXPECT_EQ(c.GetAt(withProps)->GetLinetype(), 2);
}

TEST(Container, CopiesThatKeepIdsAndSortedInsertion) {
  CVessaCurves c, other;
  for (int i = 0; i < 3; ++i) AddLine(c, i, 0, i, 1);  // ids 1..3
  CCadElement* src = AddLine(other, 0, 0, 1, 1);
  src->SetId(2);
  bool found = false;
  // The search gives the element's index, not its id: ids 1, 2, 3 lie at 0, 1, 2.
  EXPECT_EQ(c.SearchId(2, found), 1);
  EXPECT_TRUE(found);
  src->SetId(5);
  // Sorted insertion keeps the source's id and places the copy by it. Id 5 goes behind 1, 2, 3 at
  // index 3; id 0 then goes in front, giving 0, 1, 2, 3, 5.
  EXPECT_EQ(c.InsertCopySorted(*src), 3);
  src->SetId(0);
  EXPECT_EQ(c.InsertCopySorted(*src), 0);
  // This copy is appended without regard to order, so the ids now run 0, 1, 2, 3, 5, 0. Lookups
  // must still find 5 at index 4 and, for the duplicate 0, the first one.
  EXPECT_EQ(c.GetAt(c.AddCopyKeepId(*src))->GetId(), 0);
  EXPECT_EQ(c.FindIndexById(5), 4);
  EXPECT_EQ(c.FindIndexById(0), 0);
  // Copies that keep their id do not advance the id counter. Only the three lines did, so the next
  // id is 4 although 5 is already in use.
  EXPECT_EQ(c.InsertNewFirst()->GetId(), 4);
}

TEST(Container, ReferenceFormHonoursItsLimitAndNeverFreesBorrowedElements) {
  CVessaCurves owner;
  CCadElement* a = AddLine(owner, 0, 0, 1, 1);
  CCadElement* b = AddLine(owner, 0, 0, 2, 2);
  {
    CVessaCurvesRef ref(1);
    EXPECT_EQ(ref.Append(a, false), 0);
    // The limit is the highest index allowed, not the element count: with limit 1, indexes 0 and 1
    // are filled and the third append returns -1.
    EXPECT_EQ(ref.Append(b, false), 1);
    EXPECT_EQ(ref.Append(a, false), -1);
    EXPECT_EQ(ref.GetAt(0), a);
    // Both ways of removing run on borrowed pointers, and the block's end destroys the container
    // too. Had any of them freed an element, the owner's checks below would read released memory.
    ref.RemoveAt(0);
    ref.RemoveAll();
    EXPECT_EQ(ref.GetSize(), 0);
    EXPECT_EQ(ref.GetTables(), nullptr);
  }
  // Borrowed elements survive every removal and the reference container itself.
  ASSERT_EQ(owner.GetSize(), 2);
  EXPECT_EQ(owner.GetAt(0)->GetId(), 1);
  EXPECT_EQ(owner.GetAt(1)->GetType(), kTypeLine);

  CVessaCurvesRef copies(10);
  // With true the container stores a copy of its own, which keeps the source's id instead of
  // taking a new one; the copy store then holds that one element.
  const int index = copies.Append(a, true);
  EXPECT_NE(copies.GetAt(index), a);
  EXPECT_EQ(copies.GetAt(index)->GetId(), a->GetId());
  EXPECT_EQ(copies.CopyStore().GetSize(), 1);
}

TEST(Container, EraseAndRestoreAcrossUndoAndRedo) {
  CVessaCurves c;
  for (int i = 0; i < 3; ++i) AddLine(c, i, 0, i + 1, 1);
  std::list<std::int32_t> step5;
  c.GetAt(1)->Select(true, 1);
  // The element stays at its index and only gets the step number as its mark. The list stays empty
  // because it receives just those ids whose element already carries a mark from an earlier step.
  c.EraseAt(1, 5, step5);
  EXPECT_EQ(c.GetAt(1)->GetErased(), 5);
  EXPECT_FALSE(c.GetAt(1)->IsSelected());
  EXPECT_TRUE(step5.empty());
  EXPECT_EQ(c.CountLive(), 2);
  EXPECT_EQ(c.FindById(2), c.GetAt(1)) << "erased elements stay findable for undo";

  // Restoring flips the sign of the mark: 5 means erased in step 5, -5 means live again after that
  // step was undone. Calling it with -5 flips it back, which is the redo.
  EXPECT_EQ(c.RestoreErased(5, {}), 1);  // undo
  EXPECT_EQ(c.GetAt(1)->GetErased(), -5);
  EXPECT_EQ(c.CountLive(), 3);
  EXPECT_EQ(c.RestoreErased(-5, {}), 1);  // redo
  EXPECT_EQ(c.GetAt(1)->GetErased(), 5);

  c.RestoreErased(5, {});
  std::list<std::int32_t> step7;
  // The element is live with mark -5, so erasing it in step 7 turns the mark back to 5 and puts
  // its id in the list. No element carries 7, so undo and redo of this step can reach it only
  // through that list.
  c.EraseById(2, 7, step7);
  EXPECT_EQ(c.GetAt(1)->GetErased(), 5) << "keeps its first step number";
  EXPECT_EQ(step7, std::list<std::int32_t>{2});
  EXPECT_EQ(c.RestoreErased(7, step7), 1);
  EXPECT_EQ(c.GetAt(1)->GetErased(), -5);
  EXPECT_EQ(c.RestoreErased(-7, step7), 1);
  EXPECT_EQ(c.GetAt(1)->GetErased(), 5);

  // Ids keep rising after erasing and reviving.
  EXPECT_EQ(c.NewElement()->GetId(), 4);
  // Of four elements, ids 1 and 3 count: id 2 is erased and id 4 is still without a type.
  EXPECT_EQ(c.CountLive(), 2) << "the new element has no type yet";
}

TEST(Container, ExtentsCountsAndIdsAfterErasingAndReviving) {
  CVessaCurves c;
  AddLine(c, 0, 0, 10, 5);
  AddLine(c, 20, -5, 30, 0);
  std::list<std::int32_t> ids;
  c.EraseAt(1, 3, ids);
  // Only the first line is live here, so the extents shrink to (0, 0)-(10, 5). Bottom is the
  // smaller y, which is why reviving the second line takes it from 0 to -5.
  c.RecomputeExtents(false);
  CRettangolo r = c.GetExtents(false);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 0);
  EXPECT_EQ(c.CountOfType(kTypeLine), 1);
  c.RestoreErased(3, ids);
  c.RecomputeExtents(false);
  r = c.GetExtents(false);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, -5);
  EXPECT_EQ(c.CountOfType(kTypeLine), 2);
  EXPECT_EQ(c.FindIndexById(2), 1);
}

TEST(Container, ExtentsAreComputedOnDemandAndPrintAreasApart) {
  CVessaCurves lines;
  AddLine(lines, 1, 2, 3, 4);
  // No recompute comes first: asking for the extents of a freshly filled container has to work
  // them out.
  const CRettangolo r = lines.GetExtents(false);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 4);

  CVessaCurves areas;
  AddPrintArea(areas, 10, 10, 5);
  areas.RecomputeExtents(false);
  EXPECT_TRUE(areas.GetExtents(false).IsEmpty());
  // The print area spans 10 to 15 and shows up only when asked for with true; without it the
  // extents are empty rather than a box at the origin.
  const CRettangolo both = areas.GetExtents(true);
  EXPECT_EQ(both.left, 10);
  EXPECT_EQ(both.right, 15);
}

TEST(Container, LayerCountsMoveStrayElementsToLayerZero) {
  CVessaCurves c;
  c.GetLayerTable()->Add(CLayer("A"), false);
  c.GetLayerTable()->Add(CLayer("B"), false);
  AddLine(c, 0, 0, 1, 1)->SetLayer(12);
  AddLine(c, 0, 0, 1, 1)->SetLayer(1);
  AddLine(c, 0, 0, 1, 1)->SetLayer(1);
  c.CountElementsPerLayer(true);
  EXPECT_EQ(c.GetAt(0)->GetLayer(), 0);
  EXPECT_EQ(c.GetLayerTable()->GetAt(0)->useCount, 0) << "a moved element is not counted";
  EXPECT_EQ(c.GetLayerTable()->GetAt(1)->useCount, 2);
  // Unlike the layer table's own GetAt, which falls back to a record, these lookups answer a bad
  // index with null or an empty name.
  EXPECT_EQ(c.GetLayerOfField(-3), nullptr);
  EXPECT_EQ(c.GetLayerName(2), "B");
  EXPECT_EQ(c.GetLayerName(3), "");
}

TEST(Container, SelectionFiltersAndUnselectableLayers) {
  CVessaCurves c;
  c.GetLayerTable()->Add(CLayer("Locked"), false);
  c.GetLayerTable()->GetAt(1)->Select = 0;
  AddLine(c, 0, 0, 1, 1)->Select(true, 0);
  AddLine(c, 0, 0, 1, 1, kTypeRay)->Select(true, 0);
  CCadElement* off = AddLine(c, 0, 0, 1, 1);
  off->SetLayer(1);
  off->Select(true, 0);
  AddPrintArea(c, 0, 0, 1)->Select(true, 0);
  // Four elements were selected, but the print area is left out of this count.
  EXPECT_EQ(c.CountSelected(), 3);
  EXPECT_EQ(c.CountSelectedInFilter(0x1), 2);
  // Only the line on layer 1 loses its selection, as that layer has Select set to 0; the plain
  // line and the ray remain.
  EXPECT_TRUE(c.DeselectUnselectable());
  EXPECT_EQ(c.CountSelected(), 2);
  c.KeepSelectedOfType(kTypeRay);
  EXPECT_EQ(c.CountSelectedOfType(kTypeRay), 1);
  EXPECT_EQ(c.GetFirstSelected()->GetType(), kTypeRay);
}

// The marked indexes go in one pass; the others keep their order, and indexes past the marks stay.
TEST(Container, RemovingMarkedIndexesKeepsTheOthersInOrder) {
  CVessaCurves c;
  for (int i = 0; i < 6; ++i) AddLine(c, i, 0, i, 1);
  // Ids 1, 3 and 4 go. Indexes 4 and 5 lie past the marks and stay, so ids 2, 5 and 6 move up to
  // indexes 0, 1 and 2.
  EXPECT_EQ(c.RemoveIndexes({true, false, true, true}), 3);
  ASSERT_EQ(c.GetSize(), 3);
  EXPECT_EQ(c.GetAt(0)->GetId(), 2);
  EXPECT_EQ(c.GetAt(1)->GetId(), 5);
  EXPECT_EQ(c.GetAt(2)->GetId(), 6);
  EXPECT_EQ(c.FindById(5), c.GetAt(1));
  EXPECT_EQ(c.RemoveIndexes({}), 0);
  EXPECT_EQ(c.GetSize(), 3);
}

TEST(Container, RemovalsAndTheResetStateOfTables) {
  CVessaCurves c;
  c.GetLayerTable()->Add(CLayer("A"), false);
  c.GetLayerTable()->SetCurrent(1);
  for (int i = 0; i < 4; ++i) AddLine(c, i, 0, i, 1);
  c.GetAt(1)->Select(true, 0);
  AddPrintArea(c, 0, 0, 1)->Select(true, 0);
  // With false a selected print area is spared, so only id 2 goes; the call with true then takes
  // the print area. RemoveById and RemoveLast drop ids 3 and 4, leaving id 1.
  EXPECT_EQ(c.RemoveSelected(false), 1);
  EXPECT_EQ(c.RemoveSelected(true), 1);
  c.RemoveById(3);
  c.RemoveLast();
  ASSERT_EQ(c.GetSize(), 1);
  EXPECT_EQ(c.GetAt(0)->GetId(), 1);
  c.SetUnits("inch", "in", 25.4);
  // Emptying the container also resets the id counter and cuts the layer table back to its single
  // current layer, so layer indexes held from before are no longer valid.
  c.RemoveAll();
  EXPECT_EQ(c.GetSize(), 0);
  EXPECT_EQ(c.GetLastId(), 0);
  EXPECT_EQ(c.GetLayerTable()->GetSize(), 1);
  EXPECT_EQ(c.GetLayerTable()->GetCurrentIndex(), 0);
  EXPECT_TRUE(c.IsInch()) << "units survive a reset";
}

TEST(Container, SharingFormUsesTheOwnersTablesAndLeavesThemAlone) {
  CVessaCurves owner;
  owner.GetLayerTable()->Add(CLayer("Shared"), false);
  {
    CVessaCurves block(CVessaCurves::ShareTables{}, owner);
    EXPECT_TRUE(block.TablesShared());
    EXPECT_EQ(block.GetLayerTable(), owner.GetLayerTable());
    AddLine(block, 0, 0, 1, 1);
    // Emptying a container with tables of its own would reset them. Here they belong to the owner,
    // so neither this call nor the block's destruction may touch them.
    block.RemoveAll();
  }
  EXPECT_EQ(owner.GetLayerTable()->FindByName("shared"), 1);
}

namespace {

// A file whose writes stop at the first element record until released: holds a writer inside
// its element loop for as long as the test needs.
class GatedFile : public CMioMemFile {
 public:
  void Write(const void* source, std::size_t n) override {
    // The counter is raised before the comparison, so holdAt 0 never holds. Equality is met once
    // at most, which matters because a promise can be set, and its future taken, only once.
    if (++writes == holdAt) {
      entered.set_value();
      release.get_future().wait();
    }
    CMioMemFile::Write(source, n);
  }
  int writes = 0;
  int holdAt = 0;
  std::promise<void> entered;
  std::promise<void> release;
};

}  // namespace

TEST(Container, RemovalWaitsWhileAWriterWalksTheElements) {
  CVessaCurves c;
  for (int i = 0; i < 3; ++i) AddLine(c, i, 0, i, 1);
  CMioMemFile probe;
  // An undisturbed write of all three elements gives the length that the interrupted one must
  // match.
  c.WriteFile(probe, false);
  GatedFile file;
  // The header and tables take a known number of writes; hold on the first element record.
  CVessaCurves empty;
  file.holdAt = 0;
  {
    struct CountingFile : CMioMemFile {
      void Write(const void* s, std::size_t n) override {
        ++writes;
        CMioMemFile::Write(s, n);
      }
      int writes = 0;
    } counter;
    // An empty container writes its header, tables and count but no element record, so one write
    // more lands on the first element of the filled one.
    empty.WriteFile(counter, false);
    file.holdAt = counter.writes + 1;  // the first write after the count
  }
  auto entered = file.entered.get_future();
  std::thread writer([&] { c.WriteFile(file, false); });
  // Past this point the writer is known to be inside its element loop, so the next check does not
  // depend on timing.
  entered.wait();
  EXPECT_TRUE(c.IsBeingWritten());
  std::atomic<bool> removed{false};
  std::thread remover([&] {
    c.RemoveAt(0);
    removed = true;
  });
  // Until the removal waits at the gate (or, wrongly, got through).
  while (c.ChangesWaiting() == 0 && !removed.load()) std::this_thread::yield();
  EXPECT_FALSE(removed.load()) << "the removal must wait for the writer";
  // This must come before the joins: the remover waits for the writer and the writer waits for
  // this promise, so joining first would never return.
  file.release.set_value();
  writer.join();
  remover.join();
  EXPECT_TRUE(removed.load());
  EXPECT_FALSE(c.IsBeingWritten());
  EXPECT_EQ(c.GetSize(), 2);
  EXPECT_EQ(file.GetLength(), probe.GetLength()) << "the writer wrote every element it counted";
}
