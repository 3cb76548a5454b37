// Every element type code walked through every editing operation that dispatches on the type:
// an element of each type, with an open path and no payload, must come through grips, moves,
// snaps, hints, measures, cuts, trims, vertex edits, explosion, translation, mirror, rotation,
// scales, affine maps and offsets without a missing entry, and the operations that say a type
// cannot be edited must then leave it alone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/SortedArray.h"
#include "editing/cutting/ElementCut.h"
#include "editing/cutting/ElementExplode.h"
#include "editing/grips/ElementGrips.h"
#include "editing/grips/GripMove.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/picking/ElementHitTest.h"
#include "editing/polylines/PolylineReverse.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/queries/ElementQueries.h"
#include "editing/snap/SnapCandidates.h"
#include "editing/snap/SnapElement.h"
#include "editing/snap/SnapHints.h"
#include "editing/snap/SnapModes.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/vertices/VertexEdit.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// An element of the type: the open path (0, 0) - (4, 0) - (4, 4), drawn, without payload.
std::unique_ptr<CCadElement> WalkElement(int type) {
  auto e = std::make_unique<CCadElement>(7);
  const VessaPoint open[] = {{0, 0}, {4, 0}, {4, 4}};
  // The curve is handed over in a VessaCurvePtr and std::monostate fills the payload's place, so a
  // type that usually carries a payload is met without one. A refused type is reported by
  // EXPECT_TRUE, which does not stop the helper, so the caller still gets an element back.
  EXPECT_TRUE(e->SetGeometry(static_cast<std::int16_t>(type), VessaCurvePtr(VessaCurveNewPathFromVertices(open, 3)),
                             std::monostate{}));
  e->SetDrawn(true);
  return e;
}

// The element's type codes to walk: every assigned code and type 0.
std::vector<int> WalkedTypes() {
  // Type 0 is put in by hand because the loop starts at 1. Gaps in the numbering are skipped by
  // IsAssignedTypeCode, and kTypeCodeLimit itself lies outside the walk.
  std::vector<int> types{kTypeNone};
  for (int type = 1; type < kTypeCodeLimit; ++type)
    if (IsAssignedTypeCode(type)) types.push_back(type);
  return types;
}

}  // namespace

TEST(ElementTypeWalk, EveryTypeComesThroughGripsMeasuresAndSnaps) {
  const editing::GripView view;
  for (int type : WalkedTypes()) {
    // The loop runs the same lines for each type, so a failure could not be told apart without the
    // code that this adds to the message.
    SCOPED_TRACE(type);
    // Type 0 gets a bare element with no curve at all, so the questions below are also put to an
    // element without geometry.
    auto e = type == kTypeNone ? std::make_unique<CCadElement>(7) : WalkElement(type);
    const double length = GetLength(*e), area = GetArea(*e);
    // Just finiteness and sign are checked, since one path need not measure the same under
    // different type codes.
    EXPECT_TRUE(std::isfinite(length) && length >= 0) << length;
    EXPECT_TRUE(std::isfinite(area) && area >= 0) << area;
    CPointList grips;
    GetGrips(*e, grips, true);
    // The false keeps what GetGrips has put in the list, so radius grips are added behind the
    // point grips.
    GetRadiusGrips(*e, grips, false);
    (void)HasVertexGrips(*e);
    const int handles = GetHandleGrips(*e, view).GetSize();
    CSnapHintList hints;
    AddGripSnapHints(*e, 0, &hints, true, editing::SnapHintSwitches{});
    // Handle hints are asked for only when the element has offered at least one handle.
    if (handles > 0) AddHandleGripSnapHints(*e, 0, &hints, true, editing::SnapHintSwitches{}, view);
    CElencoOSnap snaps;
    editing::SnapRequest request;
    request.cursor = {4, 0};
    request.aperture = 1;
    // All 32 bits are set, so one call asks for every mode bit together. The cursor lies on the
    // path's middle vertex (4, 0), which puts geometry within the aperture of 1.
    request.modes = 0xFFFFFFFFu;
    request.from = {10, -3};
    (void)Snap(*e, request, snaps);
    VessaPoint centre;
    (void)GetCentre(*e, 0, centre);
    double x = 0, y = 0;
    (void)PerpendicularFoot(*e, {2, 2}, {2, 2}, x, y);
    VessaBox box;
    (void)editing::PickBoxOf(*e, box);
    (void)HitTest(*e, 4, 0, 0.5, false, nullptr, nullptr);
    // The questions above all share one element, so this single check at the end covers the whole
    // series.
    EXPECT_EQ(e->GetType(), type) << "a question changed the element";
  }
}

