// CDimToleranceData: storage, copy, maps, the regeneration that remakes the texts (turned about
// the insertion point) and the outline curve, the frame display list and its draw, creation,
// grips and the queries of the element operations.
#include "annotation/dimensions/kinds/DimTolerance.h"

#include <cmath>

#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/LinePattern.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/PointList.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Lays a tolerance frame out unturned at its insertion point and then turns the result about that
// point. The layout is not kept: Layout computes it anew from texts and style on each call, and
// the text parts, the outline curve and the separators are all taken from it. Update remakes parts
// and outline and empties the line list, which BuildLines fills again at the next draw. After a
// read the parts are empty too, and Draw takes that as the sign to call Update first.
constexpr double kNominalHeight = 100.0;
constexpr int kAlignMiddleLeft = 10;
constexpr int kPathStride = 3;  // x, y, bulge per path vertex
constexpr int kHandleGrip = 0;

// Starts from a copy of the dimension's text style, so width factor and the rest carry over. A
// symbol differs from a text only in its face, and both get the same height.
CStileTesto PieceStyle(const CStileTesto& textStyle, double h, bool symbol) {
  CStileTesto s = textStyle;
  if (symbol) s.faceName = kToleranceSymbolFace;
  s.height = static_cast<float>(h);
  return s;
}

}  // namespace

CDimToleranceData::CDimToleranceData() : frameList(std::make_unique<CLinePattern>()) {}

CDimToleranceData::~CDimToleranceData() = default;

int CDimToleranceData::TypeCode() const { return kTypeDimTolerance; }

std::unique_ptr<DimensionPayload> CDimToleranceData::Clone() const {
  auto copy = std::make_unique<CDimToleranceData>();
  copy->CopyFrom(*this);
  return copy;
}

void CDimToleranceData::WriteKindFields(CFile& f) const {
  WriteDouble(f, insertion.x);
  WriteDouble(f, insertion.y);
  WriteDouble(f, rotation);
  texts.Write(f);
}

// The texts are read into a local object and everything is assigned at the end, so a record that
// fails here leaves the payload unchanged.
bool CDimToleranceData::ReadKindFields(CFile& f) {
  VessaPoint at{0, 0};
  double angle = 0;
  CFrameTexts read;
  if (!ReadDouble(f, at.x) || !ReadDouble(f, at.y) || !ReadDouble(f, angle) || !read.Read(f)) return false;
  // A place or turn no layout can use makes the record unreadable.
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(angle)) return false;
  insertion = at;
  rotation = angle;
  texts = std::move(read);
  return true;
}

// The line list is replaced by an empty one and not copied, so the copy lays its own lines when it
// is drawn.
void CDimToleranceData::CopyKindFields(const DimensionFrame& source) {
  const auto& from = static_cast<const CDimToleranceData&>(source);
  insertion = from.insertion;
  rotation = from.rotation;
  texts.Copy(from.texts);
  frameList = std::make_unique<CLinePattern>();
}

// The record is the kind fields followed by the style. Read expects that order and passes the same
// flag to the style, so the two have to change together.
void CDimToleranceData::Write(CFile& f) const {
  WriteKindFields(f);
  style->Write(f, true);
}

bool CDimToleranceData::Read(CFile& f) {
  if (!ReadKindFields(f)) return false;
  // Read into a local first, so a style that cannot be read does not replace the current one.
  CStileQuota read;
  if (!read.Read(f, true)) return false;
  *style = read;
  // Nothing is laid out at load time: the first draw makes the texts and the frame lines.
  parts->RemoveAll();
  frameList->RemoveAll();
  return true;
}

// Only place and turn follow the map. The size comes from the style: doubling about the origin
// takes an insertion at (3, 4) to (6, 8) but leaves the text height as it was.
void CDimToleranceData::MapDefinition(const DimPlaneMap& map) {
  map.Apply(insertion);
  rotation = map.Direction(rotation);
}

// An overall scale of 2 and a text height of 2.5 give 5.
double CDimToleranceData::FrameTextHeight() const { return double(style->overallScale) * double(style->textHeight); }

ToleranceFrameLayout CDimToleranceData::Layout() const {
  const double h = FrameTextHeight();
  const CStileTesto text = PieceStyle(style->textStyle, h, false);
  const CStileTesto symbol = PieceStyle(style->textStyle, h, true);
  const DimTextMeasurer& m = *measurer;
  // Pieces are measured at the nominal height of 100 and not at h, which the layout gets
  // separately. A measured 80 with a width factor of 0.5 is reported as 40. The lambda refers to
  // locals of this method, so it must not outlive the call.
  auto width = [&](const std::string& piece, bool isSymbol) {
    const CStileTesto& s = isSymbol ? symbol : text;
    return m.Measure(s, piece, kNominalHeight).cx * s.widthFactor;
  };
  return LayoutToleranceFrame(texts, insertion, h, width);
}

