// The frame every dimension payload of types 17 to 21 shares (CDimLinearData, CDimOrdinateData,
// ...): its own style copy, the text override, the measured value, the cached text box that marks
// the display current, the generated text parts, the text block, pens, text colour and background,
// storage, copy, and the element operations mapped onto the kind's points before it regenerates.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "annotation/dimensions/styles/StileQuota.h"
#include "drawing/services/Services.h"
#include "kernel/Handles.h"
#include "kernel/Records.h"

class CCadDC;
class CCadElement;
class CFile;
class CTipoLinea;
class CVessaCurves;
namespace annotation {
class DimTextMeasurer;
}

namespace annotation {
// A map of the plane as the element operations apply it to a dimension's definition: points
// through the affine matrix, directions (radians) by mapping their unit vector.
struct DimPlaneMap {
  enum class Kind { Move, Rotate, Mirror, Scale, ScaleXY, Transform };
  Kind kind = Kind::Move;
  VessaMatrix m{1, 0, 0, 0, 1, 0};
  double turn = 0;  // Rotate: the angle added to every direction (radians)

  VessaPoint Point(VessaPoint p) const { return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty}; }
  void Apply(VessaPoint& p) const { p = Point(p); }
  // The direction angle maps to, wrapped into [0, 2 pi).
  double Direction(double angle) const;
  bool Reflects() const { return m.a * m.d - m.b * m.c < 0; }

  static DimPlaneMap Translation(double dx, double dy);
  static DimPlaneMap Rotation(VessaPoint centre, double angle);
  static DimPlaneMap Reflection(VessaPoint p1, VessaPoint p2);
  static DimPlaneMap Scaling(VessaPoint base, double sx, double sy);
  static DimPlaneMap Affine(const VessaMatrix& m);
};

// An arrowhead as a dimension draws it, for the exchange export.
struct DimArrowheadReport {
  int kind = -1;  // -1: no arrowhead
  double size = 0;
  VessaPoint tip{0, 0};
  double angle = 0;  // radians, the direction it points
};

// Colour index and linetype of a dimension's lines (the linetype null when they draw solid).
struct DimPen {
  std::int16_t colour = 0;
  const CTipoLinea* linetype = nullptr;
};

class DimensionFrame : public DimensionPayload {
 public:
  DimensionFrame();
  ~DimensionFrame() override;
  DimensionFrame(const DimensionFrame&) = delete;
  DimensionFrame& operator=(const DimensionFrame&) = delete;

  // ---- Members every kind has. The style is always present (made with the payload).
  std::string textOverride;             // empty: the measured value is shown
  std::unique_ptr<CStileQuota> style;   // the dimension's own copy, never the table's entry
  double measurement = 0.0;             // recomputed by the display build; kinds 17, 19 never store it
  VessaCurvePtr textBox;                // cached text box; absent = the display must be rebuilt
  std::unique_ptr<CVessaCurves> parts;  // generated texts, rebuilt by every display build
  const DimTextMeasurer* measurer;      // the fonts' by default; layout tests put a fake here

  // ---- What each kind provides.
  // Its fields in their stored order and widths (before the text override and the style).
  virtual void WriteKindFields(CFile& f) const = 0;
  virtual bool ReadKindFields(CFile& f) = 0;
  // Copies the kind's stored fields (and what it derives) from a payload of the same kind.
  virtual void CopyKindFields(const DimensionFrame& source) = 0;
  // Maps the definition points, derived points, angles and text position through map (the frame
  // has already scaled the style where the map scales); the frame regenerates afterwards.
  virtual void MapDefinition(const DimPlaneMap& map) = 0;
  // The kind's Update<Kind>Dim: the layout after its points or style changed (the text box is
  // freed by the frame first). owner, when given, gets its own curve rebuilt where the kind's
  // curve follows the layout; the element operations pass none (they mapped the curve already).
  virtual void Update(CCadElement* owner) = 0;
  // The value shown, recomputed from the points (a length, or radians for an angular kind).
  virtual double ComputeMeasurement() const = 0;
  virtual bool MeasuresAngle() const { return false; }
  // Centre and angle (radians) of the text block.
  virtual VessaPoint TextPosition() const = 0;
  virtual double TextAngle() const = 0;
  // Refills the display lists of the lines (after the texts were added).
  virtual void BuildLines(CCadDC& dc, const CCadElement& element) = 0;
  // Draws lines, definition points and arrowheads (the frame draws the text frame and the texts).
  virtual void DrawLines(CCadDC& dc, const CCadElement& element) = 0;
  // Arrowhead 1 and 2 exactly as DrawLines puts them; the default reports none.
  virtual void GetArrowheads(DimArrowheadReport& first, DimArrowheadReport& second) const;

