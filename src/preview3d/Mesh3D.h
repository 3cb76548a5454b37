// CMesh3D: one triangle surface of the wing work (a skin, a mold half) in the 3-D preview, made
// from an STL part. It builds the vertex data of its surface (normals smoothed across gentle
// folds) and the lines of its sharp edges as plain arrays ready for a GL vertex buffer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/Matrice.h"
#include "preview3d/Math3D.h"
#include "preview3d/OggettoScena3D.h"
#include "preview3d/Utilita3D.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/mesh/CornerVertices.h"

class CStlParte;

// A surface vertex, 32 bytes: position, normal, and the diffuse and specular colours with alpha
// in the top byte, then red, green, blue.
struct VerticeMesh3D {
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t diffuse;
  std::uint32_t specular;
};
static_assert(sizeof(VerticeMesh3D) == 32, "the surface vertex layout is 32 bytes");

// A line end of the sharp-edge data, 12 bytes; two per edge (start, end).
struct VerticeLinea3D {
  float x, y, z;
};
static_assert(sizeof(VerticeLinea3D) == 12, "the edge vertex layout is 12 bytes");

// Which faces a draw culls.
enum class Culling3D { Nessuno, Orario, Antiorario };

class CMesh3D : public COggettoScena3D {
 public:
  explicit CMesh3D(CScena3D* scene) : COggettoScena3D(scene) {}

  std::uint32_t m_Colore = 0;  // 0x00BBGGRR: red in the lowest byte
  std::int32_t m_DueFacceSeOpaca = 1;  // no culling while drawn opaque
  std::int32_t m_CullAntiorario = 1;   // which winding is culled when culling applies
  std::int32_t m_AncheSpecchiata = 0;  // draw the mesh and its image mirrored in y = 0
  std::int32_t m_SoloSpecchiata = 0;   // draw only the mirrored image
  std::int32_t m_Spigoli = 1;          // find and draw the sharp edges
  std::int32_t m_Smussatura = 1;       // smooth the vertex normals
  CMatrice3D m_Posizionamento;         // placement of the mesh in the scene

  // Fills the mesh from part (nothing for a null part). shared: the mesh keeps the part alive and
  // draws its triangles, so freeing the part elsewhere cannot leave the mesh dangling; not shared:
  // the mesh copies the triangles into its own list. Then the sharp edges are found when asked.
  // Always true.
  bool ImpostaTriangoli(std::shared_ptr<const CStlParte> part, bool shared);

  // The triangles the mesh draws. A shared part whose triangle count has changed since the fill
  // is dropped at the next build, and the mesh falls back on its own list.
  const CArrayOggetti3D& TriangoliInUso() const;
  bool IsCondivisa() const { return condivisa_ != nullptr; }
  void VerificaTriangoli();

  void InizializzaMateriali();
  const Materiale3D& GetMaterialeSuperficie() const { return materialeSuperficie_; }
  const Materiale3D& GetMaterialeSpigoli() const { return materialeSpigoli_; }

  // Builds the surface vertex data with the given alpha: three vertices per triangle in corner
  // order. Empty for a mesh without triangles. The smoothing takes the corner vertices numbered
  // when the fill found the sharp edges, while the list in use is that one with the same count
  // (numbering them anew otherwise), and frees them.
  void CostruisciVertici(int alpha);
  const std::vector<VerticeMesh3D>& GetVertici() const { return vertices_; }
  // Builds the sharp-edge line data from the edges found at the fill.
  void CostruisciLineeSpigoli();
  const std::vector<VerticeLinea3D>& GetLineeSpigoli() const { return lineeSpigoli_; }
  const CArrayPunti3D& GetInizioSpigoli() const { return inizioSpigoli_; }
  const CArrayPunti3D& GetFineSpigoli() const { return fineSpigoli_; }

  // New alpha in every built vertex's diffuse and specular colour, keeping red, green and blue.
  void ImpostaTrasparenza(int alpha);
  // Frees both data blocks and puts the colour factors back to their constants.
  void RilasciaBlocchi();

  // Colours of the vertex data for alpha: half the surface colour, and a fixed grey highlight.
  std::uint32_t ColoreDiffuso(int alpha) const;
  std::uint32_t ColoreSpeculare(int alpha) const;
  // The culling a surface draw uses at that alpha.
  Culling3D CullingSuperficie(int alpha) const;
  // The placement as a row-vector matrix.
  preview3d::Mat4 MatricePosizionamento() const;
  // The world matrices the surface (and the edges) are drawn with under world W, in order: P x W
  // unless only the mirror image is drawn, then P x M x W (M mirrors y) when mirrored.
  std::vector<preview3d::Mat4> MondiDisegno(const preview3d::Mat4& world) const;

 private:
  void TrovaSpigoli();

  CArrayOggetti3D propri_;
  std::shared_ptr<const CStlParte> condivisa_;  // the shared part, alive as long as the mesh
  int conteggioAlRiempimento_ = 0;
  CArrayPunti3D inizioSpigoli_, fineSpigoli_;
  wing::CornerVertices numerazione_;  // from the fill's edge search, until the next vertex build
  const CArrayOggetti3D* numerata_ = nullptr;
  int conteggioNumerato_ = 0;
  Materiale3D materialeSuperficie_, materialeSpigoli_;
  std::vector<VerticeMesh3D> vertices_;
  std::vector<VerticeLinea3D> lineeSpigoli_;
  double fattoreEmissivo_ = kFattoreEmissivo;
  double fattoreDiffuso_ = kFattoreDiffuso;
  double grigioSpeculare_ = kGrigioSpeculare;

  static constexpr double kFattoreEmissivo = 0.3 / 255.0;
  static constexpr double kFattoreDiffuso = 0.5;
  static constexpr double kGrigioSpeculare = 0.2;
};
