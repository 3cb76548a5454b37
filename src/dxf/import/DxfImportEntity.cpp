// The conversion of one DXF entity into drawing elements: the element properties taken from the
// entity header (layer, colour, linetype, lineweight, linetype scale), the choice of conversion by
// kind, and the removal of whatever the conversion appended without geometry.
#include <algorithm>
#include <cmath>

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "dxf/import/DxfImportDetail.h"

namespace dxf {

namespace {

// The kinds whose entities are geometry only: one that gives no element is lost to the user (texts
// that are blank, references to empty blocks and dimensions without a picture are not).
bool IsGeometryKind(DxfEntityKind kind) {
  return kind == DxfEntityKind::Line || kind == DxfEntityKind::Point || kind == DxfEntityKind::Circle ||
         kind == DxfEntityKind::Arc || kind == DxfEntityKind::Ellipse || kind == DxfEntityKind::Solid ||
         kind == DxfEntityKind::Polyline || kind == DxfEntityKind::Spline;
}

const char* GeometryKindName(DxfEntityKind kind) {
  switch (kind) {
    case DxfEntityKind::Line:
      return "LINE";
    case DxfEntityKind::Point:
      return "POINT";
    case DxfEntityKind::Circle:
      return "CIRCLE";
    case DxfEntityKind::Arc:
      return "ARC";
    case DxfEntityKind::Ellipse:
      return "ELLIPSE";
    case DxfEntityKind::Solid:
      return "SOLID";
    case DxfEntityKind::Polyline:
      return "POLYLINE";
    case DxfEntityKind::Spline:
      return "SPLINE";
    case DxfEntityKind::Text:
    case DxfEntityKind::Insert:
    case DxfEntityKind::Dimension:
    case DxfEntityKind::MText:
    case DxfEntityKind::Leader:
      break;
  }
  return "entity";
}

}  // namespace

namespace {

using namespace importdetail;

// Element colour codes for the DXF by-layer and by-block colours.
constexpr std::int16_t kElementByLayer = -1;
constexpr std::int16_t kElementByBlock = -2;
// DXF lineweight -2 is by block; every other value not above 0 (by layer, default) is by layer.
constexpr std::int16_t kDxfLineweightByBlock = -2;
// The drawing keeps lineweights five times the DXF value, as its layers do.
constexpr int kLineweightFactor = 5;
constexpr double kMinLinetypeScale = 0.001;
// Linetype names that mean "not a linetype of its own".
constexpr const char* kByLayerName = "BYLAYER";
constexpr const char* kByBlockName = "BYBLOCK";

std::int16_t ElementColour(std::int16_t dxf) {
  if (dxf == kDxfColourByLayer) return kElementByLayer;
  if (dxf == kDxfColourByBlock) return kElementByBlock;
  return dxf;  // the element's setter turns anything outside the palette into white
}

// Elements that live without a curve: texts whose face cannot be measured, and dimensions.
// The store only holds data that fits its kind; a mismatch is passed over rather than thrown.
template <typename Record>
const Record* As(const DxfEntityData& data) {
  return std::get_if<Record>(&data);
}

// A reference inside a block definition has no expansion, so no frame, until something places
// the definition.
bool KeptWithoutCurve(const CCadElement& element) {
  return element.GetType() == kTypeText || element.GetType() == kTypeBlockRef || IsDimensionType(element.GetType());
}

}  // namespace

namespace importdetail {

CCadElement& AppendElement(CVessaCurves& target, const DxfEntityImporter::Properties& p) {
  const int index = target.AddElement(p.layer, p.colour, p.linetype, p.lineweight, p.linetypeScale, nullptr);
  return *target.GetAt(index);
}

}  // namespace importdetail

DxfEntityImporter::DxfEntityImporter(const DxfStore& store, CVessaCurves& drawing) : store_(store), drawing_(drawing) {
  BuildLinks();
}

DxfEntityImporter::~DxfEntityImporter() = default;

// Layer and linetype handles are looked up for every entity: the table lookups by name are done
// once here.
void DxfEntityImporter::BuildLinks() {
  const IStyleTable* linetypes = drawing_.GetLinetypeTable();
  for (const DxfLinetypeRecord& record : store_.Linetypes()) {
    std::int16_t index = kElementByLayer;
    if (DxfSameName(record.name, kByBlockName)) {
      index = kElementByBlock;
    } else if (!DxfSameName(record.name, kByLayerName) && linetypes) {
      const int found = linetypes->FindIndex(DxfModelName(record.name));
      if (found >= 0) index = static_cast<std::int16_t>(found);
    }
    linetypes_[record.handle] = index;
  }
  const CLayerTable* layers = drawing_.GetLayerTable();
  for (const DxfLayerRecord& record : store_.Layers()) {
    LayerLink link;
    link.linetype = record.linetype;
    const int found = layers ? layers->FindByName(DxfModelName(record.name)) : -1;
    link.index = static_cast<std::int16_t>(found < 0 ? 0 : found);
    layers_[record.handle] = link;
  }
}

std::int16_t DxfEntityImporter::LinetypeIndex(DxfHandle linetype) const {
  const auto it = linetypes_.find(linetype);
  return it == linetypes_.end() ? kElementByLayer : it->second;
}

DxfEntityImporter::Properties DxfEntityImporter::PropertiesOf(const DxfEntityHeader& header) const {
  Properties p;
  p.colour = ElementColour(header.colour);
  // An entity without a linetype of its own stays by layer, so it follows its layer's linetype.
  p.linetype = header.linetype == kDxfNoHandle ? kElementByLayer : LinetypeIndex(header.linetype);
  if (const auto it = layers_.find(header.layer); it != layers_.end()) p.layer = it->second.index;
  if (header.lineweight > 0)
    p.lineweight = static_cast<std::int16_t>(std::min<int>(header.lineweight * kLineweightFactor, INT16_MAX));
  else
    p.lineweight = header.lineweight == kDxfLineweightByBlock ? kElementByBlock : kElementByLayer;
  const double scale = std::fabs(header.linetypeScale);
  p.linetypeScale = static_cast<float>(std::isfinite(scale) ? std::max(scale, kMinLinetypeScale) : 1.0);
  return p;
}

void DxfEntityImporter::Convert(const DxfEntity& entity, CVessaCurves& target) {
  const DxfEntityHeader& header = entity.header;
  // Paper-space entities belong to a sheet layout, not to the model: merged in they would sit
  // on top of the model at sheet coordinates.
  if (header.skip != 0 || header.paperSpace != 0) return;
  const int before = target.GetSize();
  const auto element = [&]() -> CCadElement& { return AppendElement(target, PropertiesOf(header)); };
  const DxfEntityData& data = entity.data;
  switch (header.kind) {
    case DxfEntityKind::Line:
      if (const auto* d = As<DxfLineData>(data)) ImportLine(element(), *d);
      break;
    case DxfEntityKind::Point:
      if (const auto* d = As<DxfPointData>(data)) ImportPoint(element(), *d);
      break;
    case DxfEntityKind::Circle:
      if (const auto* d = As<DxfCircleData>(data)) ImportCircle(element(), *d);
      break;
    case DxfEntityKind::Arc:
      if (const auto* d = As<DxfArcData>(data)) ImportArc(element(), *d);
      break;
    case DxfEntityKind::Ellipse:
      if (const auto* d = As<DxfEllipseData>(data)) ImportEllipse(element(), *d);
      break;
    case DxfEntityKind::Solid:
      if (const auto* d = As<DxfSolidData>(data)) ImportSolid(element(), *d);
      break;
    case DxfEntityKind::Polyline:
      if (const auto* d = As<DxfPolylineData>(data); d && !ImportWidePolyline(*this, target, header, *d))
        ImportPolyline(element(), *d);
      break;
    case DxfEntityKind::Spline:
      if (const auto* d = As<DxfSplineData>(data)) ImportSpline(element(), *d);
      break;
    case DxfEntityKind::Text:
      if (const auto* d = As<DxfTextData>(data)) ImportText(*this, target, header, *d);
      break;
    case DxfEntityKind::MText:
      if (const auto* d = As<DxfTextData>(data)) ImportMText(*this, target, header, *d);
      break;
    case DxfEntityKind::Insert:
      ConvertInsert(entity, target);
      break;
    case DxfEntityKind::Dimension:
      if (const auto* d = As<DxfDimensionData>(data)) ImportDimension(*this, target, header, *d);
      break;
    case DxfEntityKind::Leader:
      if (const auto* d = As<DxfLeaderData>(data)) ImportLeader(*this, target, header, *d);
      break;
  }
  // What could not be given geometry leaves nothing behind.
  while (target.GetSize() > before) {
    const CCadElement* last = target.GetAt(target.GetSize() - 1);
    if (last->GetType() != kTypeNone && (last->GetCurve() || KeptWithoutCurve(*last))) break;
    target.RemoveLast();
  }
  if (target.GetSize() == before && IsGeometryKind(header.kind)) ++leftOut_->counts[header.kind];
}

int DxfLeftOut::Total() const {
  int total = 0;
  for (const auto& [kind, count] : counts) total += count;
  return total;
}

std::string DxfLeftOut::Describe() const {
  std::string text;
  for (const auto& [kind, count] : counts) {
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + GeometryKindName(kind);
  }
  return text;
}

}  // namespace dxf
