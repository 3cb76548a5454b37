// One drawing element as DXF entities: the layer, colour and linetype every entity gets (and no
// thickness from its lineweight),
// then the entities by element type (lines, circles, paths as polylines, curves as their display
// polylines, points, texts, regions, block references), with display lists for complex linetypes.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "annotation/render/CadDC.h"
#include "annotation/render/ElementPatterns.h"
#include "annotation/render/LinePattern.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/ElementTypeTable.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/payloads/blocks/BlockRefData.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/text/TextData.h"
#include "dxf/convert/DxfTextScale.h"
#include "dxf/export/DxfEntityWriterAdapter.h"
#include "dxf/export/DxfExportDetail.h"
#include "kernel/Records.h"
#include "platform/strings/Text.h"

namespace dxf {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Element colours by block and by layer, and their DXF numbers.
constexpr std::int16_t kElementColourByBlock = -2;
constexpr std::int16_t kElementColourByLayer = -1;

// The DXF alignment word of a text alignment code (horizontal in the low byte, vertical in the
// high byte): codes 3 to 5 on the baseline, 7 to 15 top, middle and bottom rows.
std::uint16_t AlignmentWord(int code) {
  switch (code) {
    case 3:
      return 1;
    case 4:
      return 4;
    case 5:
      return 2;
    case 7:
    case 8:
    case 9:
      return static_cast<std::uint16_t>((3 << kDxfVerticalShift) + code - 7);
    case 10:
    case 11:
    case 12:
      return static_cast<std::uint16_t>((2 << kDxfVerticalShift) + code - 10);
    case 13:
    case 14:
    case 15:
      return static_cast<std::uint16_t>((1 << kDxfVerticalShift) + code - 13);
    default:
      return 0;
  }
}

std::int16_t DxfColourOf(std::int16_t colour) {
  if (colour == kElementColourByBlock) return kDxfColourByBlock;
  if (colour == kElementColourByLayer) return kDxfColourByLayer;
  return colour;
}

bool EndPoints(CCadElement& element, VessaPoint& start, VessaPoint& end) {
  return element.GetEndPoint(0, start) && element.GetEndPoint(1, end);
}

}  // namespace

std::optional<std::pair<double, double>> MachiningDepths(CCadElement& element) {
  const ElementMachining* machining = element.GetMachining(false);
  double first = 0.0, second = 0.0;
  if (!machining || !machining->GetDepths(first, second)) return std::nullopt;
  return std::make_pair(first, second);
}

void DxfExporter::SetCommonProperties(CCadElement& element) {
  dxf_.SetLayer(LayerName(element.GetLayer()));
  colour_ = DxfColourOf(element.GetColor());
  dxf_.SetColour(colour_);
  // The wrapper's line width is the entities' thickness (group 39, an extrusion height), and the
  // R12 file has no lineweight group: a lineweight is not written at all. Elements carry no
  // thickness of their own, so every entity goes out flat.
  dxf_.SetLineWidth(0.0);
  displayListOutput_ = false;
  const std::int16_t index = dc_.GetElementLinetypeIndex(element);
  const CTipoLinea* linetype = dc_.GetLinetype(index);
  if (!linetype || index >= static_cast<int>(linetypeNames_.size()) ||
      linetypeNames_[static_cast<std::size_t>(index)].empty()) {
    dxf_.SetLinetype(continuousName_);
  } else if (linetype->HasOffsets() || !linetype->symbols.empty()) {
    dxf_.SetLinetype(continuousName_);  // DXF cannot draw it: its dashes go out as primitives
    displayListOutput_ = true;
  } else {
    dxf_.SetLinetype(linetypeNames_[static_cast<std::size_t>(index)]);
  }
}