TEST(ElementTypeWalk, EveryTypeComesThroughTheEditsAndRefusesTheOnesItCannotTake) {
  const editing::GripView view;
  for (int type : WalkedTypes()) {
    if (type == kTypeNone) continue;  // no geometry: the edits below need a curve
    SCOPED_TRACE(type);
    {
      // Edits change their element, so each block starts from a new one. The calls written with
      // *WalkElement(type) work on a temporary that lives until the end of its own statement, and
      // no edit sees the result of another.
      auto e = WalkElement(type);
      editing::GripMoveFeedback feedback;
      (void)MoveGrip(*e, {5, 5}, 0, feedback);
      (void)MoveHandleGrip(*WalkElement(type), {5, 5}, 0, view, feedback);
      (void)MoveVertices(*WalkElement(type), 1, 1, {0});
      (void)ReverseElement(*WalkElement(type));
    }
    {
      auto e = WalkElement(type);
      // The answer is taken before the trim, which may change the element. The rule is tested in
      // one direction: a type that says no must return 0, while one that says yes may still return
      // 0 for this path.
      const bool can = CanTrim(*e) != 0;
      const int trimmed = TrimStartAt(*e, VessaParam{0.5, 0});
      if (!can) {
        EXPECT_EQ(trimmed, 0);
      }
    }
    {
      auto e = WalkElement(type);
      const bool can = CanDeleteVertex(*e);
      const int deleted = DeleteVertex(*e, 1);
      if (!can) {
        EXPECT_EQ(deleted, 0);
      }
    }
    {
      auto e = WalkElement(type);
      const bool can = CanInsertVertex(*e) != 0;
      // The point (2, 0) is the middle of the first segment, from (0, 0) to (4, 0), so it lies on
      // the path and away from its vertices.
      const int inserted = InsertVertex(*e, {2, 0});
      if (!can) {
        EXPECT_EQ(inserted, 0);
      }
    }
    {
      auto e = WalkElement(type);
      const bool can = CanLengthen(*e);
      const int lengthened = Lengthen(*e, 1.0, 1);
      if (!can) {
        EXPECT_EQ(lengthened, 0);
      }
    }
    {
      // The break and the explosion share this container, so whatever the first adds is still
      // there when the second runs. Explode gets nullptr for its undo recorder and so works
      // without one.
      CVessaCurves container;
      CParamArrayOrdinato cuts;
      cuts.InsertUnique(0, 0.5, 0);
      cuts.InsertUnique(1, 0.5, 0);
      (void)BreakAtPoints(*WalkElement(type), container, cuts, 0);
      (void)Explode(*WalkElement(type), container, nullptr, 0);
      (void)ConvertToPolyline(*WalkElement(type));
    }
  }
}

TEST(ElementTypeWalk, EveryTypeComesThroughTheMapsAndOffsets) {
  for (int type : WalkedTypes()) {
    SCOPED_TRACE(type);
    // The maps edit in place, so each gets its own element. Type 0 again comes without a curve,
    // which makes the maps and offsets cope with missing geometry.
    auto fresh = [type] { return type == kTypeNone ? std::make_unique<CCadElement>(7) : WalkElement(type); };
    {
      // A move translates the curve of every type; a print area without a centre has no place.
      auto e = fresh();
      Move(*e, 1, 2);
      VessaPoint start{};
      if (type != kTypeNone && type != kTypePrintArea) {
        // The path starts at (0, 0), so a move by (1, 2) must put the start at (1, 2). Without a
        // start point the comparisons would mean nothing, hence the ASSERT, which ends the test
        // for the remaining types too.
        ASSERT_TRUE(VessaCurveStartPoint(e->GetCurve(), start));
        EXPECT_DOUBLE_EQ(start.x, 1);
        EXPECT_DOUBLE_EQ(start.y, 2);
      }
    }
    CVessaCurves container;
    CMatrice2D shear;
    shear.SetAt(0, 1, 0.5);
    // Keeping the five mapped elements together lets one loop check them all; back() is the
    // element pushed just before each map.
    std::vector<std::unique_ptr<CCadElement>> mapped;
    mapped.push_back(fresh());
    Mirror(*mapped.back(), {0, 0}, {1, 1});
    mapped.push_back(fresh());
    Rotate(*mapped.back(), {0, 0}, std::numbers::pi / 2);
    mapped.push_back(fresh());
    Scale(*mapped.back(), {0, 0}, 2);
    mapped.push_back(fresh());
    ScaleXY(*mapped.back(), {0, 0}, 2, 3, &container, nullptr, 0);
    mapped.push_back(fresh());
    Transform(*mapped.back(), shear, &container, nullptr, 0);
    for (const auto& e : mapped) {
      // A map may turn an element into another type, so the result is not compared with the source
      // type. It must be an assigned code, and type 0 is accepted only if the element started as
      // type 0.
      EXPECT_TRUE(e->GetType() == kTypeNone ? type == kTypeNone : IsAssignedTypeCode(e->GetType()))
          << "mapped into type " << e->GetType();
      VessaPoint start{};
      // The curve is tested first, so an element without one skips the coordinate check instead of
      // failing it.
      if (e->GetCurve() && VessaCurveStartPoint(e->GetCurve(), start)) {
        EXPECT_TRUE(std::isfinite(start.x) && std::isfinite(start.y));
      }
    }
    for (bool byChains : {false, true}) {
      CVessaCurves offsets;
      auto e = fresh();
      const int made =
          byChains ? OffsetToContainerByChains(*e, offsets, 0.5, true) : OffsetToContainer(*e, offsets, 0.5, true);
      // Both ways of offsetting report 0 or 1, and either is accepted here. The results go into a
      // container made anew for each pass, apart from the source element.
      EXPECT_TRUE(made == 0 || made == 1) << made;
      EXPECT_EQ(e->GetType(), type) << "an offset changed its source";
    }
  }
}
