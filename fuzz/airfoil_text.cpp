// Fuzz target of the airfoil coordinate imports: any bytes imported as a .DAT, .KOO or .COR file
// (the first byte picks which, and whether to normalise), then, when an airfoil came out, measured,
// re-panelled as the rib sections do and exported as text.
#include "FuzzSupport.h"
#include "wing/airfoils/Profilo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const auto path = fuzzsupport::WriteScratchFile("input.dat", data + 1, size - 1);
  const bool normalise = (mode & 4) != 0;
  CProfilo airfoil;
  bool read = false;
  switch (mode & 3) {
    case 0:
      read = airfoil.ImportaDat(path, true, normalise, false);
      break;
    case 1:
      read = airfoil.ImportaDat(path, false, normalise, false);
      break;
    case 2:
      read = airfoil.ImportaKoo(path, false, normalise, false);
      break;
    default:
      read = airfoil.ImportaCor(path, normalise);
      break;
  }
  if (!read && airfoil.upper_.GetSize() < 3) return 0;
  airfoil.CalcolaSpessoreECamber();
  airfoil.RaggioBordoAttacco();
  double t, xt, c, xc, r, g;
  airfoil.CalcolaParametriGeometrici(t, xt, c, xc, r, g);
  airfoil.RipannellaPanGen(270, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
  airfoil.EsportaDat(fuzzsupport::ScratchFolder() / "output.dat", false);
  return 0;
}
