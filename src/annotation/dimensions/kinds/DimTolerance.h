// CDimToleranceData: the payload of a geometric tolerance frame (element type 22) on the common
// dimension frame: insertion point, rotation and frame texts, the generated texts and frame
// display list, its record, the outline as the element's curve, grips and the element operations.
#pragma once
#include <memory>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/layout/ToleranceFrameLayout.h"
#include "annotation/dimensions/text/FrameTexts.h"

class CLinePattern;

class CDimToleranceData : public annotation::DimensionFrame {
 public:
  CDimToleranceData();
  ~CDimToleranceData() override;

  VessaPoint insertion{0, 0};  // the middle of the left edge of the first non-empty row
  double rotation = 0.0;       // radians, about the insertion point
  CFrameTexts texts;
  std::unique_ptr<CLinePattern> frameList;  // the outline and separators; empty = rebuild

  int TypeCode() const override;
  std::unique_ptr<DimensionPayload> Clone() const override;

  void WriteKindFields(CFile& f) const override;
  bool ReadKindFields(CFile& f) override;
  void CopyKindFields(const annotation::DimensionFrame& source) override;
  void MapDefinition(const annotation::DimPlaneMap& map) override;
  // Texts remade and turned; owner, when given, gets the outline as its curve.
  void Update(CCadElement* owner) override;
  double ComputeMeasurement() const override { return 0.0; }
  VessaPoint TextPosition() const override { return insertion; }
  double TextAngle() const override { return rotation; }
  // The hints run through the insertion point along and across the rotation.
  bool GetHintGeometry(HintGeometry& hint) const override {
    hint.angle = rotation;
    hint.point = insertion;
    return true;
  }
  void BuildLines(CCadDC& dc, const CCadElement& element) override;
  void DrawLines(CCadDC& dc, const CCadElement& element) override;

  // No text override: the kind fields, then the style record with its name.
  void Write(CFile& f) const override;
  bool Read(CFile& f) override;
  void FreeDisplayData() override;
  int Draw(CCadDC& dc, CCadElement& element) override;

  // The outline's vertices; moving one but the first moves the whole frame.
  bool AppendPointGrips(CPointList& grips) const override;
  bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;
  // One handle on the first row's right edge; dragging any handle turns the frame towards it.
  bool AppendHandleGrips(CPointList& grips) const override;
  bool MoveHandleGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) override;

  // The frame's text height: overall scale x text height.
  double FrameTextHeight() const;
  // The tables of the current texts and style, measured with the measurer (no texts made).
  annotation::ToleranceFrameLayout Layout() const;
  // The outline turned by the rotation, as a path.
  VessaCurvePtr OutlineCurve() const;
};

// CCadElement::SetToleranceFrame: element becomes a new tolerance frame (any old payload and
// type are dropped) laid out at once.
void SetToleranceFrame(CCadElement& element, VessaPoint insertion, double rotation, const CFrameTexts& texts,
                       const CStileQuota& style);
// CCadElement::UpdateToleranceFrame: texts and outline again; false for another element.
bool UpdateToleranceFrame(CCadElement& element);
namespace annotation {
CDimToleranceData* GetToleranceFrameData(const CCadElement& element);
}  // namespace annotation
// The insertion point ((0, 0) for another element) and the rotation (0 for another element).
VessaPoint GetToleranceFramePoint(const CCadElement& element);
double GetToleranceFrameAngle(const CCadElement& element);
