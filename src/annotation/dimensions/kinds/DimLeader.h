// CDimLeaderData: the payload of a leader (element type 23) on the common dimension frame: the
// vertices with the arrowhead at the first, the spline flag, options, text lines and framed texts
// shown at the last vertex, their rotation, the text box, the generated texts and the path's
// display list; its record, the layout of its texts, the draw, grips and element operations.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/layout/LeaderLayout.h"
#include "annotation/dimensions/text/FrameTexts.h"
#include "drawing/values/PointList.h"

class CLinePattern;

class CDimLeaderData : public annotation::DimensionFrame {
 public:
  CDimLeaderData();
  ~CDimLeaderData() override;

  CPointList vertices;  // the arrowhead's tip first
  std::uint8_t spline = 0;
  LeaderOptions options;
  std::vector<std::string> textLines;         // top to bottom
  std::unique_ptr<CFrameTexts> framed;        // shown at the last vertex, or none
  double textRotation = 0.0;                  // radians, about the last vertex
  std::unique_ptr<CLinePattern> displayList;  // the path; empty = rebuild texts and path
  // The text box curve is the frame's textBox (the frame curve the element operations see).

  int TypeCode() const override;
  std::unique_ptr<DimensionPayload> Clone() const override;

  // Vertex count and vertices, spline, options, text lines, framed texts, rotation.
  void WriteKindFields(CFile& f) const override;
  bool ReadKindFields(CFile& f) override;
  void CopyKindFields(const annotation::DimensionFrame& source) override;
  void MapDefinition(const annotation::DimPlaneMap& map) override;
  // UpdateLeader: the text box again; owner, when given, gets the path as its curve.
  void Update(CCadElement* owner) override;
  double ComputeMeasurement() const override { return 0.0; }
  VessaPoint TextPosition() const override { return LastVertex(); }
  double TextAngle() const override { return textRotation; }
  // The last vertex's hints run along and across the text rotation.
  bool GetHintGeometry(HintGeometry& hint) const override {
    hint.angle = textRotation;
    return true;
  }
  // BuildLeaderDisplay: texts, framed texts and the path's display list when it is empty.
  void BuildLines(CCadDC& dc, const CCadElement& element) override;
  void DrawLines(CCadDC& dc, const CCadElement& element) override;
  void GetArrowheads(annotation::DimArrowheadReport& first, annotation::DimArrowheadReport& second) const override;

  void Write(CFile& f) const override;
  bool Read(CFile& f) override;
  void FreeDisplayData() override;
  void ExtendExtents(VessaBox& box) override;
  int Draw(CCadDC& dc, CCadElement& element) override;
  bool MoveVertices(const std::int32_t* indices, int count, double dx, double dy) override;
  bool AppendPointGrips(CPointList& grips) const override;
  bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;
  // A point inside the text box or within distance of its edges picks the leader.
  bool HitTestBeyondCurve(double x, double y, double distance) const override;
  // Text lines and the framed texts' frame take the style's text colour (-2: colour).
  void SetPartsColour(short colour) override;

  // The last vertex, (0, 0) without vertices.
  VessaPoint LastVertex() const;
  // Direction of the path at its end in [0, 2 pi] (0 when it cannot be taken) and at its start
  // (false when it cannot be taken), from the path the last update made.
  double EndAngle() const { return endAngle_; }
  bool StartAngle(double& angle) const;
  // LayoutLeaderText: the lines as text elements, into the parts when create is set; box takes
  // their extents grown by the text gap. False without lines.
  bool LayoutLeaderText(annotation::LeaderBox& box, bool create);
  // GetLeaderTextBox: the closed text box, or none without lines or with a box of no width.
  VessaCurvePtr MakeLeaderTextBox();

 private:
  // The path through the vertices (a spline through them, or a path of the first vertex when no
  // spline can be made), with its end directions.
  VessaCurvePtr BuildPath();
  // The arrowhead at the first vertex pointing away from the path, of kind; none (kind -1)
  // with fewer than two vertices or no start direction.
  void ArrowheadFor(int kind, annotation::DimArrowheadReport& report) const;
  double endAngle_ = 0.0;
  double startAngle_ = 0.0;
  bool hasStartAngle_ = false;
  bool curveStale_ = false;  // the vertices moved without the element at hand
};

// CCadElement::SetLeader: element becomes a new leader through vertices (no text lines, no
// framed texts) with a copy of style.
void SetLeader(CCadElement& element, const CPointList& vertices, bool spline, const CStileQuota& style,
               const LeaderOptions& options);
namespace annotation {
CDimLeaderData* GetLeaderData(const CCadElement& element);
}  // namespace annotation
// UpdateLeader; false for another element.
bool UpdateLeader(CCadElement& element);
// The last vertex; (0, 0) for another element or a leader without vertices.
VessaPoint GetLeaderLastVertex(const CCadElement& element);
// The end direction in [0, 2 pi]; 0 for another element or when it cannot be taken.
double GetLeaderEndAngle(const CCadElement& element);
