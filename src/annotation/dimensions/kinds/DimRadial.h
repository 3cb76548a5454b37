// CDimRadialData: the payload of a radius or diameter dimension (element type 21) on the common
// dimension frame: centre, radius and the ray of the dimension line with the text placement, its
// record, the layout, the display lists of the dimension line and the centre mark, the one
// arrowhead, grips and the element operations' maps.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/layout/RadialDimLayout.h"

class CLinePattern;

class CDimRadialData : public annotation::DimensionFrame {
 public:
  CDimRadialData();
  ~CDimRadialData() override;

  annotation::RadialDimGeometry geo;
  std::unique_ptr<CLinePattern> dimLineList;     // the dimension line and the line to the text
  std::unique_ptr<CLinePattern> centreMarkList;  // the centre mark (and centre lines)

  int TypeCode() const override;
  std::unique_ptr<DimensionPayload> Clone() const override;

  void WriteKindFields(CFile& f) const override;
  bool ReadKindFields(CFile& f) override;
  void CopyKindFields(const annotation::DimensionFrame& source) override;
  // The frame's read, then the mark before the value for the first draw.
  bool Read(CFile& f) override;
  // Centre, arrow point, text point and a placed text position follow the map; a scale or a
  // general map then sets the dimension line's end anew (SetRadialDimPoints without the update).
  void MapDefinition(const annotation::DimPlaneMap& map) override;
  // UpdateRadialDim; owner, when given, gets its curve (arrow point to text point) anew.
  void Update(CCadElement* owner) override;
  double ComputeMeasurement() const override { return annotation::RadialDimValue(geo); }
  VessaPoint TextPosition() const override { return geo.textPosition; }
  double TextAngle() const override { return geo.textRotation; }
  // The centre snap offers the dimension's centre.
  bool GetSnapCentre(VessaPoint& centre) const override {
    centre = geo.centre;
    return true;
  }
  // The ray's angle, the text rotation (the angle kept with the text grip), the centre, and the
  // radii of the arrow point and of the text point.
  bool GetHintGeometry(HintGeometry& hint) const override {
    hint.angle = geo.angle;
    hint.firstAngle = geo.textRotation;
    hint.centre = geo.centre;
    hint.radius = geo.radius;
    hint.secondRadius = geo.textDistance;
    return true;
  }
  void BuildLines(CCadDC& dc, const CCadElement& element) override;
  void DrawLines(CCadDC& dc, const CCadElement& element) override;
  // Arrowhead 1 only: arrowhead 2 stays absent.
  void GetArrowheads(annotation::DimArrowheadReport& first, annotation::DimArrowheadReport& second) const override;
  // The arrow point, the text point, the text position.
  bool AppendPointGrips(CPointList& grips) const override;
  bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;

  annotation::RadialDimStyleValues StyleValues() const;
  // SetRadialDimPoints: the dimension line ends at p, the value follows the diameter flag, the
  // owner (when given) gets its curve, then the update.
  void SetRadialDimPoints(const VessaPoint& p, CCadElement* owner);
};

inline constexpr int kRadialGripArrow = 0;
inline constexpr int kRadialGripTextPoint = 1;
inline constexpr int kRadialGripTextPosition = 2;

// What makes a radius or diameter dimension (exchange import).
struct RadialDimParams {
  VessaPoint centre{0, 0};
  VessaPoint circlePoint{0, 0};   // its distance from the centre is the radius
  VessaPoint textPosition{0, 0};  // where the text stands (marked placed)
  double textRotation = 0.0;      // radians
  std::uint8_t textRotationFixed = 0;
  std::string textOverride;            // "%%" control codes are expanded
  const CStileQuota* style = nullptr;  // copied; null keeps the defaults
  std::uint8_t diameter = 0;
};

// CCadElement::SetRadialDim: element becomes a new radial dimension made from params.
void SetRadialDim(CCadElement& element, const RadialDimParams& params);
// The payload of a type-21 element, or none.
CDimRadialData* GetRadialDimData(const CCadElement& element);
// The arrow point and the text point of a type-21 element; (0, 0) for any other.
VessaPoint GetRadialDimArrowPoint(const CCadElement& element);
VessaPoint GetRadialDimTextPoint(const CCadElement& element);
// UpdateRadialDim of a type-21 element (its curve rebuilt too); false for any other.
bool UpdateRadialDim(CCadElement& element);
// The text box around the text as a new closed path: measured by itself when metrics is null.
// None for an element of another type.
VessaCurvePtr GetRadialDimTextBox(const CCadElement& element, const annotation::DimTextMetrics* metrics);
// Builds the display when it is not current; 0 for an element of another type.
int BuildRadialDimDisplay(CCadElement& element, CCadDC& dc);
// Draws the dimension; 0 when nothing could be drawn.
int DrawRadialDim(CCadElement& element, CCadDC& dc);
namespace annotation {
// Moves grip index (kRadialGrip...) to point and regenerates; false for another element or index.
bool MoveRadialDimGrip(CCadElement& element, int index, const VessaPoint& point);
}  // namespace annotation