  // ---- DimensionPayload.
  void FreeDisplayData() override { textBox.reset(); }
  void SetPartsColour(short colour) override { ApplyDimTextColour(colour); }
  void ExtendExtents(VessaBox& box) override;
  const VessaCurve* GetFrameCurve() const override { return textBox.get(); }
  double GetMeasuredValue() const override { return measurement; }
  bool Move(double dx, double dy) override;
  bool Rotate(const VessaPoint& centre, double angle) override;
  bool Scale(const VessaPoint& base, double factor) override;
  bool Mirror(const VessaPoint& p1, const VessaPoint& p2) override;
  bool ScaleXY(const VessaPoint& base, double sx, double sy, double styleScale) override;
  bool Transform(const VessaMatrix& matrix, double styleScale) override;
  void RebuildElementCurve(CCadElement& element) override { Regenerate(&element); }
  CStileTesto* GetTextStyle() override { return &style->textStyle; }
  void RegenerateAfterStyle() override { Regenerate(nullptr); }
  // The kind's fields, the text override, then the style record with its name.
  void Write(CFile& f) const override;
  // All or nothing for the caller: false on data cut short or a style that cannot be used.
  bool Read(CFile& f) override;

  // ---- The frame's operations.
  // Deletes the style, text box and parts, then makes a fresh default style and empty parts (a
  // payload is never left without them).
  void FreeObjects();
  // The copy of the frame: stored fields, measured value, style copy and copies of the generated
  // parts; the text box stays absent so the copy rebuilds its display on its first draw.
  void CopyFrom(const DimensionFrame& source);
  // Frees the text box and runs the kind's update.
  void Regenerate(CCadElement* owner);
  // Copies style into the embedded one and regenerates (CCadElement::SetDimStyle).
  void SetDimStyle(const CStileQuota& newStyle, CCadElement* owner);
  // Texts of the block: the style's pieces measured through the measurer.
  DimTextMetrics MeasureBlock() const;
  // The closed text box: five vertices around the text position (gap x scale + half the block's
  // total size each way), turned by the text angle.
  VessaCurvePtr MakeTextBox(const DimTextMetrics& metrics) const;
  // Builds the display when the text box is missing (Build<Kind>DimDisplay); 1 when current.
  int BuildDisplay(CCadDC& dc, const CCadElement& element);
  // Draw<Kind>Dim: builds when needed, then lines, text frame and texts. 1 when it drew. Kinds
  // without a measured text block (tolerance frames, leaders) draw their own way.
  virtual int Draw(CCadDC& dc, CCadElement& element);
  // Adds the text elements of the block at position p with angle a to the parts (on the element's
  // layer), then colours them.
  void AddDimTextBlock(VessaPoint p, double a, const CCadElement& element);
  // Every text part takes the style's text colour (-2: the element's own index).
  void ApplyDimTextColour(std::int16_t elementColour);
  // Draws the parts over the style's text background, selected like the element.
  void DrawDimTexts(CCadDC& dc, const CCadElement& element);
  // The dimension-line and the two extension-line pens by the style's colour and linetype modes.
  DimPen GetDimLinePen(CCadDC& dc, const CCadElement& element) const;
  void GetDimExtLinePens(CCadDC& dc, const CCadElement& element, DimPen& first, DimPen& second) const;
  // A definition point as one device dot in the current pen.
  static void DrawDimDefPoint(CCadDC& dc, VessaPoint p);

 private:
  bool MapAndRegenerate(const DimPlaneMap& map, double styleScale);
};
}  // namespace annotation

namespace annotation {
// The payload of a new dimension element of typeCode, for the element record reader; none for
// the types whose kind is not built (the record is then refused as of an unknown format).
std::unique_ptr<DimensionPayload> NewDimensionPayload(int typeCode);

// The frame of an element's payload when it is one of annotation's dimensions; none otherwise.
DimensionFrame* GetDimensionFrame(const CCadElement& element);
}  // namespace annotation

// The shared operations on an element, for callers that hold a CCadElement (properties panel,
// undo, exchange export): each does nothing (or answers "", none, 0) for an element that is no
// dimension of a built kind.
std::string GetDimStyleName(const CCadElement& element);
CStileQuota* GetDimStyle(const CCadElement& element);
void SetDimStyle(CCadElement& element, const CStileQuota& style);
std::string GetDimTextOverride(const CCadElement& element);
// Nothing is regenerated: callers set the style afterwards to regenerate.
void SetDimTextOverride(CCadElement& element, const std::string& text);
// The measured value; isAngle set to 1 only for an angular dimension.
double GetDimMeasurement(const CCadElement& element, int& isAngle);
void GetDimArrowheads(const CCadElement& element, annotation::DimArrowheadReport& first,
                      annotation::DimArrowheadReport& second);
