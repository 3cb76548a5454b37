// CDimAngularData: the payload of an angular dimension (element type 20) on the common dimension
// frame: two lines and the arc about their vertex, its record, the layout run on every edit, the
// display lists of the arc and the extension lines, arrowheads, both grip forms and the maps.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/layout/AngularDimLayout.h"

class CLinePattern;

class CDimAngularData : public annotation::DimensionFrame {
 public:
  CDimAngularData();
  ~CDimAngularData() override;

  annotation::AngularDimGeometry geo;
  std::unique_ptr<CLinePattern> dimLineList;  // the arc pieces and the leader
  std::unique_ptr<CLinePattern> extLineList;  // the two extension lines

  int TypeCode() const override;
  std::unique_ptr<DimensionPayload> Clone() const override;

  void WriteKindFields(CFile& f) const override;
  bool ReadKindFields(CFile& f) override;
  void CopyKindFields(const annotation::DimensionFrame& source) override;
  // Moves, turns and equal scales carry the arc along; reflections and other maps set the arc
  // again through the mapped arc, keeping the angle it measured.
  void MapDefinition(const annotation::DimPlaneMap& map) override;
  // UpdateAngularDim; owner, when given, gets its curve made again from the arc.
  void Update(CCadElement* owner) override;
  double ComputeMeasurement() const override { return geo.endAngle - geo.startAngle; }
  bool MeasuresAngle() const override { return true; }
  VessaPoint TextPosition() const override { return geo.textPosition; }
  double TextAngle() const override { return geo.textRotation; }
  // The centre snap offers the vertex (the dimension arc's centre).
  bool GetSnapCentre(VessaPoint& centre) const override {
    centre = geo.centre;
    return true;
  }
  // The two line directions, the vertex and the dimension arc's radius; the text rotation is the
  // angle its handle runs along.
  bool GetHintGeometry(HintGeometry& hint) const override {
    hint.angle = geo.textRotation;
    hint.firstAngle = geo.startAngle;
    hint.secondAngle = geo.endAngle;
    hint.centre = geo.centre;
    hint.radius = geo.radius;
    return true;
  }
  void BuildLines(CCadDC& dc, const CCadElement& element) override;
  void DrawLines(CCadDC& dc, const CCadElement& element) override;
  void GetArrowheads(annotation::DimArrowheadReport& first, annotation::DimArrowheadReport& second) const override;

  // Extension points 1 and 2, arc start, arc end, arc grip, text position.
  bool AppendPointGrips(CPointList& grips) const override;
  // The text-angle handle, then the vertex.
  bool AppendHandleGrips(CPointList& grips) const override;
  bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;
  bool MoveHandleGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;
  // Near the vertex (|dx| + |dy| below distance), inside the drawn text box, or near that box
  // when the style frames the text.
  bool HitTestBeyondCurve(double x, double y, double distance) const override;

  annotation::LinearDimStyleValues StyleValues() const;
  // SetAngularDimPoints: the arc through pick (reflex: see SetAngularDimArc), then the layout;
  // owner, when given, gets its curve.
  void SetAngularDimPoints(const VessaPoint& pick, bool reflex, CCadElement* owner);
  // Sets the arc again keeping the angle it measures, at radius.
  void SetKeepingAngle(double radius, CCadElement* owner);
  // The fit of the last layout, from the text as it measures now.
  annotation::DimFit CurrentFit() const;
};

inline constexpr int kAngularGripExt1 = 0;
inline constexpr int kAngularGripExt2 = 1;
inline constexpr int kAngularGripArcStart = 2;
inline constexpr int kAngularGripArcEnd = 3;
inline constexpr int kAngularGripArc = 4;
inline constexpr int kAngularGripText = 5;
inline constexpr int kAngularHandleTextAngle = 0;
inline constexpr int kAngularHandleVertex = 1;

// What makes an angular dimension in the vertex form (exchange import).
struct AngularDimParams {
  VessaPoint vertex{0, 0};
  VessaPoint firstLeg{0, 0};   // a point on the first line
  VessaPoint secondLeg{0, 0};  // a point on the second line
  VessaPoint arcPoint{0, 0};   // the arc passes here; the angle holding it is measured
  double textRotation = 0.0;
  std::uint8_t textRotationFixed = 0;
  std::string textOverride;            // "%%" control codes are expanded
  const CStileQuota* style = nullptr;  // copied; null keeps the defaults
};

// CCadElement::SetAngularDim: element becomes a new angular dimension laid out from params.
void SetAngularDim(CCadElement& element, const AngularDimParams& params);
// The payload of a type-20 element, or none.
CDimAngularData* GetAngularDimData(const CCadElement& element);
// The derived points of a type-20 element; (0, 0) for any other.
VessaPoint GetAngularDimExtPoint1(const CCadElement& element);
VessaPoint GetAngularDimExtPoint2(const CCadElement& element);
VessaPoint GetAngularDimArcStart(const CCadElement& element);
VessaPoint GetAngularDimArcEnd(const CCadElement& element);
VessaPoint GetAngularDimArcGrip(const CCadElement& element);
VessaPoint GetAngularDimCentre(const CCadElement& element);
namespace annotation {
// Moves grip index (kAngularGrip...) to point; anchor receives the vertex for the arc grips.
// False when the element is none or the index is not a grip.
bool MoveAngularDimGrip(CCadElement& element, int index, const VessaPoint& point, VessaPoint& anchor);
// The second grip form: kAngularHandleTextAngle turns the text toward point and fixes its
// rotation; kAngularHandleVertex puts the vertex at point.
bool MoveAngularDimHandle(CCadElement& element, int index, const VessaPoint& point);
}  // namespace annotation