const CLinePattern* DxfExporter::LinetypeDisplayList(CCadElement& element) {
  if (!displayListOutput_) return nullptr;
  if (const auto* kept = dynamic_cast<const CLinePattern*>(element.GetDisplayList())) return kept;
  const CTipoLinea* linetype = dc_.GetLinetype(dc_.GetElementLinetypeIndex(element));
  if (!linetype || !HasLinetypeDisplay(element)) return nullptr;
  auto list = std::make_unique<CLinePattern>();
  const double scale =
      annotation::ElementPatternScale(element, dc_.m_dScalaTipiLinea, dc_.m_dMmPerUnita, dc_.m_dScalaSpessori);
  BuildLinetypeDashes(element, *linetype, scale, *list);
  AddLinetypeShapes(element, *linetype, *list);
  element.SetDisplayList(std::move(list));
  return dynamic_cast<const CLinePattern*>(element.GetDisplayList());
}

namespace {

// The types written by an exporter of their own; the others go out as their linetype's display
// list or their geometry.
enum class ExportedAs : std::uint8_t { kGeometry, kRegion, kText, kCurveText, kBlockReference };

constexpr drawing::PerTypeTable<ExportedAs> kExportedAs{
    {
        {{kTypeRegion}, ExportedAs::kRegion},
        {{kTypeText}, ExportedAs::kText},
        {{kTypeCurveText}, ExportedAs::kCurveText},
        {{kTypeBlockRef}, ExportedAs::kBlockReference},
        {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypeArc, kTypeCircle, kTypePolyline, kTypeSpline, kTypeEllipse,
          kTypeEllipticalArc, kTypePoint, kTypeSmartShape, kTypeRichText, kTypeRasterImage, kTypeAttribute, kTypeXRef,
          kTypePrintArea},
         ExportedAs::kGeometry},
        {drawing::kDimensionTypes, ExportedAs::kGeometry},  // exported as dimensions below
    },
    ExportedAs::kGeometry};

}  // namespace

void DxfExporter::ExportElement(CCadElement& element) {
  SetCommonProperties(element);
  const int type = element.GetType();
  if (IsDimensionType(type)) {
    if (type != kTypeDimTolerance) ExportDimension(element);
    return;
  }
  switch (kExportedAs[type]) {
    case ExportedAs::kRegion:
      ExportRegion(element);
      return;
    case ExportedAs::kText:
      ExportText(element);
      return;
    case ExportedAs::kCurveText:
      ExportCurveText(element);
      return;
    case ExportedAs::kBlockReference:
      ExportBlockReference(element);
      return;
    case ExportedAs::kGeometry:
      break;
  }
  if (const CLinePattern* list = type != kTypePoint ? LinetypeDisplayList(element) : nullptr) {
    ExportDisplayList(*list, nullptr);
    return;
  }
  ExportGeometry(element);
}

bool DxfExporter::ExportGeometry(CCadElement& element) {
  const auto depths = MachiningDepths(element);
  VessaPoint start{0, 0}, end{0, 0};
  switch (drawing::DescribeElementType(element.GetType()).outline) {
    case drawing::TypeOutline::kLine:
      if (!EndPoints(element, start, end)) return false;
      if (depths) return dxf_.AddLine3D(start.x, start.y, depths->first, end.x, end.y, depths->second) != 0;
      return dxf_.AddLine(start.x, start.y, end.x, end.y) != 0;
    case drawing::TypeOutline::kPath:
      // A toolpath arc is written like a toolpath polyline, at its second depth.
      ExportPath(element.GetCurve(1), depths ? depths->second : 0.0);
      return true;
    case drawing::TypeOutline::kCircle: {
      VessaPoint centre{0, 0};
      double radius = 0, startAngle = 0, sweep = 0;
      if (!element.GetCircleDefinition(centre, radius, startAngle, sweep)) {
        const VessaCurve* curve = element.GetCurve(1);
        if (!curve || curve->kind != kVessaArc) return false;
        const VessaArc* arc = VessaCurveArc(curve);
        centre = {(arc->start.x + arc->end.x) / 2, (arc->start.y + arc->end.y) / 2};
        radius = std::hypot(arc->end.x - arc->start.x, arc->end.y - arc->start.y) / 2;
      }
      return dxf_.AddCircle(centre.x, centre.y, radius) != 0;
    }
    case drawing::TypeOutline::kShownCurve:
      ExportPath(element.GetCurve(0));  // the display polyline, built when missing
      return true;
    case drawing::TypeOutline::kPoint:
      if (!element.GetEndPoint(0, start)) return false;
      if (depths) return dxf_.AddLine3D(start.x, start.y, depths->first, start.x, start.y, depths->second) != 0;
      return dxf_.AddPoint(start.x, start.y) != 0;
    // Regions are exported on their own; construction lines, rays, rich texts, pictures,
    // attributes, references and print areas have no geometry of this kind.
    case drawing::TypeOutline::kRegion:
    case drawing::TypeOutline::kNone:
      return false;
  }
  return false;
}

