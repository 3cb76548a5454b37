// Builders of one small element of each type for the grip-list, hit-test and picking tables, and a
// dimension payload whose grip and pick hooks answer or stay silent.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "PolylineTestSupport.h"
#include "drawing/text/TextData.h"
#include "editing/construction/ElementConstruction.h"

using ElementMaker = std::function<std::unique_ptr<CCadElement>()>;

// The arc about centre from start through the signed sweep (radians).
inline std::unique_ptr<CCadElement> MakeArc(VessaPoint start, VessaPoint centre, double sweep) {
  auto e = std::make_unique<CCadElement>(1);
  SetArcCentreSweep(*e, At(start.x, start.y), At(centre.x, centre.y), sweep);
  return e;
}

// Fit points (0, 0), (10, 5), (20, 0), (30, 5); with tangents (1, 2) at the start, (3, 1) at the end.
inline std::unique_ptr<CCadElement> MakeSplineThrough(bool tangents) {
  auto e = std::make_unique<CCadElement>(1);
  CPointList points;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 5.0}, {20.0, 0.0}, {30.0, 5.0}}) points.AddXY(x, y, 1);
  if (tangents) {
    e->SetSplineFitPointsTangents(&points, {1, 2}, {3, 1});
  } else {
    e->SetSplineFitPoints(&points);
  }
  return e;
}

// Semi-axes 20 along x and 10 along y about (0, 0): the whole ellipse when start equals end,
// else the arc between those parameters.
inline std::unique_ptr<CCadElement> MakeEllipseArc(double start, double end) {
  auto e = std::make_unique<CCadElement>(1);
  if (start == end) {
    e->SetEllipse({0, 0}, 20, 10, 0);
  } else {
    e->SetEllipticalArc(EllipticalArcArgs{{0, 0}, 20, 10, 0, start, end, true, true});
  }
  return e;
}

// A plain point, or a symbol insertion turned a quarter turn.
inline std::unique_ptr<CCadElement> MakePointAt(double x, double y, bool symbol) {
  PointArgs args;
  args.position = {x, y};
  if (symbol) {
    args.kind = 1;
    args.symbolName = "marker";
    args.value = 1.5707963267948966;
  }
  auto e = std::make_unique<CCadElement>(1);
  e->SetPoint(args);
  return e;
}

// "Halvane", 5 high, inserted at (x, y) on its baseline.
inline std::unique_ptr<CCadElement> MakeTextAt(double x, double y) {
  CTextProperties p;
  p.text = "Halvane";
  p.height = 5;
  p.alignment = 2;
  p.insertion.x = x, p.insertion.y = y;
  p.style.faceName = "Liberation Sans";
  auto e = std::make_unique<CCadElement>(1);
  e->SetText(p);
  return e;
}

// A 20 x 10 smart shape with corners (0, 10), (20, 10), (20, 0), (0, 0).
inline std::unique_ptr<CCadElement> MakeShape(int kind) {
  CSmartShapeData control;
  for (const auto& [x, y] : {std::pair{0.0, 10.0}, {20.0, 10.0}, {20.0, 0.0}, {0.0, 0.0}})
    control.points.AddXY(x, y, 1);
  control.shapeKind = kind;
  auto e = std::make_unique<CCadElement>(1);
  e->SetSmartShape(control);
  return e;
}

// A 100 x 100 square region with a 20 x 20 hole from (40, 40) to (60, 60).
inline std::unique_ptr<CCadElement> MakeRegionWithHole() {
  auto boundary = MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  auto hole = MakePolyline({{40, 40}, {60, 40}, {60, 60}, {40, 60}, {40, 40}});
  auto region = std::make_unique<CCadElement>(1);
  region->SetRegion(*boundary, true, false, 0);
  region->AddHole(*hole, true, false, 0);
  return region;
}

// A rich-text box or a raster image centred on (10, 20), 30 wide and 12 high, not turned.
inline std::unique_ptr<CCadElement> MakeBox(bool picture) {
  auto e = std::make_unique<CCadElement>(1);
  if (picture) {
    CRasterImageData data;
    data.insertion.x = 10, data.insertion.y = 20;
    data.width = 30, data.height = 12;
    e->SetGeometry(kTypeRasterImage, VessaCurvePtr(), PayloadBox<CRasterImageData>(std::move(data)));
    e->UpdateImageFrame();
  } else {
    RichTextArgs args;
    args.insertion.x = 10, args.insertion.y = 20;
    args.width = 30, args.height = 12;
    e->SetRichText(args);
  }
  return e;
}

inline constexpr VessaPoint kFakeDimensionGrip{7, 7};

// A linear dimension framed by the 10 x 5 box from (0, 0). Answering, it offers one grip at
// kFakeDimensionGrip and is hit anywhere within 1 of (50, 50) besides its frame.
class GripHookDimension : public DimensionPayload {
 public:
  explicit GripHookDimension(bool answers) : answers_(answers) {}
  int TypeCode() const override { return kTypeDimLinear; }
  std::unique_ptr<DimensionPayload> Clone() const override { return std::make_unique<GripHookDimension>(answers_); }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  bool AppendPointGrips(CPointList& grips) const override {
    if (answers_) grips.AddXY(kFakeDimensionGrip.x, kFakeDimensionGrip.y, 1);
    return answers_;
  }
  bool HitTestBeyondCurve(double x, double y, double distance) const override {
    return answers_ && std::fabs(x - 50) + std::fabs(y - 50) < 1 + distance;
  }

 private:
  bool answers_;
};

inline std::unique_ptr<CCadElement> MakeDimension(bool answers) {
  auto frame = MakePolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
  auto e = std::make_unique<CCadElement>(1);
  e->SetGeometry(kTypeDimLinear, CloneCurve(frame->GetCurve()), std::make_unique<GripHookDimension>(answers));
  return e;
}
