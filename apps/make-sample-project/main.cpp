// make_sample_project: builds the install folder's sample project with the program's own project
// code (the wizard's pages, the project save and the project export) and writes its archive.
// Run by scripts/make-sample-project; never part of the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/images/Image.h"
#include "wing/airfoils/NacaSections.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectFolder.h"
#include "wing/project/ProjectStore.h"

namespace fs = std::filesystem;
using namespace wing;

namespace {

// The wing the sample plan picture shows (scripts/make-sample-plan): a 700 mm half wing of a
// 200 mm straight inner panel 300 mm long and an outer panel tapering to 110 mm, its leading edge
// 60 mm behind the root's. Plan y counts up from the root's trailing edge.
constexpr const char* kName = "SampleGlider";
constexpr double kSpanMM = 700.0, kRootChordMM = 200.0, kInnerMM = 300.0;
constexpr double kTipTrailingEdgeMM = 30.0, kTipLeadingEdgeMM = 140.0;
constexpr double kOuterDihedral = 0.0524;  // 3 degrees
constexpr double kTipWashout = 0.0349;     // 2 degrees
// The picture: 2 pixels per millimetre; the span's ends marked at the root's trailing edge.
constexpr int kPictureWidth = 1560, kPictureHeight = 680;
constexpr int kRootMarkX = 80, kTipMarkX = 1480, kMarkY = 520;

int Fail(const std::string& what) {
  std::fprintf(stderr, "make_sample_project: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: make_sample_project <plan picture> <archive to write>");
  const fs::path picture = argv[1], archive = fs::absolute(argv[2]);
  // A home of its own: the user's projects are never touched.
  const fs::path home = fs::temp_directory_path() / ("halvane-sample-" + std::to_string(::getpid()));
  setenv("HALVANEMOLD_HOME", home.c_str(), 1);
  std::error_code ec;
  fs::create_directories(ProjectsRoot(), ec);

  CProgetto p("", 1);
  p.Nome = kName;
  p.Descrizione =
      "A sample glider wing: a straight inner panel and a tapered, swept outer panel,\r\n"
      "traced over its plan picture.";
  p.LunghezzaMM = kSpanMM;
  p.CordaRootMM = kRootChordMM;
  p.NumPannelli = 2;
  p.HaWingTip = 0;
  p.PaginaSuccessiva();  // General -> Picture: makes the two panels
  if (p.PaginaAttiva != kPicturePage || p.Pannelli.GetSize() != 2) return Fail("the general page was refused");
  CPannello& inner = *p.Pannelli[0];
  CPannello& outer = *p.Pannelli[1];
  inner.LunghezzaMM = kInnerMM;
  inner.yTEFineMM = 0.0;
  inner.yLEFineMM = kRootChordMM;
  outer.LunghezzaMM = kSpanMM - kInnerMM;
  outer.yTEFineMM = kTipTrailingEdgeMM;
  outer.yLEFineMM = kTipLeadingEdgeMM;
  outer.DiedroAngolo = kOuterDihedral;
  outer.WashoutAngoloFine = kTipWashout;
  p.Pannelli.ConcatenaPannelli(0);
  p.Pannelli.CreaCurveDefault();
  const auto root = naca::Section("2412"), tip = naca::Section("2410");
  if (!root || !tip) return Fail("no NACA section");
  inner.ProfiloInizio = *root;
  outer.ProfiloFine = *tip;

  const platform::ImageResult plan = platform::LoadImage(picture);
  if (!plan || plan.image->width() != kPictureWidth || plan.image->height() != kPictureHeight)
    return Fail(picture.string() + ": not the sample plan picture");
  fs::create_directories(CartellaLavoro(), ec);
  if (!platform::SaveImage(*plan.image, p.FileImmagine(1))) return Fail("cannot write " + p.FileImmagine(1).string());
  p.EsisteImmagine = 1;
  p.SizeImmaginePixel = {kPictureWidth, kPictureHeight};
  p.Punto1ImmaginePixel = {kRootMarkX, kMarkY};
  p.Punto2ImmaginePixel = {kTipMarkX, kMarkY};
  // What the picture page does when the points are marked.
  if (!p.AggiornaCalibrazione() || !p.AggiornaSfondo()) return Fail("the calibration was refused");
  p.pageModified_[kPicturePage] = 1;
  for (int page = kPlanformPage; page <= kLastPage; ++page) {
    p.PaginaSuccessiva();
    if (p.PaginaAttiva != page)
      return Fail("page " + std::to_string(page) + " was refused (text " + std::to_string(p.UltimoMessaggio) + ")");
  }
  p.DisegnaPianta(-1, nullptr);  // the plan the wing-plan page draws
  if (!p.SalvaProgetto()) return Fail("the save failed: " + p.saveError_);
  fs::remove(archive, ec);
  const ProjectStoreResult exported = ProjectStore(ProjectsRoot()).Export(kName, archive);
  fs::remove_all(home, ec);
  if (!exported) return Fail(exported.error);
  std::printf("%s\n", archive.c_str());
  return 0;
}
