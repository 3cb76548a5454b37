// The material and light records of the preview's fixed lighting model and their initialisers,
// and the two vector products the scene objects share with the camera.
#pragma once
#include "preview3d/maths/Math3D.h"

namespace preview3d {

// A colour with float channels 0..1.
struct ColourF {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// How a surface answers the lights: diffuse and ambient reflectance, specular highlight colour
// and sharpness (power), and the colour it gives off by itself.
struct Material3D {
  ColourF diffuse, ambient, specular, emissive;
  float power = 0.0f;
};

enum class LightKind3D : int { Point = 1, Spot = 2, Directional = 3 };

struct Light3D {
  LightKind3D type = LightKind3D::Point;
  ColourF diffuse, specular, ambient;
  preview3d::Vec3 position, direction;
  float range = 0.0f;
  float falloff = 0.0f;
  float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
  float theta = 0.0f, phi = 0.0f;  // spot cone angles, radians
};

}  // namespace preview3d

// Clears the material, then diffuse and ambient = (r, g, b, a).
void InitMateriale(preview3d::Material3D& material, float r, float g, float b, float a);
// Clears the light; the type; diffuse (1, 1, 1, 0); direction normalise(x, y, z); position
// (x, y, z); range 1000.
void InitLuce(preview3d::Light3D& light, preview3d::LightKind3D type, float x, float y, float z);
float ProdottoScalare(const preview3d::Vec3& u, const preview3d::Vec3& v);
// out = u x v; returns out.
preview3d::Vec3& ProdottoVettoriale(preview3d::Vec3& out, const preview3d::Vec3& u, const preview3d::Vec3& v);
