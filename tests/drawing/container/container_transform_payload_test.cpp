// Whole-container transforms reach every position an element's payload holds, with the drawing
// model's own element routines (no editing library installed): a region's holes and inner point,
// the insertion points of texts, rich-text boxes and pictures, and an external reference's
// placement and loaded elements. A placement must stay the one that rebuilds the moved frame.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

#include "../ContainerTestSupport.h"
#include "../GeometryTestSupport.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/Matrice.h"

namespace {

constexpr double kEps = 1e-9;

CCadElement* AddRegionWithHole(CVessaCurves& c) {
  CCadElement* region = c.NewElement();
  region->SetGeometry(kTypeRegion, ctest::SquarePath(0, 0, 100), PayloadBox<CRegionData>());
  CCadElement hole(0);
  hole.SetCurve(ctest::SquarePath(40, 40, 20), kTypePolyline);
  EXPECT_EQ(region->AddHole(hole, true, false, 0), 1);
  return region;
}

CTextProperties TextAt(double x, double y, double angle) {
  CTextProperties p;
  p.text = "Rib 7";
  p.insertion.x = x;
  p.insertion.y = y;
  p.angle = angle;
  p.height = 5;
  p.alignment = 2;
  p.style.name = "Standard";
  p.style.faceName = "Liberation Sans";
  return p;
}

CCadElement* AddText(CVessaCurves& c) {
  CCadElement* e = c.NewElement();
  e->SetText(TextAt(10, 20, 0));
  return e;
}

CCadElement* AddRichText(CVessaCurves& c) {
  RichTextArgs args;
  args.insertion.x = 10;
  args.insertion.y = 20;
  args.width = 40;
  args.height = 30;
  args.angle = 0.3;
  CCadElement* e = c.NewElement();
  e->SetRichText(args);
  return e;
}

CCadElement* AddPicture(CVessaCurves& c) {
  CRasterImageData data;
  data.insertion.x = 10;
  data.insertion.y = 20;
  data.width = 40;
  data.height = 30;
  data.angle = 0.3;
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeRasterImage, VessaCurvePtr(), PayloadBox<CRasterImageData>(std::move(data)));
  EXPECT_EQ(e->UpdateImageFrame(), 1);
  return e;
}

// A reference whose drawing is loaded and placed where it was drawn: one line (0, 0)-(10, 0).
CCadElement* AddLoadedReference(CVessaCurves& c) {
  CXRefData x;
  ctest::AddLine(*x.GetContainer(), 0, 0, 10, 0);
  x.loaded = 1;
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeXRef, nullptr, PayloadBox<CXRefData>(std::move(x)));
  e->UpdateXRefFrame();
  return e;
}

std::vector<VessaPoint> Vertices(const CCadElement& e) { return PathVertices(e.GetCurve()); }

void ExpectSameVertices(const std::vector<VessaPoint>& got, const std::vector<VessaPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-7) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-7) << i;
  }
}

class PayloadTransform : public ElementGeometryTest {};

// Mended: the holes stayed behind, so a point of the moved hole read as inside the region.
TEST_F(PayloadTransform, MovedRegionTakesItsHolesAndInnerPoint) {
  CVessaCurves c;
  CCadElement* region = AddRegionWithHole(c);
  CPunto2D inner;
  region->GetInnerPoint(inner);
  ASSERT_EQ(inner.flag, 1);
  CCadElement* hole = region->GetHole(0);
  hole->SetModifiedFlag(false);

  c.TranslateAll(100, 0);
  EXPECT_FALSE(region->IsInsideRegion(VessaPoint{150, 50}));
  EXPECT_TRUE(region->IsInsideRegion(VessaPoint{120, 50}));
  EXPECT_TRUE(hole->IsModified());
  CPunto2D moved;
  region->GetInnerPoint(moved);
  EXPECT_NEAR(moved.x, inner.x + 100, kEps);
  EXPECT_NEAR(moved.y, inner.y, kEps);
  EXPECT_TRUE(region->IsInsideRegion(VessaPoint{moved.x, moved.y}));
}

