// Scene building for the "Stl Preview": the wing model's description becomes groups of raster
// planes and meshes with the preview options it carries.
#include "preview3d/stlpreview/StlPreviewScene.h"

namespace preview3d {

namespace {

constexpr double kPlanesHeight = 0.0;  // mm: the picture lies in the plane z = 0 under the wing

void AddPlane(const wing::SceneRasterPlane& source, CGruppo3D& group) {
  CPianoRaster* plane = group.rasterPlanes_.Aggiungi();
  plane->name_ = source.name;
  plane->visible_ = source.visible ? 1 : 0;
  plane->CaricaImmagineXY(source.image, CPunto3D(source.corner1.x, source.corner1.y, kPlanesHeight),
                          CPunto3D(source.corner2.x, source.corner2.y, kPlanesHeight), kPlanesHeight);
}

void AddMesh(const wing::SceneMesh& source, CGruppo3D& group) {
  CMesh3D* mesh = group.mesh_.Aggiungi();
  mesh->name_ = source.name;
  mesh->colour_ = source.colour;
  mesh->alsoMirrored_ = source.fullWing ? 1 : 0;
  mesh->onlyMirrored_ = source.halfWing ? 1 : 0;
  // Before the fill: the sharp edges are looked for while the triangles are taken.
  mesh->edges_ = source.edges ? 1 : 0;
  mesh->smoothing_ = source.smoothing ? 1 : 0;
  mesh->placement_.Translate(0.0, source.shiftY, 0.0, 0);
  mesh->ImpostaTriangoli(source.triangles, true);
}

}  // namespace

void BuildStlPreviewScene(const wing::PreviewScene& description, CScena3D& scene) {
  for (const wing::SceneGroup& source : description.groups) {
    CGruppo3D* group = scene.groups_.TrovaOAggiungi(source.name);
    for (const wing::SceneRasterPlane& plane : source.rasterPlanes) AddPlane(plane, *group);
    for (const wing::SceneMesh& mesh : source.mesh) AddMesh(mesh, *group);
  }
  scene.CalcolaBoundingBox();
}

}  // namespace preview3d