void DxfExporter::ExportPath(const VessaCurve* path, double z) {
  if (!path) return;
  std::vector<DxfPolylineVertex> vertices;
  std::int16_t flags = 0;
  if (path->kind == kVessaPath) {
    const VessaVertexArray& main = VessaCurvePath(path)->main;
    // A path back at its start is written closed (flag 1) without the repeated vertex: the last
    // vertex kept carries the bulge of the closing segment, as DXF readers take it.
    int count = main.count;
    if (count >= 3 && main.vertices[0] == main.vertices[3 * (count - 1)] &&
        main.vertices[1] == main.vertices[3 * (count - 1) + 1]) {
      --count;
      flags = kDxfPolylineClosed;
    }
    for (int i = 0; i < count; ++i) {
      const double* v = main.vertices + 3 * i;
      vertices.push_back({v[0], v[1], z, i + 1 < main.count ? v[2] : 0.0});
    }
  } else if (path->kind == kVessaArc) {
    const VessaArc* arc = VessaCurveArc(path);
    vertices.push_back({arc->start.x, arc->start.y, z, arc->bulge});
    vertices.push_back({arc->end.x, arc->end.y, z, 0.0});
  } else if (path->kind == kVessaLine) {
    const VessaLine* line = VessaCurveLine(path);
    vertices.push_back({line->x0, line->y0, z, 0.0});
    vertices.push_back({line->x1, line->y1, z, 0.0});
  }
  // The store keeps vertices last first, as the reader does; the writer puts them back in order.
  std::reverse(vertices.begin(), vertices.end());
  if (!vertices.empty()) dxf_.AddPolyline(vertices, flags, z);
}

DxfHandle DxfExporter::BeginAnonymousBlock(const char* letter, double x, double y, DxfHandle& made) {
  const DxfHandle previous = dxf_.CurrentBlock();
  DxfBlockRecord record;
  record.name = dxf_.UniqueBlockName(letter);
  record.flags = kDxfBlockAnonymous;
  record.layer = dxf_.CurrentLayer();
  record.base = {x, y, 0.0};
  made = dxf_.AddBlock(record);
  if (made) dxf_.SetCurrentBlock(made);
  return previous;
}

void DxfExporter::WriteDisplayList(const CLinePattern& list, const CStileTesto* textStyle) {
  DxfEntityWriterAdapter writer(dxf_);
  list.WriteDxf(writer, colour_, textStyle);
  dxf_.SetColour(colour_);  // the list's pens change it for its own entities only
}

void DxfExporter::ExportDisplayList(const CLinePattern& list, const CStileTesto* textStyle) {
  DxfHandle block = kDxfNoHandle;
  const DxfHandle previous = BeginAnonymousBlock("B", list.m_dOrigX, list.m_dOrigY, block);
  if (!block) return;
  WriteDisplayList(list, textStyle);
  dxf_.SetCurrentBlock(previous);
  dxf_.AddInsert(block, list.m_dOrigX, list.m_dOrigY, 1.0, 1.0, 0.0);
}

