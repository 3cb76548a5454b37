// CDimOrdinateData: the payload of an ordinate dimension (element type 19) on the common dimension
// frame: origin, feature and leader end with the kind and text angle, its record, the layout
// that makes the element's curve the leader, the draw, grips and the element operations' maps.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/layout/OrdinateDimLayout.h"

class CDimOrdinateData : public annotation::DimensionFrame {
 public:
  annotation::OrdinateDimGeometry geo;

  int TypeCode() const override;
  std::unique_ptr<DimensionPayload> Clone() const override;

  void WriteKindFields(CFile& f) const override;
  bool ReadKindFields(CFile& f) override;
  void CopyKindFields(const annotation::DimensionFrame& source) override;
  // The feature and the leader end follow the map; the origin never does, so the value changes.
  void MapDefinition(const annotation::DimPlaneMap& map) override;
  // The layout; owner, when given, gets the leader as its curve.
  void Update(CCadElement* owner) override;
  double ComputeMeasurement() const override;
  VessaPoint TextPosition() const override { return geo.leaderEnd; }
  double TextAngle() const override { return geo.textAngle; }
  // The hints read the text angle and the origin (the first point the record keeps).
  bool GetHintGeometry(HintGeometry& hint) const override {
    hint.angle = geo.textAngle;
    hint.point = geo.origin;
    return true;
  }
  // No display lists: the leader is the element's own curve.
  void BuildLines(CCadDC& dc, const CCadElement& element) override;
  void DrawLines(CCadDC& dc, const CCadElement& element) override;

  // The feature, then the leader end.
  bool AppendPointGrips(CPointList& grips) const override;
  bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;

  annotation::OrdinateDimStyleValues StyleValues() const;
  // The leader Q0, Q1, E', S of the last layout (the element's curve is made from it).
  std::array<VessaPoint, 4> leader{};
};

inline constexpr int kOrdinateGripFeature = 0;
inline constexpr int kOrdinateGripLeaderEnd = 1;

namespace annotation {
// What makes an ordinate dimension (exchange import).
struct OrdinateDimParams {
  VessaPoint origin{0, 0};
  VessaPoint feature{0, 0};
  VessaPoint leaderEnd{0, 0};
  std::int16_t kind = kOrdinateDimAutomatic;
  double textAngle = 0.0;  // radians
  std::uint8_t textAngleFixed = 0;
  std::string textOverride;            // "%%" control codes are expanded
  const CStileQuota* style = nullptr;  // copied; null keeps the defaults
};
}  // namespace annotation

// CCadElement::SetOrdinateDim: element becomes a new ordinate dimension; an automatic kind is
// resolved here once.
void SetOrdinateDim(CCadElement& element, const annotation::OrdinateDimParams& params);
CDimOrdinateData* GetOrdinateDimData(const CCadElement& element);
// F of a type-19 element, (0, 0) for any other (the exchange export asks for it).
VessaPoint GetOrdinateDimFeaturePoint(const CCadElement& element);
namespace annotation {
// Grip 0 moves the feature (and clears the reserved words), grip 1 the leader end; the kind stays.
bool MoveOrdinateDimGrip(CCadElement& element, int index, const VessaPoint& point);
}  // namespace annotation
