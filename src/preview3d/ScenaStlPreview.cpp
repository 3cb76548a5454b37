// Scene building for the "Stl Preview": the wing model's description becomes groups of raster
// planes and meshes with the preview options it carries.
#include "preview3d/ScenaStlPreview.h"

namespace {

constexpr double kQuotaPiani = 0.0;  // mm: the picture lies in the plane z = 0 under the wing

void AggiungiPiano(const SceneRasterPlane& source, CGruppo3D& group) {
  CPianoRaster* plane = group.m_PianiRaster.Aggiungi();
  plane->name_ = source.name;
  plane->m_Visibile = source.visible ? 1 : 0;
  plane->CaricaImmagineXY(source.image, CPunto3D(source.corner1.x, source.corner1.y, kQuotaPiani),
                          CPunto3D(source.corner2.x, source.corner2.y, kQuotaPiani), kQuotaPiani);
}

void AggiungiMesh(const SceneMesh& source, CGruppo3D& group) {
  CMesh3D* mesh = group.m_Mesh.Aggiungi();
  mesh->name_ = source.name;
  mesh->m_Colore = source.colour;
  mesh->m_AncheSpecchiata = source.fullWing ? 1 : 0;
  mesh->m_SoloSpecchiata = source.halfWing ? 1 : 0;
  // Before the fill: the sharp edges are looked for while the triangles are taken.
  mesh->m_Spigoli = source.edges ? 1 : 0;
  mesh->m_Smussatura = source.smoothing ? 1 : 0;
  mesh->m_Posizionamento.Translate(0.0, source.shiftY, 0.0, 0);
  mesh->ImpostaTriangoli(source.triangles, true);
}

}  // namespace

void CostruisciScena(const PreviewScene& description, CScena3D& scene) {
  for (const SceneGroup& source : description.groups) {
    CGruppo3D* group = scene.m_Gruppi.TrovaOAggiungi(source.name);
    for (const SceneRasterPlane& plane : source.rasterPlanes) AggiungiPiano(plane, *group);
    for (const SceneMesh& mesh : source.mesh) AggiungiMesh(mesh, *group);
  }
  scene.CalcolaBoundingBox();
}