void DxfExporter::ExportText(CCadElement& element) {
  const CTextData* text = element.GetTextData();
  if (!text) return;
  dxf_.SetTextStyle(platform::Utf8ToCp1252(text->style.name));
  const double x = text->insertion.x, y = text->insertion.y;
  dxf_.AddText(platform::Utf8ToCp1252(text->text), x, y, x, y, text->style.height / kDxfTextHeightFactor,
               AlignmentWord(text->alignment), text->angle * kDegreesPerRadian, text->style.widthFactor);
}

// Each placed character of a text along a curve becomes a TEXT centred on its place, inside one
// anonymous block like any display list.
void DxfExporter::ExportCurveText(CCadElement& element) {
  const CStileTesto* style = element.GetTextStyle();
  if (!style) return;
  dxf_.SetTextStyle(platform::Utf8ToCp1252(style->name));
  if (!element.GetDisplayList()) element.BuildCurveTextGlyphs();
  const auto* glyphs = dynamic_cast<const CurveTextGlyphList*>(element.GetDisplayList());
  if (!glyphs || glyphs->glyphs.empty()) return;
  const double x0 = glyphs->glyphs.front().x, y0 = glyphs->glyphs.front().y;
  DxfHandle block = kDxfNoHandle;
  const DxfHandle previous = BeginAnonymousBlock("B", x0, y0, block);
  if (!block) return;
  const std::uint16_t centred = AlignmentWord(3);
  for (const CurveTextGlyph& g : glyphs->glyphs)
    dxf_.AddText(platform::Utf8ToCp1252(g.character), g.x, g.y, g.x, g.y, style->height / kDxfTextHeightFactor, centred,
                 g.angle * kDegreesPerRadian, style->widthFactor);
  dxf_.SetCurrentBlock(previous);
  dxf_.AddInsert(block, x0, y0, 1.0, 1.0, 0.0);
}

void DxfExporter::ExportRegion(CCadElement& element) {
  const CRettangolo bounds = element.GetExtents();
  DxfHandle block = kDxfNoHandle;
  const DxfHandle previous = BeginAnonymousBlock("R", bounds.left, bounds.bottom, block);
  if (!block) return;
  if (const CLinePattern* list = LinetypeDisplayList(element))
    WriteDisplayList(*list, nullptr);
  else
    ExportPath(element.GetCurve(1));
  for (int i = 0; i < element.GetHoleCount(); ++i)
    if (const CCadElement* hole = element.GetHole(i)) ExportPath(hole->GetCurve());
  if (const CRegionData* region = element.GetRegionData(); region && region->hatchCache)
    for (const RegionHatchPiece& piece : region->hatchCache->pieces)
      dxf_.AddLine(piece.from.x, piece.from.y, piece.to.x, piece.to.y);
  dxf_.SetCurrentBlock(previous);
  dxf_.AddInsert(block, bounds.left, bounds.bottom, 1.0, 1.0, 0.0);
}

// The reference's whole placement (base point, unit scale and transform) gives the INSERT: the
// definition's base point lands on the insertion point, the linear part splits into rotation and
// scales.
void DxfExporter::ExportBlockReference(CCadElement& element) {
  const CBlockRefData* ref = element.GetBlockRefData();
  const CBlockDef* def = ref ? ref->GetBlockDef() : nullptr;
  if (!def) return;
  const CMatrice2D m = ref->GetTransform(def);
  double x = def->baseX, y = def->baseY;
  m.TransformXY(x, y);
  const double scaleX = std::hypot(m.m00, m.m10);
  if (scaleX <= 0.0) return;
  const double scaleY = m.Determinant() / scaleX;
  const double rotation = std::atan2(m.m10, m.m00) * kDegreesPerRadian;
  dxf_.AddInsertByName(BlockName(def->name), x, y, scaleX, scaleY, rotation);
}

}  // namespace dxf
