// The linetype setting rules on a working copy: dashes, placements, scale, OK's checks, preview.
#include "annotation/dialogs/LinetypeEdit.h"

#include <cmath>

#include "annotation/render/CadDC.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "kernel/Tolerance.h"

namespace annotation {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// The limit itself is kept: SetScale leaves 0.01 as it is, while 0.009, zero and negative scales
// become 1.0.
constexpr double kSmallestLinetypeScale = 0.01;
// A pattern shorter than this many drawing tolerances draws nothing.
constexpr double kPatternLengthTolerances = 10.0;

bool ValidIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

LinetypeEditor::LinetypeEditor(const CTipoLinea& linetype, bool isNew) : working_(linetype) {
  if (isNew) working_.dashes = {{0.0, 0.0, 0}, {5.0, 0.0, 1}, {5.0, 0.0, 0}};
  // Check judges the pattern by its length, so the constructor and each method here that changes
  // dashes or placements end with this call. Code that edits through Working() does not pass
  // through it.
  working_.UpdatePatternLength();
}

void LinetypeEditor::SetDash(int index, double x, double y, bool penDown) {
  if (!ValidIndex(index, working_.dashes.size())) return;
  LinetypeDash& dash = working_.dashes[static_cast<std::size_t>(index)];
  // The X given for the first dash is dropped without notice; its Y and pen state are still taken.
  dash.x = index == 0 ? 0.0 : x;
  dash.y = y;
  dash.penDown = penDown ? 1 : 0;
  working_.UpdatePatternLength();
}

void LinetypeEditor::AddDash(double x, double y, bool penDown) {
  // A dash added to an empty list becomes the first one, so its X is forced to 0 just as in
  // SetDash.
  working_.dashes.push_back({working_.dashes.empty() ? 0.0 : x, y, static_cast<std::uint8_t>(penDown ? 1 : 0)});
  working_.UpdatePatternLength();
}

bool LinetypeEditor::CanRemoveDash(int index) const {
  // Of three dashes, indexes 1 and 2 may go and 0 may not, so removal never empties the list or
  // puts a dash with another X in first place.
  return working_.solid == 0 && index > 0 && ValidIndex(index, working_.dashes.size());
}

bool LinetypeEditor::RemoveDash(int index) {
  if (!CanRemoveDash(index)) return false;
  working_.dashes.erase(working_.dashes.begin() + index);
  working_.UpdatePatternLength();
  return true;
}

void LinetypeEditor::AddPlacement(const std::string& symbolName, const PlacementValues& values) {
  CSagomaTipoLinea placement;
  if (const CSagoma* found = g_SymbolLibrary.Find(symbolName)) placement.symbol = *found;
  working_.symbols.push_back(std::move(placement));
  // The placement is appended with default values and then filled by SetPlacement, so new and
  // edited placements go through the same conversions.
  SetPlacement(static_cast<int>(working_.symbols.size()) - 1, values);
}

void LinetypeEditor::SetPlacement(int index, const PlacementValues& values) {
  if (!ValidIndex(index, working_.symbols.size())) return;
  CSagomaTipoLinea& p = working_.symbols[static_cast<std::size_t>(index)];
  // Stored in radians, while PlacementOf gives degrees back: 90 is kept as about 1.5708. The signs
  // of offset, spacing and scale are dropped, so an offset of -3 reads back as 3.
  p.angle = values.angleDegrees * kRadiansPerDegree;
  p.offset = std::fabs(values.offset);
  p.spacing = std::fabs(values.spacing);
  p.scale = std::fabs(values.scale);
  p.align = values.align ? 1 : 0;
  working_.UpdatePatternLength();
}

bool LinetypeEditor::RemovePlacement(int index) {
  if (!ValidIndex(index, working_.symbols.size())) return false;
  working_.symbols.erase(working_.symbols.begin() + index);
  working_.UpdatePatternLength();
  return true;
}

PlacementValues LinetypeEditor::PlacementOf(int index) const {
  // An index outside the list gives the defaults of PlacementValues, such as scale 1 and spacing
  // 10, which look like those of a real placement.
  if (!ValidIndex(index, working_.symbols.size())) return {};
  const CSagomaTipoLinea& p = working_.symbols[static_cast<std::size_t>(index)];
  return {p.scale, p.offset, p.spacing, p.angle / kRadiansPerDegree, p.align != 0};
}

void LinetypeEditor::SetScale(double scale) { working_.scale = scale < kSmallestLinetypeScale ? 1.0 : scale; }

// Returns the first problem found, so the order matters: the refusals come before the pattern
// length, which the user may accept. A linetype that reaches that question has already passed the
// other checks.
LinetypeCheck LinetypeEditor::Check(const std::string& nameAtOpening, const CTabellaTipiLinea& table,
                                    double drawingTolerance) const {
  if (working_.name.empty()) return LinetypeCheck::NameMissing;
  // The name becomes the linetype's file name in the folder: no separators, "..", control
  // characters or overlong names.
  if (!IsSafeStyleFileName(working_.name)) return LinetypeCheck::NameInvalid;
  bool found = false;
  table.FindIndex(working_.name, found);
  // The name at opening is excused because the table may hold this very linetype under it. Opened
  // as "Dashed", the linetype may be saved as "DASHED", but not under the name of another entry.
  if (StyleNameKey(working_.name) != StyleNameKey(nameAtOpening) && found) return LinetypeCheck::NameTaken;
  for (const CSagomaTipoLinea& p : working_.symbols) {
    // SetPlacement stores absolute values, so for placements set through it this test catches
    // sizes at or near zero.
    if (p.scale < tolerance::kZeroFactor) return LinetypeCheck::SymbolScaleZero;
    if (p.spacing < tolerance::kZeroLength) return LinetypeCheck::SymbolSpacingZero;
  }
  // With a drawing tolerance of 0.01, a pattern shorter than 0.1 raises the question. Solid
  // linetypes and those without dashes skip the test.
  if (working_.solid == 0 && !working_.dashes.empty() &&
      working_.PatternLength() < kPatternLengthTolerances * drawingTolerance) {
    return LinetypeCheck::AskPatternLengthNull;
  }
  return LinetypeCheck::Accept;
}

void BuildLinetypePreview(CVessaCurves& into) {
  CCadElement* circle = into.NewElement();
  circle->SetCircleCurve({-50, 100}, 90);
  CCadElement* frame = into.NewElement();
  // The fifth point repeats the first, which closes the rectangle.
  for (const VessaPoint& p :
       {VessaPoint{100, 10}, VessaPoint{410, 10}, VessaPoint{410, 190}, VessaPoint{100, 190}, VessaPoint{100, 10}}) {
    frame->AddVertexXY(p.x, p.y);
  }
  // Takes the curve off the element and hands it back with an explicit type, so the points stay
  // and the type becomes polyline.
  frame->SetCurve(frame->DetachCurve(), kTypePolyline);
  CCadElement* line = into.NewElement();
  line->SetLineCurve({150, 100}, {450, 100});
  line->SetCurve(line->DetachCurve(), kTypeLine);
  for (CCadElement* e : {circle, frame, line}) e->SetLinetype(0);
  // Runs last, so that the extents cover all three shapes.
  into.RecomputeExtents(false);
}

void DrawLinetypeSample(const CTipoLinea& linetype, platform::Canvas& canvas, int width, int height,
                        double patternScale) {
  CTipoLinea shown = linetype;
  if (shown.name.empty()) shown.name = kPreviewLinetypeName;
  CTabellaTipiLinea table;
  // The table is local and gets just this linetype, which SetLinetype(0) below refers to by index.
  table.Add(shown);
  CVessaCurves line;
  CCadElement* e = line.NewElement();
  // The halving is done in whole numbers: a height of 25 puts the line at Y 12.
  e->SetLineCurve({0, double(height / 2)}, {double(width), double(height / 2)});
  e->SetCurve(e->DetachCurve(), kTypeLine);
  e->SetLinetype(0);
  CScalaVideo mapping;
  // Drawing Y grows upwards and picture Y downwards, so Y is negated and its origin moved to the
  // bottom edge.
  mapping.scaleY = -1.0;
  mapping.originY = height;
  CCadDC dc;
  // The context keeps a pointer to the table, so the table must live until drawing has ended.
  dc.m_pTipiLinea = &table;
  dc.m_dScalaTipiLinea = patternScale;
  dc.Begin(canvas, mapping, 0);
  line.DrawAll(dc);
  dc.End();
}

}  // namespace annotation
