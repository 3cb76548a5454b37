// Helpers of the container, layer and record tests: elements of every stored type made through
// their setters, a dimension payload that stores a value, and byte access to memory files.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "kernel/construction/Construct.h"

namespace ctest {

inline std::vector<std::uint8_t> Bytes(const CMemFile& f) { return {f.Data(), f.Data() + f.GetLength()}; }

// A memory file holding bytes, positioned at the start; document flag as given.
inline std::unique_ptr<CMioMemFile> FileWith(const std::vector<std::uint8_t>& bytes, int documento = 1) {
  auto f = std::make_unique<CMioMemFile>();
  f->m_bDocumento = documento;
  f->Write(bytes.data(), bytes.size());
  f->SeekToBegin();
  return f;
}

// A dimension payload whose record is one int32.
class StoredDimension : public DimensionPayload {
 public:
  explicit StoredDimension(int typeCode, std::int32_t v = 0) : typeCode_(typeCode), value(v) {}
  int TypeCode() const override { return typeCode_; }
  std::unique_ptr<DimensionPayload> Clone() const override {
    return std::make_unique<StoredDimension>(typeCode_, value);
  }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  void Write(CFile& f) const override { WriteInt32(f, value); }
  bool Read(CFile& f) override { return ReadInt32(f, value); }

 private:
  int typeCode_;

 public:
  std::int32_t value;
};

inline std::unique_ptr<DimensionPayload> NewStoredDimension(int typeCode) {
  return std::make_unique<StoredDimension>(typeCode);
}

// Installs the stored dimension payload for the life of the object.
struct DimensionHookScope {
  DimensionHookScope() { SetNewDimensionPayloadHook(&NewStoredDimension); }
  ~DimensionHookScope() { SetNewDimensionPayloadHook(nullptr); }
};

inline VessaCurvePtr LineCurve(double x0, double y0, double x1, double y1) {
  return VessaCurvePtr(VessaCurveNewLine(VessaPoint{x0, y0}, VessaPoint{x1, y1}));
}

// A closed square path of side s at (x, y).
inline VessaCurvePtr SquarePath(double x, double y, double s) {
  const VessaPoint pts[] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
  return VessaCurvePtr(VessaCurveNewPathFromVertices(pts, 5));
}

inline CCadElement* AddLine(CVessaCurves& c, double x0, double y0, double x1, double y1, int type = kTypeLine) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(static_cast<std::int16_t>(type), LineCurve(x0, y0, x1, y1), std::monostate{});
  return e;
}

inline CCadElement* AddPrintArea(CVessaCurves& c, double x, double y, double s) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypePrintArea, SquarePath(x, y, s), std::monostate{});
  return e;
}

// Ellipse (8) and elliptical arc (9): their records hold values the kernel derives back from the
// ellipse's spline, which move by a few units in the last place on every rebuild.
inline void AddEllipses(CVessaCurves& c) {
  c.NewElement()->SetEllipse(VessaPoint{3, 4}, 8, 3, 0.5);
  EllipticalArcArgs arcArgs;
  arcArgs.centre = {-3, 2};
  arcArgs.a = 6;
  arcArgs.b = 2;
  arcArgs.rotation = 0.25;
  arcArgs.start = 0.5;
  arcArgs.end = 2.5;
  arcArgs.startIsParameter = arcArgs.endIsParameter = true;
  c.NewElement()->SetEllipticalArc(arcArgs);
}

// One element of every other type whose record this build reads: 1 to 7, 10, 11 and a linear
// dimension (which needs DimensionHookScope to be read back).
inline void AddEveryStoredType(CVessaCurves& c) {
  AddLine(c, 0, 0, 10, 5, kTypeLine);
  AddLine(c, 1, 1, 2, 3, kTypeConstructionLine);
  AddLine(c, -1, 0, 0, 4, kTypeRay);

  CCadElement* arc = c.NewElement();
  arc->AddArc3P(VessaPoint{10, 0}, VessaPoint{0, 10}, VessaPoint{-10, 0});
  arc->SetCurve(arc->DetachCurve(), kTypeArc);

  CCadElement* circle = c.NewElement();
  circle->SetCircleCurve(VessaPoint{5, 5}, 2.5);
  circle->SetColor(3);
  circle->SetLayer(1);

  CCadElement* poly = c.NewElement();
  poly->AddVertexXY(0, 0);
  poly->AddVertexXY(20, 0);
  poly->AddArc3P(VessaPoint{20, 0}, VessaPoint{25, 5}, VessaPoint{20, 10});
  poly->AddVertexXY(0, 10);
  poly->SetCurve(poly->DetachCurve(), kTypePolyline);
  poly->SetLinetypeScale(2.5f);

  CPointList fit;
  fit.AddXY(0, 0, 1);
  fit.AddXY(10, 5, 1);
  fit.AddXY(20, -3, 1);
  fit.AddXY(30, 2, 1);
  c.NewElement()->SetSplineFitPoints(&fit);
  c.NewElement()->SetSplineClosed(&fit);
  c.NewElement()->SetSplineFitPointsTangents(&fit, VessaPoint{1, 0}, VessaPoint{0, 1});

  PointArgs point;
  point.position = {7, -7};
  point.kind = 1;
  point.style = 3;
  point.scale = 2;
  point.symbolName = "Bolt";
  point.value = 4.5;
  c.NewElement()->SetPoint(point);

  CSmartShapeData shape;
  shape.shapeKind = 5;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 20.0}, {0.0, 20.0}}) shape.points.AddXY(x, y, 1);
  shape.radiusA = {1, 2, 3, 4};
  shape.radiusB = {0.5, 1.5, 2.5, 3.5};
  c.NewElement()->SetSmartShape(shape);

  CCadElement* dim = c.NewElement();
  dim->SetGeometry(kTypeDimLinear, SquarePath(0, -20, 5), std::make_unique<StoredDimension>(kTypeDimLinear, 77));
}

}  // namespace ctest
