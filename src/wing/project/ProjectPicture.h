// The project's planform picture ("View.gif"): its calibration from two marked points to a
// millimetre scale, the project drawing's raster background, and the 3-D preview scene that shows
// the picture under the wing surface. The scene is a plain description; the 3-D preview library
// shows it through the hook installed below.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wing/project/Progetto.h"

// Width and height in pixels of the picture file (format from its extension); 1, or 0 with both 0
// when the file is not a readable picture.
int LeggiDimensioniImmagine(const std::filesystem::path& file, int& width, int& height);

// A flat picture in the scene: corners in millimetres, in the plane z = 0.
struct PianoRasterScena {
  std::string nome;
  PuntoMM angolo1, angolo2;
  std::filesystem::path immagine;
  bool visibile = true;
};

// A triangle mesh in the scene: the triangles of one surface part, moved by (0, spostamentoY, 0).
struct MeshScena {
  std::string nome;
  std::uint32_t colore = 0;  // COLORREF 0x00BBGGRR
  bool alaIntera = false, mezzaAla = true, spigoli = false, smussatura = false;
  double spostamentoY = 0.0;
  // A share in the part: a mesh made from it keeps the triangles alive however long it lives.
  std::shared_ptr<const CStlParte> triangoli;
};

struct GruppoScena {
  std::string nome;
  std::vector<PianoRasterScena> pianiRaster;
  std::vector<MeshScena> mesh;
};

struct ScenaAnteprima {
  std::vector<GruppoScena> gruppi;
  // The group of that name, added when missing.
  GruppoScena& TrovaOAggiungi(const std::string& name);
};

// Shows a scene modally ("Stl Preview"); 1 when shown. Unset until the 3-D preview is installed:
// CProgetto::MostraAnteprima3D then shows nothing and answers 0.
using MostraScenaHook = std::function<int(const ScenaAnteprima& scene)>;
MostraScenaHook SetMostraScenaHook(MostraScenaHook hook);  // returns the previous hook

// The scene MostraAnteprima3D shows, without showing it: the rotated picture is written to
// rotatedFile. Exposed for the preview's callers and tests.
ScenaAnteprima ComponiScenaAnteprima(const CProgetto& project, const CStlFile& surface,
                                     const std::filesystem::path& rotatedFile);
