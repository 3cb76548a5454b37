// CMesh3D: one triangle surface of the wing work (a skin, a mold half) in the 3-D preview, made
// from an STL part. It builds the vertex data of its surface (normals smoothed across gentle
// folds) and the lines of its sharp edges as plain arrays ready for a GL vertex buffer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/Matrice.h"
#include "preview3d/maths/Lighting3D.h"
#include "preview3d/maths/Math3D.h"
#include "preview3d/scene/SceneObject3D.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/mesh/CornerVertices.h"

class CStlParte;

namespace preview3d {

// A surface vertex, 32 bytes: position, normal, and the diffuse and specular colours with alpha
// in the top byte, then red, green, blue.
struct MeshVertex3D {
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t diffuse;
  std::uint32_t specular;
};
static_assert(sizeof(MeshVertex3D) == 32, "the surface vertex layout is 32 bytes");

// A line end of the sharp-edge data, 12 bytes; two per edge (start, end).
struct LineVertex3D {
  float x, y, z;
};
static_assert(sizeof(LineVertex3D) == 12, "the edge vertex layout is 12 bytes");

// Which faces a draw culls.
enum class Culling3D { Off, Clockwise, CounterClockwise };

}  // namespace preview3d

class CMesh3D : public preview3d::SceneObject3D {
 public:
  explicit CMesh3D(CScena3D* scene) : preview3d::SceneObject3D(scene) {}

  // A face's unit normal with its length, side by side for every face of a list: the sharp edges
  // and the smoothing read each face's normal many times over.
  struct FaceNormal {
    CPunto3D n;
    double length = 0.0;
  };
  static std::vector<FaceNormal> FaceNormals(const CArrayOggetti3D& list);

  std::uint32_t colour_ = 0;               // 0x00BBGGRR: red in the lowest byte
  std::int32_t twoSidedIfOpaque_ = 1;      // no culling while drawn opaque
  std::int32_t cullCounterClockwise_ = 1;  // which winding is culled when culling applies
  std::int32_t alsoMirrored_ = 0;          // draw the mesh and its image mirrored in y = 0
  std::int32_t onlyMirrored_ = 0;          // draw only the mirrored image
  std::int32_t edges_ = 1;                 // find and draw the sharp edges
  std::int32_t smoothing_ = 1;             // smooth the vertex normals
  CMatrice3D placement_;                   // placement of the mesh in the scene

  // Fills the mesh from part (nothing for a null part). shared: the mesh keeps the part alive and
  // draws its triangles, so freeing the part elsewhere cannot leave the mesh dangling; not shared:
  // the mesh copies the triangles into its own list. Then the sharp edges are found when asked.
  // Always true.
  bool ImpostaTriangoli(std::shared_ptr<const CStlParte> part, bool shared);

  // The triangles the mesh draws. A shared part whose triangle count has changed since the fill
  // is dropped at the next build, and the mesh falls back on its own list.
  const CArrayOggetti3D& TrianglesInUse() const;
  bool IsShared() const { return shared_ != nullptr; }
  void CheckTriangles();

  void InizializzaMateriali();
  const preview3d::Material3D& GetSurfaceMaterial() const { return surfaceMaterial_; }
  const preview3d::Material3D& GetEdgeMaterial() const { return edgeMaterial_; }

  // Builds the surface vertex data with the given alpha: three vertices per triangle in corner
  // order. Empty for a mesh without triangles. The smoothing takes the corner vertices numbered
  // and the face normals taken when the fill found the sharp edges, while the list in use is that
  // one with the same count (numbering them anew otherwise), and frees them.
  void BuildVertices(int alpha);
  const std::vector<preview3d::MeshVertex3D>& GetVertexArray() const { return vertices_; }
  // Builds the sharp-edge line data from the edges found at the fill.
  void BuildEdgeLines();
  const std::vector<preview3d::LineVertex3D>& GetEdgeLines() const { return edgeLines_; }
  const CArrayPunti3D& GetEdgeStarts() const { return edgeStarts_; }
  const CArrayPunti3D& GetEdgeEnds() const { return edgeEnds_; }

  // New alpha in every built vertex's diffuse and specular colour, keeping red, green and blue.
  void ImpostaTrasparenza(int alpha);
  // Frees both data blocks and puts the colour factors back to their constants.
  void ReleaseBlocks();

  // Colours of the vertex data for alpha: half the surface colour, and a fixed grey highlight.
  std::uint32_t DiffuseColour(int alpha) const;
  std::uint32_t SpecularColour(int alpha) const;
  // The culling a surface draw uses at that alpha.
  preview3d::Culling3D SurfaceCulling(int alpha) const;
  // The placement as a row-vector matrix.
  preview3d::Mat4 PlacementMatrix() const;
  // The world matrices the surface (and the edges) are drawn with under world W, in order: P x W
  // unless only the mirror image is drawn, then P x M x W (M mirrors y) when mirrored.
  std::vector<preview3d::Mat4> DrawingWorlds(const preview3d::Mat4& world) const;

 private:
  void FindEdges();

  CArrayOggetti3D own_;
  std::shared_ptr<const CStlParte> shared_;  // the shared part, alive as long as the mesh
  int countAtFill_ = 0;
  CArrayPunti3D edgeStarts_, edgeEnds_;
  wing::CornerVertices numbering_;       // from the fill's edge search, until the next vertex build
  std::vector<FaceNormal> faceNormals_;  // the same
  const CArrayOggetti3D* numbered_ = nullptr;
  int numberedCount_ = 0;
  preview3d::Material3D surfaceMaterial_, edgeMaterial_;
  std::vector<preview3d::MeshVertex3D> vertices_;
  std::vector<preview3d::LineVertex3D> edgeLines_;
  double emissiveFactor_ = kEmissiveFactor;
  double diffuseFactor_ = kDiffuseFactor;
  double specularGrey_ = kSpecularGrey;

  static constexpr double kEmissiveFactor = 0.3 / 255.0;
  static constexpr double kDiffuseFactor = 0.5;
  static constexpr double kSpecularGrey = 0.2;
};