VessaCurvePtr CDimToleranceData::OutlineCurve() const {
  // The outline comes unturned from the layout; the loop below turns it by the same pivot and
  // angle that Update uses for the texts, which keeps the two together.
  std::vector<VessaPoint> v = ToleranceFrameOutline(Layout(), insertion);
  for (VessaPoint& p : v) p = TurnAbout(p, insertion, rotation);
  // The outline of an empty frame collapses onto the insertion point.
  std::vector<VessaPoint> kept;
  // Only a point equal to the one kept just before it is dropped. A, A, B, A becomes A, B, A, so a
  // last vertex that closes the outline on the first one survives.
  for (const VessaPoint& p : v)
    if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) > 0) kept.push_back(p);
  VessaCurvePtr curve(VessaCurveNewPathFromVertices(kept.data(), static_cast<int>(kept.size())));
  if (curve) VessaCurveUpdateExtents(curve.get());
  return curve;
}

void CDimToleranceData::Update(CCadElement* owner) {
  textBox.reset();
  // Emptying the list is what makes BuildLines lay the lines again; a list with content would be
  // taken as current.
  frameList->RemoveAll();
  parts->RemoveAll();
  const double h = FrameTextHeight();
  // The range refers to a member of the temporary layout, which keeps that layout alive for the
  // whole loop.
  for (const FramePiece& piece : Layout().pieces) {
    CTextProperties properties;
    properties.text = piece.text;
    properties.insertion.x = piece.at.x;
    properties.insertion.y = piece.at.y;
    properties.height = h;
    properties.alignment = kAlignMiddleLeft;
    properties.style = PieceStyle(style->textStyle, h, piece.symbol);
    parts->NewElement()->SetText(properties);
  }
  // The parts have to exist before they can be coloured. Without an owner there is no colour to
  // give, and SetToleranceFrame applies it later.
  if (owner) ApplyDimTextColour(owner->GetColor());
  CPunto2D pivot;
  pivot.x = insertion.x;
  pivot.y = insertion.y;
  // The pieces were placed unturned and are now turned as one. With the insertion at (0, 0) and a
  // rotation of half pi, a piece at (10, 0) comes to (0, 10).
  parts->RotateAll(pivot, rotation);
  if (owner) owner->SetCurve(OutlineCurve(), -1);
}

// The text parts stay, so the next Draw does not run Update for them; it only lays the frame lines
// again.
void CDimToleranceData::FreeDisplayData() {
  textBox.reset();
  if (frameList) frameList->RemoveAll();
}

void CDimToleranceData::BuildLines(CCadDC& dc, const CCadElement& element) {
  if (!frameList) frameList = std::make_unique<CLinePattern>();
  // A filled list is taken as current, so whatever changes the frame, the pen or the scale has to
  // empty it first.
  if (!frameList->IsEmpty()) return;
  const DimPen pen = GetDimLinePen(dc, element);
  // The fallback of 1 is needed because without a linetype there is no scale to read from it.
  const double scale = pen.linetype ? element.GetLinetypeScale() * pen.linetype->scale * dc.m_dScalaTipiLinea /
                                          dc.m_dMmPerUnita * dc.m_dScalaSpessori
                                    : 1.0;
  const VessaCurve* c = element.GetCurve();
  if (c && c->kind == kVessaPath) {
    const VessaVertexArray& v = VessaCurvePath(c)->main;
    // The first piece names its start point and the later ones go on from the last end. An outline
    // of five vertices gives four pieces.
    for (int i = 1; i < v.count; ++i) {
      const VessaPoint b{v.vertices[kPathStride * i], v.vertices[kPathStride * i + 1]};
      if (i == 1)
        frameList->AddLineWithLinetype({v.vertices[0], v.vertices[1]}, b, pen.linetype, scale, pen.colour);
      else
        frameList->LineToWithLinetype(b, pen.linetype);
    }
  }
  // The outline above is taken from the element's curve, which is already turned. The separators
  // come straight from the layout, so each end still has to be turned here.
  for (const DimSegment& s : ToleranceFrameSeparators(Layout(), insertion))
    frameList->AddLineWithLinetype(TurnAbout(s.a, insertion, rotation), TurnAbout(s.b, insertion, rotation),
                                   pen.linetype, scale, pen.colour);
}

void CDimToleranceData::DrawLines(CCadDC& dc, const CCadElement& element) {
  // Both settings are put back after the drawing, so that the highlight and the width do not carry
  // over to what is drawn next.
  const std::int32_t savedHighlight = dc.m_bEvidenzia;
  const std::int32_t savedWidth = dc.m_nSpessoreForzato;
  if (element.IsSelected()) dc.m_bEvidenzia = 1;
  dc.m_crColoreFisso = dc.GetElementColour(element);
  // The style's lineweight counts only while no width is forced (-1). A width the caller has
  // forced stays, and a negative lineweight sets none.
  if (savedWidth == -1 && style->dimLineLineweight >= 0)
    dc.m_nSpessoreForzato = dc.LineweightToPixels(style->dimLineLineweight);
  frameList->Draw(dc, &element);
  dc.m_nSpessoreForzato = savedWidth;
  dc.m_bEvidenzia = savedHighlight;
}

