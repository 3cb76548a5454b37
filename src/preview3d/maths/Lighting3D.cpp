// Material and light initialisers and the vector products of the preview (see Lighting3D.h).
#include "preview3d/maths/Lighting3D.h"

namespace {
constexpr float kLightRangeMm = 1000.0f;
}  // namespace

void InitMateriale(preview3d::Material3D& material, float r, float g, float b, float a) {
  material = preview3d::Material3D();
  material.diffuse = material.ambient = preview3d::ColourF{r, g, b, a};
}

void InitLuce(preview3d::Light3D& light, preview3d::LightKind3D type, float x, float y, float z) {
  light = preview3d::Light3D();
  light.type = type;
  light.diffuse = preview3d::ColourF{1.0f, 1.0f, 1.0f, 0.0f};
  light.direction = preview3d::Normalize({x, y, z});
  light.position = {x, y, z};
  light.range = kLightRangeMm;
}

float ProdottoScalare(const preview3d::Vec3& u, const preview3d::Vec3& v) { return preview3d::Dot(u, v); }

preview3d::Vec3& ProdottoVettoriale(preview3d::Vec3& out, const preview3d::Vec3& u, const preview3d::Vec3& v) {
  // Through a temporary, so out may be u or v.
  out = preview3d::Cross(u, v);
  return out;
}
