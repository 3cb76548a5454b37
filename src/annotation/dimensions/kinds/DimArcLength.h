// CDimArcLengthData: the payload of an arc-length dimension (element type 18) on the common
// dimension frame: the measured arc and the dimension arc with their record, creation from a
// parameter record, the regeneration, display lists, arrowheads, grips and the element maps.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/layout/AngularDimLayout.h"
#include "annotation/dimensions/layout/ArcLengthDimLayout.h"

class CLinePattern;

class CDimArcLengthData : public annotation::DimensionFrame {
 public:
  CDimArcLengthData();
  ~CDimArcLengthData() override;

  annotation::ArcLengthDimGeometry geo;
  std::unique_ptr<CLinePattern> dimLineList;  // the dimension arc pieces and the leader
  std::unique_ptr<CLinePattern> extLineList;  // the two extension lines

  int TypeCode() const override;
  std::unique_ptr<DimensionPayload> Clone() const override;

  void WriteKindFields(CFile& f) const override;
  // Refuses a radius or dimension arc radius not above the geometric zero (the layout divides by
  // them) and numbers that are not finite.
  bool ReadKindFields(CFile& f) override;
  void CopyKindFields(const annotation::DimensionFrame& source) override;
  // The frame's read, then the arc-length symbol into the style's kind texts (never stored), so
  // a dimension read from a file shows it on its first draw.
  bool Read(CFile& f) override;
  void MapDefinition(const annotation::DimPlaneMap& map) override;
  // The arc-length symbol into the style's kind texts, then the layout; owner, when given, gets
  // its own curve made again from the arcs.
  void Update(CCadElement* owner) override;
  double ComputeMeasurement() const override { return annotation::ArcLengthDimValue(geo); }
  VessaPoint TextPosition() const override { return geo.textPosition; }
  double TextAngle() const override { return geo.textRotation; }
  // The centre snap offers the measured arc's centre.
  bool GetSnapCentre(VessaPoint& centre) const override {
    centre = geo.centre;
    return true;
  }
  // The measured arc's two angles and centre with the dimension arc's radius (the circle its
  // text grip offers); the text rotation is the angle its handle runs along.
  bool GetHintGeometry(HintGeometry& hint) const override {
    hint.angle = geo.textRotation;
    hint.firstAngle = geo.startAngle;
    hint.secondAngle = geo.endAngle;
    hint.centre = geo.centre;
    hint.radius = geo.arcRadius;
    return true;
  }
  void BuildLines(CCadDC& dc, const CCadElement& element) override;
  void DrawLines(CCadDC& dc, const CCadElement& element) override;
  void GetArrowheads(annotation::DimArrowheadReport& first, annotation::DimArrowheadReport& second) const override;

  // A scale by 0 would leave no arc: refused, as are unequal factors and maps other than a
  // uniform scale without turn, which keep the dimension as it was.
  bool Scale(const VessaPoint& base, double factor) override;
  bool ScaleXY(const VessaPoint& base, double sx, double sy, double styleScale) override;
  bool Transform(const VessaMatrix& matrix, double styleScale) override;

  // Definition points 1 and 2, the dimension arc's start and end, the arc grip, the text position.
  bool AppendPointGrips(CPointList& grips) const override;
  // MoveArcLengthDimGrip. Grips 0 to 4 rebuild the element with a new payload: this one is gone
  // when the call returns.
  bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;
  // Handle 0 turns the text (from its position along its rotation, half the text box's width
  // out), handle 1 at the centre moves the whole dimension.
  bool AppendHandleGrips(CPointList& grips) const override;
  bool MoveHandleGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;
  // Inside the drawn text box, on its frame when the style frames the text, or at the centre.
  bool HitTestBeyondCurve(double x, double y, double distance) const override;

  annotation::LinearDimStyleValues StyleValues() const;
  // SetArcLengthDimPoints: the dimension arc through p, then the regeneration.
  void SetArcLengthDimPoints(const VessaPoint& p, CCadElement* owner);
  // The fit the layout makes with the text as it measures now (the draw asks it again).
  annotation::DimFit CurrentFit() const;
  // Arrowheads 1 and 2 as drawn: the rule every dimension arc shares, on the dimension arc and
  // its gap angles; suppressing outside arrowheads hides them only while they are outside.
  std::array<std::optional<annotation::DimArcArrowhead>, 2> Arrowheads() const;

 private:
  // The style's kind texts by its arc symbol position: before or after the value, or neither.
  void ApplyArcSymbol();
};

inline constexpr int kArcLengthGripDefPoint1 = 0;
inline constexpr int kArcLengthGripDefPoint2 = 1;
inline constexpr int kArcLengthGripArcStart = 2;
inline constexpr int kArcLengthGripArcEnd = 3;
inline constexpr int kArcLengthGripArc = 4;
inline constexpr int kArcLengthGripText = 5;
inline constexpr int kArcLengthHandleTextAngle = 0;
inline constexpr int kArcLengthHandleCentre = 1;

// What makes an arc-length dimension (grip edits re-create it through it).
struct ArcLengthDimParams {
  VessaPoint centre{0, 0};
  double startAngle = 0.0;  // radians
  double endAngle = 0.0;
  double radius = 0.0;
  VessaPoint arcPoint{0, 0};  // the dimension arc passes through it
  double textRotation = 0.0;
  std::uint8_t textRotationFixed = 0;
  std::string textOverride;            // "%%" control codes are expanded
  const CStileQuota* style = nullptr;  // copied; null keeps the defaults
};

// CCadElement::SetArcLengthDim: element becomes a new arc-length dimension. A radius not above
// the geometric zero (or numbers that are not finite) measure no arc: refused, false, and the
// element is left as it was.
bool SetArcLengthDim(CCadElement& element, const ArcLengthDimParams& params);
namespace annotation {
// The payload of a type-18 element, or none.
CDimArcLengthData* GetArcLengthDimData(const CCadElement& element);
}  // namespace annotation
// UpdateArcLengthDim: regenerates the dimension and its curve; false for another element.
bool UpdateArcLengthDim(CCadElement& element);
// GetArcLengthDimTextBox: a new text box around the text at its rotation, measured with metrics,
// or (without them) with the text as the measured length makes it; none for another element.
VessaCurvePtr GetArcLengthDimTextBox(const CCadElement& element, const annotation::DimTextMetrics* metrics);
// The derived points of a type-18 element; (0, 0) for any other element.
VessaPoint GetArcLengthDimDefPoint1(const CCadElement& element);
VessaPoint GetArcLengthDimDefPoint2(const CCadElement& element);
VessaPoint GetArcLengthDimArcStart(const CCadElement& element);
VessaPoint GetArcLengthDimArcEnd(const CCadElement& element);
VessaPoint GetArcLengthDimArcGrip(const CCadElement& element);
namespace annotation {
// Moves grip index (kArcLengthGrip...) to point: 0 and 1 give the measured arc a new start or
// end angle and radius, 2 to 4 put the dimension arc through the point, 5 places the text. A
// user-placed text stays where it was. False for another element, another index, or a point at
// the centre for grips 0 and 1 (no radius left).
bool MoveArcLengthDimGrip(CCadElement& element, int index, const VessaPoint& point);
}  // namespace annotation

// BuildArcLengthDimDisplay and DrawArcLengthDim: 0 for another element, else as the frame's.
int BuildArcLengthDimDisplay(CCadElement& element, CCadDC& dc);
int DrawArcLengthDim(CCadElement& element, CCadDC& dc);
