// Reading the snap-marker drawing through the kernel's DXF entity reader.
#include "editing/snap/SnapMarkers.h"

#include <memory>
#include <utility>

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/OwnedCurve.h"
#include "kernel/construction/Construct.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace editing;

namespace {

// The entities of the curve group that are not lines, arcs or circles become polylines.
constexpr int kPolylineEntities = kVessaDxfCurveMask & ~(kVessaDxfLine | kVessaDxfArc | kVessaDxfCircle);

// Held by a unique_ptr, so the file is closed on each return after a successful open.
struct DxfCloser {
  void operator()(VessaDxfFile* file) const { VessaDxfClose(file); }
};
struct EntityFreer {
  void operator()(VessaDxfEntity* entity) const { VessaDxfEntityFree(entity); }
};

// The element type and curve of one converted entity; no curve for an entity that gives none.
std::pair<std::int16_t, VessaCurvePtr> MarkerShape(const VessaDxfEntity& entity, VessaCurvePtr curve) {
  if (!curve) return {kTypeNone, nullptr};
  if (entity.type == kVessaDxfLine) {
    // The line is rebuilt from its two end points, and the converted curve is freed on return.
    VessaPoint a, b;
    if (!VessaCurveStartPoint(curve.get(), a) || !VessaCurveEndPoint(curve.get(), b)) return {kTypeNone, nullptr};
    return {kTypeLine, VessaCurvePtr(VessaCurveNewLine(a, b))};
  }
  if (entity.type == kVessaDxfArc) {
    VessaPoint centre;
    double radius = 0, start = 0, sweep = 0;
    int orientation = 0;
    if (!VessaCurveGetArcData(curve.get(), &centre, &radius, &start, &sweep, &orientation)) return {kTypeNone, nullptr};
    // The scratch element serves only to build the arc record. DetachCurve hands the curve over
    // before the element is destroyed.
    CCadElement scratch(0);
    scratch.SetCircleArc(centre, radius, start, sweep, orientation);
    return {kTypeArc, scratch.DetachCurve()};
  }
  // Circles and the remaining curve entities keep the converted curve unchanged; only the element
  // type differs.
  if (entity.type == kVessaDxfCircle) return {kTypeCircle, std::move(curve)};
  if ((entity.type & kPolylineEntities) != 0) return {kTypePolyline, std::move(curve)};
  return {kTypeNone, nullptr};
}

// Finds the layer by name or adds it, so entities naming the same layer share one index.
int LayerIndex(CLayerTable& layers, const std::string& name) {
  const int found = layers.FindByName(name);
  return found >= 0 ? found : layers.Add(CLayer(name), false);
}

}  // namespace

CVessaCurves& editing::GetSnapMarkers() {
  // Created on the first call and shared by all callers, so loading into it changes what each of
  // them sees.
  static CVessaCurves markers;
  return markers;
}

// Returns false only when the file cannot be opened. A file without usable entities still gives
// true, with an empty set.
bool LoadSnapMarkers(CVessaCurves& markers, const std::string& path) {
  std::unique_ptr<VessaDxfFile, DxfCloser> file(VessaDxfOpen(path.c_str(), kVessaDxfRead));
  if (!file) {
    platform::ShowMessage(platform::LoadString(platform::kStrImpossibleToOpen) + path, platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return false;
  }
  // Clearing waits until the file is open, so a failed open leaves the earlier markers in place.
  markers.RemoveAll();
  CLayerTable* layers = markers.GetLayerTable();
  if (layers) layers->RemoveAll();
  if (VessaDxfSeek(file.get(), nullptr, 0)) {
    // Each entity is freed at the end of its turn, also when it is skipped; a null entity ends the
    // loop.
    while (std::unique_ptr<VessaDxfEntity, EntityFreer> entity{VessaDxfReadEntity(file.get(), nullptr)}) {
      if ((entity->type & kVessaDxfCurveMask) == 0) continue;
      auto [type, curve] = MarkerShape(*entity, VessaCurvePtr(VessaDxfEntityToCurve(entity.get())));
      // Tested before NewElement, so an entity that gives no shape leaves no empty element in the
      // container.
      if (!curve) continue;
      CCadElement* added = markers.NewElement();
      added->SetCurve(std::move(curve), type);
      if (layers) added->SetLayer(static_cast<std::int16_t>(LayerIndex(*layers, VessaDxfEntityLayer(entity.get()))));
      added->SetColor(static_cast<std::int16_t>(VessaDxfEntityColour(entity.get())));
    }
  }
  // The extents are computed once, after the last element is in place.
  markers.RecomputeExtents(false);
  return true;
}
