// Explode and offset as commands record them in the drawing's undo: undoing gives back the same
// ids, types and geometry as before the command, redoing the state the command left.
#include <gtest/gtest.h>

#include <functional>

#include "../PolylineTestSupport.h"
#include "../UndoTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/cutting/ElementExplode.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/queries/ElementMeasures.h"

namespace {

// The drawing's undo stack and a container with a polyline with an arc, a circle, an ellipse and
// a square region.
class ExplodeOffsetUndo : public EditingTest {
 public:
  void SetUp() override {
    EditingTest::SetUp();
    auto polyline = MakePolyline({{0, 0}, {10, 0, 0.5}, {10, 10}, {0, 10}});
    polylineId = c.GetAt(c.AddCopy(*polyline, nullptr, CVessaCurves::kKeepLayer))->GetId();
    CCadElement* circle = c.NewElement();
    circle->SetCircleCurve({30, 0}, 4);
    circleId = circle->GetId();
    c.NewElement()->SetEllipse({50, 0}, 6, 3, 0.3);
    auto square = MakePolyline({{0, 20}, {10, 20}, {10, 30}, {0, 30}, {0, 20}});
    CCadElement* region = c.NewElement();
    ASSERT_EQ(region->SetRegion(*square, true, false, 0), 1);
    regionId = region->GetId();
    undo.Start();
  }
  void TearDown() override {
    undo.Clear();
    c.RemoveAll();
    EditingTest::TearDown();
  }

  CVessaCurves c;
  DrawingUndo undo{c};
  std::int32_t polylineId = 0, circleId = 0, regionId = 0;
};

TEST_F(ExplodeOffsetUndo, UndoRestoresIdsAndGeometryAndRedoTheResult) {
  struct Case {
    const char* name;
    std::function<void(ExplodeOffsetUndo&)> run;
  };
  const Case cases[] = {
      {"explode: pieces added, the source erased, curved elements converted in place",
       [](ExplodeOffsetUndo& f) {
         f.undo.Begin(kUndoChangeErase);
         f.undo.current->SetEraseNumber(1);
         for (std::int32_t id : {f.polylineId, f.circleId, f.circleId + 1, f.regionId}) {
           CCadElement* e = f.c.FindById(id);
           if (!Explode(*e, f.c, f.undo.current.get(), 4)) continue;
           // The command removes what was exploded; its record keeps it alive for the undo.
           f.undo.current->RecordElement(*e, 4);
           f.c.EraseById(id, 1, f.undo.current->ReErasedIds());
         }
       }},
      {"offset: new elements beside their sources",
       [](ExplodeOffsetUndo& f) {
         f.undo.Begin(kUndoGeneric);
         for (std::int32_t id : {f.polylineId, f.circleId, f.regionId})
           EXPECT_EQ(OffsetToContainerByChains(*f.c.FindById(id), f.c, 0.5, false), 1);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    undo.ExpectUndoRedo([&] { k.run(*this); });
  }
}

}  // namespace
