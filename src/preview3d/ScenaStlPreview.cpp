// Scene building for the "Stl Preview": the wing model's description becomes groups of raster
// planes and meshes with the preview options it carries.
#include "preview3d/ScenaStlPreview.h"

namespace {

constexpr double kQuotaPiani = 0.0;  // mm: the picture lies in the plane z = 0 under the wing

void AggiungiPiano(const PianoRasterScena& source, CGruppo3D& group) {
  CPianoRaster* plane = group.m_PianiRaster.Aggiungi();
  plane->m_Nome = source.nome;
  plane->m_Visibile = source.visibile ? 1 : 0;
  plane->CaricaImmagineXY(source.immagine, CPunto3D(source.angolo1.x, source.angolo1.y, kQuotaPiani),
                          CPunto3D(source.angolo2.x, source.angolo2.y, kQuotaPiani), kQuotaPiani);
}

void AggiungiMesh(const MeshScena& source, CGruppo3D& group) {
  CMesh3D* mesh = group.m_Mesh.Aggiungi();
  mesh->m_Nome = source.nome;
  mesh->m_Colore = source.colore;
  mesh->m_AncheSpecchiata = source.alaIntera ? 1 : 0;
  mesh->m_SoloSpecchiata = source.mezzaAla ? 1 : 0;
  // Before the fill: the sharp edges are looked for while the triangles are taken.
  mesh->m_Spigoli = source.spigoli ? 1 : 0;
  mesh->m_Smussatura = source.smussatura ? 1 : 0;
  mesh->m_Posizionamento.Translate(0.0, source.spostamentoY, 0.0, 0);
  mesh->ImpostaTriangoli(source.triangoli, true);
}

}  // namespace

void CostruisciScena(const ScenaAnteprima& description, CScena3D& scene) {
  for (const GruppoScena& source : description.gruppi) {
    CGruppo3D* group = scene.m_Gruppi.TrovaOAggiungi(source.nome);
    for (const PianoRasterScena& plane : source.pianiRaster) AggiungiPiano(plane, *group);
    for (const MeshScena& mesh : source.mesh) AggiungiMesh(mesh, *group);
  }
  scene.CalcolaBoundingBox();
}
