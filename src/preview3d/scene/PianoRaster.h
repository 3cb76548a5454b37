// CPianoRaster: a picture (a planform traced over, say) shown as a flat rectangle in the 3-D scene
// beside the wing. The picture is cut into tiles of at most 1024 x 1024 pixels, each stretched to
// a 1024 x 1024 texture on a quad of two triangles (CTesseraRaster), held in memory with the plane.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "preview3d/maths/Lighting3D.h"
#include "preview3d/scene/SceneObject3D.h"
#include "wing/geometry3d/ArrayOggetti3D.h"

namespace preview3d {

// Side of a tile's texture, and the largest part of the picture one tile shows (pixels).
inline constexpr int kTileSide = 1024;
// The picture name every tile of a tiling carries.
inline constexpr const char* kTileImageName = "Piano.bmp";
// Where a plane lies: z = P1.z, y = P1.y or x = P1.x.
enum : int { kPlaneXY = 0, kPlaneXZ = 1, kPlaneYZ = 2 };

// A picture in memory: 0xAARRGGBB pixels, top row first.
struct RasterImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixel;
  std::uint32_t At(int x, int y) const { return pixel[static_cast<std::size_t>(y) * width + x]; }
};

// A tile vertex, 24 bytes: position, the diffuse colour (alpha in the top byte, then red, green,
// blue) and the texture coordinates.
struct TileVertex3D {
  float x, y, z;
  std::uint32_t diffuse;
  float u, v;
};
static_assert(sizeof(TileVertex3D) == 24, "the tile vertex layout is 24 bytes");

// One tile of a tiling: its row and column (row 0 is the picture's bottom strip), the picture's
// columns x0..x1 and rows y0..y1 counted upwards from its bottom edge (ends outside), and the
// plane fractions its quad spans.
struct TileCut {
  int row = 0, column = 0;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  double fx0 = 0, fx1 = 0, fy0 = 0, fy1 = 0;
};

// The tiles of a width x height picture, row by row from the bottom, each row left to right.
std::vector<TileCut> CutPicture(int width, int height);
// The corners A, B, C, D of a tile's quad in the rectangle p1..p2 of the plane of orientation
// (kPiano...); any other orientation leaves them all at the origin.
std::array<CPunto3D, 4> TileCorners(const CPunto3D& p1, const CPunto3D& p2, int orientation, const TileCut& cut);
// The tile's part of the picture stretched over kTileSide x kTileSide pixels, upright.
RasterImage StretchTile(const RasterImage& picture, const TileCut& cut);

}  // namespace preview3d

// folder / name when that is free, else the first free folder / (base + i + extension), i = 1,
// 2, ...; empty when the folder does not exist.
std::filesystem::path NomeFileUnivoco(const std::filesystem::path& folder, const std::string& name);

class CTesseraRaster {
 public:
  explicit CTesseraRaster(CScena3D* scene) : scene_(scene) {}

  // The quad: triangles (A, B, C) and (A, C, D); six vertices.
  void ImpostaAngoli(const CPunto3D& a, const CPunto3D& b, const CPunto3D& c, const CPunto3D& d);
  void InizializzaMateriali();
  // The six vertices A, B, C, A, C, D with alpha and the grey of the brightness; nothing without
  // corners or picture.
  void BuildVertices(int alpha);
  const std::vector<preview3d::TileVertex3D>& GetVertexArray() const { return vertices_; }
  // New alpha in every built vertex, grey again from the brightness.
  void ImpostaTrasparenza(int alpha);
  // Drops the vertex data; the brightness goes back to its start.
  void RilasciaOggettiDevice();
  std::uint32_t VertexColour(int alpha) const;

  CTriangolo3D triangles_[2];
  std::string imageName_;
  std::string tileFile_;  // stays empty: the picture is held in memory, no file is written
  preview3d::Material3D material_;
  int vertexCount_ = 0;
  double brightness_ = kInitialBrightness;
  CScena3D* scene_;
  std::shared_ptr<const preview3d::RasterImage> image_;  // preview3d::kTileSide square; the texture's source

  static constexpr double kInitialBrightness = 0.8;

 private:
  std::vector<preview3d::TileVertex3D> vertices_;
};

class CPianoRaster : public preview3d::SceneObject3D {
 public:
  explicit CPianoRaster(CScena3D* scene) : preview3d::SceneObject3D(scene) {}

  // Replaces the tiles by those of the picture file spanning p1..p2 in the plane of orientation.
  // false, with a message and no tiles, for a missing or unreadable picture.
  bool CaricaImmagine(const std::filesystem::path& picture, const CPunto3D& p1, const CPunto3D& p2, int orientation);
  // In the plane z: p1 = (q1.x, -q1.y, z), p2 = (q2.x, -q2.y, z), orientation kPlaneXY.
  bool CaricaImmagineXY(const std::filesystem::path& picture, const CPunto3D& q1, const CPunto3D& q2, double z);
  // The tiling of a picture already read (grey or palette colours already applied).
  void Tile(const preview3d::RasterImage& picture, const CPunto3D& p1, const CPunto3D& p2, int orientation);

  int GetSize() const { return static_cast<int>(tiles_.size()); }
  CTesseraRaster* GetAt(int i) const;
  void RemoveAll() { tiles_.clear(); }

  void InizializzaMateriali();
  void ImpostaTrasparenza(int alpha);
  void RilasciaOggettiDevice();
  // The alpha the scene last gave the plane.
  int GetAlpha() const { return alpha_; }

 private:
  std::vector<std::unique_ptr<CTesseraRaster>> tiles_;
  int alpha_ = preview3d::kOpaqueAlpha;
};
