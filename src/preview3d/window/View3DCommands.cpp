// View3D's input side: the world point under the cursor, the millimetre read-out and distance
// measuring of the six axis views, and the view commands (see View3D.h).
#include <cmath>
#include <cstdio>

#include "preview3d/window/View3D.h"

namespace preview3d {

namespace {

// Room for the longest read-out: two coordinates and the distance line.
constexpr std::size_t kReadoutLength = 256;

// The two axes an axis view shows: 0 x, 1 y, 2 z; and the letters naming them.
struct ViewAxes {
  int first, second;
  char firstName, secondName;
};

ViewAxes AxesOf(ViewKind3D kind) {
  switch (kind) {
    case ViewKind3D::XYTop:
    case ViewKind3D::XYBottom:
      return {0, 1, 'x', 'y'};
    case ViewKind3D::XZLeft:
    case ViewKind3D::XZRight:
      return {0, 2, 'x', 'z'};
    default:
      return {1, 2, 'y', 'z'};
  }
}

double CoordinateOf(const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

Vec3 View3D::PointUnderCursor(int cursorX, int cursorY) const {
  const preview3d::Viewport viewport = Viewport();
  const Vec3 origin = Project({0, 0, 0}, viewport, projection_, view_, world_);
  return Unproject({static_cast<float>(cursorX), static_cast<float>(cursorY), origin.z}, viewport, projection_, view_,
                   world_);
}

std::string ReadoutText(ViewKind3D kind, const Vec3& p, const double* anchor) {
  if (kind == ViewKind3D::FreeView) return {};
  const ViewAxes axes = AxesOf(kind);
  const double a = CoordinateOf(p, axes.first), b = CoordinateOf(p, axes.second);
  char text[kReadoutLength];
  std::snprintf(text, sizeof text, "%c: %.2fmm - %c: %.2fmm", axes.firstName, a, axes.secondName, b);
  std::string caption = text;
  if (anchor != nullptr) {
    // Millimetres of the scene, whatever unit the program displays.
    const double da = a - anchor[axes.first], db = b - anchor[axes.second];
    std::snprintf(text, sizeof text, " - Dist: %.2fmm d%c: %.2fmm - d%c: %.2fmm", std::sqrt(da * da + db * db),
                  axes.firstName, da, axes.secondName, db);
    caption += text;
  }
  return caption;
}

void View3D::WriteReadout(const Vec3& p) {
  const std::string caption = ReadoutText(viewKind_, p, anchored_ ? anchorPoint_ : nullptr);
  if (!anchored_) {
    // Not anchored, the anchor follows the point shown, so a click freezes it there.
    const ViewAxes axes = AxesOf(viewKind_);
    anchorPoint_[axes.first] = CoordinateOf(p, axes.first);
    anchorPoint_[axes.second] = CoordinateOf(p, axes.second);
  }
  if (scene_ != nullptr) scene_->caption_ = caption;
}

int View3D::GestisciMessaggio(const MouseEvent3D& event, int cursorX, int cursorY, const WindowGeometry3D& geometry) {
  if (IsOff()) return 0;
  const Vec3 p = PointUnderCursor(cursorX, cursorY);
  if (event.message == MouseMessage3D::Motion && viewKind_ != ViewKind3D::FreeView) WriteReadout(p);
  // The first click freezes the anchor at the point last shown, the next one lets it follow again.
  if (event.message == MouseMessage3D::LeftUp) anchored_ = anchored_ ? 0 : 1;
  return camera_.GestisciMessaggiMouse(geometry, event);
}

void View3D::ShowView(ViewKind3D kind, bool lock) {
  if (IsOff()) return;
  viewKind_ = kind;
  double c[3] = {0, 0, 0};
  if (scene_ != nullptr)
    for (int i = 0; i < 3; ++i) c[i] = scene_->centre_[i];
  switch (kind) {
    case ViewKind3D::FreeView:
      camera_.VistaLibera(c[0], c[1], c[2]);
      break;
    case ViewKind3D::XYTop:
      camera_.VistaXYSopra(c[0], c[1], c[2], lock);
      break;
    case ViewKind3D::XZLeft:
      camera_.VistaXZSinistra(c[0], c[1], c[2], lock);
      break;
    case ViewKind3D::YZFront:
      camera_.VistaYZFronte(c[0], c[1], c[2], lock);
      break;
    case ViewKind3D::XYBottom:
      camera_.VistaXYSotto(c[0], c[1], c[2], lock);
      break;
    case ViewKind3D::XZRight:
      camera_.VistaXZDestra(c[0], c[1], c[2], lock);
      break;
    case ViewKind3D::YZBack:
      camera_.VistaYZRetro(c[0], c[1], c[2], lock);
      break;
  }
  if (scene_ != nullptr) scene_->caption_.clear();
  anchored_ = 0;
  if (requestFrame_) requestFrame_();
}

void View3D::ImpostaOrizzontale(bool flag) {
  horizontal_ = flag ? 1 : 0;
  camera_.ImpostaVistaOrizzontale(flag);
}

}  // namespace preview3d
