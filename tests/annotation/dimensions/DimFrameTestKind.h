// A minimal dimension kind on the common frame for the frame's own tests: two definition points
// stored as four doubles, the text at their midpoint along the line, one line drawn between them,
// and counters that show when the frame asked for a layout or a display build.
#pragma once
#include <cmath>
#include <memory>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/render/CadDC.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElementTypes.h"

class TwoPointDim : public annotation::DimensionFrame {
 public:
  VessaPoint a{0, 0};
  VessaPoint b{10, 0};
  double lineAngle = 0;  // radians; follows the map as a direction
  int updates = 0;
  int lineBuilds = 0;

  int TypeCode() const override { return kTypeDimLinear; }
  std::unique_ptr<DimensionPayload> Clone() const override {
    auto copy = std::make_unique<TwoPointDim>();
    copy->CopyFrom(*this);
    return copy;
  }
  void WriteKindFields(CFile& f) const override {
    WriteDouble(f, a.x), WriteDouble(f, a.y), WriteDouble(f, b.x), WriteDouble(f, b.y), WriteDouble(f, lineAngle);
  }
  bool ReadKindFields(CFile& f) override {
    return ReadDouble(f, a.x) && ReadDouble(f, a.y) && ReadDouble(f, b.x) && ReadDouble(f, b.y) &&
           ReadDouble(f, lineAngle);
  }
  void CopyKindFields(const annotation::DimensionFrame& source) override {
    const auto& s = static_cast<const TwoPointDim&>(source);
    a = s.a, b = s.b, lineAngle = s.lineAngle;
  }
  void MapDefinition(const annotation::DimPlaneMap& map) override {
    map.Apply(a);
    map.Apply(b);
    lineAngle = map.Direction(lineAngle);
  }
  void Update(CCadElement*) override { ++updates; }
  double ComputeMeasurement() const override { return std::hypot(b.x - a.x, b.y - a.y); }
  VessaPoint TextPosition() const override { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
  double TextAngle() const override { return 0; }
  void BuildLines(CCadDC&, const CCadElement&) override { ++lineBuilds; }
  void DrawLines(CCadDC& dc, const CCadElement&) override {
    const CScalaVideo& m = dc.GetMapping();
    dc.GetCanvas()->MoveTo({double(m.WorldToScreenX(a.x)), double(m.WorldToScreenY(a.y))});
    dc.GetCanvas()->LineTo({double(m.WorldToScreenX(b.x)), double(m.WorldToScreenY(b.y))});
  }
};
