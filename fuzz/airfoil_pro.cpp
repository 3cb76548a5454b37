// Fuzz target of the binary airfoil files: any bytes read as a version 2 file, and as a version 1
// file when that fails, header only and whole, normalised; a file that was read is then measured.
#include "FuzzSupport.h"
#include "wing/airfoils/Profilo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto path = fuzzsupport::WriteScratchFile("input.pro", data, size);
  CProfilo airfoil;
  airfoil.LeggiFileV2(path, true, false);
  const bool read = airfoil.LeggiFileV2(path, false, true) || airfoil.LeggiFileV1(path, false, true);
  if (read) {
    airfoil.CalcolaSpessoreECamber();
    airfoil.RaggioBordoAttacco();
    airfoil.SpessoreBordoUscitaRelativo();
  }
  return 0;
}
