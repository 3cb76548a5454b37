// The entity writer that display lists and arrowheads of the annotation library hand their
// primitives to, over a DXF drawing object: each primitive becomes an entity of the drawing's
// current block with the current layer, linetype and colour.
#pragma once
#include <string>

#include "annotation/render/DxfEntityWriter.h"
#include "dxf/store/DxfDrawing.h"

namespace dxf {

class DxfEntityWriterAdapter : public annotation::IDxfEntityWriter {
 public:
  explicit DxfEntityWriterAdapter(DxfDrawing& drawing) : drawing_(drawing) {}
  void SetColour(int colour) override { drawing_.SetColour(static_cast<std::int16_t>(colour)); }
  // A pen width is a lineweight, which the R12 file cannot hold; handed on it would become the
  // entities' thickness (an extrusion), so it is dropped.
  void SetLineWidth(double) override {}
  void AddLine(const VessaPoint& start, const VessaPoint& end) override {
    drawing_.AddLine(start.x, start.y, end.x, end.y);
  }
  void AddArc(const VessaPoint& centre, double radius, double startDegrees, double endDegrees) override {
    drawing_.AddArc(centre.x, centre.y, radius, startDegrees, endDegrees);
  }
  void AddCircle(const VessaPoint& centre, double radius) override { drawing_.AddCircle(centre.x, centre.y, radius); }
  void AddSolid(const VessaPoint& p1, const VessaPoint& p2, const VessaPoint& p3, const VessaPoint& p4) override {
    drawing_.AddSolid({p1.x, p1.y, 0.0}, {p2.x, p2.y, 0.0}, {p3.x, p3.y, 0.0}, {p4.x, p4.y, 0.0});
  }
  void AddText(const std::string& text, const VessaPoint& insertion, const VessaPoint& alignment, double height,
               double rotationDegrees, double widthFactor, int flags) override {
    drawing_.AddText(text, insertion.x, insertion.y, alignment.x, alignment.y, height,
                     static_cast<std::uint16_t>(flags), rotationDegrees, widthFactor);
  }

 private:
  DxfDrawing& drawing_;
};

}  // namespace dxf
