// Fuzz target of the wing project's "Settings.ini" reader: any bytes parsed as an INI file and read
// into a project, the full reader and the projects list's preview reader, then written back.
#include "FuzzSupport.h"
#include "drawing/services/FileIni.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CFileIni ini;
  ini.FromText(std::string_view(reinterpret_cast<const char*>(data), size));
  CProgetto project;
  if (wing::ReadSettings(project, ini)) {
    CFileIni out;
    wing::WriteSettings(project, out);
    (void)out.ToText();
  }
  CProgetto preview;
  wing::ReadReducedSettings(preview, ini);
  return 0;
}
