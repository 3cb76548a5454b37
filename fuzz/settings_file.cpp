// Fuzz target of the per-user settings file: any bytes loaded as the global and wing options.
// Whatever was read, writing the options and reading them back is stable after one round trip
// (texts are trimmed and cut once, reals settle on their eight decimals).
#include <string>

#include "FuzzSupport.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/OpzioniGlobali.h"
#include "wing/project/WingOptions.h"

namespace {

// The options' text after Save into an empty file.
std::string Saved(const COpzioniGlobali& options, const COpzioniWing& wing, const char* name) {
  CSettingsIni ini(fuzzsupport::WriteScratchFile(name, nullptr, 0));
  options.Save(ini);
  wing.Save(ini);
  return ini.ToText();
}

void LoadFrom(const std::string& text, const char* name, COpzioniGlobali& options, COpzioniWing& wing) {
  CSettingsIni ini(
      fuzzsupport::WriteScratchFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  options.Load(ini);
  wing.Load(ini);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  COpzioniGlobali options;
  COpzioniWing wing;
  LoadFrom(std::string(reinterpret_cast<const char*>(data), size), "input.ini", options, wing);
  fuzzsupport::Require(options.PolarSnapAltriAngoli.GetSize() <= kMaxPolarSnapExtraAngles,
                       "more extra polar-snap angles than the clamp allows");
  fuzzsupport::Require(wing.TollMM > wing::kMinToleranceMM / 2 && wing.NumPuntiInterpAngled % 2 == 0,
                       "a wing correction was not applied");
  const std::string once = Saved(options, wing, "once.ini");
  COpzioniGlobali options2;
  COpzioniWing wing2;
  LoadFrom(once, "reload.ini", options2, wing2);
  const std::string twice = Saved(options2, wing2, "twice.ini");
  COpzioniGlobali options3;
  COpzioniWing wing3;
  LoadFrom(twice, "reload2.ini", options3, wing3);
  fuzzsupport::Require(Saved(options3, wing3, "thrice.ini") == twice, "saved options do not read back the same");
  return 0;
}
