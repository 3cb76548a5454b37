// Seeds of the CAM readers: the hand-built tool database and parameter-file fixtures of
// tests/data/cam, the install folder's default tool database, and machining blocks of a region
// with bridges and the paths of two toolpaths, from a document and from an undo snapshot.
#include <fstream>
#include <iterator>

#include "MakeSeeds.h"
#include "cam/CamServices.h"
#include "cam/machining/EntityMachining.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"

namespace fs = std::filesystem;

namespace seeds {
namespace {

std::string ReadFixture(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the fixture " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The block as the element record writes it, after the target's first byte (0 document, 1 undo).
std::string MachiningSeed(std::int32_t document) {
  CVessaCurves c;
  CCadElement rectangle(0);
  SetRectangle(rectangle, CPunto2D{0, 0}, 40, 20, 0, 0);
  CCadElement& region = *c.NewElement();
  region.SetRegion(rectangle, false, false, 0);
  CEntityMachining& m = *cam::Machining(region, true);
  for (int id : {1, 2}) {
    CCadElement& path = *m.Paths(1).NewElement();
    StartPolyline(path, -3, -3);
    path.AddVertexXY(43, -3);
    path.AddVertexXY(43, 23);
    path.SetLayer(static_cast<std::int16_t>(-id));
  }
  CCadElement& plunge = *m.Paths(3).NewElement();
  plunge.SetPoint(PointArgs{});
  plunge.SetLayer(-1);
  m.bridges.Add(CPunto2D{20, 0}, 5, 2, -1);
  m.bridges.GetAt(0)->elementId = region.GetId();
  CMioMemFile f;
  f.m_bDocumento = document;
  region.WriteMachining(f);
  return std::string(1, document ? '\0' : '\1') +
         std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

}  // namespace

void MakeCamSeeds(const fs::path& sourceRoot) {
  cam::InstallCamServices(nullptr);
  const fs::path fixtures = sourceRoot / "tests" / "data" / "cam";
  Write("tool_database", "group.too", ReadFixture(fixtures / "group.too"));
  Write("tool_database", "empty.too", ReadFixture(fixtures / "empty.too"));
  Write("tool_database", "Default.too", ReadFixture(sourceRoot / "resources" / "install" / "Default.too"));
  for (const char* name : {"profiling.pt1", "vector.pt3", "profiling-v100.pt1"})
    Write("toolpath_param", name, ReadFixture(fixtures / name));
  Write("machining_block", "document", MachiningSeed(1));
  Write("machining_block", "undo", MachiningSeed(0));
  cam::UninstallCamServices();
}

}  // namespace seeds