// Mended: only the frames moved; the insertion points (from which the frames are rebuilt and the
// contents drawn) and a reference's placement stayed where they were.
TEST_F(PayloadTransform, MovedInsertionPointsFollowTheirFrames) {
  struct Case {
    const char* name;
    std::function<CCadElement*(CVessaCurves&)> add;
    std::function<CPunto2D(const CCadElement&)> position;
  };
  const Case cases[] = {
      {"text", &AddText, [](const CCadElement& e) { return e.GetTextData()->insertion; }},
      {"text base point", &AddText, [](const CCadElement& e) { return e.GetTextData()->basePoint; }},
      {"rich text", &AddRichText, [](const CCadElement& e) { return e.GetRichTextData()->insertion; }},
      {"picture", &AddPicture, [](const CCadElement& e) { return e.GetRasterImageData()->insertion; }},
      {"reference", &AddLoadedReference, [](const CCadElement& e) { return e.GetXRefInsertionPoint(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CVessaCurves c;
    CCadElement* e = k.add(c);
    const CPunto2D before = k.position(*e);
    const std::vector<VessaPoint> frame = Vertices(*e);
    ASSERT_FALSE(frame.empty());
    c.TranslateAll(100, 50);
    const CPunto2D after = k.position(*e);
    EXPECT_NEAR(after.x, before.x + 100, kEps);
    EXPECT_NEAR(after.y, before.y + 50, kEps);
    ASSERT_EQ(Vertices(*e).size(), frame.size());
    EXPECT_NEAR(Vertices(*e)[0].x, frame[0].x + 100, kEps);
    EXPECT_NEAR(Vertices(*e)[0].y, frame[0].y + 50, kEps);
  }
}

// The loaded elements go where the same line drawn in this drawing goes, and the placement with
// them, so a reload puts them where they are now.
TEST_F(PayloadTransform, TransformedReferenceTakesItsLoadedElementsAndPlacementAlong) {
  const std::vector<std::function<void(CVessaCurves&)>> transforms = {
      [](CVessaCurves& c) { c.TranslateAll(100, 50); },
      [](CVessaCurves& c) {
        c.RotateAll(CPunto2D{5, 5}, std::numbers::pi / 2);
      },
      [](CVessaCurves& c) {
        c.MirrorAll(CPunto2D{0, 0}, CPunto2D{1, 2});
      },
  };
  for (std::size_t t = 0; t < transforms.size(); ++t) {
    SCOPED_TRACE(t);
    CVessaCurves c, plain;
    CCadElement* ref = AddLoadedReference(c);
    CCadElement* same = ctest::AddLine(plain, 0, 0, 10, 0);
    transforms[t](c);
    transforms[t](plain);
    CCadElement* line = ref->GetXRefCurves()->GetAt(0);
    for (int which : {0, 1}) {
      double x = 0, y = 0, wx = 0, wy = 0;
      ASSERT_TRUE(line->GetEndPointXY(which, x, y));
      ASSERT_TRUE(same->GetEndPointXY(which, wx, wy));
      EXPECT_NEAR(x, wx, kEps);
      EXPECT_NEAR(y, wy, kEps);
      double px = which * 10.0, py = 0;  // where the line lies in the referenced drawing
      ref->GetXRefTransform().TransformXY(px, py);
      EXPECT_NEAR(px, wx, kEps);
      EXPECT_NEAR(py, wy, kEps);
    }
  }
}

// Under every transform, rebuilding a box's frame from its moved payload gives the moved frame.
TEST_F(PayloadTransform, BoxPlacementsRebuildTheTransformedFrame) {
  CMatrice2D shear;
  shear.Skew(0, 0.3);
  shear.Translate(1, 2);
  const std::vector<std::function<void(CVessaCurves&)>> transforms = {
      [](CVessaCurves& c) { c.TranslateAll(100, 50); },
      [](CVessaCurves& c) {
        c.RotateAll(CPunto2D{5, 5}, 0.7);
      },
      [](CVessaCurves& c) {
        c.ScaleAll(CPunto2D{1, 1}, 3);
      },
      [](CVessaCurves& c) {
        c.ScaleXYAll(CPunto2D{1, 1}, 2, 0.5);
      },
      [](CVessaCurves& c) {
        c.MirrorAll(CPunto2D{0, 0}, CPunto2D{1, 2});
      },
      [&](CVessaCurves& c) { c.TransformAll(shear); },
  };
  for (std::size_t t = 0; t < transforms.size(); ++t) {
    SCOPED_TRACE(t);
    CVessaCurves c;
    CCadElement* box = AddRichText(c);
    CCadElement* picture = AddPicture(c);
    transforms[t](c);
    CCadElement rebuiltBox(0), rebuiltPicture(0);
    rebuiltBox.Copy(*box);
    rebuiltBox.UpdateRichTextFrame();
    rebuiltPicture.Copy(*picture);
    ASSERT_EQ(rebuiltPicture.UpdateImageFrame(), 1);
    ExpectSameVertices(Vertices(rebuiltBox), Vertices(*box));
    ExpectSameVertices(Vertices(rebuiltPicture), Vertices(*picture));
  }
}

TEST_F(PayloadTransform, RotatedTextIsTheTextWrittenAtTheRotatedPlace) {
  CVessaCurves c;
  CCadElement* text = AddText(c);
  c.RotateAll(CPunto2D{0, 0}, std::numbers::pi / 2);
  CCadElement fresh(0);
  fresh.SetText(TextAt(-20, 10, std::numbers::pi / 2));
  EXPECT_NEAR(text->GetTextData()->angle, std::numbers::pi / 2, kEps);
  ExpectSameVertices(Vertices(*text), Vertices(fresh));
}

}  // namespace
