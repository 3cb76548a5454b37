// CDimLinearData: the payload of a linear dimension (element type 17) on the common dimension
// frame: its stored geometry and record, the layout run on every edit, the display lists of the
// dimension and extension lines, arrowheads, grips and the element operations' maps.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/dimensions/layout/LinearDimLayout.h"

class CLinePattern;

class CDimLinearData : public annotation::DimensionFrame {
 public:
  CDimLinearData();
  ~CDimLinearData() override;

  annotation::LinearDimGeometry geo;
  std::unique_ptr<CLinePattern> dimLineList;  // the dimension line and text leader
  std::unique_ptr<CLinePattern> extLineList;  // the two extension lines

  int TypeCode() const override;
  std::unique_ptr<DimensionPayload> Clone() const override;

  void WriteKindFields(CFile& f) const override;
  bool ReadKindFields(CFile& f) override;
  void CopyKindFields(const annotation::DimensionFrame& source) override;
  void MapDefinition(const annotation::DimPlaneMap& map) override;
  void Update(CCadElement* owner) override;
  double ComputeMeasurement() const override;
  VessaPoint TextPosition() const override { return geo.textPosition; }
  double TextAngle() const override { return geo.textAngle; }
  // The snap hints run along and across the dimension line's angle.
  bool GetHintGeometry(HintGeometry& hint) const override {
    hint.angle = geo.angle;
    return true;
  }
  void BuildLines(CCadDC& dc, const CCadElement& element) override;
  void DrawLines(CCadDC& dc, const CCadElement& element) override;
  void GetArrowheads(annotation::DimArrowheadReport& first, annotation::DimArrowheadReport& second) const override;
  // The five grips below, in their order.
  bool AppendPointGrips(CPointList& grips) const override;
  // MoveLinearDimGrip. Moving P0 or P1 rebuilds the element with a new payload: this one is gone
  // when the call returns.
  bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;

  // The style values the layout reads.
  annotation::LinearDimStyleValues StyleValues() const;
  // SetLinearDimPoints: the dimension line through location, then the layout; owner, when given,
  // gets its curve P0, X1, X2, P1.
  void SetLinearDimPoints(const VessaPoint& location, CCadElement* owner);
  // The grips in order: P0, P1, X1, X2, the text position.
  std::array<VessaPoint, 5> Grips() const;
};

inline constexpr int kLinearGripP0 = 0;
inline constexpr int kLinearGripP1 = 1;
inline constexpr int kLinearGripX1 = 2;
inline constexpr int kLinearGripX2 = 3;
inline constexpr int kLinearGripText = 4;

namespace annotation {
// What makes a linear dimension (exchange import, grip edits of P0 and P1).
struct LinearDimParams {
  VessaPoint p0{0, 0};
  VessaPoint p1{0, 0};
  VessaPoint location{0, 0};  // a point of the dimension line
  double angle = 0.0;         // radians, for the rotated subkind
  std::int16_t subkind = kLinearDimAutomatic;
  double textAngle = 0.0;
  std::uint8_t textAngleFixed = 0;
  std::string textOverride;            // "%%" control codes are expanded
  const CStileQuota* style = nullptr;  // copied; null keeps the defaults
  std::array<std::int32_t, 4> words{};
};
}  // namespace annotation

// CCadElement::SetLinearDim: element becomes a new linear dimension laid out from params.
void SetLinearDim(CCadElement& element, const annotation::LinearDimParams& params);
// The payload of a type-17 element, or none.
CDimLinearData* GetLinearDimData(const CCadElement& element);
namespace annotation {
// Moves grip index (kLinearGrip...) of a linear dimension to point; false when the element is
// none or the index is not a grip.
bool MoveLinearDimGrip(CCadElement& element, int index, const VessaPoint& point);
}  // namespace annotation