int CDimToleranceData::Draw(CCadDC& dc, CCadElement& element) {
  // Update has to run before BuildLines, which draws the outline from the curve it sets. A frame
  // without any pieces keeps an empty parts list and so comes here at each draw.
  if (parts->GetSize() == 0) Update(&element);
  BuildLines(dc, element);
  DrawLines(dc, element);
  // The parts take the element's layer and colour as they stand now (a move regenerates
  // without the element at hand).
  for (int i = 0; i < parts->GetSize(); ++i)
    if (CCadElement* part = parts->GetAt(i)) part->SetLayer(element.GetLayer());
  ApplyDimTextColour(element.GetColor());
  DrawDimTexts(dc, element);
  return 1;
}

// The grips are the turned outline's vertices in path order, computed afresh and not read from the
// element. Without an outline it adds none and returns false.
bool CDimToleranceData::AppendPointGrips(CPointList& grips) const {
  const VessaCurvePtr outline = OutlineCurve();
  if (!outline) return false;
  const VessaVertexArray& v = VessaCurvePath(outline.get())->main;
  for (int i = 0; i < v.count; ++i)
    grips.AddXY(v.vertices[kPathStride * i], v.vertices[kPathStride * i + 1], kDimGripActive);
  return true;
}

bool CDimToleranceData::MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)anchor;
  CPointList grips;
  // The grips are made again to learn where the grabbed corner stands now. Index 0 and indices
  // past the end are refused before anything moves.
  if (grip < 1 || !AppendPointGrips(grips) || grip >= grips.GetSize()) return false;
  const CPunto2D& at = *grips.GetAt(grip);
  // The whole frame moves by the way from corner to cursor: a corner at (10, 5) dragged to (12, 5)
  // shifts it by (2, 0).
  Move(cursor.x - at.x, cursor.y - at.y);
  // Has to follow the move, since the outline is computed from the insertion point.
  element.SetCurve(OutlineCurve(), -1);
  return true;
}

bool CDimToleranceData::AppendHandleGrips(CPointList& grips) const {
  const ToleranceFrameLayout layout = Layout();
  double width = 0;
  // Takes the first row with a width above zero. If there is none, the width stays 0 and the
  // handle falls on the insertion point.
  for (int row = 0; row < kFrameRows && width <= 0; ++row) width = layout.RowWidth(row);
  // With a width of 40, an insertion at (10, 10) and a rotation of half pi, the handle stands at
  // (10, 50).
  const VessaPoint handle = TurnAbout({insertion.x + width, insertion.y}, insertion, rotation);
  grips.AddXY(handle.x, handle.y, kDimGripActive);
  return true;
}

bool CDimToleranceData::MoveHandleGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)grip;
  anchor = insertion;
  // Only the direction to the cursor counts, not its distance. A cursor on the insertion point
  // gives 0.
  rotation = std::atan2(cursor.y - insertion.y, cursor.x - insertion.x);
  Regenerate(&element);
  return true;
}

// Texts and style are copied before the element is reset, so the references may come from the
// element's own former payload.
void SetToleranceFrame(CCadElement& element, VessaPoint insertion, double rotation, const CFrameTexts& texts,
                       const CStileQuota& style) {
  auto payload = std::make_unique<CDimToleranceData>();
  CDimToleranceData& d = *payload;
  d.insertion = insertion;
  d.rotation = rotation;
  d.texts.Copy(texts);
  *d.style = style;
  // Runs without an owner because the element still has its former content; the outline is
  // therefore made separately below.
  d.Regenerate(nullptr);
  VessaCurvePtr curve = d.OutlineCurve();
  element.Reset(false, false);
  element.SetGeometry(kTypeDimTolerance, std::move(curve),
                      ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload))));
  // The reference d is still valid, as only the pointer to the payload was moved into the element.
  // The colour waits until here because the regeneration had no element to take it from.
  d.ApplyDimTextColour(element.GetColor());
}

CDimToleranceData* annotation::GetToleranceFrameData(const CCadElement& element) {
  if (element.GetType() != kTypeDimTolerance) return nullptr;
  return dynamic_cast<CDimToleranceData*>(element.GetDimensionData());
}

bool UpdateToleranceFrame(CCadElement& element) {
  CDimToleranceData* d = GetToleranceFrameData(element);
  if (!d) return false;
  d->Regenerate(&element);
  return true;
}

VessaPoint GetToleranceFramePoint(const CCadElement& element) {
  const CDimToleranceData* d = GetToleranceFrameData(element);
  return d ? d->insertion : VessaPoint{0.0, 0.0};
}

// In radians. An unturned frame also gives 0, so the result alone does not show whether the
// element is a tolerance frame.
double GetToleranceFrameAngle(const CCadElement& element) {
  const CDimToleranceData* d = GetToleranceFrameData(element);
  return d ? d->rotation : 0.0;
}
