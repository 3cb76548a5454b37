// The container's change stamp: every change of the element array (adding, inserting, removing,
// exchanging, reading a stream) gives a new one, changes of an element's own marks or geometry do
// not, and no two containers ever show the same stamp.
#include <gtest/gtest.h>

#include <functional>

#include "../ContainerTestSupport.h"

namespace {

// AddNewElement returns an index, which GetAt turns into the element whose line is set.
void AddLine(CVessaCurves& c, double y) { c.GetAt(c.AddNewElement())->SetLineCurve({0, y}, {10, y}); }

TEST(ContainerChangeStamp, EveryArrayChangeGivesANewStampAndElementChangesDoNot) {
  struct Case {
    const char* name;
    std::function<void(CVessaCurves&)> change;
    // True if the stamp must differ after the change, false if it must stay the same.
    bool moves;
  };
  // Belongs to no container, so copying it in changes only the container under test. The lambdas
  // capture it by reference, so it has to outlive the loop that runs them.
  CCadElement loose(500);
  loose.SetLineCurve({0, 0}, {1, 1});
  const Case cases[] = {
      {"new element", [](CVessaCurves& c) { c.NewElement(); }, true},
      {"copy", [&](CVessaCurves& c) { c.AddCopy(loose, nullptr, CVessaCurves::kKeepLayer); }, true},
      {"copy keeping its id", [&](CVessaCurves& c) { c.AddCopyKeepId(loose); }, true},
      {"sorted insertion", [&](CVessaCurves& c) { c.InsertCopySorted(loose); }, true},
      {"new first", [](CVessaCurves& c) { c.InsertNewFirst(); }, true},
      {"removal", [](CVessaCurves& c) { c.RemoveAt(1); }, true},
      {"removal by id", [](CVessaCurves& c) { c.RemoveById(c.GetAt(0)->GetId()); }, true},
      {"last removed", [](CVessaCurves& c) { c.RemoveLast(); }, true},
      {"exchange", [](CVessaCurves& c) { c.ExchangeElements(0, 2); }, true},
      {"selected removed", [](CVessaCurves& c) { c.GetAt(1)->Select(true, 0), c.RemoveSelected(false); }, true},
      {"marked indexes removed",
       [](CVessaCurves& c) {
         // The mask marks index 1 only and is shorter than the array of three elements.
         c.RemoveIndexes({false, true});
       },
       true},
      {"all removed", [](CVessaCurves& c) { c.RemoveAll(); }, true},
      {"selection", [](CVessaCurves& c) { c.GetAt(1)->Select(true, 0); }, false},
      {"drawn flag", [](CVessaCurves& c) { c.GetAt(1)->SetDrawn(true); }, false},
      {"geometry",
       [](CVessaCurves& c) {
         c.GetAt(1)->SetLineCurve({5, 5}, {6, 6});
       },
       false},
      {"erase mark",
       [](CVessaCurves& c) {
         std::list<std::int32_t> ids;
         // Erasing only marks the element, which keeps its place in the array, so the stamp stays.
         // RemoveAt in the cases above takes it out and moves the stamp.
         c.EraseAt(1, 1, ids);
       },
       false},
      {"exchange with itself", [](CVessaCurves& c) { c.ExchangeElements(1, 1); }, false},
  };
  // Each case gets a fresh container of three lines, enough for the indexes 0 to 2 used above. The
  // stamp is read after the lines are added, so only the change itself can move it. Stamps are
  // compared for equality alone; nothing here relies on their order.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CVessaCurves c;
    for (int i = 0; i < 3; ++i) AddLine(c, i);
    const std::uint64_t before = c.GetChangeStamp();
    k.change(c);
    EXPECT_EQ(c.GetChangeStamp() != before, k.moves);
  }
}

// The container read back holds what was written, yet its stamp must differ from the writer's.
// Equal stamps therefore mean the same container with an unchanged array, while different stamps
// do not prove different contents.
TEST(ContainerChangeStamp, ReadingAStreamChangesTheStampAndNoTwoContainersShareOne) {
  CVessaCurves written;
  AddLine(written, 0);
  CMioMemFile f;
  f.m_bDocumento = 1;
  ASSERT_EQ(written.WriteFile(f, false), 1);
  // Writing leaves the position at the end of the data, so the file is rewound before it is read.
  f.SeekToBegin();
  CVessaCurves read;
  const std::uint64_t empty = read.GetChangeStamp();
  EXPECT_NE(empty, written.GetChangeStamp()) << "a fresh container has a stamp of its own";
  ASSERT_EQ(read.ReadFile(f, nullptr, true, false, false), 1);
  EXPECT_NE(read.GetChangeStamp(), empty);
  EXPECT_NE(read.GetChangeStamp(), written.GetChangeStamp());
}

}  // namespace
